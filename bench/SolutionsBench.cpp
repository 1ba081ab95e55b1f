/*
 * Times the computations of the solution studies: species distributions, current-potential curves,
 * a titration at imposed current and potential-pH diagrams. The benchmarks that need real species
 * create a scoped fixture which builds a species base in a temporary folder and installs it
 * globally, then puts the former one back. Each of them checks that the fixture succeeded,
 * prepares its input outside the loop and times the calculation, with a new graph at each pass
 * where one is drawn. The redox curve benchmarks use hand-written systems and need no base.
 */
#include "core/app/Databases.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/DataCplx.h"
#include "core/species/DataEspece.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/Repartition.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainDatabase = MOLVARIA_SHARE_DIR "/Bases/Base Molvaria";

// The shipped species base, built once into a temporary folder and installed as the application's, with the
// main database whose element data the balancers read.
class BaseLivree {
public:
    // When no temporary folder can be made, the constructor stops early and Get() returns null.
    // Callers must test for that before anything else.
    BaseLivree() {
        std::string pattern = (fs::temp_directory_path() / "molvaria-solutions-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        m_dossier = pattern;
        m_main.Open(kMainDatabase, true);
        m_mainPrecedente = GetMainDatabase();
        SetMainDatabase(&m_main);
        // The cache is emptied whenever the main database changes, here and in the destructor, so
        // that element data read from one database is not used with another.
        ResetElementCache();
        MessageRecorder messages;
        // The main database is opened and installed before this line, because the species base is
        // built from it.
        m_base = std::make_unique<CSorvekDataBase>((m_dossier / kNomFichierEspeces).string(), &m_main);
        m_precedente = SetSorvekDataBase(m_base.get());
    }
    // The globals are restored first, so that nothing points to the species base when it is
    // destroyed; its folder goes last.
    ~BaseLivree() {
        SetSorvekDataBase(m_precedente);
        SetMainDatabase(m_mainPrecedente);
        ResetElementCache();
        m_base.reset();
        // The error_code form of remove_all reports a file system failure without throwing, which
        // matters in a destructor, where an exception would end the program.
        std::error_code ec;
        if (!m_dossier.empty()) fs::remove_all(m_dossier, ec);
    }
    // One object owns the folder and the duty to restore the globals; a copy would do both a
    // second time.
    BaseLivree(const BaseLivree&) = delete;
    BaseLivree& operator=(const BaseLivree&) = delete;
    CSorvekDataBase* Get() { return m_base.get(); }
    // Dereferences m_base, so it may be called only once Get() has returned a non-null pointer.
    int Systeme(const char* symbole) { return m_base->GetSystemeRedoxListe()->GetIdBySymbole(symbole); }

private:
    // Stays empty when the folder could not be created, and the destructor then deletes nothing.
    fs::path m_dossier;
    CDaoDatabase m_main;
    // Borrowed, like m_precedente: the pointer that was installed before, kept to be put back and
    // not deleted here.
    CDaoDatabase* m_mainPrecedente = nullptr;
    std::unique_ptr<CSorvekDataBase> m_base;
    CSorvekDataBase* m_precedente = nullptr;
};

// Four acids of the shipped base with 4, 3, 3 and 2 acidities, their percentages on a fresh graph.
void BM_RepartitionAcide4(benchmark::State& state) {
    BaseLivree base;
    if (!base.Get()) {
        state.SkipWithError("no species base");
        return;
    }
    std::vector<int> ids;
    // Each count takes the first species with that m_nbHMax whose identifier is not yet in ids, so
    // the second 3 moves on to another acid. A count without a match adds nothing, which the size
    // test below detects.
    for (const int voulu : {4, 3, 3, 2}) {
        const auto* liste = base.Get()->GetEspeceListe();
        for (int i = 0; i < liste->GetSize(); ++i) {
            const CDataEspece* e = liste->GetAt(i);
            if (e->m_nbHMax == voulu && std::find(ids.begin(), ids.end(), e->m_id) == ids.end()) {
                ids.push_back(e->m_id);
                break;
            }
        }
    }
    if (ids.size() != 4) {
        state.SkipWithError("the shipped base lacks the acids");
        return;
    }
    // One row per acid: 0.1 in column 0, then its pKa values from column 1. Five columns hold the
    // largest case, 1 + 4; the acid with two acidities writes columns 1 and 2 only.
    matrice m(4, 5);
    for (int i = 0; i < 4; ++i) {
        const CDataEspece* e = base.Get()->GetEspeceById(ids[static_cast<std::size_t>(i)]);
        m.GetElement(i, 0) = 0.1;
        for (int j = 0; j < e->m_nbHMax; ++j)
            m.GetElement(i, j + 1) = e->m_pKa[static_cast<std::size_t>(j)];
    }
    CRepartition r;
    r.SetDonnees(10, 1, 4, ids, m, true);
    for (auto _ : state) {
        // A graph per pass, so that no pass starts with the curves of the one before. Its
        // construction is included in the time.
        CDataGraphe g;
        benchmark::DoNotOptimize(r.TracerGraphe(g));
    }
}
BENCHMARK(BM_RepartitionAcide4)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Type 31: a metal of the shipped base and four of its systems, each row with a pKs and six log beta.
void BM_RepartitionLigand31(benchmark::State& state) {
    BaseLivree base;
    if (!base.Get()) {
        state.SkipWithError("no species base");
        return;
    }
    const CDataCplxListe& cplx = *base.Get()->GetCplxListe();
    int metal = -1;
    std::vector<int> ids;
    // Takes the cation of each complex in turn and gathers up to four entries that share it and
    // have both precipitate coefficients positive. The first cation to reach four is kept. ids is
    // cleared at each start, so a cation with three matches leaves nothing behind for the next.
    // The double scan runs before the timed loop.
    for (const auto& c : cplx) {
        const int cation = GetIdCation(c->m_id);
        ids.clear();
        for (const auto& d : cplx)
            if (GetIdCation(d->m_id) == cation && d->m_coeffCationPcpt > 0 && d->m_coeffLigandPcpt > 0 && ids.size() < 4)
                ids.push_back(d->m_id);
        if (ids.size() == 4) {
            metal = cation;
            break;
        }
    }
    if (metal < 0) {
        state.SkipWithError("the shipped base lacks a metal with four precipitates");
        return;
    }
    // The constants are made up; only the identifiers come from the base. Row 3, for example,
    // holds 0.01, then 11, then 2, 4, 6, 8, 10 and 12. The rows differ in column 1 alone, which
    // goes from 8 to 11.
    matrice m(4, 8);
    for (int i = 0; i < 4; ++i) {
        m.GetElement(i, 0) = 0.01;
        m.GetElement(i, 1) = 8.0 + i;
        for (int j = 0; j < 6; ++j)
            m.GetElement(i, j + 2) = 2.0 * (j + 1);
    }
    CRepartition r;
    r.SetDonnees(31, metal, 4, ids, m, true);
    for (auto _ : state) {
        CDataGraphe g;
        benchmark::DoNotOptimize(r.TracerGraphe(g));
    }
}
BENCHMARK(BM_RepartitionLigand31)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Builds a system in which only the formulas, E0 and n vary. The other values set here are the
// same for each system, so differences between curves come from those arguments.
CDataCinRedox systeme(const std::string& ox, const std::string& red, double E0, int n) {
    CDataCinRedox s;
    s.m_formuleOx = ox;
    s.m_formuleRed = red;
    s.m_E0 = E0;
    s.m_nNernst = n;
    s.m_coeffOx = -1;
    s.m_coeffRed = 1;
    s.m_j0 = -4.0;
    s.m_diffusionOx = 10.0;
    s.m_diffusionRed = 10.0;
    s.m_cOx = 0.1;
    s.m_cRed = 0.1;
    return s;
}

// Fills list 0 only; a caller that wants electrodes adds to lists 1 and 2 itself.
CEtudeCinRedox etudeSixSystemes() {
    CEtudeCinRedox etude;
    const CDataCinRedox systemes[] = {systeme("Fe3+", "Fe2+", 0.77, 1), systeme("Ce4+", "Ce3+", 1.44, 1),
                                      systeme("I2", "I-", 0.62, 2),     systeme("Sn4+", "Sn2+", 0.15, 2),
                                      systeme("Cu2+", "Cu+", 0.16, 1),  systeme("Co3+", "Co2+", 1.8, 1)};
    for (const auto& s : systemes)
        etude.GetListe(0).Add(s);
    return etude;
}

// Six systems in the general study and two summed electrodes with water, on a fresh graph.
void BM_CinRedoxCourbes(benchmark::State& state) {
    CEtudeCinRedox etude = etudeSixSystemes();
    // List 1 receives two systems and list 2 one, beside the six already in list 0.
    etude.GetListe(1).Add(systeme("Fe3+", "Fe2+", 0.77, 1));
    etude.GetListe(1).Add(systeme("Ce4+", "Ce3+", 1.44, 1));
    etude.GetListe(2).Add(systeme("I2", "I-", 0.62, 2));
    for (auto _ : state) {
        CDataGraphe g;
        benchmark::DoNotOptimize(etude.TracerGraphe(g));
    }
}
BENCHMARK(BM_CinRedoxCourbes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Mode 21: the potential at an imposed current while three systems follow their functions of x.
void BM_CinRedoxDosage(benchmark::State& state) {
    CEtudeCinRedox etude;
    etude.GetListe(0).Add(systeme("Fe3+", "Fe2+", 0.77, 1));
    etude.GetListe(0).Add(systeme("Ce4+", "Ce3+", 1.44, 1));
    etude.GetListe(0).Add(systeme("Sn4+", "Sn2+", 0.15, 2));
    etude.GetListe(0).m_somme = 1;
    // Six values and six functions for three systems, two per system. At x = 0.5 the functions
    // give 0.5 and 0.5, then 0.5 and 1.5, then 1 and about 0.61. The first pair is defined by
    // pieces that meet at x = 1 and cover 0 to 2.
    etude.SetDosage(21, 0.0, 0.0, 2.0, {"0.1", "0.1", "0.1", "0.1", "0.1", "0.1"},
                    {"0à1=x;1à2=1", "0à1=1-x;1à2=0", "x", "2-x", "1", "exp(-x)"});
    for (auto _ : state)
        benchmark::DoNotOptimize(etude.CalculerDosage());
}
BENCHMARK(BM_CinRedoxDosage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Iron of the shipped base at C = 0.01 (Fe, Fe2+, Fe3+ and their hydroxides): forms, frontiers, dismutation.
void BM_PotpHFer(benchmark::State& state) {
    BaseLivree base;
    if (!base.Get()) {
        state.SkipWithError("no species base");
        return;
    }
    CPotpH fer(2, base.Systeme("Fe"), 0.01, {1, 1, 0, 1, 0}, 0.06, 0);
    // Once SkipWithError has been called the loop makes no pass, so a system without its three
    // forms gives an error and not a misleading time.
    if (fer.GetSize() != 3) state.SkipWithError("iron system not built");
    for (auto _ : state) {
        benchmark::DoNotOptimize(fer.Recalculer());
    }
}
BENCHMARK(BM_PotpHFer)->Unit(benchmark::kMicrosecond);

// Chlorine of the shipped base at C = 0.01 with every species: Cl2, HClO and ClO3- vanish one after another,
// each vanishing examined again with the new neighbours it makes.
void BM_PotpHChlore(benchmark::State& state) {
    BaseLivree base;
    if (!base.Get()) {
        state.SkipWithError("no species base");
        return;
    }
    CPotpH chlore(2, base.Systeme("Cl"), 0.01);
    // Five species and at least two dismutations are required, as the chain of vanishing species
    // is what this benchmark is meant to time.
    if (chlore.GetSize() != 5 || chlore.m_nbDismutations < 2) state.SkipWithError("chlorine system not built");
    for (auto _ : state) {
        benchmark::DoNotOptimize(chlore.Recalculer());
    }
}
BENCHMARK(BM_PotpHChlore)->Unit(benchmark::kMicrosecond);

// Iron, copper, manganese and chromium on one diagram: recomputation and a fresh graph with the water lines.
void BM_DiagrammeEpH4(benchmark::State& state) {
    BaseLivree base;
    if (!base.Get()) {
        state.SkipWithError("no species base");
        return;
    }
    CDiagrammeEpH d;
    d.SetID(1);
    d.GetListe().m_eau = 1;
    d.GetListe().Add(CPotpH(2, base.Systeme("Fe"), 0.01, {1, 1, 0, 1, 0}, 0.06, 0));
    for (const char* symbole : {"Cu", "Mn", "Cr"})
        d.GetListe().Add(CPotpH(2, base.Systeme(symbole), 0.01));
    // The same diagram is recomputed at each pass, then drawn on a graph that starts empty, so
    // both steps are in the time.
    for (auto _ : state) {
        d.Recalculer();
        CDataGraphe graphe;
        benchmark::DoNotOptimize(d.PlotGraphe(graphe));
    }
}
BENCHMARK(BM_DiagrammeEpH4)->Unit(benchmark::kMicrosecond);

} // namespace
