#include "core/studies/thermo/binary/EditionBinaire.h"
#include "core/species/DataThermo.h"
#include "core/text/NumberFormat.h"

#include <gtest/gtest.h>
#include <string>

using namespace EditionBinaire;

namespace {

// Water and ethanol, isobaric liquid-vapour, ideal.
Saisie Base() {
    Saisie s;
    s.onglet = 0;
    s.choix = 0;
    s.formuleA = "H2O";
    s.masseA = "18";
    s.tA = "100";
    s.lA = "40,7";
    s.formuleB = "C2H5OH";
    s.masseB = "46";
    s.tB = "78,3";
    s.lB = "38.6";
    return s;
}

} // namespace

TEST(EditionBinaire, ChecksReportTheLastFailingOneAndStoreWhatWasRead) {
    struct Cas {
        const char* nom;
        void (*modifier)(Saisie&);
        int check; // 0: accepted
    };
    const Cas cas[] = {
        {"valid", [](Saisie&) {}, 0},
        {"bad mass of A", [](Saisie& s) { s.masseA = "abc"; }, 15},
        {"empty heat of B", [](Saisie& s) { s.lB = ""; }, 20},
        {"bad mass and bad x(az): the later wins",
         [](Saisie& s) { s.masseA = "x"; s.choix = 2; s.xAzeotrope = "?"; s.tAzeotrope = "50"; }, 2},
        {"W unreadable", [](Saisie& s) { s.choix = 1; s.w = "1,5 kJ"; }, 1},
        {"azeotrope at TA", [](Saisie& s) { s.choix = 2; s.xAzeotrope = "0,5"; s.tAzeotrope = "100"; }, 24},
        {"azeotrope at TB", [](Saisie& s) { s.choix = 2; s.xAzeotrope = "0.5"; s.tAzeotrope = "78.3"; }, 24},
        {"azeotrope outside", [](Saisie& s) { s.choix = 2; s.xAzeotrope = "0.5"; s.tAzeotrope = "70"; }, 0},
        {"azeotrope x = 0", [](Saisie& s) { s.choix = 2; s.xAzeotrope = "0"; s.tAzeotrope = "70"; }, 22},
        {"azeotrope x = 1", [](Saisie& s) { s.choix = 2; s.xAzeotrope = "1"; s.tAzeotrope = "70"; }, 23},
        {"heteroazeotrope at min(TA,TB)",
         [](Saisie& s) { s.choix = 4; s.xEutectique = "0.3"; s.tEutectique = "78.3"; }, 25},
        {"heteroazeotrope below", [](Saisie& s) { s.choix = 4; s.xEutectique = "0.3"; s.tEutectique = "60"; }, 0},
        {"partially miscible: no range check",
         [](Saisie& s) { s.choix = 3; s.limiteGauche = "0"; s.limiteDroite = "1"; s.xMiscibilite = "1";
                         s.tMiscibilite = "90"; }, 0},
    };
    for (const Cas& c : cas) {
        Saisie s = Base();
        c.modifier(s);
        CBinaire b;
        std::string message;
        const bool ok = StoreSimulation(b, s, message);
        EXPECT_EQ(ok, c.check == 0) << c.nom;
        EXPECT_EQ(message, GetMessage(c.check)) << c.nom;
        EXPECT_EQ(b.GetDefini(), ok ? 1 : 0) << c.nom;
    }
    CBinaire b;
    std::string message;
    Saisie s = Base();
    s.masseA = "abc";
    StoreSimulation(b, s, message);
    EXPECT_EQ(b.m_masseA, 0.0);
    EXPECT_DOUBLE_EQ(b.m_tB, 78.3 + 273.0);
    EXPECT_DOUBLE_EQ(b.m_lA, 40700.0);
}

// On the isothermal tab a saturation pressure must be above 0; the other tabs read temperatures there, which must
// be above absolute zero (a new study's 0 K included).
TEST(EditionBinaire, SaturationPressuresAndTemperaturesMustBePhysical) {
    struct Cas {
        int onglet;
        const char *tA, *tB;
        int check;
    };
    const Cas cas[] = {{1, "0,5", "0.8", 0},  {1, "-1", "0.8", 27},   {1, "0", "0.8", 27},
                       {1, "0.5", "-273.0", 28}, {1, "-1", "-1", 28}, {0, "-10", "78.3", 0},
                       {0, "-273.0", "78.3", 29}, {2, "100", "-300", 30}, {0, "-273", "-273,0", 30},
                       {0, "-272,9", "78.3", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.tA) + " / " + c.tB);
        Saisie s = Base();
        s.onglet = c.onglet;
        s.tA = c.tA;
        s.tB = c.tB;
        CBinaire b;
        std::string message;
        EXPECT_EQ(StoreSimulation(b, s, message), c.check == 0);
        EXPECT_EQ(message, GetMessage(c.check));
    }
    EXPECT_EQ(GetMessage(27), "La pression saturante de A doit être strictement positive !");
    EXPECT_EQ(GetMessage(29), "La température de fusion (ou d'ébullition) de A doit être supérieure à -273 °C !");
}

TEST(EditionBinaire, KindFollowsTabAndChoice) {
    struct Cas {
        int onglet, choix, type, typeIso;
    };
    const Cas cas[] = {{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 3, 4, 0}, {0, 4, 3, 0}, {1, 1, 1, 1},
                       {1, 3, 7, 1}, {2, 0, 10, 0}, {2, 2, 12, 0}, {2, 3, 14, 0}, {2, 4, 13, 0}};
    for (const Cas& c : cas) {
        Saisie s = Base();
        s.onglet = c.onglet;
        s.choix = c.choix;
        s.w = "1";
        s.xAzeotrope = "0.5";
        s.tAzeotrope = "20";
        s.xEutectique = "0.3";
        s.tEutectique = "10";
        CBinaire b;
        b.m_typeBinaire = 7; // a choice the tab does not offer leaves the kind
        std::string message;
        StoreSimulation(b, s, message);
        EXPECT_EQ(b.m_typeBinaire, c.type) << c.onglet << "/" << c.choix;
        EXPECT_EQ(b.m_typeIso, c.typeIso) << c.onglet << "/" << c.choix;
        if (c.type != 7) {
            EXPECT_EQ(GetChoixType(c.type), c.choix);
        }
    }
}

TEST(EditionBinaire, IsothermalTabTypesSaturationPressuresAndKeepsTemperatures) {
    CBinaire b;
    b.SetConstituant(true, "A", 18, 100, 1, 40);
    b.SetConstituant(false, "B", 46, 78, 1, 38);
    Saisie s = Base();
    s.onglet = 1;
    s.tA = "0,03";
    s.tB = "0.08";
    s.choix = 2;
    s.xAzeotrope = "0.5";
    s.tAzeotrope = "0.05"; // between PA and PB
    std::string message;
    EXPECT_FALSE(StoreSimulation(b, s, message));
    EXPECT_EQ(message, GetMessage(24));
    EXPECT_DOUBLE_EQ(b.m_pA, 0.03);
    EXPECT_DOUBLE_EQ(b.m_pB, 0.08);
    EXPECT_DOUBLE_EQ(b.m_tA, 373.0);
    EXPECT_DOUBLE_EQ(b.m_lA, 40000.0);
    s.tAzeotrope = "0.1";
    EXPECT_TRUE(StoreSimulation(b, s, message));
    const Saisie relu = GetSaisie(b);
    EXPECT_EQ(relu.onglet, 1);
    EXPECT_EQ(relu.tA, "0.0");
    EXPECT_EQ(relu.tAzeotrope, "0.1");
}

TEST(EditionBinaire, DefinedCompoundsCheckCountNamesAndOrder) {
    auto saisie = [](int n) {
        Saisie s = Base();
        s.onglet = 2;
        s.choix = 5;
        const char* xs[] = {"0.3", "0.6"};
        const char* es[] = {"0.1", "0.45", "0.8"};
        for (int i = 0; i < n && i < 2; ++i) s.composes.push_back({"C" + std::to_string(i), xs[i], "50", "20"});
        for (int i = 0; i <= n && i < 3; ++i) s.eutectiques.push_back({es[i], "10"});
        return s;
    };
    struct Cas {
        const char* nom;
        Saisie s;
        std::string message;
    };
    Saisie egaux = saisie(2);
    egaux.composes[1][1] = "0,3";
    Saisie sansNom = saisie(2);
    sansNom.composes[0][0] = "";
    Saisie separateur = saisie(1);
    separateur.composes[0][0] = "A;B";
    Saisie bornes = saisie(1);
    bornes.eutectiques[0][0] = "0";
    bornes.eutectiques[1][0] = "1";
    Saisie trop = saisie(0);
    for (int i = 0; i < 21; ++i) trop.composes.push_back({"C", "0.5", "1", "1"});
    for (int i = 0; i < 22; ++i) trop.eutectiques.push_back({"0.5", "1"});
    const Cas cas[] = {
        {"two compounds", saisie(2), ""},
        {"none", saisie(0), kMessageComposeRequis},
        {"more than twenty", trop, kMessageComposeRequis},
        {"equal fractions", egaux, GetMessage(26)},
        {"empty name", sansNom, GetMessage(21)},
        {"separator in a name", separateur, kMessageNomCompose},
        {"0 and 1 accepted as eutectics", bornes, ""},
    };
    for (const Cas& c : cas) {
        CBinaire b;
        std::string message;
        EXPECT_EQ(StoreSimulation(b, c.s, message), c.message.empty()) << c.nom;
        EXPECT_EQ(message, c.message) << c.nom;
    }
    CBinaire b;
    std::string message;
    ASSERT_TRUE(StoreSimulation(b, saisie(2), message));
    EXPECT_EQ(b.m_typeBinaire, CBinaire::kComposesDefinis);
    const Saisie relu = GetSaisie(b);
    ASSERT_EQ(relu.composes.size(), 2u);
    ASSERT_EQ(relu.eutectiques.size(), 3u);
    EXPECT_EQ(relu.composes[1][1], "0.60");
    EXPECT_EQ(relu.eutectiques[2][0], "0.80");
    EXPECT_TRUE(b.Calcule());
}

TEST(EditionBinaire, ZeroLatentHeatsShowDefaultsByKind) {
    CBinaire lv;
    lv.m_typeBinaire = 1;
    EXPECT_EQ(GetSaisie(lv).lA, "40");
    CBinaire sl;
    sl.m_typeBinaire = 13;
    EXPECT_EQ(GetSaisie(sl).lB, "30");
    EXPECT_EQ(GetSaisie(sl).onglet, 2);
    EXPECT_EQ(GetSaisie(sl).choix, 4);
}

// Confirmed as shown, the components keep their stored numbers to the bit: kelvin and J/mol converted to °C and
// kJ/mol and back can move the last digit (29.4 kJ/mol comes back 29400.000000000004 J/mol).
TEST(EditionBinaire, ValuesGivenBackAsShownKeepTheirStoredDigits) {
    for (const int onglet : {0, 1}) {
        SCOPED_TRACE(onglet);
        CBinaire b;
        b.SetConstituant(true, "H2O", 18, 100, 0.03, 29.4);
        b.SetConstituant(false, "C2H5OH", 46, 78.3, 0.08, 31.4);
        const CBinaire avant = b;
        Saisie s = Base();
        s.onglet = onglet;
        for (bool a : {true, false}) {
            std::string formule;
            double masse = 0.0, t = 0.0, p = 0.0, l = 0.0;
            b.GetConstituant(a, formule, masse, t, p, l);
            (a ? s.masseA : s.masseB) = FormatNombreCollection(masse);
            (a ? s.tA : s.tB) = FormatNombreCollection(onglet == 1 ? p : t);
            (a ? s.lA : s.lB) = FormatNombreCollection(l);
        }
        std::string message;
        ASSERT_TRUE(StoreSimulation(b, s, message)) << message;
        EXPECT_EQ(b.m_lA, avant.m_lA);
        EXPECT_EQ(b.m_lB, avant.m_lB);
        EXPECT_EQ(b.m_tA, avant.m_tA);
        EXPECT_EQ(b.m_tB, avant.m_tB);
    }
}

// A temperature the data do not hold (the table's 0: 0 K or never reached; a study's 0 K) shows empty, never
// -273.0 °C or 0 °C, and the plot asks for it instead of computing from 0 K.
TEST(EditionBinaire, UnknownTransitionShownEmpty) {
    // The table's transitions as the look-up shows them: benzene's melting point is not in the table.
    EXPECT_EQ(TexteTemperatureTable(0.0), "");
    EXPECT_EQ(TexteTemperatureTable(kTemperatureJamais), "");
    EXPECT_EQ(TexteTemperatureTable(353.0), "80.0");
    EXPECT_EQ(TexteChaleurTable(0.0, 0.0), "");
    EXPECT_EQ(TexteChaleurTable(353.0, 0.0), "");
    EXPECT_EQ(TexteChaleurTable(kTemperatureJamais, 9870.0), "");
    EXPECT_EQ(TexteChaleurTable(353.0, 30720.0), "30.7");

    // A solid-liquid study whose temperatures are not known: empty fields; "Valider" asks for them.
    CBinaire b;
    b.m_typeBinaire = CBinaire::kEutectique;
    b.SetConstituant(true, "C6H6", 78.1, -273.0, 1.0, 9.9);
    b.SetConstituant(false, "C6H5CH3", 92.1, -95.0, 1.0, 6.6);
    b.SetEutectique(0.3, -273.0);
    Saisie s = GetSaisie(b);
    EXPECT_EQ(s.tA, "");
    EXPECT_EQ(s.tB, "-95.0");
    EXPECT_EQ(s.tEutectique, "");
    std::string message;
    EXPECT_FALSE(StoreSimulation(b, s, message));
    EXPECT_EQ(message, GetMessage(9));
    s.tEutectique = "-100";
    EXPECT_FALSE(StoreSimulation(b, s, message));
    EXPECT_EQ(message, GetMessage(16));

    // The plot asks for the first temperature it lacks; an isothermal diagram needs none.
    struct Cas {
        const char* nom;
        int type, iso;
        double tA, tB, tAz;
        const char* attendu; // empty: nothing lacks
    };
    const Cas cas[] = {
        {"melting point of A", CBinaire::kSolideIdeal, 0, 0.0, 178.0, 0.0,
         "La température de fusion de A n'est pas connue : saisissez-la dans « Simulation étudiée... » avant de "
         "tracer le diagramme."},
        {"boiling point of B", CBinaire::kIdeal, 0, 353.0, 0.0, 0.0, "La température d'ébullition de B"},
        {"eutectic", CBinaire::kEutectique, 0, 279.0, 178.0, 0.0, "La température de l'eutectique"},
        {"azeotrope", CBinaire::kAzeotrope, 0, 373.0, 351.0, 0.0, "La température de l'azéotrope"},
        {"all known", CBinaire::kEutectique, 0, 279.0, 178.0, 170.0, ""},
        {"isothermal", CBinaire::kIdeal, 1, 0.0, 0.0, 0.0, ""},
    };
    for (const Cas& c : cas) {
        CBinaire d;
        d.m_typeBinaire = c.type;
        d.m_typeIso = c.iso;
        d.m_tA = c.tA;
        d.m_tB = c.tB;
        d.m_tAz = c.tAz;
        d.m_xAz = 0.4;
        const std::string m = MessageTemperatureInconnue(d);
        if (*c.attendu == '\0') EXPECT_EQ(m, "") << c.nom;
        else EXPECT_EQ(m.rfind(c.attendu, 0), 0u) << c.nom << ": " << m;
    }

    // Defined compounds: a compound's melting point stored at 0 K shows empty and is asked for.
    CBinaire e;
    e.m_typeBinaire = CBinaire::kComposesDefinis;
    e.SetConstituant(true, "A", 18, 0.0, 1.0, 6.0);
    e.SetConstituant(false, "B", 46, -114.0, 1.0, 5.0);
    e.SetComposesDefinis(1, "AB", "0,5", "-273", "20", "0,2;0,8", "-20;-130");
    s = GetSaisie(e);
    ASSERT_EQ(s.composes.size(), 1u);
    EXPECT_EQ(s.composes[0][2], "");
    EXPECT_EQ(s.eutectiques[0][1], "-20.0");
    EXPECT_EQ(MessageTemperatureInconnue(e).rfind("La température de fusion d'un composé défini", 0), 0u);
}

// A component's fields on the isobaric tab turned to: the table's transition of that tab for a formula it
// holds (empty where it holds none), the study's own when they are of that transition, else nothing and the
// tab's default heat; never -273.0 °C or another transition under this one's caption. An invariant point's
// temperature the study does not hold shows empty on every isobaric tab.
TEST(EditionBinaire, UnknownTransitionEveryTab) {
    CDataThermo eau; // melting 0.15 °C / 6.01 kJ/mol, boiling 100.19 °C / 40.876 kJ/mol
    eau.m_id = 1;
    eau.m_tfus = 273.15;
    eau.m_lfus = 6010.0;
    eau.m_tvap = 373.19;
    eau.m_lvap = 40876.0;
    CDataThermo benzene = eau; // no melting point in the table
    benzene.m_tfus = 0.0;
    benzene.m_lfus = 0.0;

    CBinaire neuf; // components at 0 K, no heat
    CBinaire liquideVapeur;
    liquideVapeur.SetConstituant(true, "Qx2Zr", 40, 80.0987, 1, 30.72);
    CBinaire solideLiquide = liquideVapeur;
    solideLiquide.m_typeBinaire = CBinaire::kEutectique;
    solideLiquide.SetConstituant(true, "Qx2Zr", 40, 5.5, 1, 9.87);

    struct Cas {
        const char* nom;
        const CBinaire* etude;
        bool fusion, fusionStockee;
        const CDataThermo* table;
        const char *t, *l;
    };
    const Cas cas[] = {
        {"new study, solid-liquid tab", &neuf, true, false, nullptr, "", "30"},
        {"new study, liquid-vapour tab", &neuf, false, false, nullptr, "", "40"},
        {"water from the table, melting", &neuf, true, false, &eau, "0.1", "6.0"},
        {"water from the table, boiling", &liquideVapeur, false, true, &eau, "100.2", "40.9"},
        {"table without melting point", &liquideVapeur, true, false, &benzene, "", ""},
        {"boiling point kept on its tab", &liquideVapeur, false, false, nullptr, "80.1", "30.7"},
        {"boiling point not under melting", &liquideVapeur, true, false, nullptr, "", "30"},
        {"melting point kept on its tab", &solideLiquide, true, true, nullptr, "5.5", "9.9"},
        {"melting point not under boiling", &solideLiquide, false, true, nullptr, "", "40"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ChampsTransition champs =
            GetChampsTransition(*c.etude, true, c.fusion, c.fusionStockee, c.table);
        EXPECT_EQ(champs.texteT, c.t);
        EXPECT_EQ(champs.texteL, c.l);
        if (!champs.texteT.empty()) {
            EXPECT_EQ(FormatNombreFixe(champs.t, 1), champs.texteT);
        }
    }

    // Opened on its own tab, a study shows its temperatures, empty where it holds none.
    for (const int type : {CBinaire::kLiquideGaz, CBinaire::kSolideLiquide}) {
        SCOPED_TRACE(type);
        CBinaire b;
        b.m_typeBinaire = type;
        b.SetConstituant(false, "B", 46, 20, 1, 5);
        const Saisie s = GetSaisie(b);
        EXPECT_EQ(s.tA, "");
        EXPECT_EQ(s.tB, "20.0");
        EXPECT_EQ(s.tAzeotrope, "");
        EXPECT_EQ(s.tEutectique, "");
        EXPECT_EQ(s.tMiscibilite, "");
    }
    // The isothermal tab's azeotrope field holds a pressure.
    CBinaire iso;
    iso.m_typeIso = 1;
    EXPECT_EQ(GetSaisie(iso).tAzeotrope, "0");
}
