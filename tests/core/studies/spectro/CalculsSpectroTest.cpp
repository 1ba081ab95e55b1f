// The rules of the spectrophotometry page and set-up table: units, wavelength rows, Beer-Lambert rows,
// indicator samples.

#include "core/studies/spectro/CalculsSpectro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace CalculsSpectro;

TEST(CalculsSpectro, UnitsFollowTheQuantityKindAndTheSmallUnit) {
    struct Case {
        int type;
        double c0;
        const char* unite;
    };
    const Case cases[] = {{0, 0.1, "mol/L"}, {0, 0.005, "mmol/L"}, {1, 0.5, "g/L"}, {1, 0.001, "mg/L"}, {0, 0.01, "mol/L"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unite);
        EXPECT_EQ(Unite(c.type, PetiteUnite(c.c0)), c.unite);
        EXPECT_EQ(TitreConcentration(c.type, PetiteUnite(c.c0)), std::string("Concentration (") + c.unite + ")");
    }
}

TEST(CalculsSpectro, WavelengthRowsFromTheThreeEdits) {
    using S = GrilleLambda::Statut;
    struct Case {
        const char* nom;
        double premiere, derniere, pas;
        int nombre;
        S statut;
    };
    const Case cases[] = {
        {"400 to 700 by 50", 400, 700, 50, 7, S::ok},
        {"default grid", 350, 600, 1, 251, S::ok},
        {"step 0 taken as 1", 400, 410, 0, 11, S::ok},
        {"a step that does not reach the last", 400, 420, 15, 2, S::ok},
        {"one wavelength", 500, 500, 1, 1, S::ok},
        {"last below first", 700, 400, 50, 0, S::vide},
        {"beyond the cap", 0, 1e6, 1, 0, S::tropDeLignes},
        {"at the cap", 1, kMaxLignesLambda, 1, kMaxLignesLambda, S::ok},
        {"a step too small to count", 0, 1, 1e-300, 0, S::tropDeLignes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        const GrilleLambda g = CalculeGrille(c.premiere, c.derniere, c.pas);
        EXPECT_EQ(g.nombre, c.nombre);
        EXPECT_EQ(g.statut, c.statut);
        EXPECT_EQ(MessageGrille(g).empty(), c.statut == S::ok);
    }
    EXPECT_EQ(CalculeGrille(400, 410, 0).pas, 1.0);
    EXPECT_EQ(TexteLambda(350), "350.000");
    EXPECT_EQ(TexteLambda(1500), "1.500E+003");
}

TEST(CalculsSpectro, BeerLambertRowsComputeAbsorbanceFromConcentrationOrDilution) {
    // A0 = 0.8 for C0 = 0.5: epsilon = 1.6, so A = 1.6 c.
    const double c0 = 0.5;
    const double epsilon = Coefficient(0.8, c0);
    ASSERT_DOUBLE_EQ(epsilon, 1.6);
    struct Case {
        const char* concentration;
        const char* dilution;
        bool calculee;
        const char* c;
        const char* d;
        const char* a;
    };
    const Case cases[] = {
        {"", "2", true, "1.000", "2", "1.600"},
        {"0.25", "", true, "0.25", "0.500", "0.400"},
        {"0,25", "7", true, "0,25", "0.500", "0.400"}, // a typed concentration wins over the dilution
        {"1.000", "2", true, "1.000", "2", "1.600"},     // the row a dilution gave, shown again, stays as typed
        {"1.000", "3", true, "1.000", "2.000", "1.600"},
        {"", "1/4", true, "0.125", "1/4", "0.200"},
        {"", "", false, "", "", ""}, // an empty row is no measurement, and no error
        {" ", "\t", false, " ", "\t", ""},
        {"abc", "", false, "abc", "", "Erreur"},
        {"", "1/(", false, "", "1/(", "Erreur"},
        {"0", "0", true, "0.000", "0", "0.000"}, // a dilution of 0 read is a blank solution
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.concentration) + " | " + c.dilution);
        const LigneBeerLambert l = CalculeLigneBeerLambert(c.concentration, c.dilution, c0, epsilon);
        EXPECT_EQ(l.calculee, c.calculee);
        EXPECT_EQ(l.concentration, c.c);
        EXPECT_EQ(l.dilution, c.d);
        EXPECT_EQ(l.absorbance, c.a);
        if (l.calculee) {
            EXPECT_DOUBLE_EQ(l.a, epsilon * l.c);
        }
    }
    // Without C0 nothing can be diluted nor turned into a coefficient.
    EXPECT_EQ(CalculeLigneBeerLambert("0.3", "", 0.0, 0.0).dilution, "0.000");
    EXPECT_EQ(Coefficient(0.8, 0.0), 0.0);
}

TEST(CalculsSpectro, ConcentrationReadoutKeepsSmallValues) {
    EXPECT_EQ(TexteConcentration(0.048, 1.6), "0.030");
    EXPECT_EQ(TexteConcentration(0.0016, 1.6), "1.000E-003");
    EXPECT_EQ(TexteConcentration(0.5, 0.0), "0.000");
}

TEST(CalculsSpectro, IndicatorSamplesAreCheckedAndNamed) {
    const EchantillonsIndicateur e =
        LitEchantillons({"", "tampon", "", "", "", ""}, {"4", "5,5", "", "0.00", "", "9"});
    EXPECT_TRUE(e.erreurs.empty());
    EXPECT_EQ(e.lignes, (std::vector<int>{0, 1, 3, 5}));
    EXPECT_EQ(e.libelles, (std::vector<std::string>{"Echantillon n° 1", "tampon", "Echantillon n° 3",
                                                    "Echantillon n° 4"}));
    EXPECT_EQ(e.textesPH, (std::vector<std::string>{"4", "5,5", "0.00", "9"}));
    EXPECT_EQ(e.pH, (std::vector<double>{4.0, 5.5, 0.0, 9.0}));

    const EchantillonsIndicateur faux = LitEchantillons({"a", "b", "c", "d"}, {"abc", "7", "-1", "7 8"});
    EXPECT_EQ(faux.erreurs, (std::vector<int>{0, 3}));
    EXPECT_EQ(faux.pH, (std::vector<double>{7.0, -1.0}));

    // Labels shorter than the pH column count as empty.
    EXPECT_EQ(LitEchantillons({}, {"3"}).libelles, std::vector<std::string>{"Echantillon n° 1"});
}

TEST(CalculsSpectro, ResultTextsHaveTwoDecimalsOrSayErreur) {
    EXPECT_EQ(TexteResultat(4.0), "4.00");
    EXPECT_EQ(TexteResultat(-0.3010299), "-0.30");
    // At pH = pKa the log ratio comes out as about -1e-16.
    for (double zero : {-1e-16, -0.004, 0.0, -0.0})
        EXPECT_EQ(TexteResultat(zero), "0.00") << zero;
    EXPECT_EQ(TexteResultat(-0.005001), "-0.01");
    EXPECT_EQ(TexteResultat(std::numeric_limits<double>::quiet_NaN()), "Erreur");
    EXPECT_EQ(TexteResultat(HUGE_VAL), "Erreur");
}
