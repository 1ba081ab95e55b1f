// A mechanism saved after a family, a 3D surface, a memorised run and a new maximum time, by a version whose
// 3D page's copy stayed as the surface left it: opened, the study is the one saved, and each study plotted
// draws its own curves.

#include "DocumentTestSupport.h"

#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DoublePoint.h"
#include "core/simulation/DataReseau.h"
#include "core/studies/kinetics/Mecanisme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFichier = MOLVARIA_TEST_DATA_DIR "/document/MecanismeReseau3DMemorise.mvr";

// The page's plot button on a copy of that study: one run, the family put aside, then the document plots it
// and the graph page fills the graph again from the document's studies. Gives the run, for the curves to match.
std::unique_ptr<CMecanisme> Tracer(CMolvariaDoc& doc, const CMecanisme& etude, int indexMemoire) {
    auto page = std::make_unique<CMecanisme>(etude);
    page->SetIndexMemoire(indexMemoire);
    EXPECT_TRUE(page->Calculer());
    page->GetReseau().SetEtat(-1);
    doc.ResetGraphesOfSimulation(page->GetID(), true);
    doc.PlotSimulation(KindSimulation::mecanisme, *page, 0, true);
    doc.ReplotGraphe(0);
    return page;
}

const CDoublePoint* DernierPoint(const CDataCourbe& c) {
    const int n = c.m_segments.GetSize();
    if (n == 0 || c.m_segments[n - 1].GetCount() == 0) return nullptr;
    return &c.m_segments[n - 1].m_points[c.m_segments[n - 1].GetCount() - 1];
}

} // namespace

TEST(ReopenExactTest, MechanismFileSavedAfterFamily3DAndMemoryOpensOnTheStudySaved) {
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(kFichier));
    const auto* active = doc.GetStudy<CMecanisme>(KindSimulation::mecanisme);
    const auto* memoire = doc.GetStoredStudy<CMecanisme>(KindSimulation::mecanisme, 0);
    ASSERT_NE(active, nullptr);
    ASSERT_NE(memoire, nullptr);
    EXPECT_DOUBLE_EQ(active->GetTMax(), 30.0);
    EXPECT_EQ(active->GetReseau().GetEtat(), -1);
    // The memorised run keeps its family; the active study is another study of the graphs.
    EXPECT_DOUBLE_EQ(memoire->GetTMax(), 50.0);
    EXPECT_EQ(memoire->GetReseau().GetNbCourbesCalculees(), 3);
    EXPECT_NE(active->GetID(), memoire->GetID());

    struct Cas {
        const char* nom;
        const CMecanisme* etude;
        int indexMemoire;
        double tmax;
    };
    const CMecanisme activeCopie = *active;
    const CMecanisme memoireCopie = *memoire;
    for (const Cas& c : {Cas{"active", &activeCopie, -1, 30.0}, Cas{"mémoire 1", &memoireCopie, 0, 50.0}}) {
        SCOPED_TRACE(c.nom);
        const std::unique_ptr<CMecanisme> run = Tracer(doc, *c.etude, c.indexMemoire);
        const CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(0);
        const int fin = run->GetNbLignes() - 1;
        std::vector<std::string> noms;
        for (int k = 0; k < g.m_courbes.GetSize(); ++k) {
            const CDataCourbe& courbe = g.m_courbes[k];
            noms.push_back(courbe.GetLegende().GetNom());
            const CDoublePoint* dernier = DernierPoint(courbe);
            ASSERT_NE(dernier, nullptr);
            // Each species' own run, to the study's maximum time.
            EXPECT_NEAR(dernier->m_x, c.tmax, 1e-9) << noms.back();
            EXPECT_NEAR(dernier->m_y, run->GetConcentration(fin, k), 1e-9) << noms.back();
        }
        EXPECT_EQ(noms, (std::vector<std::string>{"[A]", "[B]", "[C]"}));
    }
}
