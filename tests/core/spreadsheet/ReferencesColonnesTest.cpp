#include "core/spreadsheet/ReferencesColonnes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reference: bijective base 26 written out by hand. A..Z are 1..26 as digits, the value is
// sum(d_k * 26^k) - 1, so "AA" = 26 + 1 - 1 = 26, "ZZ" = 26*26 + 26 - 1 = 701, "AAA" = 676 + 26 + 1 - 1 = 702.
TEST(NomColonne, BijectiveBase26AcrossTheCarries) {
    struct Case {
        int index;
        const char* nom;
    };
    const Case cases[] = {
        {0, "A"},     {25, "Z"},     {26, "AA"},    {51, "AZ"},    {52, "BA"},     {675, "YZ"},
        {676, "ZA"},  {701, "ZZ"},   {702, "AAA"},  {703, "AAB"},  {18277, "ZZZ"}, {18278, "AAAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(NomColonne(c.index), c.nom);
        EXPECT_EQ(IndexColonne(c.nom), c.index);
    }
    EXPECT_EQ(NomColonne(-1), "");
    for (const char* bad : {"", "a", "A1", "$0$", "ÉA"})
        EXPECT_EQ(IndexColonne(bad), -1) << bad;
    // Every name up to four letters maps back to its own index.
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(IndexColonne(NomColonne(i)), i);
}

TEST(ReplaceReferencesColonnes, NamesBeforeLettersAndIdentifiersOnly) {
    struct Case {
        const char* name;
        std::string formule;
        std::vector<std::string> premieresLignes;
        std::string attendu;
    };
    const Case cases[] = {
        {"letters, equals sign and blanks removed", "= A + 2*B", {"", ""}, "$0$+2*$1$"},
        {"a name found before the letters", "V*2 + A", {"V", "pH"}, "$0$*2+$0$"},
        {"a name equal to another column's letter takes it", "B+A", {"B", ""}, "$0$+$0$"},
        {"inside longer identifiers nothing moves", "AB+sqrt(A)+A2", {"", ""}, "AB+sqrt($0$)+A2"},
        {"an empty first row is no name", "x+C", {"", "", "", ""}, "x+$2$"},
        {"a letter past the last column stays", "D+A", {"", ""}, "D+$0$"},
        {"column 26 is AA, not A", "AA+A", std::vector<std::string>(27), "$26$+$0$"},
        {"no column: the text unchanged but the equals signs", "=a + b", {}, "a + b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceReferencesColonnes(c.formule, c.premieresLignes), c.attendu);
    }
    // Columns 676 and 702 are named ZA and AAA: each reaches its own column, never column 0 again.
    std::vector<std::string> large(703);
    EXPECT_EQ(ReplaceReferencesColonnes("ZA-AAA", large), "$676$-$702$");
}

} // namespace
