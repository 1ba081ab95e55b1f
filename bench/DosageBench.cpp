/*
 * Times an acid-base titration as a computation with its plot, as a family of curves, and as a
 * page repainted in a frame. The three share one preparation: the shipped species database is
 * installed process-wide, two compounds are looked up by name, and the titration's constants are
 * set from the beaker and burette lists. The database object is declared first in each benchmark,
 * so it is still installed while the titration and the frame are destroyed.
 */
#include "CadreBench.h"

#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/DaoDatabase.h"
#include "core/simulation/DataReseau.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/Dosage.h"
#include "gui/studies/titration/FormDosage.h"

#include <QImage>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr const char* kMainDatabase = MOLVARIA_SHARE_DIR "/Bases/Base Molvaria";

// The shipped species database, installed for the life of the object.
class BaseInstallee {
public:
    // The new database is installed even when filling it failed, so the destructor can restore the
    // previous one without a test; callers learn of the failure through Ok().
    BaseInstallee() {
        m_main.Open(kMainDatabase, true);
        m_ok = m_base.FillFromBases(&m_main);
        m_avant = SetSorvekDataBase(&m_base);
    }
    // The body runs before the members are destroyed, so the process-wide pointer no longer refers
    // to m_base when that goes.
    ~BaseInstallee() { SetSorvekDataBase(m_avant); }
    BaseInstallee(const BaseInstallee&) = delete;
    BaseInstallee& operator=(const BaseInstallee&) = delete;
    bool Ok() const { return m_ok; }
    // Gives the compound's identifier from its name; the caller takes a negative value as not
    // found.
    int Compose(const char* nom) const { return m_base.GetComposeListe()->GetIdByNom(nom); }

private:
    // Declared before m_base, so it outlives the database that was filled from it.
    CDaoDatabase m_main;
    CSorvekDataBase m_base;
    CSorvekDataBase* m_avant = nullptr;
    bool m_ok = false;
};

// Acetic acid 0.1 mol/L (10 mL) by sodium hydroxide 0.1 mol/L up to 20 mL, 250 points (precision 7).
bool preparer(const BaseInstallee& base, CDosage& d, CSelectionListe& becher, CSelectionListe& burette) {
    const int acide = base.Compose("CH3COOH");
    const int soude = base.Compose("NaOH");
    if (!base.Ok() || acide < 0 || soude < 0) return false;
    becher.Add(CSelection(acide, 0, 0.1, 0, 0));
    burette.Add(CSelection(soude, 0, 0.1, 0, 0));
    d.SetTypeDosage(kDosageAcide);
    d.SetPrecision(7);
    d.SetID(1);
    // Comes after the two Add calls, because the constants are set from the contents of both
    // lists.
    d.m_constantes.SetFromSelections(becher, burette, true);
    return true;
}

// One titration computed and its species' concentrations filled into a graph, as a plot does.
void BM_DosageAcideBase250(benchmark::State& state) {
    BaseInstallee base;
    CDosage d;
    CSelectionListe becher, burette;
    if (!preparer(base, d, becher, burette)) {
        state.SkipWithError("compound missing");
        return;
    }
    CDataGraphe graphe;
    graphe.AddSimulation(d.GetID());
    graphe.m_proprietaireAxes = 0;
    graphe.GetAxeY().m_grandeur = 5;
    graphe.GetAxeY().m_transformation = 1000;
    for (auto _ : state) {
        // Computation and plot are timed together; the counters below describe the last pass.
        d.Calcul(0, 10.0, 20.0, becher, burette, false);
        graphe.PrepareRedraw(true, false, -1);
        d.TracerGraphe(graphe);
        benchmark::DoNotOptimize(graphe.m_courbes.GetSize());
    }
    state.counters["points"] = d.m_resultat.m_nbPoints;
    state.counters["courbes"] = graphe.m_courbes.GetSize();
}
BENCHMARK(BM_DosageAcideBase250)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// A family of 20 pH curves over the beaker's concentration, each of 250 points.
void BM_ReseauDosage20(benchmark::State& state) {
    BaseInstallee base;
    CDosage d;
    CSelectionListe becher, burette;
    if (!preparer(base, d, becher, burette)) {
        state.SkipWithError("compound missing");
        return;
    }
    // Computed once outside the timing, before the family is set up.
    d.Calcul(0, 10.0, 20.0, becher, burette, true);
    CDataReseau& reseau = d.GetReseau();
    // Twenty concentrations from 0.05 to 0.15 mol/L move the equivalence from 5 mL to 15 mL,
    // inside the 20 mL range for the whole family.
    reseau.SetParametreNombre("[CH3COOH]0", 0, 0.05, 0.15, 20);
    reseau.SetValeurs({0.1, 0.1});
    reseau.GetDataGraphe()->GetAxeY().m_grandeur = 2;
    reseau.GetDataGraphe()->GetAxeY().m_transformation = -1;
    reseau.SetEtat(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.CalculReseau());
    state.counters["courbes"] = reseau.GetNbCourbesCalculees();
    state.counters["points"] = reseau.GetNbPoints(0);
}
BENCHMARK(BM_ReseauDosage20)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The titration page of a frame, 1100 x 700, with a beaker and a burette in its grids, repainted onto an image
// as the screen would repaint it.
void BM_FormDosageRedraw(benchmark::State& state) {
    BenchApplication();
    BaseInstallee base;
    CDosage d;
    CSelectionListe becher, burette;
    if (!preparer(base, d, becher, burette)) {
        state.SkipWithError("compound missing");
        return;
    }
    d.SetNom("Acide acétique par la soude");
    // The preparation used the lists for the constants; the titration needs its own contents too,
    // for the page's grids to show them.
    d.m_becher = becher;
    d.m_burette = burette;
    CCadreBench cadre;
    // The document receives the titration before the page is asked for, so the untimed first paint
    // already has it.
    cadre.Doc().SetDosage(d);
    auto* page = cadre.Afficher<CFormDosage>(kTypeDosage);
    if (!page) {
        state.SkipWithError("no titration page");
        return;
    }
    MesurerRendu(state, *page);
}
BENCHMARK(BM_FormDosageRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
