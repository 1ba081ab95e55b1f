/*
 * Times the drawing of a full document page and the replotting of its graphs, with a small
 * synthetic study in place of a real one. The study fills a graph with two decaying curves when
 * the document plots it. The page benchmark builds its document once and draws it onto a new page
 * image at each pass; the replot benchmark resets the study's graphs before each pass so that
 * there is work to do again.
 */
#include "BenchApplication.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/simulation/Simulation.h"
#include "gui/platform/QtGraphics.h"

#include <QImage>

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A study that fills its curves as the studies do: only when pending, styles kept by index.
class EtudeBench : public CSimulation {
public:
    EtudeBench(int id, int points) : m_points(points) {
        SetType(kTypeCinetique);
        SetID(id);
    }
    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<EtudeBench>(*this); }
    int PlotGraphe(CDataGraphe& g) override {
        // An m_proprietaireAxes of -1 marks axes not yet claimed, so a first plot goes through
        // without being pending. Once they are claimed, a graph not pending for this study is left
        // as it is and 0 is returned.
        if (g.m_proprietaireAxes != -1 && !g.IsSimulationPending(GetID())) return 0;
        g.PrepareRedraw(false, false, GetID());
        if (g.m_proprietaireAxes == -1) {
            g.m_proprietaireAxes = 0;
            g.SetTitreAxeX(0, "t (s)");
            g.SetTitreAxeY(0, "c (mol/L)");
        }
        // The study's old curves go before the new ones are added; otherwise each replot would
        // leave two more on the graph.
        g.RemoveCourbesSimulation(GetID(), false);
        for (int k = 0; k < 2; ++k) {
            auto courbe = std::make_unique<CDataCourbe>(k);
            courbe->m_proprietaire = GetID();
            // With t = 0.01 i, the curves are exp(-0.3 t) for k = 0 and exp(-0.6 t) for k = 1. 250
            // points end at t = 2.49.
            for (int i = 0; i < m_points; ++i)
                courbe->AddPoint(0, i * 0.01, std::exp(-i * 0.003 * (k + 1)));
            g.m_courbes.Add(std::move(courbe));
        }
        return 2;
    }

private:
    int m_points;
};

std::string writePicture() {
    // The process number keeps two simultaneous runs from sharing the file. The caller removes it.
    const std::string path = (std::filesystem::temp_directory_path() / ("molvaria-bench-" + std::to_string(::getpid()) + ".png")).string();
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixelColor(x, y, QColor(x * 16, y * 16, 128));
    picture.save(QString::fromStdString(path));
    return path;
}

} // namespace

// A page of 4 graph frames, 30 shapes with hatch, gradient and picture fills and 10 text boxes.
static void BM_PageRender(benchmark::State& state) {
    BenchApplication();
    CMolvariaDoc doc;
    const std::string picture = writePicture();
    EtudeBench etude(doc.NewSimulationID(), 250);
    for (int n = 0; n < 4; ++n)
        doc.AddGraphe(n);
    doc.PlotSimulation(KindSimulation::cinetique, etude, kTousGraphes, false);
    for (int n = 0; n < 4; ++n) {
        // A two by two grid with y pointing up: n = 3 gives x = 0 and y = 100, so the frame goes
        // down to -280. The step of 400 leaves 20 between frames 380 wide.
        const int x = -400 + (n % 2) * 400;
        const int y = 500 - (n / 2) * 400;
        doc.AddObject(std::make_unique<CDrawGraphe>(CRect(x, y, x + 380, y - 380), n));
    }
    for (int i = 0; i < 30; ++i) {
        auto shape = std::make_unique<CDrawRect>(CRect(-400 + i * 25, -100 - i * 5, -300 + i * 25, -200 - i * 5), -1);
        // 3 and 4 have no common factor, so 30 shapes go through the 12 pairs of shape and fill at
        // least twice each. Fill kinds start at 1.
        shape->m_shapeKind = i % 3;
        shape->m_fillKind = 1 + i % 4;
        shape->m_hatchStyle = i % 53;
        shape->m_picturePath = picture;
        doc.AddObject(std::move(shape));
    }
    for (int i = 0; i < 10; ++i) {
        auto text = std::make_unique<CDrawText>(CRect(-400 + i * 80, -450, -330 + i * 80, -500), -1);
        text->m_texte = "Étiquette " + std::to_string(i);
        doc.AddObject(std::move(text));
    }
    for (auto _ : state) {
        PageImage page(doc.GetPageWidth(), doc.GetPageHeight(), 1.0);
        doc.DrawCurrentPage(page.GetGraphics(), nullptr, 0);
        benchmark::DoNotOptimize(page.Finish());
    }
    std::filesystem::remove(picture);
}
BENCHMARK(BM_PageRender)->Unit(benchmark::kMillisecond);

// Replot and prepare 4 graphs of a 1000-point study after a change of the study.
static void BM_ReplotGraphes(benchmark::State& state) {
    BenchApplication();
    CMolvariaDoc doc;
    EtudeBench etude(doc.NewSimulationID(), 1000);
    for (int n = 0; n < 4; ++n)
        doc.AddGraphe(n);
    doc.PlotSimulation(KindSimulation::cinetique, etude, kTousGraphes, false);
    CGraphe renderers[4];
    // A single pixel is enough to back the painter, as the frame's size is passed separately.
    // Image, painter and graphics are declared in this order because each one relies on the one
    // before and must be destroyed first.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    QtGraphics graphics(painter);
    for (auto _ : state) {
        // Without a reset, PlotGraphe would return at once on graphs already claimed and the loop
        // would time next to nothing.
        doc.ResetGraphesOfSimulation(etude.GetID(), false);
        for (int n = 0; n < 4; ++n) {
            doc.ReplotGraphe(n);
            renderers[n].LoadDataGraphe(CRect(0, 750, 1000, 0), graphics, doc, n);
        }
    }
}
BENCHMARK(BM_ReplotGraphes)->Unit(benchmark::kMillisecond);
