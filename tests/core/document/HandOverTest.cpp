#include "DocumentTestSupport.h"

#include "core/app/UserMode.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Echelle.h"
#include "core/graph2d/Legende.h"
#include "core/numeric/Matrice.h"
#include "core/simulation/Simulation.h"
#include "core/spreadsheet/ImportDonnees.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small study that fills graphs as every study does: nothing when not pending, its axes on the first fill,
// the styles of the curves kept by index, then its curves rebuilt.
class EtudeTest : public CSimulation {
    DECLARE_SERIAL(EtudeTest)
public:
    EtudeTest() = default;
    EtudeTest(int type, int id, int courbes, int points) : m_courbes(courbes), m_points(points) {
        SetType(type);
        SetID(id);
        SetNom("Etude " + std::to_string(id));
    }
    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<EtudeTest>(*this); }
    int GetModeEtudeGraphe() const override { return 7; }
    std::vector<std::vector<std::string>> GetListesLabelsGraphe() const override { return {{"A", "B"}, {"C"}}; }

    bool MasqueGrapheEleve() const override { return m_masque; }

    int PlotGraphe(CDataGraphe& g) override {
        ++fills;
        if (!m_toujours && g.m_proprietaireAxes != -1 && !g.IsSimulationPending(GetID())) return 0;
        g.PrepareRedraw(false, false, GetID());
        if (g.m_proprietaireAxes == -1) {
            g.m_proprietaireAxes = 0;
            g.SetTitre(GetNom());
            g.SetTitreAxeX(0, "t (s)");
        }
        std::vector<std::string> styles;
        for (const auto& c : g.m_courbes)
            if (c->m_proprietaire == GetID()) styles.push_back(FormatLegende(c->GetLegende(), "#"));
        g.RemoveCourbesSimulation(GetID(), false);
        for (int k = 0; k < m_courbes; ++k) {
            auto courbe = std::make_unique<CDataCourbe>(k);
            courbe->m_proprietaire = GetID();
            if (k < static_cast<int>(styles.size())) ParseLegende(courbe->GetLegende(), styles[static_cast<std::size_t>(k)], "#");
            else courbe->GetLegende().m_couleurTrait = RGB(0, 0, 255);
            if (m_masque) courbe->GetLegende().SetNom(GetUserMode() == kModeProf ? "k = 0.372" : "k = Cachée");
            for (int i = 0; i < m_points; ++i)
                courbe->AddPoint(0, i, k + i * 0.5);
            g.m_courbes.Add(std::move(courbe));
        }
        return m_courbes;
    }

    int m_courbes = 1;
    int m_points = 10;
    bool m_masque = false;   // draws otherwise for a student (names its hidden parameter "Cachée")
    bool m_toujours = false; // fills the graph even when its plot does not wait
    int fills = 0;
};
IMPLEMENT_SERIAL(EtudeTest, CSimulation, 3)

class HandOverTest : public ::testing::Test {
protected:
    HandOverTest() { doc.AddObserver(&view); }
    ~HandOverTest() override { doc.RemoveObserver(&view); }
    int Saves() const { return static_cast<int>(std::count(view.hints.begin(), view.hints.end(), kHintAvantSauvegarde)); }

    doctest::ProfileScope profile;
    doctest::TempFolder folder;
    doctest::RecordingObserver view;
    CMolvariaDoc doc;
};

} // namespace

TEST_F(HandOverTest, SetReplacesPerKindAndGetChecksTheKind) {
    EtudeTest dosage(10, 1, 1, 3);
    doc.SetSimulation(KindSimulation::dosage, dosage);
    EtudeTest cinetique(20, 2, 1, 3);
    doc.SetSimulation(KindSimulation::cinetique, cinetique);
    EtudeTest second(10, 3, 1, 3);
    doc.SetSimulation(KindSimulation::dosage, second);
    // The second titration replaces the first in place; the document holds copies.
    EXPECT_EQ(doc.GetSimulationsCourantes().GetSize(), 2);
    EXPECT_EQ(doc.GetIndexSimulation(kIndexDosage), 0);
    ASSERT_NE(doc.GetSimulation(KindSimulation::dosage), nullptr);
    EXPECT_EQ(doc.GetSimulation(KindSimulation::dosage)->GetID(), 3);
    EXPECT_NE(doc.GetSimulation(KindSimulation::dosage), &second);
    // An index that points at another kind's simulation gives nothing.
    doc.SetIndexSimulation(kIndexSpectro, 0);
    EXPECT_EQ(doc.GetSimulation(KindSimulation::spectro), nullptr);
    doc.SetIndexSimulation(kIndexSpectro, 9);
    EXPECT_EQ(doc.GetSimulation(KindSimulation::spectro), nullptr);
    // The 3D page's simulation comes first for the kinds that look there.
    EtudeTest troisD(20, 8, 1, 3);
    doc.SetSimulation3D(troisD);
    EXPECT_EQ(doc.GetSimulation(KindSimulation::cinetique)->GetID(), 8);
    EXPECT_EQ(doc.GetIndexSimulation(kIndexSimulation3D), -1);
    EXPECT_EQ(doc.GetSimulations3D().GetSize(), 1);
}

// The 3D page's copy stands for the study of its kind: a later hand-over reaches it, with the look the 3D
// page gave the surface kept, and a file that holds an older copy opens on the study handed over last.
TEST_F(HandOverTest, The3DPagesCopyFollowsTheStudyThroughAFile) {
    struct Case {
        KindSimulation kind;
        int type;
        bool suit; // Get looks at the 3D page for this kind
    };
    const Case cases[] = {{KindSimulation::dosage, 10, true},      {KindSimulation::repartition, 14, true},
                          {KindSimulation::cinetique, 20, true},   {KindSimulation::mecanisme, 21, true},
                          {KindSimulation::equilibre, 30, true},   {KindSimulation::diagrammeEpH, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (bool ancien : {false, true}) {
            SCOPED_TRACE(ancien ? "copie ancienne" : "copie suivie");
            doc.OnNewDocument();
            EtudeTest surface(c.type, 1, 1, 3);
            surface.GetReseau3D().SetEtat(1);
            EtudeTest modifiee = surface;
            modifiee.SetNom("Modifiée");
            if (ancien) {
                // What an earlier version left: the study handed over after the surface, the copy of the surface.
                doc.SetSimulation(c.kind, modifiee);
                doc.SetSimulation3D(surface);
                doc.GetSimulations3D().GetAt(0)->SetIndexMemoire(2);
            } else {
                doc.SetSimulation(c.kind, surface);
                doc.SetSimulation3D(surface);
                doc.GetSimulations3D().GetAt(0)->GetReseau3D().GetDataGraphe3D().SetTitreZ("vue");
                doc.SetSimulation(c.kind, modifiee);
            }
            const std::string path = folder.Path("Suivi.mvr");
            ASSERT_TRUE(doc.OnSaveDocument(path));
            CMolvariaDoc lu;
            ASSERT_TRUE(lu.OnOpenDocument(path));
            ASSERT_NE(lu.GetSimulation(c.kind), nullptr);
            ASSERT_EQ(lu.GetSimulations3D().GetSize(), 1);
            const CSimulation& troisD = *lu.GetSimulations3D().GetAt(0);
            EXPECT_EQ(lu.GetSimulation(c.kind)->GetNom(), "Modifiée");
            EXPECT_EQ(troisD.GetNom(), c.suit ? "Modifiée" : "Etude 1");
            EXPECT_EQ(troisD.GetReseau3D().GetEtat(), 1);
            // The page of an older file showed the memorised study the copy names.
            if (ancien) EXPECT_EQ(troisD.GetIndexMemoire(), 2);
            else EXPECT_EQ(troisD.GetReseau3D().GetDataGraphe3D().GetTitreZ(), "vue");
        }
    }
}

TEST_F(HandOverTest, OperationsNamedAfterTheStudiesReachTheirKind) {
    EtudeTest dosage(10, 1, 1, 3);
    doc.SetDosage(dosage);
    EtudeTest ellingham(33, 2, 1, 3);
    doc.SetEllingham(ellingham);
    EtudeTest calorimetrie(30, 3, 1, 3);
    doc.SetCalorimetrie(calorimetrie);
    ASSERT_NE(doc.GetDosage(), nullptr);
    EXPECT_EQ(doc.GetDosage()->GetID(), 1);
    EXPECT_EQ(doc.GetEllingham()->GetID(), 2);
    EXPECT_EQ(doc.GetCalorimetrie()->GetID(), 3);
    EXPECT_EQ(doc.GetSpectro(), nullptr);
    EXPECT_EQ(doc.GetStoredDosage(0), nullptr) << "nothing memorised yet";

    doc.AddGraphe(0);
    EtudeTest plotted(10, 4, 2, 5);
    EXPECT_TRUE(doc.PlotDosage(plotted, 0, false));
    EXPECT_EQ(doc.GetDosage()->GetID(), 4);
}

TEST_F(HandOverTest, CalorimetryAndEquilibriumKeepTheirOwnElements) {
    // The calorimetry model carries the equilibrium's type code.
    EtudeTest calorimetrie(30, 1, 1, 3);
    EtudeTest equilibre(30, 2, 1, 3);
    for (int i = 0; i < 3; ++i) {
        doc.SetSimulation(KindSimulation::calorimetrie, calorimetrie);
        doc.SetSimulation(KindSimulation::equilibre, equilibre);
    }
    EXPECT_EQ(doc.GetSimulationsCourantes().GetSize(), 2);
    EXPECT_EQ(doc.GetSimulation(KindSimulation::calorimetrie)->GetID(), 1);
    EXPECT_EQ(doc.GetSimulation(KindSimulation::equilibre)->GetID(), 2);
}

TEST_F(HandOverTest, StoredSimulationsAreCountedByType) {
    for (int type : {10, 20, 10})
        doc.AddStoredSimulation(EtudeTest(type, type * 10, 1, 3));
    EXPECT_EQ(doc.CountStoredSimulations(10), 2);
    EtudeTest remplacante(10, 99, 1, 3);
    doc.ReplaceStoredSimulation(KindSimulation::dosage, 1, remplacante);
    EXPECT_EQ(doc.GetSimulationsMemorisees().GetAt(2)->GetID(), 99);
    EXPECT_EQ(doc.GetStoredSimulation(KindSimulation::dosage, 1)->GetID(), 99);
    EXPECT_EQ(doc.GetStoredSimulation(KindSimulation::dosage, 2), nullptr);
    doc.ReplaceStoredSimulation(KindSimulation::dosage, 5, remplacante); // beyond: nothing
    // A memorised simulation handed back replaces its stored entry, not the current one.
    EtudeTest memorisee(20, 55, 1, 3);
    memorisee.SetIndexMemoire(0);
    doc.SetSimulation(KindSimulation::cinetique, memorisee);
    EXPECT_EQ(doc.GetSimulationsMemorisees().GetAt(1)->GetID(), 55);
    EXPECT_EQ(doc.GetSimulationsCourantes().GetSize(), 0);
    EXPECT_EQ(doc.RemoveStoredSimulation(10, 1), 2);
    EXPECT_EQ(doc.GetSimulationsMemorisees().GetSize(), 2);
    EXPECT_EQ(doc.RemoveStoredSimulation(10, 4), 2);
}

TEST_F(HandOverTest, PlottingFillsTheChosenGraphsAndSavesOnce) {
    doc.SetRecoveryPath(folder.Path("Temp.mvr"));
    doc.AddGraphe(0);
    doc.AddGraphe(1);
    EtudeTest dosage(10, 4, 2, 5);
    view.hints.clear();
    EXPECT_TRUE(doc.PlotSimulation(KindSimulation::dosage, dosage, kTousGraphes, false));
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(dosage.GetTrace(), 1);
    EXPECT_EQ(dosage.fills, 2);
    for (int i = 0; i < 2; ++i) {
        const CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(i);
        EXPECT_TRUE(g.HasSimulation(4));
        EXPECT_EQ(g.m_typeSimulation, 10);
        EXPECT_EQ(g.m_modeEtude, 7);
        EXPECT_EQ(g.m_courbes.GetSize(), 2);
        EXPECT_EQ(g.m_listesLabels[0], (std::vector<std::string>{"A", "B"}));
    }
    // The document's copy was stored before the fill: it keeps the flag it had.
    EXPECT_LE(doc.GetSimulation(KindSimulation::dosage)->GetTrace(), 0);
    EXPECT_EQ(doc.FindSimulationIdInGraphe(10, 1), 4);
    EXPECT_EQ(doc.FindSimulationIdInGraphe(10, -1), -1);
    EXPECT_EQ(doc.FindSimulationIdInGraphe(20, 0), -1);
    EXPECT_EQ(doc.GetSimulationInGraphe(10, 0), doc.GetSimulation(KindSimulation::dosage));

    // Only graph 1; a graph index that no graph has plots nothing; kinds the document does not plot refuse.
    EtudeTest spectro(40, 5, 1, 5);
    doc.PlotSimulation(KindSimulation::spectro, spectro, 1, false);
    EXPECT_FALSE(doc.GetDispatchGraphe().GetAt(0)->HasSimulation(5));
    EXPECT_TRUE(doc.GetDispatchGraphe().GetAt(1)->HasSimulation(5));
    EtudeTest perdu(40, 6, 1, 5);
    doc.PlotSimulation(KindSimulation::spectro, perdu, 7, false);
    EXPECT_EQ(perdu.fills, 0);
    EtudeTest pile(12, 9, 1, 5);
    EXPECT_FALSE(doc.PlotSimulation(KindSimulation::pile, pile, 0, false));
}

// A family plotted as the first plot of its graphs keeps its flag, and the document knows when every graph
// already shows what a plot would draw: a construction or a scale the user put on a graph is no reason to plot
// again; other points, another count of curves, a simple plot, a graph without the study or another study
// attached are.
TEST_F(HandOverTest, AFamilyAlreadyShownIsKnownAndKeepsItsFlag) {
    struct Cas {
        const char* nom;
        std::function<void(CMolvariaDoc&, EtudeTest&)> changer;
        bool montree;
    };
    const Cas cas[] = {
        {"nothing", [](CMolvariaDoc&, EtudeTest&) {}, true},
        {"construction and scale",
         [](CMolvariaDoc& d, EtudeTest&) {
             CDataGraphe& g = *d.GetDispatchGraphe().GetAt(0);
             g.GetConstruction().AddDroite(0.5, 2.0, 3.5, 9.0);
             g.GetAxeY().m_echelle.m_mode = CEchelle::kImposee;
             g.GetAxeY().m_echelle.m_maximum = 42.0;
         },
         true},
        {"points", [](CMolvariaDoc&, EtudeTest& e) { e.m_points = 6; }, false},
        {"curves", [](CMolvariaDoc&, EtudeTest& e) { e.m_courbes = 3; }, false},
        {"simple plot", [](CMolvariaDoc&, EtudeTest& e) { e.GetReseau().SetEtat(-1); }, false},
        {"new graph", [](CMolvariaDoc& d, EtudeTest&) { d.AddGraphe(2); }, false},
        {"other study", [](CMolvariaDoc& d, EtudeTest&) { d.GetDispatchGraphe().GetAt(1)->AddSimulation(9); }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CMolvariaDoc d;
        d.AddGraphe(0);
        d.AddGraphe(1);
        EtudeTest famille(20, 4, 2, 5);
        famille.GetReseau().SetEtat(1);
        ASSERT_TRUE(d.PlotSimulation(KindSimulation::cinetique, famille, kTousGraphes, true));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(d.GetDispatchGraphe().GetAt(i)->m_reseau, 1);
        c.changer(d, famille);
        EXPECT_EQ(d.MontreDeja(KindSimulation::cinetique, famille, true, true), c.montree);
        // The check plots nothing.
        EXPECT_EQ(d.GetDispatchGraphe().GetAt(0)->m_courbes.GetSize(), 2);
    }
}

TEST_F(HandOverTest, StylesSurviveARecomputationAndReplotsSumWhatWasPending) {
    doc.AddGraphe(0);
    EtudeTest a(20, 1, 3, 4);
    EtudeTest b(20, 2, 1, 4);
    doc.PlotSimulation(KindSimulation::cinetique, a, 0, false);
    doc.AddStoredSimulation(b);
    doc.GetDispatchGraphe().GetAt(0)->AddSimulation(2);
    // The user recolours curve 2 of the first study.
    CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(0);
    g.m_courbes[2].GetLegende().m_couleurTrait = RGB(0, 128, 0);
    g.m_stylesUtilisateur = 1;
    // A change of the first study: both become pending; the first replot draws both (3 + 1 curves).
    doc.ResetGraphesOfSimulation(1, false);
    EXPECT_EQ(doc.ReplotGraphe(g), 4);
    EXPECT_EQ(doc.ReplotGraphe(g), 0);
    EXPECT_EQ(doc.GetDispatchGraphe().m_modifie, 0);
    int found = 0;
    for (const auto& c : g.m_courbes)
        if (c->m_proprietaire == 1 && c->m_numero == 2) {
            ++found;
            EXPECT_EQ(c->GetLegende().m_couleurTrait, RGB(0, 128, 0));
        }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(g.m_courbes.GetSize(), 4);
}

// In student mode a study that draws otherwise for a student redraws a graph only when its plot waits: a replot of
// the page leaves the teacher's plot as stored (the student is shown his copy); the student's own plot draws.
TEST_F(HandOverTest, StudentModeLeavesATeachersPlotOfAHidingStudyAsStored) {
    struct Cas {
        const char* nom;
        bool masque;
        bool enAttente;
        bool redessine;
        const char* legende;
    };
    const Cas cas[] = {
        {"hides, a replot of the page", true, false, false, "k = 0.372"},
        {"hides, its own plot waits", true, true, true, "k = Cachée"},
        {"hides nothing", false, false, true, ""},
    };
    const int mode = GetUserMode();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SetUserMode(kModeProf);
        CMolvariaDoc document;
        document.AddGraphe(0);
        EtudeTest etude(10, 4, 2, 5);
        etude.m_masque = c.masque;
        etude.m_toujours = true;
        document.PlotSimulation(KindSimulation::dosage, etude, 0, false);
        CDataGraphe& g = *document.GetDispatchGraphe().GetAt(0);
        const std::string prof = g.m_courbes[0].GetLegende().GetNom();
        SetUserMode(kModeEleve);
        if (c.enAttente) document.ResetGraphesOfSimulation(4, false);
        EXPECT_EQ(document.ReplotGraphe(g), c.redessine ? 2 : 0);
        EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), c.masque ? c.legende : prof);
    }
    SetUserMode(mode);
}

TEST_F(HandOverTest, TheCalculatorsGraphCommands) {
    doc.AddGraphe(0);
    matrice points(3, 4);
    for (int j = 0; j < 4; ++j) {
        points.GetLigne(0).GetElement(j) = j;
        points.GetLigne(1).GetElement(j) = 2 * j;
        points.GetLigne(2).GetElement(j) = j * j;
    }
    doc.AddCourbesMatrice(0, points);
    CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(0);
    ASSERT_EQ(g.m_courbesCalculatrice.GetSize(), 2);
    EXPECT_EQ(g.m_courbesCalculatrice[1].GetCourbe(0).GetCount(), 4);
    doc.UpdateGraphe(0, 11, "pH");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "pH");
    EXPECT_EQ(g.m_courbesCalculatrice.GetSize(), 2);
    doc.UpdateGraphe(0, 1, "");
    EXPECT_EQ(g.m_courbesCalculatrice.GetSize(), 0);
    doc.UpdateGraphe(5, 0, ""); // no such graph
    doc.AddCourbesMatrice(-1, points);
}

TEST_F(HandOverTest, TheSpreadsheetLeavesAStudysTitlesAlone) {
    doc.AddGraphe(0);
    doc.AddGraphe(1);
    doc.GetDispatchGraphe().GetAt(0)->m_proprietaireAxes = 0;
    doc.GetDispatchGraphe().GetAt(0)->SetTitreAxeX(0, "V (mL)");
    EXPECT_TRUE(doc.PlotTableur(2));
    EXPECT_EQ(doc.GetDispatchGraphe().GetAt(0)->GetTitreAxe(CDataGraphe::kAxeX), "V (mL)");
    EXPECT_EQ(doc.GetDispatchGraphe().GetAt(1)->GetTitreAxe(CDataGraphe::kAxeX), "x");
    EXPECT_EQ(doc.GetDispatchGraphe().GetAt(1)->m_proprietaireAxes, 2);
}

// A study on graph 1 (and 2), then the sheet's "Tracer" with t and C on graph 1: that graph shows the sheet
// alone, with its titles and a range that holds it; the graph the sheet does not use keeps its study, and
// the study's own plot takes graph 1 back.
TEST_F(HandOverTest, TheSheetsPlotIsANewPlotOfItsGraph) {
    doc.AddGraphe(0);
    doc.AddGraphe(1);
    EtudeTest etude(10, 1, 2, 5);
    ASSERT_TRUE(doc.PlotDosage(etude, 100, false));
    CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(0);
    // A study imposes its scales, as a pH axis from 0 to 14.
    g.GetAxeX().m_echelle = CEchelle();
    g.GetAxeX().m_echelle.m_mode = CEchelle::kImposee;
    g.GetAxeX().m_echelle.m_maximum = 14;
    matrice points(3, 2);
    const double valeurs[3][2] = {{0, 1}, {100, 0.5}, {500, 0.1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            points.GetElement(i, j) = valeurs[i][j];
    doc.GetTableur() = *ClasseurResultats({"t", "C"}, points, {});
    // The domain labels a drawn study leaves on each graph as text boxes.
    const CDataGraphe& autre = *doc.GetDispatchGraphe().GetAt(1);
    doc.AddLabelObject(CRect(10, 20, 30, 10), g.m_numero, 0, "Cu2+");
    doc.AddLabelObject(CRect(40, 20, 60, 10), autre.m_numero, 0, "Fe3+");
    const auto labels = [&](const CDataGraphe& graphe) {
        std::vector<std::string> textes;
        for (const auto& objet : doc.GetObjects())
            if (const auto* t = dynamic_cast<const CDrawText*>(objet.get());
                t && t->m_linkId == CGrapheDocument::kLienLabels && t->m_ownerGraphId == graphe.m_numero)
                textes.push_back(t->m_texte);
        return textes;
    };

    EXPECT_TRUE(doc.PlotTableur(1));
    EXPECT_TRUE(labels(g).empty()) << "the study's labels stay on the sheet's plot";
    EXPECT_EQ(labels(autre), std::vector<std::string>{"Fe3+"});
    EXPECT_EQ(g.m_courbes.GetSize(), 0);
    EXPECT_FALSE(g.HasSimulation(1));
    EXPECT_EQ(g.m_courbesTableur.GetSize(), 1);
    EXPECT_NE(g.GetTitre(), "Etude 1");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeX), "t");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "C");
    EXPECT_EQ(doc.ReplotGraphe(0), 0);
    EXPECT_EQ(g.m_courbes.GetSize(), 0) << "the study does not come back by itself";
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    g.GetRange(xmin, xmax, ymin, ymax);
    EXPECT_LE(xmin, 0);
    EXPECT_GE(xmax, 500);

    EXPECT_TRUE(autre.HasSimulation(1));
    EXPECT_EQ(autre.m_courbes.GetSize(), 2);
    EXPECT_EQ(autre.GetTitre(), "Etude 1");

    ASSERT_TRUE(doc.PlotDosage(etude, 0, false));
    EXPECT_EQ(g.GetTitre(), "Etude 1");
    EXPECT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(g.m_courbesTableur.GetSize(), 0);
}

// Every run of a study keeps its own hiding: a hiding handed over on the active run or on a memorised one, or put
// in place of a memorised run, changes that run alone, and a file opens with each run's hiding as it was saved.
TEST_F(HandOverTest, MemorisedRunKeepsItsHiding_EveryRunItsOwnCode) {
    EtudeTest etude(21, 1, 1, 3);
    EtudeTest autre(20, 2, 1, 3);
    doc.SetSimulation(KindSimulation::mecanisme, etude);
    doc.SetSimulation(KindSimulation::cinetique, autre);
    doc.AddStoredSimulation(etude);
    doc.AddStoredSimulation(etude);
    doc.AddStoredSimulation(autre);
    const auto caches = [](const CMolvariaDoc& d) {
        return std::vector<int>{d.GetSimulation(KindSimulation::mecanisme)->GetCache(),
                                d.GetStoredSimulation(KindSimulation::mecanisme, 0)->GetCache(),
                                d.GetStoredSimulation(KindSimulation::mecanisme, 1)->GetCache(),
                                d.GetSimulation(KindSimulation::cinetique)->GetCache(),
                                d.GetStoredSimulation(KindSimulation::cinetique, 0)->GetCache()};
    };
    // Hidden on the active run, then on the second memorised one, then the first memorised one replaced.
    etude.LoadCache(2);
    doc.SetSimulation(KindSimulation::mecanisme, etude);
    EXPECT_EQ(caches(doc), (std::vector<int>{2, 0, 0, 0, 0}));
    EtudeTest memoire = etude;
    memoire.SetIndexMemoire(1);
    memoire.LoadCache(3);
    doc.SetSimulation(KindSimulation::mecanisme, memoire);
    EXPECT_EQ(caches(doc), (std::vector<int>{2, 0, 3, 0, 0}));
    memoire.LoadCache(1);
    doc.ReplaceStoredSimulation(KindSimulation::mecanisme, 0, memoire);
    EXPECT_EQ(caches(doc), (std::vector<int>{2, 1, 3, 0, 0}));
    // The active run hiding nothing again leaves the memorised runs hidden.
    etude.LoadCache(0);
    doc.SetSimulation(KindSimulation::mecanisme, etude);
    EXPECT_EQ(caches(doc), (std::vector<int>{0, 1, 3, 0, 0}));

    struct Cas {
        const char* nom;
        std::vector<int> sauves;
    };
    const Cas cas[] = {{"memorised before hiding", {2, 0, 0, 0, 0}},
                       {"hidden on a memorised run", {0, 0, 1, 0, 0}},
                       {"two hidings", {1, 2, 0, 0, 0}},
                       {"every run its own", {3, 1, 2, 0, 0}}};
    const std::string path = folder.Path("Caches.mvr");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        doc.GetSimulation(KindSimulation::mecanisme)->LoadCache(c.sauves[0]);
        doc.GetStoredSimulation(KindSimulation::mecanisme, 0)->LoadCache(c.sauves[1]);
        doc.GetStoredSimulation(KindSimulation::mecanisme, 1)->LoadCache(c.sauves[2]);
        ASSERT_TRUE(doc.OnSaveDocument(path));
        CMolvariaDoc lu;
        ASSERT_TRUE(lu.OnOpenDocument(path));
        EXPECT_EQ(caches(lu), c.sauves);
    }
}
