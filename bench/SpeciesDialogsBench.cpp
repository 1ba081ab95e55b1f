/*
 * Times the species dialogs on a real database: two editors filling their largest tab and the
 * picker opening. A scoped fixture copies the main database to a temporary folder, builds the
 * species file beside it and installs both globally, because the dialogs are given no database by
 * their caller. The editor benchmarks first look for the fullest tab, then refill it on one
 * dialog; the picker is built anew at each pass.
 */
#include "BenchApplication.h"
#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/DataThermo.h"
#include "core/species/EditionEspeces.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/species/SorvekDataBase.h"
#include "gui/species/DLOGChoixEspece.h"
#include "gui/species/DLOGDataBaseCompose.h"
#include "gui/species/DLOGDataBaseThermo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A base directory of its own with the shipped main database and the species file built from it, installed
// as the application's for the benchmark's life.
class BaseEditeurs {
public:
    BaseEditeurs() {
        // Qt needs its application object before a widget is created, so this precedes the
        // dialogs.
        BenchApplication();
        std::string pattern = (fs::temp_directory_path() / "molvaria-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        m_root = pattern;
        // Working on a copy keeps the shipped folder untouched.
        fs::copy_file(fs::path(MOLVARIA_SHARE_DIR) / "Bases/Base Molvaria", m_root / "Base Molvaria");
        m_db.Open((m_root / "Base Molvaria").string(), true);
        m_mainPrecedente = GetMainDatabase();
        SetMainDatabase(&m_db);
        m_base = std::make_unique<CSorvekDataBase>((m_root / kNomFichierEspeces).string(), &m_db);
        m_precedente = SetSorvekDataBase(m_base.get());
    }
    // Takes things down in reverse: globals restored, species base destroyed, main database
    // closed, and only then the folder that holds their files deleted.
    ~BaseEditeurs() {
        SetSorvekDataBase(m_precedente);
        SetMainDatabase(m_mainPrecedente);
        m_base.reset();
        m_db.Close();
        if (!m_root.empty()) fs::remove_all(m_root);
    }
    // False when the temporary folder could not be made; Base() must not be called then, as it
    // dereferences a null pointer.
    bool Prete() const { return m_base != nullptr; }
    const CSorvekDataBase& Base() const { return *m_base; }

private:
    // Declared first, so it exists before the databases are opened and is destroyed after them.
    MessageRecorder m_messages;
    fs::path m_root;
    CDaoDatabase m_db;
    CDaoDatabase* m_mainPrecedente = nullptr;
    std::unique_ptr<CSorvekDataBase> m_base;
    CSorvekDataBase* m_precedente = nullptr;
};

// The compound manager's grid refilled for the family with the most compounds.
void BM_GestionComposesOnglet(benchmark::State& state) {
    BaseEditeurs base;
    if (!base.Prete()) {
        state.SkipWithError("no base directory");
        return;
    }
    // Starting from -1 lets even an empty family be chosen, so plus ends at 0 or more. Ties keep
    // the lower tab: sizes 12, 40, 40, 0, 3 give tab 1 and 40.
    int onglet = 0, plus = -1;
    for (int o = 0; o < 5; ++o) {
        const int n = base.Base().GetComposeListe()->GetFamille(GetFamilleOngletComposes(o)).GetSize();
        if (n > plus) {
            plus = n;
            onglet = o;
        }
    }
    // Declared after the fixture, so the dialog is destroyed while the databases are still
    // installed.
    CDLOGDataBaseCompose dlg;
    dlg.resize(980, 560);
    for (auto _ : state)
        dlg.OnOnglet(onglet);
    state.counters["composes"] = plus;
}

// The thermodynamic editor's category grid for the largest category, the database read included.
void BM_EditeurThermoOnglet(benchmark::State& state) {
    BaseEditeurs base;
    if (!base.Prete()) {
        state.SkipWithError("no base directory");
        return;
    }
    // The same search as for the compounds, but each size comes from loading the whole category,
    // before the timing starts.
    int onglet = 0, plus = -1;
    for (int o = 0; o < 5; ++o) {
        const int n = LoadDataThermoByBac(GetNomBac(o))->GetSize();
        if (n > plus) {
            plus = n;
            onglet = o;
        }
    }
    CDLOGDataBaseThermo dlg;
    for (auto _ : state)
        dlg.OnOnglet(onglet);
    state.counters["especes"] = plus;
}

// The species picker built and opened on a species, its four lists included.
void BM_ChoixEspeceOuverture(benchmark::State& state) {
    BaseEditeurs base;
    if (!base.Prete()) {
        state.SkipWithError("no base directory");
        return;
    }
    // Construction and destruction of the dialog are timed too. The species is set before
    // OnInitDialog, which is called directly, without showing the window.
    for (auto _ : state) {
        CDLOGChoixEspece dlg;
        dlg.idEspece = 13;
        dlg.OnInitDialog();
        benchmark::DoNotOptimize(dlg.GetOnglet());
    }
}

} // namespace

// Each repetition calls the function again and so rebuilds the fixture, outside the measured time.
BENCHMARK(BM_GestionComposesOnglet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EditeurThermoOnglet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChoixEspeceOuverture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
