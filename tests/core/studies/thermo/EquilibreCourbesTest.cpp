#include "core/calculator/CommandBudget.h"
#include "core/calculator/FormulePerso.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/studies/thermo/ThermoTestSupport.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/thermo/equilibrium/FonctionEquilibre.h"
#include "core/studies/thermo/equilibrium/GrandeursEquilibre.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <cmath>
#include <gtest/gtest.h>

using namespace thermo_test;

namespace {

Substance Gaz(const std::string& f, double h, double s) {
    Substance x;
    x.formule = f;
    x.h298 = h;
    x.s298 = s;
    x.cs = x.cl = x.cg = 30;
    x.tfus = x.tvap = 0.0;
    return x;
}

// A(g) = 2 B(g) with DrH = 100 kJ and DrS = 200 J/K, heat capacities neglected: K(T) = exp(-(1e5 - 200 T)/(R T)),
// 1 at 500 K. With 1 mol of A at 1 bar, x = sqrt(K / (K + 4)).
CEquilibre Dissociation() {
    CEquilibre e;
    e.SetID(2);
    e.SetPrecision(1);
    auto& r = e.GetReaction();
    r.Add(Espece(Gaz("A", 0, 0), -1, 1, 1));
    r.Add(Espece(Gaz("B", 50000, 100), 2, 0, 2));
    r.Add(Espece(Gaz("I", 0, 0), 0, 0.5, 3));
    r.InitThermo();
    return e;
}

// A graph whose axes the user set: the Y quantity (and its curves) against T from tMin to tMax.
void AxesContreT(CDataGraphe& g, double tMin, double tMax, int grandeurY, const char* courbes) {
    g.m_proprietaireAxes = 0;
    g.GetAxeX().m_grandeur = 40;
    g.GetAxeX().m_transformation = 1000;
    g.GetAxeX().m_echelle.m_minimum = tMin;
    g.GetAxeX().m_echelle.m_maximum = tMax;
    g.GetAxeY().m_grandeur = grandeurY;
    g.GetAxeY().SetListeCourbes(courbes);
}

TEST(EquilibreCourbes, FreshGraphShowsTheExtentAgainstT) {
    CEquilibre e = Dissociation();
    CDataGraphe g;
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    const auto& c = g.m_courbes[0].GetCourbe(0);
    ASSERT_EQ(c.GetCount(), 26);
    EXPECT_EQ(e.GetX()[1], 308.0);
    EXPECT_EQ(e.GetX()[25], 500.0);
    // The inert species I at 0.5 mol is a product with coefficient 0: it takes part in the gas total.
    for (int j : {0, 12, 25}) {
        SCOPED_TRACE(j);
        const double t = e.GetX()[std::size_t(j)];
        const double k = std::exp(-(1e5 - 200 * t) / (8.314 * t));
        // K = (2x)^2 / ((1 - x)(1.5 + x)) at 1 bar, solved by bisection here.
        double a = 0, b = 1;
        for (int i = 0; i < 100; ++i) {
            const double m = (a + b) / 2;
            (4 * m * m / ((1 - m) * (1.5 + m)) < k ? a : b) = m;
        }
        EXPECT_NEAR(e.GetY()[std::size_t(j)], a, 2e-7);
    }
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 0);
    EXPECT_EQ(g.GetAxeY().m_grandeur, 46);
    EXPECT_EQ(e.GetTextesY().size(), 26u);
    // The reaction is left as it was.
    EXPECT_EQ(e.GetReaction().GetTemperature(), 298.0);
}

// Mole fractions of A(g) = 2 B(g) with the inert I: 1 - x, 2x and 0.5 over the gas total 1.5 + x, with the
// extent from the closed form; the Y texts, written when read, are those of the plotted values.
TEST(EquilibreCourbes, MoleFractionsOfEverySpeciesAgainstTheClosedForm) {
    CEquilibre e = Dissociation();
    CDataGraphe g;
    AxesContreT(g, 400, 600, 49, "0,1,2");
    g.GetAxeY().m_transformation = 1000;
    g.AddSimulation(2);
    g.PrepareRedraw(true, false, 2);
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 3);
    std::vector<std::string> titres;
    matrice valeurs;
    e.GetTableauResultats(titres, valeurs);
    ASSERT_EQ(valeurs.GetNbLignes(), 26);
    ASSERT_EQ(valeurs.GetNbColonnes(), 4);
    std::vector<std::string> textes;
    for (int espece = 0; espece < 3; ++espece) {
        for (int j = 0; j < valeurs.GetNbLignes(); ++j) {
            SCOPED_TRACE(testing::Message() << "espece " << espece << " point " << j);
            const double t = valeurs.GetElement(j, 0);
            const double y = valeurs.GetElement(j, espece + 1);
            const double k = std::exp(-(1e5 - 200 * t) / (8.314 * t));
            double a = 0, b = 1;
            for (int i = 0; i < 100; ++i) {
                const double m = (a + b) / 2;
                (4 * m * m / ((1 - m) * (1.5 + m)) < k ? a : b) = m;
            }
            const double attendu[] = {(1 - a) / (1.5 + a), 2 * a / (1.5 + a), 0.5 / (1.5 + a)};
            EXPECT_NEAR(y, attendu[espece], 2e-7);
            textes.push_back(FormatNombre(y, 0, 3));
        }
    }
    EXPECT_EQ(e.GetTextesY(), textes);
}

// The extent of A(g) = 2 B(g) (constant DrH and DrS, no inert gas) against its closed forms, at constant
// pressure x = sqrt(K / (K + 4 P)), at constant volume 4 c x^2 = K (1 - x) with c = R T / V, from the same
// reaction object one temperature after another, as a curve runs.
TEST(EquilibreCourbes, ExtentAgainstTheClosedFormAtConstantPressureAndVolume) {
    CEquilibre e;
    auto& r = e.GetReaction();
    r.Add(Espece(Gaz("A", 0, 0), -1, 1, 1));
    r.Add(Espece(Gaz("B", 50000, 100), 2, 0, 2));
    r.InitThermo();
    struct Cas {
        bool pressionConstante;
        double valeur; // bar or litres
    };
    for (const Cas& c : {Cas{true, 1.0}, Cas{true, 20.0}, Cas{false, 10.0}, Cas{false, 0.5}}) {
        for (double t = 300.0; t <= 900.0; t += 25.0) {
            SCOPED_TRACE(testing::Message() << c.pressionConstante << " " << c.valeur << " T = " << t);
            r.SetTemperature(t);
            const double k = r.GetKTables(t, true);
            ASSERT_NEAR(std::log(k), -(1e5 - 200 * t) / (8.314 * t), 1e-9);
            if (c.pressionConstante)
                r.SetPression(c.valeur);
            else
                r.SetVolume(c.valeur);
            r.SetPressionConstante(c.pressionConstante);
            ASSERT_EQ(r.CalculEquilibre(), 1);
            double attendu = 0.0;
            if (c.pressionConstante) {
                attendu = std::sqrt(k / (k + 4 * c.valeur));
            } else {
                const double conc = 0.08314 * t / c.valeur;
                attendu = (-k + std::sqrt(k * k + 16 * conc * k)) / (8 * conc);
            }
            EXPECT_NEAR(r.GetAvancementEquilibre(), attendu, 1e-9 + 1e-7 * attendu);
        }
    }
}

// With a secondary ordinate the results table has one title a column, each curve's own.
TEST(EquilibreCourbes, ResultsTitleEveryColumnWithASecondaryOrdinate) {
    struct Case {
        const char* nom;
        int y;
        const char* courbes;
        int yy;
        std::size_t colonnes;
    };
    const Case cases[] = {{"grandeur et pression", 46, "", 29, 3}, {"espèces et pression", 8, "tous", 29, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CEquilibre e = Dissociation();
        CDataGraphe g;
        AxesContreT(g, 300, 400, c.y, c.courbes);
        g.GetInfoGraphe().m_modeYY = 2;
        g.GetAxes()[2].m_grandeur = c.yy;
        g.GetAxes()[2].m_transformation = 1000;
        g.AddSimulation(2);
        g.PrepareRedraw(true, false, 2);
        e.PlotGraphe(g);
        std::vector<std::string> titres;
        matrice m;
        e.GetTableauResultats(titres, m);
        ASSERT_EQ(static_cast<std::size_t>(m.GetNbColonnes()), c.colonnes);
        ASSERT_EQ(titres.size(), c.colonnes);
        // Every column its own title: the primary curves' titles are not replaced by the secondary one's.
        for (std::size_t i = 0; i < titres.size(); ++i)
            for (std::size_t j = i + 1; j < titres.size(); ++j)
                EXPECT_NE(titres[i], titres[j]) << i << " " << j;
    }
}

TEST(EquilibreCourbes, OneCurvePerSelectedSpeciesAndKeptStyles) {
    CEquilibre e = Dissociation();
    // Amounts of every species against T.
    CDataGraphe g;
    AxesContreT(g, 300, 500, 8, "tous");
    g.AddSimulation(2);
    g.PrepareRedraw(true, false, 2);
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.m_courbes[i].GetLegende().m_couleurTrait, GetCouleurCourbe(i));
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "B");
    EXPECT_EQ(g.GetAxeY().GetTitre(), "Quantité de matière");
    // Results: x then one column per species, aligned on x.
    std::vector<std::string> titres;
    matrice m;
    e.GetTableauResultats(titres, m);
    ASSERT_EQ(titres.size(), 4u);
    EXPECT_EQ(titres[2], "n(B)");
    EXPECT_EQ(m.GetNbLignes(), 26);
    EXPECT_NEAR(m.GetElement(25, 2), 2 * (1 - m.GetElement(25, 1)), 1e-9);
    // Redrawing keeps the user's style of the second curve.
    g.m_courbes[1].GetLegende().m_epaisseurTrait = 5;
    g.AddSimulation(2);
    g.PrepareRedraw(true, false, 2);
    g.GetAxeY().SetListeCourbes("0,1");
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(g.m_courbes[1].GetLegende().m_epaisseurTrait, 5);
}

TEST(EquilibreCourbes, SkipsTransformationsAndPersonalFunction) {
    CEquilibre e = Dissociation();
    CRequeteCourbe q;
    q.codeX = 8;
    q.rangX = 0; // the initial amount of the reactant A: the point at 0 is skipped
    q.xMin = 0;
    q.xMax = 2;
    q.codeY = 46;
    EXPECT_EQ(e.CalculCourbe(q), 1);
    EXPECT_EQ(e.GetX().size(), 25u);
    EXPECT_GT(e.GetX()[0], 0.0);
    q.xMax = 0;
    EXPECT_EQ(e.CalculCourbe(q), -1);
    EXPECT_TRUE(e.GetX().empty()) << "the previous curve's points are not left to be drawn again";

    // Affinity in kJ against the extent, as ln and as a personal function of Y with R and T0.
    CRequeteCourbe a;
    a.codeX = 46;
    a.xMin = 0;
    a.xMax = 1;
    a.codeY = 43;
    a.transformationY = 1500;
    e.GetReaction().SetKEquilibre(1);
    ASSERT_EQ(e.CalculCourbe(a), 1);
    // The quotient is 0 at x = 0 (ln skipped) and 1e100 at x = 1 (skipped).
    EXPECT_EQ(e.GetX().size(), 24u);
    const double x = e.GetX()[0];
    EXPECT_NEAR(e.GetY()[0], std::log(4 * x * x / ((1 - x) * (1.5 + x))), 1e-9);
    a.transformationY = 1700;
    a.fonctionY = "Y*R*T0/1000";
    ASSERT_EQ(e.CalculCourbe(a), 1);
    // The point at x = 0 (quotient 0) is kept this time.
    EXPECT_EQ(e.GetX()[1], x);
    EXPECT_NEAR(e.GetY()[1], 4 * x * x / ((1 - x) * (1.5 + x)) * 8.314 * 298 / 1000, 1e-9);
    a.fonctionY = "Y*&";
    ASSERT_EQ(e.CalculCourbe(a), 1);
    EXPECT_EQ(e.GetX().size(), 0u);
}

// A personal formula too long for the command's budget stops the whole command (a curve, or every curve of a
// family) with one French message, instead of holding the interface for as long as it takes.
TEST(EquilibreCourbes, HugeFormulaStopsOnTheCommandBudget) {
    std::string enorme = "Y";
    for (int i = 0; i < 200; ++i)
        enorme += "+0*SIN(Y)";
    struct Case {
        const char* nom;
        std::int64_t etapes;
        std::chrono::milliseconds duree;
        const char* message;
    };
    const Case cases[] = {
        {"steps", 10'000, std::chrono::milliseconds{60'000}, "Calcul interrompu : nombre maximal d'étapes atteint"},
        {"time", CommandLimits::kDefaultSteps, std::chrono::milliseconds{0},
         "Calcul interrompu : durée maximale atteinte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CommandLimits limites;
        limites.steps = c.etapes;
        limites.time = c.duree;
        const CommandLimits avant = SetCommandLimits(limites);
        MessageRecorder messages;
        CEquilibre e = Dissociation();
        CRequeteCourbe q;
        q.codeX = 40;
        q.xMin = 300;
        q.xMax = 500;
        q.transformationY = 1700;
        q.fonctionY = enorme;
        const int curve = e.CalculCourbe(q);

        auto& reseau = e.GetReseau();
        reseau.SetParametreNombre("Pression", 1, 1, 2, 3);
        reseau.SetValeurs({298, 1, 1, 1, 0, 0.5});
        reseau.GetDataGraphe()->GetAxeY().m_grandeur = 46;
        reseau.GetDataGraphe()->GetAxeY().m_transformation = 1700;
        reseau.GetDataGraphe()->GetAxeY().SetFonction(enorme);
        reseau.GetDataGraphe()->GetAxeX().m_grandeur = 40;
        reseau.GetDataGraphe()->GetAxeX().m_echelle.m_minimum = 300;
        reseau.GetDataGraphe()->GetAxeX().m_echelle.m_maximum = 500;
        EXPECT_EQ(e.CalculReseau(), 3);
        SetCommandLimits(avant);

        EXPECT_EQ(curve, -2);
        EXPECT_TRUE(e.GetX().empty());
        EXPECT_EQ(reseau.GetNbCourbesCalculees(), 3) << "every curve of the family is still listed";
        // One message for the curve, one for the whole family.
        ASSERT_EQ(messages.Messages().size(), 2u);
        for (const auto& [texte, genre] : messages.Messages()) {
            EXPECT_EQ(texte.rfind(c.message, 0), 0u) << texte;
            EXPECT_EQ(genre, MessageKind::error);
        }
    }
    // The same formula under the ordinary budget draws its curve.
    MessageRecorder messages;
    CEquilibre e = Dissociation();
    CRequeteCourbe q;
    q.codeX = 40;
    q.xMin = 300;
    q.xMax = 500;
    q.transformationY = 1700;
    q.fonctionY = enorme;
    EXPECT_EQ(e.CalculCourbe(q), 1);
    EXPECT_EQ(e.GetX().size(), 26u);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(EquilibreCourbes, FamilyAndSurface) {
    CEquilibre e = Dissociation();
    auto& reseau = e.GetReseau();
    reseau.SetParametreNombre("Température", 0, 300, 400, 3);
    reseau.SetValeurs({298, 1, 1, 1, 0, 0.5});
    reseau.GetDataGraphe()->GetAxeY().m_grandeur = 46;
    reseau.GetDataGraphe()->GetAxeX().m_grandeur = 29;
    reseau.GetDataGraphe()->GetAxeX().m_echelle.m_minimum = 0.5;
    reseau.GetDataGraphe()->GetAxeX().m_echelle.m_maximum = 2;
    EXPECT_EQ(e.CalculReseau(), 3);
    ASSERT_EQ(reseau.GetNbCourbesCalculees(), 3);
    EXPECT_DOUBLE_EQ(reseau.GetValeurParametre(1), 350.0);
    EXPECT_EQ(e.GetReaction().GetTemperature(), 298.0);
    reseau.SetEtat(1);
    CDataGraphe g;
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 3);
    EXPECT_EQ(g.m_courbes[2].GetLegende().GetNom(), "Température = 400.000");

    auto& s = e.GetReseau3D();
    s.SetGrandeur("ksi", 0, -1, 1000, "");
    s.SetParametreXNombre("Température", 0, 300, 500, 10);
    s.SetParametreYPas("Pression", 1, 1, 2, 0.25);
    EXPECT_EQ(e.CalculSurface(), s.GetNbValeursY());
    const matrice& v = s.GetValeurs();
    ASSERT_EQ(v.GetNbLignes(), 11);
    ASSERT_EQ(v.GetNbColonnes(), s.GetNbValeursY());
    // Column 0: P = 1 bar at 500 K.
    const double x = v.GetElement(10, 0);
    EXPECT_NEAR(4 * x * x / ((1 - x) * (1.5 + x)), 1.0, 1e-5);
    s.SetParametreYPas("Pression", 1, 2, 1, 0.25);
    EXPECT_EQ(e.CalculSurface(), 1);
}

// A family or a surface whose base values are the study's own leaves the study as it was, to the bit: its numbers
// are stored with the document.
TEST(EquilibreCourbes, FamilyAndSurfaceLeaveTheStudyAsItWas) {
    CEquilibre e = Dissociation();
    CReaction& r = e.GetReaction();
    r.SetTemperature(345.6789);
    r.CalculValeursT(345.6789);
    r.SetQuantiteInitiale(0, 1.23456789);
    r.CalculEquilibre();
    const auto avant = ArchiveBytes(e.GetReaction());
    std::vector<std::string> grandeurs, parametres, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    e.GetListesReseau(grandeurs, parametres, unites, codes, valeurs);
    auto& reseau = e.GetReseau();
    reseau.SetParametreNombre("Pression", 1, 0.5, 2, 3);
    reseau.SetValeurs(valeurs);
    reseau.GetDataGraphe()->GetAxeY().m_grandeur = 46;
    reseau.GetDataGraphe()->GetAxeX().m_grandeur = 40;
    reseau.GetDataGraphe()->GetAxeX().m_echelle.m_minimum = 300;
    reseau.GetDataGraphe()->GetAxeX().m_echelle.m_maximum = 500;
    ASSERT_EQ(e.CalculReseau(), 3);
    EXPECT_TRUE(ArchiveBytes(e.GetReaction()) == avant) << "family";
    auto& s = e.GetReseau3D();
    s.SetGrandeur("ksi", 0, -1, 1000, "");
    s.SetParametreXNombre("Température", 0, 300, 500, 10);
    s.SetParametreYPas("Pression", 1, 1, 2, 0.25);
    s.SetListeValeurs(valeurs);
    ASSERT_GT(e.CalculSurface(), 0);
    EXPECT_TRUE(ArchiveBytes(e.GetReaction()) == avant) << "surface";
}

// A curve, a family and a surface solve every point from the species' data read once: their extents against
// the closed form of A(g) = 2 B(g) with constant DrH and DrS, x = sqrt(K / (K + 4 P)) at constant pressure.
TEST(EquilibreCourbes, CurvesFamiliesAndSurfacesMatchTheClosedForm) {
    CEquilibre e;
    e.SetID(3);
    e.SetPrecision(5);
    auto& r = e.GetReaction();
    r.Add(Espece(Gaz("A", 0, 0), -1, 1, 1));
    r.Add(Espece(Gaz("B", 50000, 100), 2, 0, 2));
    r.InitThermo();
    const auto attendu = [](double t, double p) {
        const double k = std::exp(-(1e5 - 200 * t) / (8.314 * t));
        return std::sqrt(k / (k + 4 * p));
    };
    const auto verifier = [&](const std::vector<double>& xs, const std::vector<double>& ys, bool enT, double autre) {
        ASSERT_GT(xs.size(), 20u);
        ASSERT_EQ(xs.size(), ys.size());
        for (std::size_t j = 0; j < xs.size(); ++j) {
            const double t = enT ? xs[j] : autre, p = enT ? autre : xs[j];
            const double x = attendu(t, p);
            // The search's own tolerance: 1e-7 times the width of the extent's range.
            ASSERT_NEAR(ys[j], x, 1e-7) << "T = " << t << " P = " << p;
        }
    };
    // Against T at 3 bar, then against P at 450 K.
    for (const bool enT : {true, false}) {
        SCOPED_TRACE(enT);
        CDataGraphe g;
        g.m_proprietaireAxes = 0;
        g.GetAxeX().m_grandeur = enT ? 40 : 29;
        g.GetAxeX().m_transformation = 1000;
        g.GetAxeX().m_echelle.m_minimum = enT ? 400 : 0.5;
        g.GetAxeX().m_echelle.m_maximum = enT ? 700 : 20;
        g.GetAxeY().m_grandeur = 46;
        g.GetAxeY().m_transformation = 1000;
        g.AddSimulation(3);
        g.PrepareRedraw(true, false, 3);
        r.SetTemperature(450);
        r.SetPression(3);
        if (!enT) r.GetKTables(450, true);
        e.PlotGraphe(g);
        verifier(e.GetX(), e.GetY(), enT, enT ? 3.0 : 450.0);
    }
    // A family over T, each curve against P.
    auto& reseau = e.GetReseau();
    reseau.SetParametreNombre("Température", 0, 400, 600, 5);
    reseau.SetValeurs({450, 3, 1, 1, 0});
    reseau.GetDataGraphe()->GetAxeY().m_grandeur = 46;
    reseau.GetDataGraphe()->GetAxeX().m_grandeur = 29;
    reseau.GetDataGraphe()->GetAxeX().m_echelle.m_minimum = 0.5;
    reseau.GetDataGraphe()->GetAxeX().m_echelle.m_maximum = 20;
    ASSERT_EQ(e.CalculReseau(), 5);
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        std::vector<double> xs, ys;
        for (int j = 0; j < reseau.GetNbPoints(c); ++j) {
            xs.push_back(reseau.GetAbscisse(c, j));
            ys.push_back(reseau.GetOrdonnee(c, j));
        }
        // The family's texts keep three decimals of a small number, three digits of a larger one.
        for (std::size_t j = 0; j < xs.size(); ++j) {
            const double x = attendu(400 + 50 * c, xs[j]);
            EXPECT_NEAR(ys[j], x, 5e-4 + 5e-3 * x);
        }
    }
    // A surface: T along x, P along y by a step.
    auto& s = e.GetReseau3D();
    s.SetGrandeur("ksi", 0, -1, 1000, "");
    s.SetParametreXNombre("Température", 0, 400, 700, 30);
    s.SetParametreYPas("Pression", 1, 1, 10, 1);
    s.SetListeValeurs({450, 3, 1, 1, 0});
    ASSERT_EQ(e.CalculSurface(), 10);
    const matrice& v = s.GetValeurs();
    ASSERT_EQ(v.GetNbLignes(), 31);
    for (int i = 0; i <= 30; ++i)
        for (int j = 0; j < 10; ++j) {
            const double x = attendu(400 + 10 * i, 1 + j);
            ASSERT_NEAR(v.GetElement(i, j), x, 1e-7) << i << " " << j;
        }
    // A surface whose x range is given by a step holds one row per step.
    s.SetParametreXPas("Température", 0, 400, 700, 50);
    ASSERT_EQ(e.CalculSurface(), 10);
    ASSERT_EQ(s.GetValeurs().GetNbLignes(), 7);
    EXPECT_NEAR(s.GetValeurs().GetElement(6, 0), attendu(700, 1), 1e-7);
}

// A liquid from 100 to 2000 K, so that it stays one along every curve below.
Substance Liquide(const std::string& f, double h, double s) {
    Substance x = Gaz(f, h, s);
    x.tfus = 100;
    x.tvap = 2000;
    return x;
}

// Three reactions whose quotient at an end of the extent's range depends on the conditions, through a
// species alone in its phase there (a liquid's activity is then 1, a gas's P at constant pressure):
// 0 A(g) = 2 B(g) with an inert gas; 1 A(l) = B(g) beside an inert liquid, Q(0) = 2 P; 2 A(g) = B(l),
// Q(0) = V / (R T) at constant volume.
CEquilibre ReactionCas(int cas) {
    if (cas == 0) return Dissociation();
    CEquilibre e;
    e.SetID(5);
    auto& r = e.GetReaction();
    if (cas == 1) {
        r.Add(Espece(Liquide("A", 0, 0), -1, 1, 1));
        r.Add(Espece(Gaz("B", 40000, 100), 1, 0, 2));
        r.Add(Espece(Liquide("L", 0, 0), 0, 1, 3));
    } else {
        r.Add(Espece(Gaz("A", 0, 0), -1, 1, 1));
        r.Add(Espece(Liquide("B", -40000, -100), 1, 0, 2));
    }
    r.InitThermo();
    return e;
}

// Every point of a curve is the equilibrium computed alone at that point: what the searches hand from a point
// to the next (the quotients at the ends of the range, ln K, the start) is never kept past a change of the
// amounts, states or conditions, and no point is added or lost.
TEST(EquilibreCourbes, EveryPointIsTheEquilibriumComputedAlone) {
    struct Cas {
        int reaction;
        int codeX;
        double xMin, xMax;
        bool pressionConstante;
        double t, p, v;
    };
    const Cas cas[] = {
        {0, 40, 300, 700, true, 450, 3, 20}, {0, 40, 300, 700, false, 450, 3, 20},
        {0, 29, 0.5, 20, true, 450, 3, 20},  {0, 0, 1, 50, false, 450, 3, 20},
        {0, 8, 0, 3, true, 450, 3, 20},      {1, 40, 300, 700, true, 450, 2, 20},
        {1, 29, 0.5, 10, true, 500, 2, 20},  {2, 40, 300, 700, false, 400, 1, 20},
        {2, 0, 1, 50, false, 400, 1, 20},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "reaction " << c.reaction << " X " << c.codeX << " P constant "
                                        << c.pressionConstante);
        CEquilibre e = ReactionCas(c.reaction);
        e.SetPrecision(4);
        CReaction& r = e.GetReaction();
        r.SetPressionConstante(c.pressionConstante);
        r.SetTemperature(c.t);
        r.SetPression(c.p);
        r.SetVolume(c.v);
        r.GetKTables(c.t, true);
        CRequeteCourbe q;
        q.codeX = c.codeX;
        q.xMin = c.xMin;
        q.xMax = c.xMax;
        q.codeY = 46;
        ASSERT_EQ(e.CalculCourbe(q), 1);
        const int n = e.GetNbPoints();
        const double pas = (c.xMax - c.xMin) / n;
        std::size_t j = 0;
        int trouves = 0;
        for (int i = 0; i <= n; ++i) {
            const double x = c.xMin + i * pas;
            CReaction seule = r;
            switch (c.codeX) {
            case 40:
                seule.SetTemperature(x);
                seule.GetKTables(x, true);
                break;
            case 29:
                seule.SetPression(x);
                seule.SetPressionConstante(true);
                break;
            case 0:
                seule.SetVolume(x);
                seule.SetPressionConstante(false);
                break;
            default:
                seule.SetQuantiteInitiale(0, x);
                break;
            }
            const bool skipped = c.codeX == 8 && x == 0.0;
            if (skipped || seule.CalculEquilibre() == 0) {
                EXPECT_FALSE(j < e.GetX().size() && e.GetX()[j] == x) << "no equilibrium at " << x;
                continue;
            }
            ++trouves;
            ASSERT_LT(j, e.GetX().size()) << x;
            ASSERT_EQ(e.GetX()[j], x);
            // Both within the search's tolerance, 1e-7 of the extent's range.
            const double tolerance = 1e-7 * (seule.GetAvancementMax() - seule.GetAvancementMin() + 1e-4);
            EXPECT_NEAR(e.GetY()[j], seule.GetAvancementEquilibre(), tolerance) << x;
            ++j;
        }
        EXPECT_EQ(j, e.GetX().size());
        EXPECT_GT(trouves, 20);
    }
}

// A family whose curves differ by the pressure holds, curve by curve, the texts of the curve computed alone
// at that pressure.
TEST(EquilibreCourbes, FamilyByPressureEqualsEachCurveAlone) {
    for (const int reaction : {0, 1}) {
        SCOPED_TRACE(reaction);
        CEquilibre e = ReactionCas(reaction);
        e.SetPrecision(4);
        auto& reseau = e.GetReseau();
        reseau.SetParametreNombre("Pression", 1, 1, 4, 4);
        reseau.SetValeurs({450, 1, 20, 1, 0, reaction == 0 ? 0.5 : 1.0});
        CDataGraphe& g = *reseau.GetDataGraphe();
        g.GetAxeX().m_grandeur = 40;
        g.GetAxeX().m_echelle.m_minimum = 300;
        g.GetAxeX().m_echelle.m_maximum = 700;
        g.GetAxeY().m_grandeur = 46;
        ASSERT_EQ(e.CalculReseau(), 4);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(c);
            CEquilibre seule = ReactionCas(reaction);
            seule.SetPrecision(4);
            seule.GetReaction().SetPression(1 + c);
            CRequeteCourbe q;
            q.xMin = 300;
            q.xMax = 700;
            ASSERT_EQ(seule.CalculCourbe(q), 1);
            ASSERT_GT(seule.GetX().size(), 20u);
            ASSERT_EQ(reseau.GetNbPoints(c), static_cast<int>(seule.GetX().size()));
            for (int j = 0; j < reseau.GetNbPoints(c); ++j) {
                const auto k = static_cast<std::size_t>(j);
                EXPECT_EQ(reseau.GetAbscisse(c, j), ParseNombre(FormatNombre(seule.GetX()[k], 0, 3)));
                EXPECT_EQ(reseau.GetOrdonnee(c, j), ParseNombre(FormatNombre(seule.GetY()[k], 0, 3)));
            }
        }
    }
}

// Along T a species may melt or boil: K and the extent at every point are those of the reaction's own route
// (K from the tables, each species' state looked up at that T), the states read once per state reached.
TEST(EquilibreCourbes, PhaseChangesAlongACurveKeepTheTableRoute) {
    Substance w;
    w.formule = "W";
    w.h298 = -50000;
    w.s298 = 80;
    w.tfus = 250;
    w.tvap = 380;
    w.lvap = 30000;
    Substance c;
    c.formule = "C";
    c.h298 = -20000;
    c.s298 = 40;
    c.tfus = 450;
    c.tvap = 900;
    c.lfus = 8000;
    CEquilibre e;
    e.SetID(4);
    e.SetPrecision(5);
    auto& r = e.GetReaction();
    r.Add(Espece(w, -1, 1, 1));
    r.Add(Espece(c, 1, 0.2, 2));
    r.Add(Espece(Gaz("B", 10000, 150), 2, 0, 3));
    r.InitThermo();
    for (const int code : {45, 46}) {
        SCOPED_TRACE(code);
        CDataGraphe g;
        g.m_proprietaireAxes = 0;
        g.GetAxeX().m_grandeur = 40;
        g.GetAxeX().m_transformation = 1000;
        g.GetAxeX().m_echelle.m_minimum = 300;
        g.GetAxeX().m_echelle.m_maximum = 600;
        g.GetAxeY().m_grandeur = code;
        g.GetAxeY().m_transformation = 1000;
        g.AddSimulation(4);
        g.PrepareRedraw(true, false, 4);
        e.PlotGraphe(g);
        ASSERT_GT(e.GetX().size(), 50u);
        CReaction seule = r;
        for (std::size_t j = 0; j < e.GetX().size(); ++j) {
            const double t = e.GetX()[j];
            seule.SetTemperature(t);
            const double k = seule.GetKTables(t, true);
            if (code == 45) {
                ASSERT_DOUBLE_EQ(e.GetY()[j], k) << t;
            } else {
                ASSERT_EQ(seule.CalculEquilibre(), 1) << t;
                ASSERT_NEAR(e.GetY()[j], seule.GetAvancementEquilibre(), 1e-12) << t;
            }
        }
    }
}

} // namespace

// The quotient, the affinity and the reaction's Gibbs energy along the extent, against the test's own
// A = R T ln(K / PI) for A(g) = 2 B(g) with 0.5 mol of inert gas at 1 bar: PI = 4 x^2 / ((1 - x) (1.5 + x)).
TEST(EquilibreCourbes, AffinityAlongTheExtentAgainstItsReference) {
    CEquilibre e = Dissociation();
    const double t = 298.0;
    const double k = std::exp(-(1e5 - 200 * t) / (8.314 * t));
    ASSERT_NEAR(e.GetReaction().GetKTables(t, true) / k, 1.0, 1e-9);
    const auto quotient = [](double x) { return 4 * x * x / ((1 - x) * (1.5 + x)); };
    struct Cas {
        int code;
        double (*attendu)(double kT, double pi); // kJ/mol for the energies
    };
    const Cas cas[] = {
        {43, [](double, double pi) { return pi; }},
        {48, [](double kT, double pi) { return 8.314 * 298.0 * std::log(kT / pi) / 1000; }},
        {47, [](double kT, double pi) { return -8.314 * 298.0 * std::log(kT / pi) / 1000; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        CRequeteCourbe q;
        q.codeX = 46;
        q.xMin = 0;
        q.xMax = 1;
        q.codeY = c.code;
        ASSERT_EQ(e.CalculCourbe(q), 1);
        // x = 0 (PI = 0) and x = 1 (PI infinite) are skipped by the energies; the quotient keeps 0.
        ASSERT_EQ(e.GetX().size(), c.code == 43 ? 25u : 24u);
        for (std::size_t j = 0; j < e.GetX().size(); ++j) {
            const double x = e.GetX()[j];
            const double attendu = c.attendu(k, quotient(x));
            EXPECT_NEAR(e.GetY()[j], attendu, 1e-9 * std::max(1.0, std::fabs(attendu))) << "x = " << x;
        }
    }
}

// Against T, P, V or an initial amount these quantities mean nothing: no point is computed, a stored graph
// draws its other axis only and names the refused quantity, and a family or a surface computes nothing.
TEST(EquilibreCourbes, QuantitiesAtAnExtentAreRefusedAgainstAnyOtherAbscissa) {
    CEquilibre e = Dissociation();
    for (int codeX : {40, 29, 0, 8}) {
        for (int codeY : {43, 47, 48}) {
            SCOPED_TRACE(testing::Message() << codeX << " / " << codeY);
            CRequeteCourbe q;
            q.codeX = codeX;
            q.xMin = codeX == 40 ? 300 : 1;
            q.xMax = codeX == 40 ? 500 : 2;
            q.codeY = codeY;
            EXPECT_EQ(e.CalculCourbe(q), -3);
            EXPECT_TRUE(e.GetX().empty());
        }
    }
    EXPECT_EQ(MessageExigeAvancement(48), "La grandeur « Affinité chimique » se calcule à un avancement donné : elle ne "
                                          "peut être représentée qu'avec « Avancement » en abscisse.");

    MessageRecorder messages;
    CDataGraphe g;
    g.m_proprietaireAxes = 0;
    g.GetAxeX().m_grandeur = 40;
    g.GetAxeX().m_echelle.m_minimum = 300;
    g.GetAxeX().m_echelle.m_maximum = 500;
    g.GetAxeY().m_grandeur = 48;
    g.GetInfoGraphe().m_modeYY = 2;
    g.GetAxes()[2].m_grandeur = 46;
    g.AddSimulation(2);
    g.PrepareRedraw(true, false, 2);
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(g.m_courbes[0].m_axeVertical, 2);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{MessageExigeAvancement(48)});
    // Along the extent the same axis is drawn.
    g.GetAxeX().m_grandeur = 46;
    g.GetAxeX().m_echelle.m_minimum = 0;
    g.GetAxeX().m_echelle.m_maximum = 1;
    g.AddSimulation(2);
    g.PrepareRedraw(true, false, 2);
    messages.Clear();
    e.PlotGraphe(g);
    EXPECT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_TRUE(messages.Texts().empty());

    auto& reseau = e.GetReseau();
    reseau.SetParametreNombre("Température", 0, 300, 400, 3);
    reseau.SetValeurs({298, 1, 1, 1, 0, 0.5});
    reseau.GetDataGraphe()->GetAxeY().m_grandeur = 47;
    reseau.GetDataGraphe()->GetAxeX().m_grandeur = 29;
    reseau.GetDataGraphe()->GetAxeX().m_echelle.m_minimum = 0.5;
    reseau.GetDataGraphe()->GetAxeX().m_echelle.m_maximum = 2;
    messages.Clear();
    EXPECT_EQ(e.CalculReseau(), 0);
    EXPECT_EQ(reseau.GetNbCourbesCalculees(), 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{MessageExigeAvancement(47)});

    // The surface's quantity 3 is the quotient; x id 0 is T, 3 + 3 species the extent.
    auto& s = e.GetReseau3D();
    s.SetGrandeur("PI", 3, -1, 1000, "");
    s.SetParametreXNombre("Température", 0, 300, 500, 10);
    s.SetParametreYNombre("Pression", 1, 1, 5, 5);
    messages.Clear();
    EXPECT_EQ(e.CalculSurface(), 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{MessageExigeAvancement(43)});
    s.SetParametreXNombre("Avancement", 6, 0.05, 0.95, 10);
    messages.Clear();
    EXPECT_EQ(e.CalculSurface(), 5);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_NEAR(s.GetValeurs().GetElement(0, 0), 4 * 0.05 * 0.05 / (0.95 * 1.55), 1e-9);
}

// A personal function of an equilibrium axis reads the names its help gives, in any case: Y (X for the
// abscissa), R and T0; any other name, a constant letter of the parser among them, is refused.
TEST(EquilibreCourbes, PersonalFunctionNamesItsHelp) {
    for (const char* f : {"Y", "R", "T0", "y*r/t0", "R*T0*ln(Y)", "1/Y"})
        EXPECT_TRUE(FormulePersoLisible(f, RemplacementsFonctionEquilibre(true))) << f;
    for (const char* f : {"Y+Zq", "X", "Y*N", "T", "", "Y*&"})
        EXPECT_FALSE(FormulePersoLisible(f, RemplacementsFonctionEquilibre(true))) << f;
    for (const char* f : {"X", "1000/X", "R*T0/x"})
        EXPECT_TRUE(FormulePersoLisible(f, RemplacementsFonctionEquilibre(false))) << f;
    for (const char* f : {"Y", "X+Zq"})
        EXPECT_FALSE(FormulePersoLisible(f, RemplacementsFonctionEquilibre(false))) << f;
    EXPECT_EQ(MessageFormuleIllisible("Y+Zq"), "Erreur dans l'interprétation de la formule : Y+Zq !");
}

namespace {

// The threshold written as the formula reads it.
std::string texte(double v) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.6f", v);
    return tampon;
}

} // namespace

// A personal function of Y leaves out the points where it is undefined (ln, log or sqrt of a negative, exp
// beyond the doubles, arcsin beyond 1, a division by zero): every point kept is the real function's value, none
// is the operand the parser hands back. A function undefined at every point draws nothing and says so once, for
// a curve as for a whole family.
TEST(EquilibreCourbes, UndefinedPointIsAGap_PersonalFunctionOfY) {
    CEquilibre e = Dissociation();
    CRequeteCourbe q;
    q.codeY = 46;
    ASSERT_EQ(e.CalculCourbe(q), 1);
    const std::vector<double> ts = e.GetX(), ys = e.GetY();
    ASSERT_EQ(ys.size(), 26u);
    // The extent rises with T: about half of the points lie on each side of the middle one.
    const double m = std::stod(texte(ys[13]));
    ASSERT_LT(ys.front(), m);
    ASSERT_GT(ys.back(), m);
    const double echelle = std::round(700.0 / m);
    struct Cas {
        std::string formule;
        std::function<double(double)> reel; // NaN where undefined
    };
    const double nan = std::nan("");
    const std::vector<Cas> cas = {
        {"ln(Y-" + texte(m) + ")", [&](double y) { return y - m > 0 ? std::log(y - m) : nan; }},
        {"R*T0*ln(Y-" + texte(m) + ")", [&](double y) { return y - m > 0 ? 8.314 * 298 * std::log(y - m) : nan; }},
        {"log(Y-" + texte(m) + ")", [&](double y) { return y - m > 0 ? std::log10(y - m) : nan; }},
        {"sqr(Y-" + texte(m) + ")", [&](double y) { return y - m >= 0 ? std::sqrt(y - m) : nan; }},
        {"exp(Y*" + texte(echelle) + ")",
         [&](double y) { return std::isfinite(std::exp(y * echelle)) ? std::exp(y * echelle) : nan; }},
        {"arcsin(Y/" + texte(m) + ")", [&](double y) { return y / m <= 1 ? std::asin(y / m) : nan; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        MessageRecorder messages;
        q.transformationY = 1700;
        q.fonctionY = c.formule;
        ASSERT_EQ(e.CalculCourbe(q), 1);
        std::vector<double> tAttendus, yAttendus;
        for (std::size_t i = 0; i < ys.size(); ++i) {
            const double v = c.reel(ys[i]);
            if (std::isnan(v)) continue;
            tAttendus.push_back(ts[i]);
            yAttendus.push_back(v);
        }
        ASSERT_GT(tAttendus.size(), 0u);
        ASSERT_LT(tAttendus.size(), ys.size()) << "the formula is undefined somewhere";
        EXPECT_EQ(e.GetX(), tAttendus);
        ASSERT_EQ(e.GetY().size(), yAttendus.size());
        for (std::size_t i = 0; i < yAttendus.size(); ++i)
            EXPECT_NEAR(e.GetY()[i], yAttendus[i], 1e-9 * std::max(1.0, std::fabs(yAttendus[i]))) << i;
        EXPECT_TRUE(messages.Texts().empty());
    }
    // The abscissa's function: T runs by steps of 8 K from 300, so 1/(X-404) divides by zero at one point.
    {
        MessageRecorder messages;
        q.transformationY = 1000;
        q.transformationX = 1700;
        q.fonctionX = "1/(X-404)";
        ASSERT_EQ(e.CalculCourbe(q), 1);
        ASSERT_EQ(e.GetX().size(), ts.size() - 1);
        for (std::size_t i = 0, j = 0; i < ts.size(); ++i) {
            if (ts[i] == 404.0) continue;
            EXPECT_DOUBLE_EQ(e.GetX()[j], 1 / (ts[i] - 404.0));
            EXPECT_EQ(e.GetY()[j++], ys[i]);
        }
        EXPECT_TRUE(messages.Texts().empty());
        q.transformationX = 1000;
        q.transformationY = 1700;
    }
    for (const std::string& partout : {std::string("1/(Y-Y)"), std::string("ln(-1-Y)"), std::string("sqr(-Y-1)")}) {
        SCOPED_TRACE(partout);
        MessageRecorder messages;
        q.fonctionY = partout;
        ASSERT_EQ(e.CalculCourbe(q), 1);
        EXPECT_TRUE(e.GetX().empty());
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"La formule " + partout +
                                                              " n'est définie en aucun point de la courbe : rien "
                                                              "n'est tracé !"}));

        auto& reseau = e.GetReseau();
        reseau.SetParametreNombre("Pression", 1, 1, 2, 3);
        reseau.SetValeurs({298, 1, 1, 1, 0, 0.5});
        reseau.GetDataGraphe()->GetAxeY().m_grandeur = 46;
        reseau.GetDataGraphe()->GetAxeY().m_transformation = 1700;
        reseau.GetDataGraphe()->GetAxeY().SetFonction(partout);
        reseau.GetDataGraphe()->GetAxeX().m_grandeur = 40;
        reseau.GetDataGraphe()->GetAxeX().m_echelle.m_minimum = 300;
        reseau.GetDataGraphe()->GetAxeX().m_echelle.m_maximum = 500;
        messages.Clear();
        e.CalculReseau();
        EXPECT_EQ(messages.Texts().size(), 1u) << "once for the whole family";
    }
}
