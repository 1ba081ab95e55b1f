#include "core/graphpage/OutilsGraphe.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/simulation/Simulation.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A view whose client pixels map to page units by a shift and a flip, as a scrolled screen at 100 %:
// page = (client.x - 50, 900 - client.y).
class VueTest : public CDrawView {
public:
    bool IsActiveView() const override { return true; }
    bool IsSelected(const CDrawObj&) const override { return false; }
    CPoint DocToClient(CPoint p) const override { return {p.x + 50, 900 - p.y}; }
    CPoint ClientToDoc(CPoint p) const override { return {p.x - 50, 900 - p.y}; }
};

// A binary diagram whose two-phase domain is 2 < x < 8 at every temperature, with the phases at 2 and 8.
class BinaireTest : public CSimulation, public CDiagrammePhases {
public:
    explicit BinaireTest(int id) {
        SetType(kTypeBinaire);
        SetID(id);
    }
    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<BinaireTest>(*this); }
    bool ComputePhases(double x, double, double total, CPhasesBinaire& phases) const override {
        phases.phase1 = "phase 1";
        phases.phase2 = "phase 2";
        if (x <= 2 || x >= 8) return false;
        phases.x1 = 2;
        phases.x2 = 8;
        phases.n1 = total * (8 - x) / 6;
        phases.n2 = total * (x - 2) / 6;
        return true;
    }
};

// Graph 0 in a frame whose plot spans page x 100..1124 and y 100..612 for x 0..8, y 0..16 and yy 0..32 (units
// per pixel that binary fractions hold exactly). By hand: value (x, y) is page (100 + 128x, 100 + 32y), so
// client (150 + 128x, 800 - 32y); yy is 2y.
class OutilsGrapheTest : public ::testing::Test {
protected:
    OutilsGrapheTest() {
        doc.AddGraphe(0);
        frame = static_cast<CDrawGraphe*>(doc.AddObject(std::make_unique<CDrawGraphe>(CRect(0, 800, 1200, 0), 0)));
        CGraphe& r = frame->GetRenderer();
        r.m_trace = {100, 612, 1124, 100};
        r.m_direction = 1;
        r.m_min[0] = r.m_min[1] = r.m_min[2] = 0;
        r.m_max[0] = 8;
        r.m_max[1] = 16;
        r.m_max[2] = 32;
        r.m_unitesParPixel[0] = 8.0 / 1024;
        r.m_unitesParPixel[1] = 16.0 / -512;
        r.m_unitesParPixel[2] = 32.0 / -512;
        graphe().SetTitreAxeX(2, "V");
        graphe().SetTitreAxeY(2, "pH");
        graphe().SetTitreAxeYY(2, "s");
    }
    CDataGraphe& graphe() { return *doc.GetDispatchGraphe().GetAt(0); }
    CConstruction& construction() { return graphe().GetConstruction(); }
    static CPoint client(double x, double y) { return {static_cast<int>(150 + 128 * x), static_cast<int>(800 - 32 * y)}; }
    // A whole drag of the current tool.
    std::optional<std::string> glisse(CPoint de, CPoint a) {
        outils.OnButtonDown(de);
        outils.OnMouseMove(a);
        std::optional<std::string> statut;
        outils.OnButtonUp(a, statut);
        return statut;
    }

    CMolvariaDoc doc;
    CDrawGraphe* frame = nullptr;
    VueTest vue;
    COutilsGraphe outils{&doc, vue};
};

TEST_F(OutilsGrapheTest, PointsAreNearWithinFivePixels) {
    struct Case {
        int dx, dy;
        bool proche;
    };
    for (const Case& c : {Case{5, 5, true}, Case{-5, 0, true}, Case{6, 0, false}, Case{0, -6, false}, Case{6, 6, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(COutilsGraphe::EstProche(100 + c.dx, 200 + c.dy, 100, 200, 1), c.proche);
    }

    construction().AddDroite(1, 2, 5, 10);
    const CPoint p1 = client(1, 2), p2 = client(5, 10);
    EXPECT_EQ(outils.TesteDroites(p1.x + 5, p1.y - 5), 0);
    EXPECT_EQ(outils.m_nPoigneeDroite, 1);
    EXPECT_EQ(outils.m_ptA, p2); // the fixed end
    EXPECT_EQ(outils.m_ptB, p1); // the end that follows the pointer
    EXPECT_EQ(outils.TesteDroites(p2.x, p2.y + 5), 0);
    EXPECT_EQ(outils.m_nPoigneeDroite, 2);
    EXPECT_EQ(outils.TesteDroites(p1.x + 6, p1.y), -1);
    EXPECT_EQ(outils.m_iDroite, -1);
}

TEST_F(OutilsGrapheTest, LineDragAddsTheLineWithBothEquationsAndItsStatus) {
    outils.ChoisitOutil(COutilsGraphe::kDroite, true);
    const std::optional<std::string> statut = glisse(client(1, 2), client(5, 10));
    ASSERT_EQ(construction().m_nbDroites, 1);
    double x1, y1, x2, y2;
    construction().GetDroite(0, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 1);
    EXPECT_DOUBLE_EQ(y1, 2);
    EXPECT_DOUBLE_EQ(x2, 5);
    EXPECT_DOUBLE_EQ(y2, 10);
    // Through (1, 2) and (5, 10): y = 2x; yy = 2y = 4x.
    double pente, ordonnee;
    construction().GetCoefficientsDroite(0, 0, pente, ordonnee);
    EXPECT_DOUBLE_EQ(pente, 2);
    EXPECT_DOUBLE_EQ(ordonnee, 0);
    construction().GetCoefficientsDroite(0, 1, pente, ordonnee);
    EXPECT_DOUBLE_EQ(pente, 4);
    EXPECT_EQ(outils.m_nOutilGraphe, COutilsGraphe::kDroiteDeplace);
    ASSERT_TRUE(statut);
    // An intercept of exactly 0 is written with " - ".
    EXPECT_EQ(*statut, "pH = 2.00 * V - 0.00 Cliquez puis déplacez la souris pour modifier la position du point");
    EXPECT_TRUE(doc.IsModified());

    // Hovering its end offers to move it; dragging that end moves only that end.
    const COutilsGraphe::Survol survol = outils.SurvolPointeur(client(5, 10));
    EXPECT_EQ(survol.curseur, COutilsGraphe::kCurseurDeplace);
    EXPECT_EQ(outils.m_nOutilGraphe, COutilsGraphe::kDroiteDeplace);
    glisse(client(5, 10), client(5, 4));
    EXPECT_EQ(construction().m_nbDroites, 1);
    construction().GetDroite(0, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 1);
    EXPECT_DOUBLE_EQ(y2, 4);
    construction().GetCoefficientsDroite(0, 0, pente, ordonnee);
    EXPECT_DOUBLE_EQ(pente, 0.5);
    EXPECT_DOUBLE_EQ(ordonnee, 1.5);
}

TEST_F(OutilsGrapheTest, VerticalLineKeepsItsAbscissa) {
    outils.ChoisitOutil(COutilsGraphe::kDroite, true);
    const std::optional<std::string> statut = glisse(client(1, 2), client(1, 10));
    for (int ligne = 0; ligne < 2; ++ligne) {
        double pente, ordonnee;
        construction().GetCoefficientsDroite(0, ligne, pente, ordonnee);
        EXPECT_EQ(pente, 1e100);
        EXPECT_DOUBLE_EQ(ordonnee, 1);
    }
    EXPECT_EQ(outils.TexteEquation(client(1, 2), client(1, 10), 1), "V = 1.00");
    ASSERT_TRUE(statut);
    EXPECT_EQ(statut->rfind("V = 1.00 ", 0), 0u);
}

TEST_F(OutilsGrapheTest, ReleaseOutsideThePlotKeepsTheValueUnderThePointer) {
    outils.ChoisitOutil(COutilsGraphe::kDroite, true);
    // Client (50, 850) is page (0, 50), left of and below the plot: x = (0 - 100) / 128, y = (50 - 100) / 32.
    glisse(client(1, 2), {50, 850});
    double x1, y1, x2, y2;
    construction().GetDroite(0, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x2, -0.78125);
    EXPECT_DOUBLE_EQ(y2, -1.5625);
}

TEST_F(OutilsGrapheTest, TangentToolNeedsTwoPressesThenHandlesMoveTheSet) {
    outils.ChoisitOutil(COutilsGraphe::kTangentes, true);
    const CPoint a = client(2, 4), b = client(4, 8), c = client(6, 4);
    outils.OnButtonDown(a);
    EXPECT_EQ(*outils.OnMouseMove(b), " Déplacez la souris pour tracer la première tangente");
    std::optional<std::string> statut;
    EXPECT_FALSE(outils.OnButtonUp(b, statut));
    EXPECT_TRUE(outils.m_bPremiereTangente);
    EXPECT_TRUE(outils.m_bGlisse);
    EXPECT_EQ(construction().m_nbTangentes, 0);
    // The first tangent, centred on its point of contact, stays shown while waiting.
    ASSERT_EQ(outils.GetApercu().size(), 1u);
    EXPECT_EQ(outils.GetApercu()[0], (SegmentApercu{{2 * a.x - b.x, 2 * a.y - b.y}, b}));
    EXPECT_EQ(*outils.OnMouseMove({b.x + 1, b.y}),
              " Cliquez puis délacez la souris sur la courbe pour positionner la seconde tangente");

    outils.OnButtonDown(c);
    outils.OnMouseMove(c);
    // The second tangent follows the pointer, parallel to the first and as long.
    ASSERT_EQ(outils.GetApercu().size(), 2u);
    EXPECT_EQ(outils.GetApercu()[1], (SegmentApercu{c + a - b, c + b - a}));
    EXPECT_TRUE(outils.OnButtonUp(c, statut));
    ASSERT_EQ(construction().m_nbTangentes, 1);
    EXPECT_EQ(outils.m_nOutilGraphe, COutilsGraphe::kTangentesDeplace);
    double xa, ya, xb, yb, xc, yc;
    construction().GetTangente(0, xa, ya, xb, yb, xc, yc);
    EXPECT_DOUBLE_EQ(xb, 4);
    EXPECT_DOUBLE_EQ(yc, 4);

    // The direction end: the preview turns all three segments around their points.
    ASSERT_EQ(outils.TesteTangentes(b.x + 3, b.y - 3), 0);
    EXPECT_EQ(outils.m_nPoigneeTangente, 2);
    const CPoint p = client(4, 10);
    const std::vector<SegmentApercu> figure = outils.Apercu(p);
    ASSERT_EQ(figure.size(), 3u);
    const CPoint d = a - p;
    EXPECT_EQ(figure[0], (SegmentApercu{{2 * a.x - p.x, 2 * a.y - p.y}, p}));
    EXPECT_EQ(figure[1], (SegmentApercu{c + d, c - d}));
    // The middle parallel through the midpoint of the two points of contact.
    EXPECT_EQ(figure[2], (SegmentApercu{{(a.x + c.x) / 2 + d.x, (a.y + c.y) / 2 + d.y},
                                        {(a.x + c.x) / 2 - d.x, (a.y + c.y) / 2 - d.y}}));
    glisse(b, p);
    construction().GetTangente(0, xa, ya, xb, yb, xc, yc);
    EXPECT_DOUBLE_EQ(ya, 4);
    EXPECT_DOUBLE_EQ(yb, 10);
    EXPECT_DOUBLE_EQ(xc, 6);

    // The second point of contact moves alone.
    outils.m_nOutilGraphe = COutilsGraphe::kTangentes;
    ASSERT_EQ(outils.TesteTangentes(c.x, c.y), 0);
    EXPECT_EQ(outils.m_nPoigneeTangente, 3);
    outils.m_nOutilGraphe = COutilsGraphe::kTangentesDeplace;
    EXPECT_EQ(outils.Apercu(client(7, 3)).size(), 2u);
    glisse(c, client(7, 3));
    construction().GetTangente(0, xa, ya, xb, yb, xc, yc);
    EXPECT_DOUBLE_EQ(xa, 2);
    EXPECT_DOUBLE_EQ(xb, 4);
    EXPECT_DOUBLE_EQ(xc, 7);
    EXPECT_DOUBLE_EQ(yc, 3);
    EXPECT_EQ(construction().m_nbTangentes, 1);
}

TEST_F(OutilsGrapheTest, ParallelsOnAnInvertedAxis) {
    // y runs from 10 at the bottom of the plot to -2 at its top: page y of the value v is
    // 100 + (10 - v) × 512 / 12, so 8 is at client y 715 and -8, outside the range, at client y 32.
    CGraphe& r = frame->GetRenderer();
    r.m_min[1] = 10;
    r.m_max[1] = -2;
    r.m_unitesParPixel[1] = -12.0 / -512;
    auto clientY = [](double v) { return 900 - static_cast<int>(100 + (10 - v) * 512 / 12.0); };
    ASSERT_EQ(clientY(8), 715);
    outils.ChoisitOutil(COutilsGraphe::kParalleles, true);
    EXPECT_EQ(outils.Apercu({400, clientY(8)}).size(), 1u);
    // 1 and -1 both lie within the range, 15 and -15 neither.
    EXPECT_EQ(outils.Apercu({400, clientY(1)}).size(), 2u);
    EXPECT_EQ(outils.Apercu({400, clientY(15)}).size(), 0u);

    construction().AddParallele(8);
    EXPECT_EQ(outils.TesteParalleles(300, 719), 0);
    EXPECT_EQ(outils.m_ptA, CPoint(300, 715));
    EXPECT_EQ(outils.TesteParalleles(300, 400), -1);
}

TEST_F(OutilsGrapheTest, RecallLinesAbaqueAndMomentsFollowTheirPoint) {
    outils.ChoisitOutil(COutilsGraphe::kRappels, true);
    const CPoint p = client(3, 5);
    const std::vector<SegmentApercu> rappel = outils.Apercu(p);
    ASSERT_EQ(rappel.size(), 2u);
    EXPECT_EQ(rappel[0], (SegmentApercu{client(3, 0), p}));
    EXPECT_EQ(rappel[1], (SegmentApercu{p, client(0, 5)}));
    glisse(p, p);
    EXPECT_EQ(construction().m_nbRappels, 1);
    EXPECT_EQ(outils.m_nOutilGraphe, COutilsGraphe::kRappelsDeplace);

    outils.ChoisitOutil(COutilsGraphe::kAbaque, true);
    EXPECT_EQ(outils.Apercu(p), (std::vector<SegmentApercu>{{client(0, 0), p}}));
    glisse(p, client(4, 8));
    double x = 0, y = 0;
    ASSERT_TRUE(construction().GetAbaque(0, x, y));
    EXPECT_DOUBLE_EQ(x, 4);

    // Chemical moments: without a binary study the tie line is the point itself.
    outils.ChoisitOutil(COutilsGraphe::kMoments, true);
    EXPECT_TRUE(outils.Apercu(client(5, 10)).empty());
    glisse(client(5, 10), client(5, 10));
    double t = 0, x1 = 0, x2 = 0;
    ASSERT_TRUE(construction().GetMoment(0, x, t, x1, x2));
    EXPECT_DOUBLE_EQ(x1, 5);
    EXPECT_DOUBLE_EQ(x2, 5);

    // With the binary study plotted in the graph, the tie line joins the two phases.
    BinaireTest binaire(doc.NewSimulationID());
    doc.GetSimulationsCourantes().Add(binaire.Clone());
    graphe().AddSimulation(binaire.GetID());
    outils.ChoisitOutil(COutilsGraphe::kMoments, true);
    EXPECT_EQ(outils.Apercu(client(5, 10)), (std::vector<SegmentApercu>{{client(2, 10), client(8, 10)}}));
    outils.m_iMoment = -1;
    glisse(client(5, 10), client(5, 10));
    ASSERT_TRUE(construction().GetMoment(1, x, t, x1, x2));
    EXPECT_DOUBLE_EQ(x1, 2);
    EXPECT_DOUBLE_EQ(x2, 8);
    // The dialogs get the same study's lever rule.
    CPhasesBinaire phases;
    ASSERT_TRUE(outils.GetRegleDesMoments());
    EXPECT_TRUE(outils.GetRegleDesMoments()(5, 10, 60, phases));
    EXPECT_DOUBLE_EQ(phases.n1, 30);
}

TEST_F(OutilsGrapheTest, ErasingRemovesTheLinkedTextBoxesOnce) {
    construction().AddDroite(1, 2, 5, 10);
    construction().AddCoefficientsDroite(0, 2, 0);
    construction().AddCoefficientsDroite(1, 4, 0);
    const int id = doc.NewObjectID();
    construction().SetProprietesDroite(0, RGB(0, 0, 0), 1, 3, id, "V", "pH");
    auto boite = std::make_unique<CDrawText>(CRect(0, 50, 100, 0), 0);
    boite->m_linkId = id;
    doc.AddObject(std::move(boite));
    auto autre = std::make_unique<CDrawText>(CRect(0, 50, 100, 0), 0);
    doc.AddObject(std::move(autre));

    outils.TesteDroites(client(1, 2).x, client(1, 2).y);
    ASSERT_EQ(outils.m_iDroite, 0);
    EXPECT_EQ(outils.MenuContextuel(), 0); // no graph hovered yet
    outils.m_nGrapheSurvole = 0;
    EXPECT_EQ(outils.MenuContextuel(), 405);
    EXPECT_TRUE(outils.EffaceDroite());
    EXPECT_EQ(construction().m_nbDroites, 0);
    EXPECT_EQ(doc.FindObjectByOwner(id), nullptr);
    EXPECT_EQ(doc.GetObjects().size(), 2u); // the frame and the free text box
    EXPECT_EQ(outils.m_nOutilGraphe, COutilsGraphe::kDroite);
    // The index was used: a second erase removes nothing.
    EXPECT_FALSE(outils.EffaceDroite());
    EXPECT_EQ(outils.MenuContextuel(), 407);
    outils.m_nGrapheSurvole = 3;
    EXPECT_EQ(outils.MenuContextuel(), 408);

    construction().AddRappel(1, 1);
    construction().AddRappel(2, 2);
    EXPECT_TRUE(outils.EffaceRappels());
    EXPECT_EQ(construction().m_nbRappels, 0);
    EXPECT_FALSE(outils.EffaceRappels());
}

TEST_F(OutilsGrapheTest, HoverGivesCursorsAndTheCoordinatesText) {
    outils.ChoisitOutil(COutilsGraphe::kCoordonnees, false);
    const COutilsGraphe::Survol dedans = outils.SurvolPointeur(client(5, 10));
    EXPECT_EQ(dedans.curseur, COutilsGraphe::kCurseurCoordonnees);
    ASSERT_TRUE(dedans.statut);
    EXPECT_EQ(dedans.statut->rfind("Graphe n° 1 : [", 0), 0u);
    // In the frame but outside its plot: the graph's name only.
    const COutilsGraphe::Survol cadre = outils.SurvolPointeur({100, 880});
    EXPECT_EQ(cadre.curseur, COutilsGraphe::kCurseurVue);
    EXPECT_EQ(cadre.statut, std::string("Graphe n° 1"));
    // Off every frame.
    EXPECT_FALSE(outils.SurvolPointeur({2000, 2000}).statut);
    EXPECT_EQ(outils.m_nGrapheSurvole, -1);

    struct Case {
        int outil, curseur;
    };
    for (const Case& c : {Case{COutilsGraphe::kDroite, COutilsGraphe::kCurseurDroite},
                          Case{COutilsGraphe::kRappels, COutilsGraphe::kCurseurRappels},
                          Case{COutilsGraphe::kAbaque, COutilsGraphe::kCurseurAbaque},
                          Case{COutilsGraphe::kParalleles, COutilsGraphe::kCurseurParalleles},
                          Case{COutilsGraphe::kMoments, COutilsGraphe::kCurseurMoments}}) {
        SCOPED_TRACE(c.outil);
        outils.ChoisitOutil(c.outil, true);
        EXPECT_EQ(outils.SurvolPointeur(client(5, 10)).curseur, c.curseur);
    }

    // Without a current graph the tools that need one stay off.
    outils.SetGrapheCourant(-1);
    outils.AucunOutil();
    EXPECT_FALSE(outils.ChoisitOutil(COutilsGraphe::kDroite, true));
    EXPECT_FALSE(outils.OnButtonDown(client(1, 1)));
    EXPECT_FALSE(outils.EffaceDroites());
}

// Values are read through the current graph's renderer, so a construction starts only inside its plot: a
// press over another graph's plot, over a frame outside its plot or over the paper places nothing, and its
// release neither; a first tangent held waits for a press on its own graph.
TEST_F(OutilsGrapheTest, ConstructionOnItsGraphStartsOnlyInsideTheCurrentPlot) {
    // Graph 1 above graph 0, its plot over page y 1100..1612, so client y -712..-200.
    doc.AddGraphe(1);
    auto* autre = static_cast<CDrawGraphe*>(
        doc.AddObject(std::make_unique<CDrawGraphe>(CRect(0, 1800, 1200, 1000), 1)));
    CGraphe& r = autre->GetRenderer();
    r.m_trace = {100, 1612, 1124, 1100};
    r.m_direction = 1;
    r.m_min[0] = r.m_min[1] = r.m_min[2] = 0;
    r.m_max[0] = 80;
    r.m_max[1] = r.m_max[2] = 160;
    r.m_unitesParPixel[0] = 80.0 / 1024;
    r.m_unitesParPixel[1] = r.m_unitesParPixel[2] = 160.0 / -512;
    const CPoint plotAutre{662, -456}, cadre{100, 880}, papier{2000, 2000};
    EXPECT_EQ(outils.GrapheDuTrace(client(4, 8)), 0);
    EXPECT_EQ(outils.GrapheDuTrace(plotAutre), 1);
    EXPECT_EQ(outils.GrapheDuTrace(cadre), -1);
    EXPECT_EQ(outils.GrapheDuTrace(papier), -1);

    auto vides = [&] {
        for (int numero : {0, 1}) {
            const CConstruction& c = doc.GetDispatchGraphe().GetAt(numero)->GetConstruction();
            if (c.m_nbDroites + c.m_nbTangentes + c.m_nbRappels + c.m_nbAbaques + c.m_nbParalleles +
                c.m_nbMoments)
                return false;
        }
        return true;
    };
    struct Dehors {
        const char* nom;
        CPoint p;
    };
    for (const int outil : {COutilsGraphe::kDroite, COutilsGraphe::kTangentes, COutilsGraphe::kRappels,
                            COutilsGraphe::kAbaque, COutilsGraphe::kParalleles, COutilsGraphe::kMoments}) {
        for (const Dehors& d : {Dehors{"another graph's plot", plotAutre},
                                Dehors{"a frame outside its plot", cadre}, Dehors{"the paper", papier}}) {
            SCOPED_TRACE(std::to_string(outil) + " on " + d.nom);
            outils.AucunOutil();
            outils.ChoisitOutil(outil, true);
            EXPECT_FALSE(outils.OnButtonDown(d.p));
            EXPECT_FALSE(outils.m_bGlisse);
            outils.OnMouseMove(client(5, 10));
            std::optional<std::string> statut;
            EXPECT_FALSE(outils.OnButtonUp(client(5, 10), statut));
            EXPECT_TRUE(vides());
        }
    }

    outils.AucunOutil();
    outils.ChoisitOutil(COutilsGraphe::kTangentes, true);
    ASSERT_TRUE(outils.OnButtonDown(client(2, 4)));
    outils.OnMouseMove(client(4, 8));
    std::optional<std::string> statut;
    outils.OnButtonUp(client(4, 8), statut);
    ASSERT_TRUE(outils.m_bPremiereTangente);
    EXPECT_FALSE(outils.OnButtonDown(plotAutre));
    EXPECT_FALSE(outils.OnButtonUp(plotAutre, statut));
    EXPECT_EQ(outils.m_ptB, client(4, 8)) << "the first tangent is left as it was";
    EXPECT_TRUE(vides());
    EXPECT_TRUE(outils.OnButtonDown(client(6, 4)));
    EXPECT_TRUE(outils.OnButtonUp(client(6, 4), statut));
    double xa, ya, xb, yb, xc, yc;
    ASSERT_TRUE(construction().GetTangente(0, xa, ya, xb, yb, xc, yc));
    EXPECT_DOUBLE_EQ(xb, 4);
    EXPECT_DOUBLE_EQ(yb, 8);
    EXPECT_DOUBLE_EQ(xc, 6);
}

} // namespace
