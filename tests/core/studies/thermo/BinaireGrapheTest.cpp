#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/studies/thermo/binary/Binaire.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CBinaire Isobare(int kind) {
    CBinaire b;
    b.m_typeBinaire = kind;
    b.SetConstituant(true, "A", 18, 110, 0, 33);
    b.SetConstituant(false, "B", 46, 80, 0, 31);
    return b;
}

CBinaire Eutectique() {
    CBinaire b;
    b.m_typeBinaire = CBinaire::kEutectique;
    b.SetConstituant(true, "A", 0, 200, 0, 0);
    b.SetConstituant(false, "B", 0, 150, 0, 0);
    b.SetEutectique(0.6, 100);
    return b;
}

std::vector<std::string> Textes(const CConstruction& c) {
    std::vector<std::string> t;
    for (int i = 0; i < c.m_nbLabels; ++i) {
        double x, y;
        std::string s;
        int n, code;
        c.GetLabel(i, x, y, s, n, code);
        t.push_back(s);
    }
    return t;
}

TEST(BinaireGraphe, LeverRuleInsideTheLens) {
    CBinaire b = Isobare(CBinaire::kIdeal);
    ASSERT_TRUE(b.Calcule());
    const double t = b.m_courbe1.GetElement(50, 1) + 3; // above the bubble point of x = 0.5
    double x1, x2, n1, n2;
    bool molaire;
    std::string a, bb, p1, p2;
    ASSERT_TRUE(b.ComputePhases(0.5, t, 100, x1, x2, n1, n2, molaire, a, bb, p1, p2));
    EXPECT_LT(x1, 0.5);
    EXPECT_GT(x2, 0.5);
    EXPECT_EQ(p1, "liquide");
    EXPECT_EQ(p2, "gaz");
    EXPECT_TRUE(molaire);
    // Lever rule by hand: N1 (x - x1) = N2 (x2 - x), N1 + N2 = N.
    EXPECT_NEAR(n1 + n2, 100, 1e-9);
    EXPECT_NEAR(n1 * (0.5 - x1), n2 * (x2 - 0.5), 1e-9);
    // On the boundary the whole amount is in one phase; outside the lens nothing is found.
    ASSERT_TRUE(b.ComputePhases(x1, t, 100, x1, x2, n1, n2, molaire, a, bb, p1, p2));
    EXPECT_NEAR(n1, 100, 1e-9);
    EXPECT_FALSE(b.GetCompositionsPhases(0.5, 200, x1, x2));
    EXPECT_FALSE(b.GetCompositionsPhases(0.5, 20, x1, x2));
    // Below the eutectic line: both pure solids, N1 = N (1 - x).
    CBinaire e = Eutectique();
    ASSERT_TRUE(e.Calcule());
    ASSERT_TRUE(e.ComputePhases(0.3, 50, 100, x1, x2, n1, n2, molaire, a, bb, p1, p2));
    EXPECT_EQ(p1, "A(sol)");
    EXPECT_EQ(p2, "B(sol)");
    EXPECT_NEAR(n1, 70, 1e-9);
    // Isothermal diagrams have no phases to find.
    CBinaire iso = b;
    iso.m_typeIso = 1;
    EXPECT_FALSE(iso.GetCompositionsPhases(0.5, t, x1, x2));
}

// The graph page's moments tool reaches the study only through its lever-rule interface.
TEST(BinaireGraphe, LeverRuleThroughThePhaseDiagramInterface) {
    CBinaire b = Isobare(CBinaire::kIdeal);
    ASSERT_TRUE(b.Calcule());
    const double t = b.m_courbe1.GetElement(50, 1) + 3;
    const CSimulation& simulation = b;
    const auto* diagramme = dynamic_cast<const CDiagrammePhases*>(&simulation);
    ASSERT_NE(diagramme, nullptr);
    CPhasesBinaire phases;
    ASSERT_TRUE(diagramme->ComputePhases(0.5, t, 60, phases));
    double x1, x2, n1, n2;
    bool molaire;
    std::string a, bb, p1, p2;
    ASSERT_TRUE(b.ComputePhases(0.5, t, 60, x1, x2, n1, n2, molaire, a, bb, p1, p2));
    EXPECT_EQ(phases.x1, x1);
    EXPECT_EQ(phases.x2, x2);
    EXPECT_EQ(phases.n1, n1);
    EXPECT_EQ(phases.n2, n2);
    EXPECT_EQ(phases.phase1, p1);
    EXPECT_EQ(phases.composant2, bb);
    EXPECT_FALSE(diagramme->ComputePhases(0.5, 200, 60, phases));
}

TEST(BinaireGraphe, DomainLabelsPerKind) {
    CBinaire b = Isobare(CBinaire::kIdeal);
    b.Calcule();
    CDataGraphe g;
    b.PlotGraphe(g);
    EXPECT_EQ(Textes(g.GetConstruction()), (std::vector<std::string>{"Liquide", "Gaz", "L + G"}));
    CBinaire e = Eutectique();
    e.Calcule();
    CDataGraphe ge;
    e.PlotGraphe(ge);
    EXPECT_EQ(Textes(ge.GetConstruction()),
              (std::vector<std::string>{"A(s) + B(s)", "Liquide", "A(s) + L", "B(s) + L"}));
    CBinaire c;
    c.m_typeBinaire = CBinaire::kComposesDefinis;
    c.SetConstituant(true, "A", 0, 200, 0, 0);
    c.SetConstituant(false, "B", 0, 150, 0, 0);
    c.SetComposesDefinis(1, "AB2", "0,5", "180", "0", "0,25;0,75", "120;110");
    c.Calcule();
    CDataGraphe gc;
    c.PlotGraphe(gc);
    EXPECT_EQ(Textes(gc.GetConstruction()),
              (std::vector<std::string>{"A(s) + C(s)", "A(s) + L", "C(s) + B(s)", "B(s) + L", "C(s) + L", "C(s) + L",
                                        "Liquide"}));
    ASSERT_EQ(gc.GetAxeX().m_labels.GetSize(), 3);
    EXPECT_EQ(gc.GetAxeX().m_labels[2].m_texte, "C:AB2");
    EXPECT_EQ(gc.GetAxeX().m_labels[0].m_texte, "A : A");
    // The compound's vertical line starts at the bottom of the axis.
    double xmin, xmax, ymin, ymax;
    gc.m_courbes[0].GetMinMax(xmin, xmax, ymin, ymax);
    EXPECT_DOUBLE_EQ(ymin, gc.GetAxeY().m_echelle.m_minimum);
    // Student mode, label mode 2: numbers in the order added.
    c.LoadCache(20);
    SetUserMode(kModeEleve);
    CDataGraphe gn;
    c.PlotGraphe(gn);
    SetUserMode(kModeProf);
    EXPECT_EQ(Textes(gn.GetConstruction())[0], "1");
    EXPECT_EQ(Textes(gn.GetConstruction())[6], "7");
    EXPECT_EQ(gn.GetAxeX().m_labels[2].m_texte, "C");
}

TEST(BinaireGraphe, CoolingCurves) {
    CBinaire b = Isobare(CBinaire::kLiquideGaz);
    b.SetCourbesRefroidissement(1, {"0,4", "0"});
    ASSERT_TRUE(b.Calcule());
    double xmin, xmax, ymin, ymax, tmin, tmax;
    b.GetBornes(xmin, xmax, ymin, ymax, tmin, tmax);
    const auto& c = b.m_courbesRefroidissement;
    ASSERT_EQ(c.GetNbLignes(), 2);
    // Composition 0.4: ymax, the dew point, the bubble point, ymin; times from |dT| / rate.
    const double rosee = CBinaire::InterpoleCourbe(0.4, b.m_courbe2);
    const double bulle = b.m_courbe1.GetElement(40, 1);
    EXPECT_EQ(c.GetElement(0, 0), 0.0);
    EXPECT_NEAR(c.GetElement(0, 6), rosee, 1e-12);
    EXPECT_NEAR(c.GetElement(0, 7), bulle, 1e-12);
    EXPECT_NEAR(c.GetElement(0, 1), (ymax - rosee) / 3, 1e-9);
    EXPECT_NEAR(c.GetElement(0, 2) - c.GetElement(0, 1), (rosee - bulle) / 1.5, 1e-9);
    EXPECT_NEAR(c.GetElement(0, 3) - c.GetElement(0, 2), (bulle - ymin) / 3, 1e-9);
    EXPECT_EQ(c.GetElement(0, 4), -1.0);
    // Pure A: a plateau of 30 at 110 °C, the second curve starting at 50.
    EXPECT_EQ(c.GetElement(1, 0), 50.0);
    EXPECT_EQ(c.GetElement(1, 6), 110.0);
    EXPECT_EQ(c.GetElement(1, 7), 110.0);
    EXPECT_NEAR(c.GetElement(1, 2) - c.GetElement(1, 1), 30, 1e-12);

    CDataGraphe g;
    b.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(g.GetAxeX().GetTitre(), "temps");
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "x = 0,4");
    EXPECT_EQ(g.m_courbes[0].GetCourbe(0).GetCount(), 4);
    EXPECT_TRUE(CBinaire::DernierTraceRefroidissement());

    // Eutectic: at xE only the plateau; elsewhere rate 1.5 down to the eutectic, a plateau, rate 3.
    CBinaire e = Eutectique();
    e.SetCourbesRefroidissement(1, {"0.6", "0.3", "1.4"});
    e.Calcule();
    const auto& ce = e.m_courbesRefroidissement;
    EXPECT_EQ(ce.GetElement(0, 6), 100.0);
    EXPECT_EQ(ce.GetElement(0, 7), 100.0);
    EXPECT_EQ(ce.GetElement(1, 7), 100.0);
    EXPECT_EQ(ce.GetElement(1, 8), 100.0);
    EXPECT_EQ(ce.GetElement(2, 0), -1.0); // outside the diagram: no curve
    // An isothermal diagram has no cooling curve.
    CBinaire iso;
    iso.m_typeBinaire = 0;
    iso.m_typeIso = 1;
    iso.SetConstituant(true, "A", 0, 0, 0.3, 0);
    iso.SetConstituant(false, "B", 0, 0, 0.9, 0);
    iso.SetCourbesRefroidissement(1, {"0.5"});
    iso.Calcule();
    EXPECT_EQ(iso.m_courbesRefroidissement.GetElement(0, 0), -1.0);
}

TEST(BinaireGraphe, DiagramGraphAndKeptStyle) {
    CBinaire b = Isobare(CBinaire::kIdeal);
    b.SetID(4);
    b.SetUniteAbscisse(1);
    b.Calcule();
    CDataGraphe g;
    b.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(g.GetAxeX().GetTitre(), "to(B)");
    EXPECT_EQ(g.GetInfoGraphe().m_modeYY, 1);
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, -1);
    EXPECT_EQ(g.GetAxeYY().m_echelle.m_maximum, g.GetAxeY().m_echelle.m_maximum);
    EXPECT_FALSE(CBinaire::DernierTraceRefroidissement());
    const int labels = g.GetConstruction().m_nbLabels;
    g.m_courbes[0].GetLegende().m_epaisseurTrait = 3;
    g.AddSimulation(4);
    g.PrepareRedraw(true, false, 4);
    b.PlotGraphe(g);
    EXPECT_EQ(g.m_courbes[0].GetLegende().m_epaisseurTrait, 3);
    EXPECT_EQ(g.GetConstruction().m_nbLabels, labels);
    // The scales the user chose stay through a redrawing of the same plot; the secondary ordinate follows.
    g.GetAxeX().m_echelle.m_minimum = 0.2;
    g.GetAxeX().m_echelle.m_maximum = 0.6;
    g.GetAxeY().m_echelle.m_minimum = 85.0;
    g.GetAxeY().m_echelle.m_maximum = 95.0;
    g.PrepareRedraw(true, false, 4);
    b.PlotGraphe(g);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_minimum, 0.2);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_maximum, 0.6);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_maximum, 95.0);
    EXPECT_EQ(g.GetAxeYY().m_echelle.m_minimum, 85.0);
    // Hidden diagram in student mode: axes but no curve.
    b.LoadCache(1);
    SetUserMode(kModeEleve);
    CDataGraphe h;
    b.PlotGraphe(h);
    SetUserMode(kModeProf);
    EXPECT_EQ(h.m_courbes.GetSize(), 0);
}

// Compositions left out of a non-ideal diagram (no temperature in the range) break both drawn curves: no
// line joins the rows on either side of them. Each polyline holds neighbouring rows only, in order, in mole
// and in mass fraction. Pb-Sn at W = 10 kJ/mol has such a stretch.
TEST(BinaireGraphe, LiquidusEveryRootCurvesBrokenWhereRowsAreLeftOut) {
    for (int unite : {0, 1}) {
        SCOPED_TRACE(unite);
        CBinaire b;
        b.m_typeBinaire = CBinaire::kSolideLiquide;
        b.SetConstituant(true, "Pb", 207.2, 327.5, 0, 4.8);
        b.SetConstituant(false, "Sn", 118.7, 231.9, 0, 7.0);
        b.m_coeffActivite = 10000;
        b.SetUniteAbscisse(unite);
        ASSERT_TRUE(b.Calcule());
        const std::vector<double>& sans = b.m_compositionsSansRacine;
        ASSERT_FALSE(sans.empty());
        // The runs of rows kept.
        std::vector<int> longueurs;
        bool avant = false;
        for (int i = 0; i <= 100; ++i) {
            const bool gardee = std::none_of(sans.begin(), sans.end(), [&](double x) {
                return std::lround(x * 100) == i;
            });
            if (gardee && !avant) longueurs.push_back(0);
            if (gardee) ++longueurs.back();
            avant = gardee;
        }
        ASSERT_GE(longueurs.size(), 2u);
        CDataGraphe g;
        b.PlotGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), 1);
        std::vector<const CCourbe*> segments;
        for (int s = 0; s < g.m_courbes[0].m_segments.GetSize(); ++s)
            if (g.m_courbes[0].m_segments[s].GetCount() > 0) segments.push_back(&g.m_courbes[0].m_segments[s]);
        ASSERT_EQ(segments.size(), 2 * longueurs.size());
        for (int courbe = 0; courbe < 2; ++courbe) {
            const matrice& m = courbe == 0 ? b.m_courbe1 : b.m_courbe2;
            int ligne = 0;
            for (std::size_t s = 0; s < longueurs.size(); ++s) {
                const CCourbe& c = *segments[courbe * longueurs.size() + s];
                ASSERT_EQ(c.GetCount(), longueurs[s]);
                for (int k = 0; k < c.GetCount(); ++k, ++ligne) {
                    EXPECT_EQ(c.m_points[k].m_x, m.GetElement(ligne, 0));
                    EXPECT_EQ(c.m_points[k].m_y, m.GetElement(ligne, 1));
                    if (k == 0) continue;
                    EXPECT_NEAR(b.DepuisUnite(b.m_courbe1.GetElement(ligne, 0)) -
                                    b.DepuisUnite(b.m_courbe1.GetElement(ligne - 1, 0)),
                                0.01, 1e-9);
                }
            }
            EXPECT_EQ(ligne, m.GetNbLignes());
        }
    }
}

} // namespace
