#include "BenchApplication.h"

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/studies/crystal/SceneCristal.h"
#include "core/graph3d/Selection3D.h"
#include "core/simulation/Surface3D.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/Simulation.h"
#include "core/studies/crystal/Cristal.h"
#include "gui/view3d/GLGraphe.h"

#include <QApplication>

#include <GL/gl.h>

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

// A 5 × 5 × 5 block of the face-centred cubic model: the scene and the four derived quantities.
void BM_CristalScene(benchmark::State& state) {
    CCristal c;
    c.ChoisirModele(13);
    c.SetNbMailles(5, 5, 5);
    for (auto _ : state) {
        c.ConstruitScene();
        benchmark::DoNotOptimize(c.GetMasseMolaire());
        benchmark::DoNotOptimize(c.GetNbMotifs());
        benchmark::DoNotOptimize(c.GetMasseVolumique());
        benchmark::DoNotOptimize(c.GetCompacite());
    }
    state.counters["atomes"] = c.GetNbAtomes();
}
BENCHMARK(BM_CristalScene)->Unit(benchmark::kMillisecond);

// Every octahedral site of an n × n × n rock-salt block: the neighbours of every row, then the polyhedra
// as the 3D page draws them, and a pick at the centre of the view.
void BM_CristalSitesOctaedriques(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CCristal c;
    c.ChoisirModele(101);
    c.SetNbMailles(n, n, n);
    c.ConstruitScene();
    c.SetOptionsPolyedres(7);
    VueOrthographique vue;
    vue.largeur = 640;
    vue.hauteur = 480;
    for (auto _ : state) {
        c.CommandeScene(40);
        c.CommandeScene(43);
        const ListePrimitives3D l = ConstruitSceneCristal(c, {});
        benchmark::DoNotOptimize(ChoisitPrimitive(l, vue, 320, 240));
    }
    state.counters["polyedres"] = c.GetNbPolyedres();
    state.counters["lignes"] = c.GetNbAtomes();
}
BENCHMARK(BM_CristalSitesOctaedriques)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

CDataReseau3D reseau(int n) {
    CDataReseau3D r;
    r.GetValeurs() = matrice(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            r.GetValeurs().GetElement(i, j) = std::sin(i * 0.1) * std::cos(j * 0.07);
    CInfoGraphe3D& info = r.GetDataGraphe3D().m_info;
    info.m_axes = info.m_boite = info.m_cotes = info.m_fond = 1;
    info.m_nbCouleurs = 10;
    return r;
}

// A 100 × 100 network built and tessellated with walls, floor, box and axes in 10 bands.
void BM_SurfaceBandes(benchmark::State& state) {
    const CDataReseau3D r = reseau(100);
    CSurface3D s;
    for (auto _ : state) {
        s.Construit(&r, "Surface");
        benchmark::DoNotOptimize(s.Tessele());
    }
}
BENCHMARK(BM_SurfaceBandes)->Unit(benchmark::kMillisecond);

// The 3D page at 640 × 480, drawn and finished by the GL; needs a real display (QT_QPA_PLATFORM=xcb).
class VueBench : public CGLGraphe {
public:
    using CGLGraphe::CGLGraphe;
    void Dessine() {
        makeCurrent();
        paintGL();
        glFinish();
        doneCurrent();
    }
};

struct Page3D {
    CMolvariaDoc doc;
    std::unique_ptr<VueBench> vue;
    bool pret = false;
    Page3D() {
        BenchApplication();
        if (!CGLEnabledView::OpenGLDisponible()) return;
        vue = std::make_unique<VueBench>(&doc);
        vue->resize(640, 480);
        vue->show();
        QCoreApplication::processEvents();
        pret = vue->HasContext();
    }
    void cristal(int code, int n) {
        doc.GetCristal().ChoisirModele(code);
        doc.GetCristal().SetNbMailles(n, n, n);
        doc.GetCristal().ConstruitScene();
        doc.SetIndexSimulation(kIndexSimulation3D, 1);
        vue->OnUpdate(kHintCristal3D);
    }
};

void BM_Image3DSurface(benchmark::State& state) {
    Page3D page;
    if (!page.pret) {
        state.SkipWithError("pas de contexte OpenGL");
        return;
    }
    CSimulation sim;
    sim.GetReseau3D() = reseau(100);
    page.doc.SetSimulation3D(sim);
    page.vue->OnUpdate(kHintSimulation3D);
    for (auto _ : state)
        page.vue->Dessine();
}
BENCHMARK(BM_Image3DSurface)->Unit(benchmark::kMillisecond);

void BM_Image3DCristal(benchmark::State& state) {
    Page3D page;
    if (!page.pret) {
        state.SkipWithError("pas de contexte OpenGL");
        return;
    }
    page.cristal(101, 1);
    for (auto _ : state)
        page.vue->Dessine();
}
BENCHMARK(BM_Image3DCristal)->Unit(benchmark::kMillisecond);

// Reported only: the software renderer cannot draw some 670 finely faceted spheres in a frame.
void BM_Image3DCristalGrand(benchmark::State& state) {
    Page3D page;
    if (!page.pret) {
        state.SkipWithError("pas de contexte OpenGL");
        return;
    }
    for (auto _ : state) {
        page.cristal(13, 5);
        page.vue->Dessine();
    }
}
BENCHMARK(BM_Image3DCristalGrand)->Unit(benchmark::kMillisecond);

} // namespace
