#include "core/graph2d/DataGraphe.h"

#include "core/graph2d/DispatchGraphe.h"
#include "core/graph2d/GrapheDocument.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class FakeDocument : public CGrapheDocument {
public:
    void RemoveObjectsOfOwner(int linkId) override { removed.push_back(linkId); }
    std::vector<int> removed;
};

CDataCourbe& addCourbe(COwnedArray<CDataCourbe>& courbes, int proprietaire,
                       std::vector<std::pair<double, double>> points, int axeVertical = 1) {
    auto& c = courbes.Add(std::make_unique<CDataCourbe>(courbes.GetSize()));
    c.m_proprietaire = proprietaire;
    c.m_axeVertical = axeVertical;
    for (const auto& [x, y] : points)
        c.AddPoint(0, x, y);
    return c;
}

int pointCount(const COwnedArray<CDataCourbe>& courbes) {
    int n = 0;
    for (const auto& c : courbes)
        for (const auto& s : c->m_segments)
            n += s->GetCount();
    return n;
}

// A graph with a study's curves, spreadsheet and calculator curves, attached ids and edited axes.
class FilledGraph : public ::testing::Test {
protected:
    void SetUp() override {
        addCourbe(g.m_courbes, 7, {{0, 1}, {1, 2}});
        addCourbe(g.m_courbes, 8, {{2, 3}});
        addCourbe(g.m_courbesTableur, -1, {{5, 5}});
        addCourbe(g.m_courbesCalculatrice, -1, {{6, 6}});
        g.m_typeSimulation = 10;
        g.m_modeEtude = 1;
        g.AddSimulation(7);
        g.AddSimulation(8);
        g.SetTitre("Dosage");
        g.SetTitreAxeY(CDataAxe::kPrioriteUtilisateur, "pH");
        g.m_proprietaireAxes = 0;
        g.m_reseau = 1;
        g.m_stylesUtilisateur = 1;
        g.m_edition = 1;
        g.m_derniereSimulation = 8;
        g.m_listesLabels[0] = {"A"};
        g.m_construction.m_nbLabels = 1;
        g.m_construction.m_labelX = {1.0};
        g.m_construction.m_labelY = {1.0};
        g.m_construction.m_labelTextes = {"A#1#1"};
        g.m_zones.Add(std::make_unique<CZoneIndicateur>());
        g.m_infoGraphe.m_grille = -1;
        g.m_texteEtude = "[A]";
    }
    CDataGraphe g{2};
};

TEST(DataGraphe, NewGraph) {
    const CDataGraphe g;
    ASSERT_EQ(g.GetAxes().GetSize(), 3);
    const char* titres[] = {"x", "y", "yy"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.GetTitreAxe(i), titres[i]);
        EXPECT_EQ(g.GetAxes()[i].m_index, i);
        EXPECT_EQ(g.GetAxes()[i].m_prioriteTitre, 0);
    }
    EXPECT_EQ(g.GetTitre(), "Graphe non défini");
    EXPECT_EQ(g.m_proprietaireAxes, -1);
    EXPECT_EQ(g.m_derniereSimulation, 1);
    EXPECT_EQ(g.m_numero, 0);
    EXPECT_EQ(g.m_typeSimulation, -1);
    EXPECT_EQ(g.m_modeEtude, -1);
    EXPECT_TRUE(g.m_courbes.IsEmpty());
    EXPECT_EQ(g.m_typeTrace, -1);
    EXPECT_TRUE(g.m_variante);
    EXPECT_EQ(g.m_marqueurTrace, -1);
}

TEST(DataGraphe, Names) {
    struct Case {
        int numero;
        const char* expected;
    };
    const Case cases[] = {{0, "Graphe n°1"}, {1, "Graphe n°2"}, {9, "Graphe n°10"}, {-1, "Graphe n°0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(CDataGraphe(c.numero).GetNom(), c.expected);
    }
}

TEST_F(FilledGraph, ResetParts) {
    struct Case {
        const char* name;
        bool ids, points, axes, courbes, tableur, calculatrice;
        int studyCurves, studyPoints, tableurCurves, calculatriceCurves, ids_;
        bool axesReset;
        int stylesUtilisateur, edition;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false, false, false, 2, 3, 1, 1, 2, false, 1, 1},
        {"ids", true, false, false, false, false, false, 2, 3, 1, 1, 0, false, 1, 1},
        {"points", false, true, false, false, false, false, 2, 0, 1, 1, 2, false, 1, 1},
        {"axes", false, false, true, false, false, false, 2, 3, 1, 1, 2, true, 0, 1},
        {"curves", false, false, false, true, false, false, 0, 0, 1, 1, 2, false, 0, 0},
        {"spreadsheet curves", false, false, false, false, true, false, 2, 3, 0, 1, 2, false, 1, 1},
        {"calculator curves", false, false, false, false, false, true, 2, 3, 1, 0, 2, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataGraphe h = g;
        h.Reset(c.ids, c.points, c.axes, c.courbes, c.tableur, c.calculatrice);
        EXPECT_EQ(h.m_courbes.GetSize(), c.studyCurves);
        EXPECT_EQ(pointCount(h.m_courbes), c.studyPoints);
        EXPECT_EQ(h.m_courbesTableur.GetSize(), c.tableurCurves);
        EXPECT_EQ(pointCount(h.m_courbesTableur), c.tableurCurves); // the points part leaves them alone
        EXPECT_EQ(h.m_courbesCalculatrice.GetSize(), c.calculatriceCurves);
        EXPECT_EQ(static_cast<int>(h.m_simulations.size()), c.ids_);
        EXPECT_EQ(static_cast<int>(h.m_aTracer.size()), c.ids_);
        EXPECT_EQ(h.m_stylesUtilisateur, c.stylesUtilisateur);
        EXPECT_EQ(h.m_edition, c.edition);
        if (c.axesReset) {
            EXPECT_EQ(h.GetTitreAxe(1), "y");
            EXPECT_EQ(h.GetAxes()[1].m_prioriteTitre, 0);
            EXPECT_EQ(h.GetTitre(), "Graphe non défini");
            EXPECT_EQ(h.m_proprietaireAxes, -1);
            EXPECT_EQ(h.m_reseau, 0);
            EXPECT_EQ(h.m_derniereSimulation, 1);
            EXPECT_TRUE(h.m_listesLabels[0].empty());
            EXPECT_EQ(h.m_construction.m_nbLabels, 0);
            EXPECT_TRUE(h.m_construction.m_labelTextes.empty());
            EXPECT_TRUE(h.m_zones.IsEmpty());
            EXPECT_EQ(h.m_infoGraphe.m_grille, 1);
        } else {
            EXPECT_EQ(h.GetTitreAxe(1), "pH");
            EXPECT_EQ(h.GetTitre(), "Dosage");
            EXPECT_EQ(h.m_proprietaireAxes, 0);
            EXPECT_EQ(h.m_zones.GetSize(), 1);
            EXPECT_EQ(h.m_infoGraphe.m_grille, -1);
        }
        // No part touches the study type, its mode or the study text.
        EXPECT_EQ(h.m_typeSimulation, 10);
        EXPECT_EQ(h.m_modeEtude, 1);
        EXPECT_EQ(h.m_texteEtude, "[A]");
    }
}

TEST_F(FilledGraph, AssigningCopiesAllButTheStudyText) {
    struct Case {
        const char* name;
        std::string texteCible;
    };
    const Case cases[] = {{"a graph with its own study text", "[B]"}, {"a graph without one", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataGraphe cible(5);
        cible.m_texteEtude = c.texteCible;
        cible = g;
        EXPECT_EQ(cible.m_texteEtude, c.texteCible);
        EXPECT_EQ(cible.m_numero, 2);
        EXPECT_EQ(cible.GetTitre(), "Dosage");
        EXPECT_EQ(cible.GetTitreAxe(CDataGraphe::kAxeY), "pH");
        EXPECT_EQ(pointCount(cible.m_courbes), 3);
        EXPECT_EQ(pointCount(cible.m_courbesTableur), 1);
        EXPECT_EQ(cible.m_zones.GetSize(), 1);
        EXPECT_TRUE(cible.HasSimulation(8));
        EXPECT_EQ(g.m_texteEtude, "[A]") << "the source keeps its own";
    }
}

TEST_F(FilledGraph, SetTypeSimulation) {
    g.SetTypeSimulation(10);
    EXPECT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(pointCount(g.m_courbes), 3);
    EXPECT_EQ(g.m_simulations, (std::vector<int>{7, 8}));
    EXPECT_EQ(g.m_modeEtude, 1);

    g.SetTypeSimulation(20);
    EXPECT_EQ(g.m_typeSimulation, 20);
    EXPECT_EQ(g.m_modeEtude, -1);
    EXPECT_TRUE(g.m_courbes.IsEmpty());
    EXPECT_TRUE(g.m_courbesTableur.IsEmpty());
    EXPECT_TRUE(g.m_courbesCalculatrice.IsEmpty());
    EXPECT_TRUE(g.m_simulations.empty());
    EXPECT_TRUE(g.m_aTracer.empty());
    EXPECT_FALSE(g.HasSimulation(7));
    EXPECT_EQ(g.GetTitreAxe(1), "y");
}

TEST(DataGraphe, AttachAndRedraw) {
    CDataGraphe g;
    g.AddSimulation(4);
    g.AddSimulation(4);
    EXPECT_EQ(g.m_simulations, (std::vector<int>{4}));
    EXPECT_TRUE(g.HasSimulation(4));
    EXPECT_FALSE(g.HasSimulation(5));
    EXPECT_TRUE(g.IsSimulationPending(4));

    g.AddSimulation(5);
    g.PrepareRedraw(false, false, 4);
    EXPECT_FALSE(g.IsSimulationPending(4));
    EXPECT_TRUE(g.IsSimulationPending(5));
    EXPECT_EQ(g.m_aTracer, (std::vector<int>{-1, 5}));
    g.PrepareRedraw(false, false, 4); // marking it again changes nothing
    g.PrepareRedraw(false, false, 6); // nor does an id that is not pending
    EXPECT_EQ(g.m_aTracer, (std::vector<int>{-1, 5}));
    EXPECT_TRUE(g.HasSimulation(4));

    // Opening a redraw makes every attached simulation pending again and clears the points.
    addCourbe(g.m_courbes, 4, {{1, 1}});
    g.SetTitreAxeX(0, "V (mL)");
    g.PrepareRedraw(true, false, 99);
    EXPECT_EQ(g.m_aTracer, (std::vector<int>{4, 5}));
    EXPECT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(pointCount(g.m_courbes), 0);
    EXPECT_EQ(g.GetTitreAxe(0), "V (mL)");
    g.PrepareRedraw(true, true, -1);
    EXPECT_EQ(g.GetTitreAxe(0), "x");
    EXPECT_EQ(g.m_courbes.GetSize(), 1);
}

TEST_F(FilledGraph, SetModeTrace) {
    struct Case {
        const char* name;
        int typeTrace; // the current plot kind
        int type;
        bool variante;
        bool withDocument;
        bool curvesKept;
        std::vector<int> removed;
    };
    const Case cases[] = {
        {"same kind, no variant: only recorded", 10, 10, false, true, true, {}},
        {"another kind", 10, 11, false, true, false, {999}},
        {"variant set", 10, 10, true, true, false, {999}},
        {"no document", 10, 11, false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataGraphe h = g;
        h.m_typeTrace = c.typeTrace;
        h.m_variante = false;
        FakeDocument doc;
        h.SetModeTrace(c.type, c.variante, true, c.withDocument ? &doc : nullptr);
        EXPECT_EQ(doc.removed, c.removed);
        EXPECT_EQ(h.m_courbes.GetSize(), c.curvesKept ? 2 : 0);
        EXPECT_EQ(h.GetTitreAxe(1), c.curvesKept ? "pH" : "y");
        EXPECT_EQ(h.m_courbesTableur.GetSize(), 1);
        EXPECT_EQ(h.m_simulations.size(), 2u);
        EXPECT_EQ(h.m_typeTrace, c.type);
        EXPECT_EQ(h.m_variante, c.variante);
        EXPECT_TRUE(h.m_reseauPasse);
        EXPECT_EQ(h.m_marqueurTrace, 1);
    }
}

TEST(DataGraphe, PlotPass) {
    CDataGraphe g;
    // A new graph's first plot is always a changed plot.
    addCourbe(g.m_courbes, 1, {{1, 1}});
    FakeDocument doc;
    g.SetModeTrace(10, false, false, &doc);
    EXPECT_TRUE(g.m_courbes.IsEmpty());
    EXPECT_EQ(doc.removed.size(), 1u);

    g.EndPlot();
    EXPECT_FALSE(g.m_variante);
    EXPECT_EQ(g.m_marqueurTrace, -1);
    EXPECT_EQ(g.m_typeTrace, 10);

    struct Case {
        int marqueur, expected;
    };
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.marqueur);
        g.SetPlotMarker(c.marqueur);
        EXPECT_EQ(g.m_marqueurTrace, c.expected);
    }

    g.ResetPlotPass();
    EXPECT_TRUE(g.m_variante);
    EXPECT_EQ(g.m_typeTrace, -1);
    EXPECT_FALSE(g.m_reseauPasse);
    EXPECT_EQ(g.m_marqueurTrace, -1);
}

TEST(DataGraphe, LastSimulation) {
    CDataGraphe g;
    g.SetLastSimulation(true);
    EXPECT_EQ(g.m_derniereSimulation, -1);
    g.AddSimulation(3);
    g.AddSimulation(6);
    g.SetLastSimulation(true);
    EXPECT_EQ(g.m_derniereSimulation, 6);
    g.SetLastSimulation(false);
    EXPECT_EQ(g.m_derniereSimulation, -1);
}

TEST(DataGraphe, RemoveCourbesSimulation) {
    // Two neighbouring curves of the same simulation, so that a removal cannot skip the second.
    CDataGraphe g;
    const struct {
        int proprietaire;
        const char* nom;
    } courbes[] = {{1, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {3, "e"}};
    for (const auto& c : courbes)
        addCourbe(g.m_courbes, c.proprietaire, {{0, 0}}).GetLegende().SetNom(c.nom);

    CDataGraphe keep = g;
    keep.RemoveCourbesSimulation(1, true);
    ASSERT_EQ(keep.m_courbes.GetSize(), 5);
    std::string points;
    for (const auto& c : keep.m_courbes)
        points += std::to_string(c->m_segments[0].GetCount());
    EXPECT_EQ(points, "00101");
    EXPECT_EQ(keep.m_courbes[3].GetLegende().GetNom(), "d");

    g.RemoveCourbesSimulation(1, false);
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "c");
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "e");
}

TEST(DataGraphe, AxisTitlesOutsideTheArray) {
    CDataGraphe g;
    g.SetTitreAxe(0, 3, "z");
    g.SetTitreAxe(0, -1, "z");
    EXPECT_EQ(g.GetTitreAxe(3), "");
    EXPECT_EQ(g.GetTitreAxe(-1), "");
    g.SetTitreAxeYY(0, "E (V)");
    EXPECT_EQ(g.GetTitreAxe(2), "E (V)");
    EXPECT_EQ(g.GetAxeYY().GetTitre(), "E (V)");
}

TEST(DataGraphe, Ranges) {
    struct Curve {
        COwnedArray<CDataCourbe> CDataGraphe::*list;
        int axeVertical;
        std::vector<std::pair<double, double>> points;
    };
    struct Case {
        const char* name;
        std::vector<Curve> curves;
        bool xImposed;
        double xmin, xmax, ymin, ymax;
    };
    const Case cases[] = {
        {"no curve", {}, false, 1e10, -1e10, 1e10, -1e10},
        {"curves of the three lists",
         {{&CDataGraphe::m_courbes, 1, {{1, 2}, {3, 4}}},
          {&CDataGraphe::m_courbesTableur, 1, {{-1, 8}}},
          {&CDataGraphe::m_courbesCalculatrice, 1, {{0, -5}}}},
         false,
         -1,
         3,
         -5,
         8},
        {"an imposed abscissa gives its own bounds",
         {{&CDataGraphe::m_courbes, 1, {{1, 2}, {30, 4}}}},
         true,
         0,
         10,
         2,
         4},
        {"a secondary-ordinate curve widens x only",
         {{&CDataGraphe::m_courbes, 1, {{1, 2}}}, {&CDataGraphe::m_courbes, 2, {{5, 100}}}},
         false,
         1,
         5,
         2,
         2},
        {"data beyond the start values keep their range",
         {{&CDataGraphe::m_courbes, 1, {{1e12, 3e12}, {2e12, 4e12}}}},
         false,
         1e12,
         2e12,
         3e12,
         4e12},
        {"an empty curve does not clip the others",
         {{&CDataGraphe::m_courbes, 1, {}}, {&CDataGraphe::m_courbes, 1, {{2e10, -2e10}}}},
         false,
         2e10,
         2e10,
         -2e10,
         -2e10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataGraphe g;
        for (const auto& curve : c.curves)
            addCourbe(g.*curve.list, -1, curve.points, curve.axeVertical);
        if (c.xImposed) {
            g.GetAxeX().m_echelle = CEchelle();
            g.GetAxeX().m_echelle.m_mode = CEchelle::kImposee;
            g.GetAxeX().m_echelle.m_minimum = 0;
            g.GetAxeX().m_echelle.m_maximum = 10;
        }
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        g.GetRange(xmin, xmax, ymin, ymax);
        EXPECT_EQ(xmin, c.xmin);
        EXPECT_EQ(xmax, c.xmax);
        EXPECT_EQ(ymin, c.ymin);
        EXPECT_EQ(ymax, c.ymax);
        // The scales hold the range: automatic ones receive it, imposed ones gave it.
        EXPECT_EQ(g.GetAxeX().m_echelle.m_minimum, c.xmin);
        EXPECT_EQ(g.GetAxeX().m_echelle.m_maximum, c.xmax);
        EXPECT_EQ(g.GetAxeY().m_echelle.m_minimum, c.ymin);
        EXPECT_EQ(g.GetAxeY().m_echelle.m_maximum, c.ymax);
    }
}

TEST(DataGraphe, SecondaryOrdinateRange) {
    CDataGraphe g;
    addCourbe(g.m_courbes, -1, {{1, 2}}, 1);
    addCourbe(g.m_courbesTableur, -1, {{5, 100}, {6, 300}}, 2);
    double ymin = 0, ymax = 0;
    g.GetRangeYY(2, ymin, ymax);
    EXPECT_EQ(ymin, 100);
    EXPECT_EQ(ymax, 300);
    EXPECT_EQ(g.GetAxeYY().m_echelle.m_maximum, 300);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_maximum, 1.0); // untouched

    g.GetAxeYY().m_echelle.m_mode = CEchelle::kImposee;
    g.GetAxeYY().m_echelle.m_minimum = -1;
    g.GetAxeYY().m_echelle.m_maximum = 1;
    g.GetRangeYY(2, ymin, ymax);
    EXPECT_EQ(ymin, -1);
    EXPECT_EQ(ymax, 1);

    CDataGraphe vide;
    vide.GetRangeYY(2, ymin, ymax);
    EXPECT_GT(ymin, ymax);
}

TEST_F(FilledGraph, CopyOwnsEverything) {
    auto copie = std::make_unique<CDataGraphe>(g);
    EXPECT_EQ(copie->m_texteEtude, "[A]");
    EXPECT_EQ(copie->m_edition, 1);
    EXPECT_EQ(copie->GetTitreAxe(1), "pH");
    copie->m_courbes[0].m_segments[0].m_points[0].m_x = 99;
    copie->GetAxeY().SetTitre(2, "autre");
    copie->m_courbesTableur.RemoveAll();
    copie.reset();

    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(g.m_courbes[0].m_segments[0].m_points[0].m_x, 0);
    EXPECT_EQ(g.GetTitreAxe(1), "pH");
    EXPECT_EQ(g.m_courbesTableur.GetSize(), 1);
    EXPECT_EQ(g.m_zones.GetSize(), 1);

    CDataGraphe autre(5);
    autre = g;
    EXPECT_EQ(autre.m_numero, 2);
    EXPECT_EQ(pointCount(autre.m_courbes), 3);
}

TEST(DispatchGraphe, FindAndReset) {
    CDispatchGraphe liste;
    EXPECT_EQ(liste.m_modifie, 1);
    EXPECT_EQ(liste.GetSize(), 0);
    liste.m_graphes.Add(std::make_unique<CDataGraphe>(3));
    liste.m_graphes.Add(std::make_unique<CDataGraphe>(0));
    liste.m_graphes.Add(std::make_unique<CDataGraphe>(3));
    EXPECT_EQ(liste.FindGrapheIndex(3), 0);
    EXPECT_EQ(liste.FindGrapheIndex(0), 1);
    EXPECT_EQ(liste.FindGrapheIndex(1), -1);
    EXPECT_EQ(liste.GetAt(3), nullptr);

    liste.m_modifie = 0;
    liste.Reset();
    EXPECT_EQ(liste.GetSize(), 0);
    EXPECT_EQ(liste.m_modifie, 1);
}

} // namespace
