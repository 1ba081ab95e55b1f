/*
 * Checks how a reaction step typed as text becomes signed terms, species and archive bytes in
 * CCinetiqueFormelleListe. Most tests give a text to AddEtape, read its result code, then read the
 * terms back through GetEtape(0), so each case starts from a new list. Refusals are checked twice,
 * by the code from AddEtape and by the French message from the static RefusEtape, and the two must
 * agree. Two tests add pseudo-random texts from fixed seeds, one checking rules that hold for any
 * accepted name, the other comparing with a small parser written in the test. The last tests cover
 * the species list, which is filled only by UpdateEspeces, then copying and the archive form.
 */
#include "core/studies/kinetics/CinetiqueFormelle.h"

#include "core/graph2d/GoldenBytes.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// One expected term. In step tables the coefficient is signed, negative for a reactant and
// positive for a product, so "2 A -> B" gives {"A", -2} and {"B", 1}.
struct Terme {
    std::string nom;
    double coefficient;
};

TEST(CinetiqueFormelle, StepTextsGiveTheirTermsAndCodes) {
    // When `code` is not 0 the step is refused, and `texte`, `termes` and `k` are not compared.
    struct Case {
        const char* etape;
        const char* constante;
        int code;
        const char* texte;
        std::vector<Terme> termes;
        double k;
    };
    // "=" is stored as "->", and a comma or a point serves as decimal sign in the constant, so
    // "1,5" gives 1.5. A species met twice keeps separate terms: "A + B -> 2 B" lists B at -1 and
    // again at 2, not once at 1. A negative constant is accepted but a zero one gives 2. The last
    // case has both a missing arrow and an unreadable constant, and the constant decides the code:
    // 3, not 1.
    const Case cases[] = {
        {"A -> B", "1", 0, "A -> B", {{"A", -1}, {"B", 1}}, 1.0},
        {"A = B", "1", 0, "A -> B", {{"A", -1}, {"B", 1}}, 1.0},
        {"A => B", "1", 4, "", {}, 0.0},
        {"A+B -> C", "1", 0, "A+B -> C", {{"A+B", -1}, {"C", 1}}, 1.0},
        {"A + B -> C", "1", 0, "A + B -> C", {{"A", -1}, {"B", -1}, {"C", 1}}, 1.0},
        {"Fe3+ + e- -> Fe2+", "1", 0, "Fe3+ + e- -> Fe2+", {{"Fe3+", -1}, {"e-", -1}, {"Fe2+", 1}}, 1.0},
        {"2 A + B -> C", "1,5", 0, "2 A + B -> C", {{"A", -2}, {"B", -1}, {"C", 1}}, 1.5},
        {"A -> ", "2e-3", 0, "A -> ", {{"A", -1}}, 0.002},
        {"A + B -> 2 B", "-1", 0, "A + B -> 2 B", {{"A", -1}, {"B", -1}, {"B", 2}}, -1.0},
        {"A B", "1", 1, "", {}, 0.0},
        {"A -> B", "0", 2, "", {}, 0.0},
        {"A B", "abc", 3, "", {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.etape);
        CCinetiqueFormelleListe liste;
        EXPECT_EQ(liste.AddEtape(c.etape, c.constante), c.code);
        if (c.code != 0) {
            // A refused step must leave the list empty; there is then no step 0 to read, hence the
            // early `continue`.
            EXPECT_EQ(liste.GetNbEtapes(), 0);
            continue;
        }
        // This has to be an ASSERT because GetEtape(0) is dereferenced just below.
        ASSERT_EQ(liste.GetNbEtapes(), 1);
        EXPECT_EQ(liste.GetTexteEtape(0), c.texte);
        EXPECT_DOUBLE_EQ(liste.GetConstante(0), c.k);
        const CCinetiqueFormelle& etape = *liste.GetEtape(0);
        // The count is asserted before the loop so that an index never runs past the terms of the
        // step.
        ASSERT_EQ(etape.GetNbTermes(), static_cast<int>(c.termes.size()));
        for (std::size_t j = 0; j < c.termes.size(); ++j) {
            EXPECT_EQ(etape.GetNomEspece(static_cast<int>(j)), c.termes[j].nom);
            EXPECT_EQ(etape.GetCoefficient(static_cast<int>(j)), c.termes[j].coefficient);
        }
    }
}

TEST(CinetiqueFormelle, TermDigitRules) {
    struct Case {
        const char* terme;
        const char* nom;
        double coefficient;
    };
    // The examples of the term rules: digits before any other character form the coefficient.
    const Case cases[] = {{"2 A", "A", 2},         {"2A", "A", 2},           {"A2", "A2", 1},
                          {" 10 H2O ", "H2O", 10}, {"Fe3+", "Fe3+", 1},      {"\t2\tB\t", "B", 2},
                          {"0 B", "B", 1},         {"2,0 B", "B", 2},        {"4/2 B", "B", 2}};
    // AddTerme can be called on a const list because it writes into the step passed to it, not
    // into the list.
    const CCinetiqueFormelleListe liste;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terme);
        CCinetiqueFormelle etape;
        // An empty string means the term was accepted. The flag gives the side: false for a
        // product, which keeps the sign, true for a reactant, which negates it. "0 B" is expected
        // at 1 and -1, so a written zero counts as no coefficient.
        EXPECT_EQ(liste.AddTerme(etape, c.terme, false), "");
        EXPECT_EQ(etape.GetNomEspece(0), c.nom);
        EXPECT_EQ(etape.GetCoefficient(0), c.coefficient);
        // A second empty step is used so that the reactant is again term 0.
        CCinetiqueFormelle reactif;
        liste.AddTerme(reactif, c.terme, true);
        EXPECT_EQ(reactif.GetCoefficient(0), -c.coefficient);
    }
}

// With `termes` filled, `message` is not read. With `termes` empty, a null `message` means that
// only the opening of the refusal is compared, not its reason.
struct CasEtape {
    const char* etape;
    std::vector<Terme> termes; // empty: refused with `message`
    const char* message;
};

// Each step text makes its terms, or is refused by AddEtape and RefusEtape alike with a message naming it.
void verifierEtapes(const std::vector<CasEtape>& cases) {
    for (const CasEtape& c : cases) {
        SCOPED_TRACE(c.etape);
        const std::string refus = CCinetiqueFormelleListe::RefusEtape(c.etape);
        CCinetiqueFormelleListe liste;
        // The constant "1" is valid, so a code other than 0 can come only from the step text.
        const int code = liste.AddEtape(c.etape, "1");
        if (!c.termes.empty()) {
            EXPECT_EQ(refus, "");
            // A failed ASSERT leaves this helper only; the calling test goes on with its next
            // statements.
            ASSERT_EQ(code, 0);
            const CCinetiqueFormelle& etape = *liste.GetEtape(0);
            ASSERT_EQ(etape.GetNbTermes(), static_cast<int>(c.termes.size()));
            for (std::size_t j = 0; j < c.termes.size(); ++j) {
                EXPECT_EQ(etape.GetNomEspece(static_cast<int>(j)), c.termes[j].nom);
                EXPECT_EQ(etape.GetCoefficient(static_cast<int>(j)), c.termes[j].coefficient);
            }
            continue;
        }
        EXPECT_NE(code, 0);
        EXPECT_EQ(liste.GetNbEtapes(), 0);
        // rfind with a start position of 0 can match only at the beginning, so this tests that the
        // message opens by quoting the step exactly as typed, tabs included.
        EXPECT_EQ(refus.rfind("L'étape « " + std::string(c.etape) + " » est refusée : ", 0), 0u) << refus;
        if (c.message) {
            EXPECT_EQ(refus, c.message);
        }
    }
}

// A step text makes species of names only: a fractional coefficient is a number, refused because an
// elementary step counts whole molecules; one arrow; blanks and control characters are no part of a name.
TEST(CinetiqueFormelle, StepTextNames) {
    // The value decides whether a coefficient is whole, not its spelling: "1,0 O2" counts as 1 and
    // "4/2 A" as 2, while "0,5 O2" and "1/2 O2" are refused. The literal with the no-break space
    // is cut before "2 A" because a hexadecimal escape takes in every hexadecimal digit that
    // follows it.
    verifierEtapes({
        {"NO + 0,5 O2 -> NO2",
         {},
         "L'étape « NO + 0,5 O2 -> NO2 » est refusée : le coefficient 0,5 de O2 n'est pas entier ; une étape "
         "élémentaire s'écrit avec des coefficients entiers (multipliez l'étape ou écrivez-la en plusieurs "
         "étapes)."},
        {"NO + 0.5 O2 -> NO2", {}, nullptr},
        {"NO + .5O2 -> NO2", {}, nullptr},
        {"1/2 O2 + H2 -> H2O", {}, nullptr},
        {"2 NO + 1,0 O2 -> 2 NO2", {{"NO", -2}, {"O2", -1}, {"NO2", 2}}, nullptr},
        {"4/2 A -> B", {{"A", -2}, {"B", 1}}, nullptr},
        {"A + 0,5,2 B -> C",
         {},
         "L'étape « A + 0,5,2 B -> C » est refusée : le coefficient « 0,5,2 » de B n'est pas un nombre."},
        {"1/0 A -> B",
         {},
         "L'étape « 1/0 A -> B » est refusée : le coefficient « 1/0 » de A n'est pas un nombre."},
        {"A ->-> B",
         {},
         "L'étape « A ->-> B » est refusée : une étape s'écrit avec une seule flèche, -> ou = (« ->-> » n'en "
         "est pas une)."},
        {"A -> B -> C",
         {},
         "L'étape « A -> B -> C » est refusée : une étape s'écrit avec une seule flèche, -> ou =."},
        {"A == B", {}, nullptr},
        {"A => B", {}, nullptr},
        {"A --> B", {}, nullptr},
        {"A <-> B", {}, nullptr},
        {"A - > B",
         {},
         "L'étape « A - > B » est refusée : une étape s'écrit avec une seule flèche, -> ou = (« > » n'en est "
         "pas une)."},
        {"A B", {}, "L'étape « A B » est refusée : elle n'a pas de flèche (-> ou =)."},
        {"2 3B -> C",
         {},
         "L'étape « 2 3B -> C » est refusée : le nom « 3B » ne peut pas commencer par un chiffre, "
         "une virgule, un point, une barre ou un signe de flèche."},
        {"A -> 2", {}, "L'étape « A -> 2 » est refusée : le terme « 2 » ne nomme aucune espèce."},
        {"A + ,B -> C", {}, nullptr},
        {"A + -B -> C", {}, nullptr},
        {"A\t->\tB\t", {{"A", -1}, {"B", 1}}, nullptr},
        {"A + B\t -> C\r\n", {{"A", -1}, {"B", -1}, {"C", 1}}, nullptr},
        {"\xC2\xA0"
         "2 A -> B",
         {{"A", -2}, {"B", 1}},
         nullptr},
        {"Fe3+ + e- -> Fe2+", {{"Fe3+", -1}, {"e-", -1}, {"Fe2+", 1}}, nullptr},
        {"SO4-- + 2 H+ -> H2SO4", {{"SO4--", -1}, {"H+", -2}, {"H2SO4", 1}}, nullptr},
        {"A = B", {{"A", -1}, {"B", 1}}, nullptr},
    });
    // Whatever is typed, no species name begins with a digit, a comma, a point or an arrow sign, nor holds a
    // blank or a control character.
    const char* morceaux[] = {"A", "B2", " ", "\t", "+", " + ", "->", "=",  ">", "<",
                              "-", "0",  "2", ",",  ".", "5",   "/",  "O2", "e-"};
    // A fixed seed gives the same texts on every run, so a failure can be reproduced.
    std::uint32_t graine = 12345;
    for (int essai = 0; essai < 20000; ++essai) {
        std::string texte;
        // Between 2 and 10 pieces: the first seed leaves 6 when divided by 9, so the first text
        // has 8.
        const int n = 2 + static_cast<int>(graine % 9);
        for (int i = 0; i < n; ++i) {
            // Unsigned arithmetic wraps modulo 2^32, which is well defined. The next line takes
            // the high bits because the low bits of such a generator repeat after short periods.
            graine = graine * 1664525u + 1013904223u;
            texte += morceaux[(graine >> 16) % (sizeof(morceaux) / sizeof(morceaux[0]))];
        }
        CCinetiqueFormelleListe liste;
        const bool ajoutee = liste.AddEtape(texte, "1") == 0;
        // Accepting a step and having no reason to refuse it must go together, whatever the text.
        EXPECT_EQ(ajoutee, CCinetiqueFormelleListe::RefusEtape(texte).empty()) << texte;
        if (!ajoutee) continue;
        const CCinetiqueFormelle& etape = *liste.GetEtape(0);
        for (int j = 0; j < etape.GetNbTermes(); ++j) {
            const std::string nom = etape.GetNomEspece(j);
            // Asserted first because front() on an empty string is undefined.
            ASSERT_FALSE(nom.empty()) << texte;
            EXPECT_EQ(std::string("0123456789,./-<>=").find(nom.front()), std::string::npos)
                << texte << " : " << nom;
            // "-" is banned at the start of a name but not inside it, since the charge in "e-"
            // belongs to the name.
            EXPECT_EQ(nom.find_first_of(" \t<>="), std::string::npos) << texte << " : " << nom;
            EXPECT_EQ(etape.GetCoefficient(j), std::round(etape.GetCoefficient(j))) << texte;
        }
    }
}

// Blanks inside one side separate its terms: two names with no "+" between them are never joined into one
// species, a "+" is never a species nor the start of one, and a "+" with no term on one side is refused. The
// "+" of a charge, written against its name, stays in it.
TEST(CinetiqueFormelle, StepTermsNeedPlus) {
    // Builds the whole expected message from the step as typed and the reason alone.
    const auto refus = [](const std::string& etape, const std::string& raison) {
        return "L'étape « " + etape + " » est refusée : " + raison;
    };
    const auto noms = [](const std::string& terme) {
        return "le terme « " + terme +
               " » réunit plusieurs noms sans « + » entre eux ; les termes d'une étape se séparent par un « + » "
               "entouré d'espaces, comme dans « 2 A + B -> C ».";
    };
    // The full messages are kept in named strings because the table below stores only their
    // c_str() pointers, which must stay valid until verifierEtapes returns.
    const std::string vide = "un terme est vide : chaque « + » se place entre deux espèces.";
    const std::string xy = refus("X Y -> Z", noms("X Y"));
    // The opening quotes the step with its tab, but the reason quotes the term with a plain space.
    const std::string xTabY = refus("X\tY -> Z", noms("X Y"));
    const std::string plus = refus("+ -> G", vide);
    const std::string plusB =
        refus("A + +B -> C", "le nom « +B » ne peut pas commencer par « + » ; le « + » qui sépare deux termes "
                             "s'écrit entouré d'espaces.");
    const std::string plusSeul = refus("A + -> B", vide);
    // "++" between blanks is not the separator "+", so the whole side is one term made of several
    // words.
    const std::string plusPlus = refus("A ++ B -> C", noms("A ++ B"));
    // Position alone tells a charge from a separator: "A + B+ -> C++" keeps "B+" and "C++" as
    // names, while "A+ B" and "A +B" are refused for lack of a "+" standing alone. One side may be
    // empty, as in "-> B" or "2 A ->". The literal is cut before "C" because C is a hexadecimal
    // digit and would join the escape.
    verifierEtapes({
        {"X Y -> Z", {}, xy.c_str()},
        {"X\tY -> Z", {}, xTabY.c_str()},
        {"+ -> G", {}, plus.c_str()},
        {"A + +B -> C", {}, plusB.c_str()},
        {"A + -> B", {}, plusSeul.c_str()},
        {"A ++ B -> C", {}, plusPlus.c_str()},
        {"A +B -> C", {}, nullptr},
        {"A+ B -> C", {}, nullptr},
        {"A -> B +", {}, nullptr},
        {"A -> + B", {}, nullptr},
        {"A + + B -> C", {}, nullptr},
        {"2 A B -> C", {}, nullptr},
        {"A 2 -> B", {}, nullptr},
        {"2 2 A -> B", {}, nullptr},
        {"Fe 3+ -> Fe2+", {}, nullptr},
        {"A -> B\xC2\xA0"
         "C",
         {},
         nullptr},
        {"2 A + B -> C", {{"A", -2}, {"B", -1}, {"C", 1}}, nullptr},
        {"A+B->C", {{"A+B", -1}, {"C", 1}}, nullptr},
        {"2A -> B", {{"A", -2}, {"B", 1}}, nullptr},
        {"  A  +  2  B  ->  C  ", {{"A", -1}, {"B", -2}, {"C", 1}}, nullptr},
        {"A\t+\tB -> C", {{"A", -1}, {"B", -1}, {"C", 1}}, nullptr},
        {"Fe3+ + e- -> Fe2+", {{"Fe3+", -1}, {"e-", -1}, {"Fe2+", 1}}, nullptr},
        {"Cu2+ + 2 e- = Cu", {{"Cu2+", -1}, {"e-", -2}, {"Cu", 1}}, nullptr},
        {"H+ + HO- -> H2O", {{"H+", -1}, {"HO-", -1}, {"H2O", 1}}, nullptr},
        {"A + B+ -> C++", {{"A", -1}, {"B+", -1}, {"C++", 1}}, nullptr},
        {"-> B", {{"B", 1}}, nullptr},
        {"2 A ->", {{"A", -2}}, nullptr},
    });

    // A term given alone follows the same rules.
    const CCinetiqueFormelleListe liste;
    for (const char* terme : {"X Y", "Fe 3+", "+B", "2 A B"}) {
        CCinetiqueFormelle etape;
        EXPECT_NE(liste.AddTerme(etape, terme, true), "") << terme;
        // A refused term must leave the step as it was, not half filled.
        EXPECT_EQ(etape.GetNbTermes(), 0) << terme;
    }

    // Generated sides of names, charges, coefficients and "+", glued or apart, against the terms worked out
    // from the words between the blanks: each "+" word separates two terms, each term is one word (a name
    // after its glued digits) or a coefficient word and a name word.
    const char* morceaux[] = {"A", "B2", "Fe3+", "e-", "2", "+", "+"};
    // The empty entry glues pieces together, turning "2" and "A" into "2A". Repeated entries, here
    // and in the pieces above, are drawn more often.
    const char* blancs[] = {"", " ", " ", "\t", "  "};
    std::uint32_t graine = 2024;
    // The seed is captured by reference so that each draw moves it on. The result lies in 0 to n -
    // 1, and n must not be 0 because it is a divisor.
    const auto tirer = [&graine](std::size_t n) {
        graine = graine * 1664525u + 1013904223u;
        return static_cast<std::size_t>((graine >> 16) % n);
    };
    // Returns whether the side should be accepted and appends its terms with positive
    // coefficients; the caller negates those of the left side. When it returns false, `termes` may
    // already hold the terms read before the faulty one.
    const auto termesAttendus = [](const std::string& cote, std::vector<Terme>& termes) {
        // One group of words per term. Starting with one group means that a "+" at either end, or
        // two in a row, leaves an empty group, which is refused below.
        std::vector<std::vector<std::string>> groupes(1);
        std::string mot;
        bool blanc = true;
        // The added blank closes the last word, which would otherwise never be stored.
        for (const char c : cote + " ") {
            if (c == ' ' || c == '\t') {
                if (mot == "+")
                    groupes.emplace_back();
                else if (!mot.empty())
                    groupes.back().push_back(mot);
                mot.clear();
            } else {
                blanc = false;
                mot += c;
            }
        }
        // A side with nothing but blanks is valid and gives no term. It must be told apart here,
        // since its single empty group would otherwise be refused.
        if (blanc) return true;
        // Position of the first character that is not a digit: 0 for "A", 1 for "2A", npos for
        // "22", which is a coefficient without a name.
        const auto chiffres = [](const std::string& m) { return m.find_first_not_of("0123456789"); };
        for (const std::vector<std::string>& g : groupes) {
            std::string nom;
            long coefficient = 0;
            if (g.size() == 1 && chiffres(g[0]) != std::string::npos) {
                nom = g[0].substr(chiffres(g[0]));
                // With no leading digit, stol would throw on an empty string, so 0 stands for
                // "none" and becomes 1 below. A side has at most four pieces, so the digits always
                // fit a long.
                coefficient = chiffres(g[0]) == 0 ? 0 : std::stol(g[0].substr(0, chiffres(g[0])));
            } else if (g.size() == 2 && chiffres(g[0]) == std::string::npos && chiffres(g[1]) == 0) {
                nom = g[1];
                coefficient = std::stol(g[0]);
            } else {
                return false;
            }
            // Tested after the digits are removed, so that "2+B" is refused as well as "+B".
            if (nom.front() == '+') return false;
            termes.push_back({nom, static_cast<double>(coefficient == 0 ? 1 : coefficient)});
        }
        return true;
    };
    // Counts the accepted steps so that the test cannot pass with almost every text refused.
    int acceptees = 0;
    for (int essai = 0; essai < 20000; ++essai) {
        std::string cotes[2];
        for (std::string& cote : cotes) {
            // From 0 to 4 pieces, so empty sides are drawn too.
            const std::size_t n = tirer(5);
            for (std::size_t i = 0; i < n; ++i)
                cote += std::string(blancs[tirer(std::size(blancs))]) + morceaux[tirer(std::size(morceaux))];
            cote += blancs[tirer(std::size(blancs))];
        }
        // The blanks around the arrow keep it apart from a charge: a side ending in "e-" gives "e-
        // ->", not "e-->".
        const std::string texte = cotes[0] + " -> " + cotes[1];
        std::vector<Terme> reactifs, produits;
        // If the left side is refused the right one is not read, which does no harm because the
        // terms are used only for accepted steps.
        const bool valide = termesAttendus(cotes[0], reactifs) && termesAttendus(cotes[1], produits);
        CCinetiqueFormelleListe etapes;
        const bool ajoutee = etapes.AddEtape(texte, "1") == 0;
        ASSERT_EQ(ajoutee, valide) << texte << " : " << CCinetiqueFormelleListe::RefusEtape(texte);
        EXPECT_EQ(ajoutee, CCinetiqueFormelleListe::RefusEtape(texte).empty()) << texte;
        if (!ajoutee) continue;
        ++acceptees;
        for (Terme& t : reactifs)
            t.coefficient = -t.coefficient;
        // Terms are expected in reading order, the left side and then the right.
        reactifs.insert(reactifs.end(), produits.begin(), produits.end());
        const CCinetiqueFormelle& etape = *etapes.GetEtape(0);
        ASSERT_EQ(etape.GetNbTermes(), static_cast<int>(reactifs.size())) << texte;
        for (std::size_t j = 0; j < reactifs.size(); ++j) {
            EXPECT_EQ(etape.GetNomEspece(static_cast<int>(j)), reactifs[j].nom) << texte;
            EXPECT_EQ(etape.GetCoefficient(static_cast<int>(j)), reactifs[j].coefficient) << texte;
        }
    }
    EXPECT_GT(acceptees, 1000);
}

TEST(CinetiqueFormelle, SpeciesAndDefaultConcentrations) {
    CCinetiqueFormelleListe liste;
    // An empty list has no species, and reading a name out of range gives an empty string.
    EXPECT_EQ(liste.UpdateEspeces(), 0);
    EXPECT_EQ(liste.GetNomEspece(0), "");

    ASSERT_EQ(liste.AddEtape("B -> C", "1"), 0);
    ASSERT_EQ(liste.AddEtape("A + B -> D", "2"), 0);
    ASSERT_EQ(liste.AddEtape("a -> A", "2"), 0);
    EXPECT_EQ(liste.GetNbEspeces(), 0) << "species wait for UpdateEspeces";
    ASSERT_EQ(liste.UpdateEspeces(), 5);
    // Species come in order of first appearance and case matters: "a" and "A" are two species.
    EXPECT_EQ(liste.GetEspeces(), (std::vector<std::string>{"B", "C", "A", "D", "a"}));
    // In these steps a species starts at 1 if it first appears as a reactant and at 0 if it first
    // appears as a product. A stays at 1 although the third step forms it.
    const double attendu[] = {1, 0, 1, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(liste.GetConcentrationInitiale(i), attendu[i]) << i;

    liste.SetConcentrationInitiale(1, 0.5, true);
    EXPECT_TRUE(liste.IsConcentrationConstante(1));
    // Index 9 is past the five species: the call must do nothing, and reading it or index -1 gives
    // the neutral value.
    liste.SetConcentrationInitiale(9, 0.5, true);
    EXPECT_FALSE(liste.IsConcentrationConstante(9));
    EXPECT_EQ(liste.GetConcentrationInitiale(-1), 0.0);
    // The update also puts back the default concentration, so the 0.5 set on C returns to 0.
    liste.UpdateEspeces();
    EXPECT_FALSE(liste.IsConcentrationConstante(1)) << "every update clears the marks";
    EXPECT_EQ(liste.GetConcentrationInitiale(1), 0.0);

    CCinetiqueFormelleListe auto_;
    auto_.AddEtape("A + B -> 2 B", "1");
    auto_.AddEtape("2 A + B -> C", "1");
    auto_.UpdateEspeces();
    // Species 1 is B, which the first step both consumes and forms; its reactant term comes first,
    // so it starts at 1.
    EXPECT_EQ(auto_.GetConcentrationInitiale(1), 1.0);
}

TEST(CinetiqueFormelle, CopyLeavesTheReservedValue) {
    CCinetiqueFormelleListe source;
    source.AddEtape("A -> B", "3");
    source.UpdateEspeces();
    source.SetTitre("titre");
    CCinetiqueFormelleListe copie;
    copie = source;
    EXPECT_EQ(copie.GetTexteEtape(0), "A -> B");
    EXPECT_EQ(copie.GetTitre(), "titre");
    EXPECT_EQ(copie.GetReserve(), -1);
    // The source is changed after the copy, which would show in `copie` if the two shared their
    // steps.
    source.SetConstante(0, 7.0);
    EXPECT_EQ(copie.GetConstante(0), 3.0) << "a deep copy";
}

// Reference: the archive form written by hand, item by item.
TEST(CinetiqueFormelle, ArchiveBytes) {
    CCinetiqueFormelleListe liste;
    liste.AddEtape("A -> B", "2");
    liste.AddEtape("B -> C", "0.5");
    liste.UpdateEspeces();
    // Species 2 is C. Its value and its mark differ from the defaults so that both can be
    // recognised in the bytes below.
    liste.SetConcentrationInitiale(2, 0.25, true);
    liste.SetTitre("T");

    // Writes the fields of one step of the form reactant -> product: constant, text, both names,
    // then the two coefficients preceded by their number.
    const auto etape = [](golden::Builder& b, double k, const std::string& texte, const std::string& r,
                          const std::string& p) {
        b.i32(1).f64(k).text(texte).texts({r, p}).i32(2).f64(-1).f64(1);
    };
    golden::Builder attendu;
    // The class name is written only before the first step; the second refers back to it with
    // classRef(1).
    attendu.count(2).newClass("CCinetiqueFormelle");
    etape(attendu, 2.0, "A -> B", "A", "B");
    attendu.classRef(1);
    etape(attendu, 0.5, "B -> C", "B", "C");
    attendu.i32(1).text("T").i32(-1).texts({"A", "B", "C"});
    // Initial concentrations preceded by their number. B is 0 because it first appears as the
    // product of "A -> B", although the second step consumes it.
    attendu.i32(3).f64(1).f64(0).f64(0.25);
    // The constant-concentration marks are stored as doubles, with 1 for the marked species C.
    attendu.i32(3).f64(0).f64(0).f64(1);
    EXPECT_EQ(ArchiveBytes(liste), attendu.get());

    // Reads the bytes written by hand, not those of ArchiveBytes, so reading is checked
    // independently of writing.
    const CCinetiqueFormelleListe lu = golden::load<CCinetiqueFormelleListe>(attendu.get());
    EXPECT_EQ(lu.GetTexteEtape(1), "B -> C");
    EXPECT_EQ(lu.GetConstante(1), 0.5);
    EXPECT_TRUE(lu.IsConcentrationConstante(2));
    EXPECT_EQ(lu.GetTitre(), "T");
    golden::expectEveryTruncationRefused<CCinetiqueFormelleListe>(attendu.get());
}

} // namespace
