/*
 * Times three thermodynamics pages, Ellingham, calorimetry and binary, inside a bench frame: a
 * redraw through MesurerRendu, and the work a user action starts, a plot or a typed amount. A
 * benchmark puts its study in the document, has the frame show the page of that type, stops with
 * an error if there is none, and then enters its timed part. The Ellingham and calorimetry ones
 * first install the shipped database through an object that outlives the frame; the binary ones
 * run without it.
 */
#include "CadreBench.h"
#include "BinaireEtudes.h"
#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"
#include "gui/studies/thermo/ellingham/FormEllingham.h"

#include <QCheckBox>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr const char* kBaseMolvaria = MOLVARIA_SHARE_DIR "/Bases/Base Molvaria";

// The shipped main database as the thermodynamic table, for the life of the object.
class TableInstallee {
public:
    TableInstallee() {
        m_main.Open(kBaseMolvaria, true);
        SetMainDatabase(&m_main);
        ResetElementCache();
    }
    // The body runs before m_main is destroyed, so the global pointer is withdrawn while the
    // database it names still exists.
    ~TableInstallee() {
        SetMainDatabase(nullptr);
        ResetElementCache();
    }
    // A copy's destructor would uninstall the database while the first object was still relied on.
    TableInstallee(const TableInstallee&) = delete;
    TableInstallee& operator=(const TableInstallee&) = delete;

private:
    CDaoDatabase m_main;
};

// The first 15 oxide systems of the table, both diagrams superposed, one pressure line.
CDiagrammeEllingham Diagramme15() {
    // No database is passed here, so the callers build a TableInstallee before calling this
    // function.
    std::vector<std::string> symboles;
    LoadListeEllingham(0, symboles);
    std::string contenu;
    // Symbols are joined with '#' and none in front: "Al", "Ca", "Fe" would give "Al#Ca#Fe". A
    // table with fewer than 15 symbols gives them all.
    for (std::size_t i = 0; i < symboles.size() && i < 15; ++i)
        contenu += (i ? "#" : "") + symboles[i];
    CDiagrammeEllingham d;
    d.SetContenuCollection("O2", contenu);
    d.SetOptionEtude(2);
    d.m_tracerPressions = 1;
    d.m_pressions = {1e-10};
    d.SetDefini(1);
    return d;
}

// The reaction is given as text, without any thermodynamic data; both callers have the table
// installed before they ask for it.
CEquilibre Combustion() {
    CEquilibre e;
    e.SetType(kTypeCalorimetrie);
    e.SetReaction("CH4 + 2 O2 = CO2 + 2 H2O");
    return e;
}

void BM_FormEllinghamRedraw(benchmark::State& state) {
    // Declared before the frame, hence destroyed after it: the page and its document are gone
    // before the database is uninstalled.
    TableInstallee table;
    CCadreBench cadre;
    CMolvariaDoc& doc = cadre.Doc();
    doc.SetEllingham(Diagramme15());
    auto* page = cadre.Afficher<CFormEllingham>(kTypeEllingham);
    if (!page) {
        state.SkipWithError("no Ellingham page");
        return;
    }
    MesurerRendu(state, *page);
}
BENCHMARK(BM_FormEllinghamRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The page's plot of the 15 elements in mode 2 on graph 1 (no recovery file is set, so no save copy).
void BM_FormEllinghamTracer(benchmark::State& state) {
    TableInstallee table;
    CCadreBench cadre;
    CMolvariaDoc& doc = cadre.Doc();
    doc.SetEllingham(Diagramme15());
    auto* page = cadre.Afficher<CFormEllingham>(kTypeEllingham);
    if (!page) {
        state.SkipWithError("no Ellingham page");
        return;
    }
    for (auto _ : state)
        page->Tracer(0);
    // Read after the loop, so it is the curve count of the last plot and not a sum; with no graph
    // in the document it is 0 instead of a read at index 0.
    state.counters["courbes"] = doc.GetGrapheCount() > 0 ? doc.GetGrapheAt(0)->m_courbes.GetSize() : 0;
}
BENCHMARK(BM_FormEllinghamTracer)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FormCalorimetrieRedraw(benchmark::State& state) {
    TableInstallee table;
    CCadreBench cadre;
    CMolvariaDoc& doc = cadre.Doc();
    doc.SetCalorimetrie(Combustion());
    auto* page = cadre.Afficher<CFormCalorimetrie>(kTypeCalorimetrie);
    if (!page) {
        state.SkipWithError("no calorimetry page");
        return;
    }
    MesurerRendu(state, *page);
}
BENCHMARK(BM_FormCalorimetrieRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// One typed amount: the fields read, one recompute, the fields written.
void BM_FormCalorimetrieSaisie(benchmark::State& state) {
    TableInstallee table;
    CCadreBench cadre;
    CMolvariaDoc& doc = cadre.Doc();
    doc.SetCalorimetrie(Combustion());
    auto* page = cadre.Afficher<CFormCalorimetrie>(kTypeCalorimetrie);
    if (!page) {
        state.SkipWithError("no calorimetry page");
        return;
    }
    // The flag flips before each entry, so the texts go "0,5", "1", "0,5" and so on: within the
    // loop no entry repeats the one before it.
    bool un = false;
    for (auto _ : state) {
        un = !un;
        page->Saisir(CFormCalorimetrie::kInitial0, un ? QStringLiteral("0,5") : QStringLiteral("1"));
    }
    state.counters["calculs"] = page->GetNbCalculs();
}
BENCHMARK(BM_FormCalorimetrieSaisie)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The defined-compounds study of the model's benchmark, ready to plot.
CBinaire BinaireComposesDefini() {
    CBinaire b = BinaireComposes();
    b.SetDefini(1);
    return b;
}

void BM_FormBinaireRedraw(benchmark::State& state) {
    CCadreBench cadre;
    CMolvariaDoc& doc = cadre.Doc();
    doc.SetBinaire(BinaireComposesDefini());
    auto* page = cadre.Afficher<CFormBinaire>(kTypeBinaire);
    if (!page) {
        state.SkipWithError("no binary page");
        return;
    }
    MesurerRendu(state, *page);
}
BENCHMARK(BM_FormBinaireRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The page's road on graph 1 for the five studies of the model's benchmark: each diagram, then its cooling
// curves where it has compositions (no recovery file is set, so no save copy). Showing a study on the page is
// left out of the time.
void BM_FormBinaireTracer(benchmark::State& state) {
    CCadreBench cadre;
    CMolvariaDoc& doc = cadre.Doc();
    doc.SetBinaire(BinaireComposesDefini());
    auto* page = cadre.Afficher<CFormBinaire>(kTypeBinaire);
    if (!page) {
        state.SkipWithError("no binary page");
        return;
    }
    std::vector<CBinaire> etudes = EtudesBinaires();
    // The loop below assigns each study over the page's own. Giving them all that study's ID
    // beforehand keeps the ID the same from one study to the next.
    const int id = page->GetBinaire().GetID();
    for (CBinaire& b : etudes) {
        b.SetID(id);
        b.SetDefini(1);
    }
    std::size_t courbes = 0;
    for (auto _ : state) {
        for (const CBinaire& b : etudes) {
            state.PauseTiming();
            page->GetBinaire() = b;
            page->Actualiser();
            // The previous study may have left the box ticked for its cooling curves; it is
            // cleared so that the first plot is the diagram.
            page->GetCaseTracer()->setChecked(false);
            state.ResumeTiming();
            page->Tracer(0);
            // Counted before the second plot, which goes to the same graph.
            courbes += std::size_t(doc.GetGrapheAt(0)->m_courbes.GetSize());
            if (b.m_modeCourbesRefroidissement != 0) {
                page->GetCaseTracer()->setChecked(true);
                page->Tracer(0);
                courbes += std::size_t(doc.GetGrapheAt(0)->m_courbes.GetSize());
            }
        }
    }
    benchmark::DoNotOptimize(courbes);
    // The sum covers all iterations, so it is brought back to one pass over the studies: 120
    // curves in 3 iterations give 40. The lower bound of 1 keeps the divisor from being zero.
    state.counters["courbes"] = double(courbes) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_FormBinaireTracer)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
