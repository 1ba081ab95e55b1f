/*
 * Measures drawing a dense graph into an image and formatting numbers with a multi-part format
 * code. Remplit builds the test graph, BenchDocument presents it through the document interface,
 * and CGraphe loads it and then draws it through a QPainter wrapper. The same graph can also be
 * saved as a picture by an object constructed at program start, before the benchmarks run.
 */
#include "BenchApplication.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/graph2d/GrapheDocument.h"
#include "core/text/FormatCode.h"
#include "gui/platform/QtGraphics.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// The smallest document that CGraphe can work with here: it owns one graph, answers null for any
// index but 0, and has no drawn objects to remove.
class BenchDocument : public CGrapheDocument {
public:
    CDataGraphe graphe;
    void RemoveObjectsOfOwner(int) override {}
    CDataGraphe* GetGrapheAt(int index) override { return index == 0 ? &graphe : nullptr; }
};

// 4 curves of 1000 points with symbols and legends, 2 indicator zones and one construction of each kind.
void Remplit(CDataGraphe& g) {
    // Each curve is a titration-like step shifted by c. Curve 0 rises from about 1 to 13 around x
    // = 3, and curve 3 from about 2.5 to 14.5 around x = 6, so the four stay distinct.
    for (int c = 0; c < 4; ++c) {
        std::vector<double> x(1000), y(1000);
        for (int i = 0; i < 1000; ++i) {
            x[std::size_t(i)] = i * 0.014;
            y[std::size_t(i)] = 7 + 6 * std::tanh((x[std::size_t(i)] - 3 - c) * 3) + 0.5 * c;
        }
        auto courbe = std::make_unique<CDataCourbe>(x, y, c);
        courbe->GetLegende().SetNom("Courbe " + std::to_string(c + 1));
        // Gives the symbol codes 1, 4, 7 and 10, a different one for each curve.
        courbe->GetLegende().m_naturePoint = 1 + c * 3;
        g.m_courbes.Add(std::move(courbe));
    }
    for (int z = 0; z < 2; ++z) {
        auto zone = std::make_unique<CZoneIndicateur>();
        // The zones get the values 3, 4, 5 and 8, 9, 10, so they do not overlap.
        zone->SetValeurs(3 + 5 * z, 4 + 5 * z, 5 + 5 * z);
        zone->SetCouleurs(RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 255, 0));
        zone->SetNom("Indicateur " + std::to_string(z + 1));
        g.m_zones.Add(std::move(zone));
    }
    CConstruction& c = g.GetConstruction();
    c.AddDroite(1, 2, 10, 12);
    // These coefficients match the line through (1, 2) and (10, 12): the slope is 10 / 9 and the
    // intercept 2 - 10 / 9, about 0.9.
    c.AddCoefficientsDroite(0, 10.0 / 9, 0.9);
    c.AddCoefficientsDroite(1, 10.0 / 9, 0.9);
    c.SetAffichageDroite(0, 2, -1, "x", "y");
    c.AddTangente(3, 7, 4, 9, 5, 8);
    c.AddRappel(6, 10);
    c.AddAbaque(8, 6);
    c.AddParallele(2);
    c.AddMoment(5, 4, 3, 7);
    g.SetTitre("Dosage de l'acide éthanoïque par la soude");
}

void BM_GrapheRender(benchmark::State& state) {
    BenchApplication();
    BenchDocument doc;
    Remplit(doc.graphe);
    CGraphe graphe;
    QImage image(1000, 750, QImage::Format_ARGB32_Premultiplied);
    // Top is greater than bottom because y points up. The rectangle covers the whole image: with
    // the transform below, (-500, 375) falls on pixel (0, 0).
    const CRect zone(-500, 375, 500, -375);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QtGraphics g(painter);
        // Page units with y up, origin at the centre of the image.
        g.TranslateTransform(500, 375);
        g.ScaleTransform(1, -1);
        // Loading precedes drawing and is part of the measured time, as are clearing the image and
        // creating the painter.
        graphe.LoadDataGraphe(zone, g, doc, 0);
        graphe.Draw(g, doc, 0, 0);
        // Painting is ended explicitly so that the image is complete before its bits are read.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GrapheRender)->Unit(benchmark::kMillisecond);

void BM_FormatNombreCodes(benchmark::State& state) {
    // The fixed seed gives the same values on every run, which keeps timings comparable.
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> valeur(-1e6, 1e6);
    std::vector<double> valeurs(100000);
    for (double& v : valeurs) v = valeur(generator);
    // A random draw would practically never give an exact zero, so one is placed by hand to go
    // with the format's quoted third part.
    valeurs[0] = 0;
    const CFormatNombre format("#,##0.00;~(#,##0.00);\"zéro\"");
    for (auto _ : state) {
        for (double v : valeurs) benchmark::DoNotOptimize(format.Format(v, true));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(valeurs.size()));
}
BENCHMARK(BM_FormatNombreCodes)->Unit(benchmark::kMillisecond);

} // namespace

// Writes the benchmark's graph to MOLVARIA_BENCH_PNG when set, to look at it.
namespace {
struct Apercu {
    Apercu() {
        const char* chemin = std::getenv("MOLVARIA_BENCH_PNG");
        // Without the variable nothing is created, not even the application, so a normal run pays
        // only for this lookup.
        if (!chemin) return;
        BenchApplication();
        BenchDocument doc;
        Remplit(doc.graphe);
        CGraphe graphe;
        graphe.SetActif(true);
        QImage image(1000, 750, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtGraphics g(painter);
        g.TranslateTransform(500, 375);
        g.ScaleTransform(1, -1);
        // The rectangle is smaller than in the benchmark, leaving a margin of 20 units at the
        // sides and 15 above and below.
        for (int i = 0; i < 2; ++i) graphe.LoadDataGraphe(CRect(-480, 360, 480, -360), g, doc, 0);
        graphe.Draw(g, doc, 0, 0);
        painter.end();
        image.save(QString::fromLocal8Bit(chemin));
    }
};
} // namespace

// Constructing this object does the work. It is initialised before main, so the picture is written
// ahead of the benchmarks and whichever of them are selected.
[[maybe_unused]] const Apercu apercu;
