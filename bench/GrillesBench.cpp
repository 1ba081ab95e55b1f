/*
 * Times two table widgets under load: filling a results dialog from a matrix, and scrolling and
 * painting a large spreadsheet grid. The first rebuilds its dialog in each iteration, while the
 * second fills its grid once and measures only the paging and rendering.
 */
#include "BenchApplication.h"
#include "core/numeric/Matrice.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DLOGResultat.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The results dialog filled with 1,000 points of 10 quantities, as a titration hands them over.
void BM_GrilleResultats(benchmark::State& state) {
    BenchApplication();
    std::vector<std::string> titres{"V (mL)", "pH"};
    for (int c = 2; c < 10; ++c)
        titres.push_back("[X" + std::to_string(c) + "]");
    matrice valeurs(1000, 10);
    // The magnitudes cycle through 14 decades and the small factor varies the digits: row 15,
    // column 2 gives 0.1 * 1.017 = 0.1017.
    for (int i = 0; i < 1000; ++i)
        for (int j = 0; j < 10; ++j)
            valeurs.GetElement(i, j) = std::pow(10.0, -(i % 14)) * (1.0 + 0.001 * (i + j));
    for (auto _ : state) {
        // Construction and destruction of the dialog fall inside the timed loop along with the
        // filling.
        CDLOGResultat dlg;
        dlg.SetResultats(titres, valeurs);
        benchmark::DoNotOptimize(dlg.GetTable()->rowCount());
    }
}
BENCHMARK(BM_GrilleResultats)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A 10,000 x 10 spreadsheet grid scrolled down by one page and painted.
void BM_GrilleDefilement(benchmark::State& state) {
    BenchApplication();
    QWidget host;
    host.resize(900, 700);
    // Declared after host so that it is destroyed first; a Qt parent deletes its remaining
    // children, which must not happen to an object on the stack.
    CADExcel grid;
    grid.CreateTable(QRect(0, 0, 880, 680), &host, 1234, -1, true);
    grid.setRowCount(10000);
    // The table takes ownership of the items passed to setItem, so they are not deleted here.
    for (int r = 0; r < 10000; ++r)
        for (int c = 0; c < 10; ++c)
            grid.setItem(r, c, new QTableWidgetItem(QString::number(r * 0.125 + c, 'f', 3)));
    host.show();
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = grid.verticalScrollBar();
    for (auto _ : state) {
        // Wraps to the top once a page would pass the end, so every iteration keeps scrolling:
        // with a maximum of 95 and a step of 20, 80 is followed by 0.
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        QPainter painter(&image);
        grid.render(&painter);
    }
}
BENCHMARK(BM_GrilleDefilement)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
