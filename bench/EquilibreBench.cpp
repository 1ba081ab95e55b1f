/*
 * Times an equilibrium page in a real main frame along three paths: painting it, plotting its
 * curve, and computing its surface and passing it to the document. PageEquilibre builds the same
 * methane study for each of them, and its lifetime brackets the use of the global main database.
 * Each benchmark first checks that the page was found, then does its one-time setup before the
 * timed loop.
 */
#include "BenchApplication.h"

#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/DaoDatabase.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "gui/shell/MainFrame.h"
#include "gui/studies/thermo/FormEquilibre.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Steam reforming of methane, four gases from the shipped table, on the page of a frame.
struct PageEquilibre {
    PageEquilibre() : frame(dir.filePath(QStringLiteral("bars.ini"))) {
        // The database is opened and made global before InitThermo, which needs the gases' data
        // from the shipped table. The study is complete before SetEquilibre hands it to the
        // document.
        main.Open(MOLVARIA_SHARE_DIR "/Bases/Base Molvaria", true);
        SetMainDatabase(&main);
        CEquilibre e;
        e.SetNom("Reformage");
        e.SetPrecision(5);
        e.SetReaction("CH4 + H2O = CO + 3 H2");
        e.GetReaction().InitThermo();
        frame.SetDocument(&doc);
        doc.SetEquilibre(e);
        doc.EnsureGraphe();
        frame.ShowStudyPage(30);
        page = dynamic_cast<CFormEquilibre*>(frame.FindPage(CFormEquilibre::kPageId));
        if (page) page->resize(1100, 700);
    }
    // This body runs before the members are destroyed, so the frame lets go of doc and the global
    // pointer stops referring to main while both still exist.
    ~PageEquilibre() {
        frame.SetDocument(nullptr);
        SetMainDatabase(nullptr);
    }
    // The application exists before the frame is made.
    bool application = (BenchApplication(), true);
    // Members are built in this order and destroyed in reverse: dir must exist before frame, whose
    // constructor takes a path inside it, and doc outlives the frame that shows it.
    QTemporaryDir dir;
    CDaoDatabase main;
    CMolvariaDoc doc;
    CMainFrame frame;
    CFormEquilibre* page = nullptr;
};

void BM_FormEquilibreRedraw(benchmark::State& state) {
    PageEquilibre p;
    // Four is the number of species in CH4 + H2O = CO + 3 H2; another count means the reaction was
    // not set up as intended.
    if (!p.page || p.page->GetEquilibre().GetReaction().GetSize() != 4) {
        state.SkipWithError("no equilibrium page");
        return;
    }
    QImage image(p.page->size(), QImage::Format_ARGB32_Premultiplied);
    // One render before timing keeps first-paint work out of the figures.
    p.page->render(&image);
    for (auto _ : state) {
        p.page->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FormEquilibreRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The page's plot road on the range of BM_EquilibreCourbe (600 to 1400 K); no automatic save copy is set.
void BM_FormEquilibreTracer(benchmark::State& state) {
    PageEquilibre p;
    if (!p.page) {
        state.SkipWithError("no equilibrium page");
        return;
    }
    // The first plot comes before graph 0 is fetched and its x bounds are set, so the timed plots
    // start from an already plotted graph. The pointer g is then kept for all iterations.
    p.page->Tracer(0);
    CDataGraphe* g = p.doc.GetDispatchGraphe().GetAt(0);
    g->GetAxeX().m_echelle.m_minimum = 600;
    g->GetAxeX().m_echelle.m_maximum = 1400;
    for (auto _ : state) {
        p.page->Tracer(0);
        benchmark::DoNotOptimize(g->m_courbes.GetSize());
    }
}
BENCHMARK(BM_FormEquilibreTracer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The page's surface command on the surface of BM_EquilibreSurface100, up to the 3D page's copy.
void BM_FormEquilibreSurface100(benchmark::State& state) {
    PageEquilibre p;
    if (!p.page) {
        state.SkipWithError("no equilibrium page");
        return;
    }
    // A reference to the page's own study, so the network settings below act on the object that is
    // computed in the loop.
    CEquilibre& e = p.page->GetEquilibre();
    auto& s = e.GetReseau3D();
    s.SetGrandeur("ksi", 0, -1, 1000, "");
    s.SetParametreXNombre("Température", 0, 600, 1400, 99);
    s.SetParametreYNombre("Pression", 1, 0.5, 20, 100);
    s.SetEtat(1);
    for (auto _ : state) {
        // The surface has to be computed first, as the next call passes this same study on to the
        // document.
        benchmark::DoNotOptimize(e.CalculSurface());
        benchmark::DoNotOptimize(p.doc.SetSimulation3D(e));
    }
}
BENCHMARK(BM_FormEquilibreSurface100)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
