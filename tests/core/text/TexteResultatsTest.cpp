#include "core/text/TexteResultats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// References: the decimals rules written out by hand for each column (printf "%.2f"/"%.3f", and the
// three-digit exponent of the automatic notation with its leading zeros dropped).
TEST(TexteResultats, ValuesByColumn) {
    struct Case {
        double valeur;
        int colonne;
        const char* titre1;
        const char* attendu;
    };
    const Case cases[] = {
        {0.0000123, 2, "V (mL)", "1.230E-5"}, {0.0000123, 0, "V (mL)", "0.00"},
        {7.0, 1, "pH", "7.00"},               {7.0, 1, "V (mL)", "7.000"},
        {12.345, 0, "V", "12.35"},            {0.5, 3, "", "0.500"},
        {1.5e-10, 2, "", "1.500E-10"},        {2.5e-100, 2, "", "2.500E-100"},
        {1234567.0, 4, "", "1.235E+006"},     {-3.2e-5, 2, "", "-3.200E-5"},
        // A species the solvers mark absent (their floor, or no value at all) shows as absent.
        {1e-200, 3, "", "—"},                 {std::nan(""), 2, "", "—"},
        {1e-199, 3, "", "1.000E-199"},        {0.0, 3, "", "0.000"},
        // The ordinate of a species absent at 0 mL (log[Ag+] before any silver is poured).
        {std::nan(""), 1, "log[Ag+]", "—"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(TexteValeurResultat(c.valeur, c.colonne, c.titre1), c.attendu);
    }
}

// A first column of volumes shows the digits the interval between its rows needs, so that rows apart never
// read alike: a titration poured 0.025 mL at a time.
TEST(TexteResultats, ResultColumnsVolumesShowTheirInterval) {
    struct Case {
        const char* nom;
        std::vector<double> valeurs;
        int decimales;
        const char* deuxieme; // the text of the second value with them
    };
    const Case cases[] = {
        {"0.025 apart", {0.0, 0.025, 0.05, 0.075}, 3, "0.025"},
        {"0.1 apart, 2 at least", {0.0, 0.1, 0.2}, 2, "0.10"},
        {"thirds", {0.0, 1.0 / 3.0, 2.0 / 3.0}, 3, "0.333"},
        {"uneven, the usual step", {0.0, 0.001, 0.002, 0.003, 0.0030005, 0.004}, 3, "0.001"},
        {"refined around an equivalence", {0.0, 1.0, 2.0, 2.0005, 3.0, 4.0, 5.0}, 2, "1.00"},
        {"tiny steps, 9 at most", {0.0, 1e-12}, 9, "0.000000000"},
        {"one row", {5.0}, 2, nullptr},
        {"a step with rounding noise", {0.0, 0.1 + 0.2 - 0.3 + 0.05, 0.1}, 2, "0.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        const int d = DecimalesPremiereColonne(c.valeurs);
        EXPECT_EQ(d, c.decimales);
        if (c.deuxieme) {
            EXPECT_EQ(TexteValeurResultat(c.valeurs[1], 0, "V", d), c.deuxieme);
        }
    }
}

// Fixed decimals are for a volume and a pH, as the titles of every study's results table tell them; any other
// quantity in the first two columns (a time, a concentration, a species) is written like the other columns, so
// that a small value never reads 0.000.
TEST(TexteResultats, EveryValueShownByWhatTheColumnHolds) {
    struct Case {
        const char* titre;
        int colonne;
        double valeur;
        const char* attendu;
    };
    const Case cases[] = {
        // Titration: V, then pH, "E (V)", "sigma" or "log[X]".
        {"V", 0, 0.004, "0.00"},
        {"pH", 1, 3.14159, "3.14"},
        {"E (V)", 1, 0.7712, "0.771"},
        {"sigma", 1, 4.5e-5, "4.500E-5"},
        {"log[Ag+]", 1, -5.5, "-5.500"},
        // Mechanism: t, then the species by name; one may be called V.
        {"t", 0, 4e7, "4.000E+007"},
        {"t", 0, 0.004, "4.000E-3"},
        {"A", 1, 5.2e-5, "5.200E-5"},
        {"E", 1, 9.9e-7, "9.900E-7"},
        {"V", 1, 5.2e-5, "5.200E-5"},
        // Experimental kinetics: t, then the followed quantity with its unit.
        {"C (mol/L)", 1, 9.9e-7, "9.900E-7"},
        {"pH (unité pH)", 1, 7.0, "7.00"},
        {"Veq (mL)", 1, 12.3456, "12.346"},
        {"V (mL)", 1, 0.0004, "0.000"},
        {"V (L)", 1, 0.0004, "4.000E-4"},
        // Distribution: the abscissa is a pH, a pX or a potential.
        {"pH", 0, 2.5, "2.50"},
        {"p(Ag)", 0, 2.5, "2.500"},
        {"E", 0, 0.004, "4.000E-3"},
        // Intensity-potential: the titration ratio x.
        {"x", 0, 0.5, "0.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.titre) + " in column " + std::to_string(c.colonne));
        EXPECT_EQ(TexteValeurResultat(c.valeur, c.colonne, c.titre), c.attendu);
    }
}

TEST(TexteResultats, CellsOfReadyMadeLines) {
    struct Case {
        const char* champ;
        const char* texte;
        bool aCouleur;
        unsigned couleur;
    };
    const Case cases[] = {
        {"Na+", "Na+", false, 0},          {"rouge[255]", "rouge", true, 255},
        {"bleu[16711680,1,2]", "bleu", true, 0xFF0000}, {"cassé[255", "cassé", false, 0},
        {"vide[]", "vide", false, 0},      {"mot[abc]", "mot", false, 0},
        {"[65280]", "", true, 0x00FF00},   {"trop[99999999999]", "trop", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.champ);
        const CelluleResultat cell = ParseCelluleResultat(c.champ);
        EXPECT_EQ(cell.texte, c.texte);
        EXPECT_EQ(cell.aCouleur, c.aCouleur);
        if (c.aCouleur) {
            EXPECT_EQ(cell.couleur, c.couleur);
        }
    }
}

TEST(TexteResultats, WidthsAndTabbedText) {
    EXPECT_EQ(LargeursColonnesResultat(3, 600), std::vector<int>({100, 200, 300}));
    EXPECT_EQ(LargeursColonnesResultat(4, 601), std::vector<int>({100, 100, 200, 200}));
    EXPECT_EQ(LargeursColonnesResultat(5, 603), std::vector<int>(5, 120));
    // Each column at least its need; the base widths kept while the width allows, the widest spare given up
    // first; over a width too small for the needs, the needs (the table scrolls).
    EXPECT_EQ(LargeursColonnesAjustees({100, 100, 200, 200}, {150, 50, 50, 300}, 600),
              std::vector<int>({150, 100, 50, 300}));
    EXPECT_EQ(LargeursColonnesAjustees({100, 200, 300}, {20, 20, 20}, 600),
              std::vector<int>({100, 200, 300}));
    EXPECT_EQ(LargeursColonnesAjustees({100, 200, 300}, {400, 300, 20}, 600),
              std::vector<int>({400, 300, 20}));
    // Headings then two rows: each cell followed by a tab, each row by a line feed, no carriage return.
    EXPECT_EQ(TexteTabule({{"V", "pH"}, {"0.00", "2.00"}, {"1.00", "2.10"}}),
              "V\tpH\t\n0.00\t2.00\t\n1.00\t2.10\t\n");
    EXPECT_EQ(TexteTabule({}), "");
}

} // namespace
