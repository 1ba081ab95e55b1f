/*
 * Times three readings of collection files: the list of default mixtures, the collection dialog
 * over 500 titrations, and the loading of a single stored titration. The last two work on a
 * temporary base directory that a helper object builds from the shipped template and removes at
 * its end. The benchmarks replace process-wide pointers (reporter, options database, species
 * database) with local objects, so the previous pointer is kept and put back before the local one
 * dies. Results are checked inside the loops, so that missing data gives an error and not a very
 * short time.
 */
#include "BenchApplication.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionDosage.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionMelanges.h"
#include "core/app/Databases.h"
#include "core/app/Options.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/Dosage.h"
#include "gui/collections/DLOGCollection.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Quiet: the operations log each opening of the file.
class SilentReporter : public CCollectionReporter {
public:
    void Log(const std::string&) override {}
    void Message(const std::string&) override {}
};

// The default mixtures as the species database reads them at start-up: check, open, every row.
void BM_ListMelanges(benchmark::State& state) {
    SilentReporter silent;
    // The silent reporter lives on this function's stack: the previous one has to be back in place
    // before the function returns.
    CCollectionReporter* previous = SetCollectionReporter(&silent);
    const std::string path = MOLVARIA_SHARE_DIR "/Bases/Collection_mélanges_defaut";
    std::vector<std::string> chemins, noms, infos, contenus;
    std::vector<int> ids;
    std::vector<double> volumes;
    for (auto _ : state) {
        const int n = ListMelanges(path, chemins, noms, infos, contenus, ids, volumes);
        if (n < 20) {
            state.SkipWithError("default mixtures missing");
            // Leaves by break and not by return, so that the reporter is still restored below.
            break;
        }
        benchmark::DoNotOptimize(n);
    }
    SetCollectionReporter(previous);
}
BENCHMARK(BM_ListMelanges)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

constexpr const char* kBases = MOLVARIA_SHARE_DIR "/Bases";

// A base directory of its own with the options database and a titration collection "dosages.mdb" of n rows
// in ten categories, remembered for the titration.
class CollectionDosages {
public:
    // Builds the folder in order: options copied, collection made from the template and filled,
    // then the options database installed. When the template cannot be copied the constructor
    // stops early with m_ok false, and the process-wide options database has not been touched.
    explicit CollectionDosages(int n) {
        namespace fs = std::filesystem;
        const fs::path bases = fs::path(m_dir.path().toStdString()) / "Bases";
        fs::create_directories(bases);
        fs::copy_file(fs::path(kBases) / "Options Molvaria", bases / "Options Molvaria");
        m_chemin = (bases / "dosages.mdb").string();
        std::string erreur;
        m_ok = CopyCollectionTemplate(kTypeDosage, std::string(kBases) + "/Modèles", m_chemin, erreur);
        if (!m_ok) return;
        {
            // The enclosing block ends this database object once the rows are written, before the
            // options are opened.
            CDaoDatabase db;
            db.Open(m_chemin);
            std::string sql = "INSERT INTO [Collection] ([ID], [Nom], [Chemin], [Auteur], [Cache], [TypeDosage], "
                              "[VBecher], [VBurette], [ContenuBecher], [ContenuBurette]) VALUES ";
            // One statement carries all the rows, and the first is the one without a leading
            // comma, so n must be at least 1. The category is i % 10: rows 1, 11 and 21 share
            // "Catégorie 1", and 500 rows give 50 in each of the ten.
            for (int i = 1; i <= n; ++i) {
                sql += (i > 1 ? ", (" : "(") + std::to_string(i) + ", 'Dosage " + std::to_string(i) + "', 'Catégorie " +
                       std::to_string(i % 10) + "', 'Prof', 0, 1, 20, 25, 'HCl#0.100#CH3COOH#0.050', 'NaOH#0.100')";
            }
            db.Execute(sql);
        }
        m_options.Open((bases / "Options Molvaria").string());
        m_optionsAvant = GetOptionsDatabase();
        SetOptionsDatabase(&m_options);
        m_installee = true;
        SetOptionChemin(kTypeDosage, "dosages.mdb");
    }
    ~CollectionDosages() {
        // Runs before the members are destroyed, so the process-wide pointer leaves m_options
        // while that object still exists.
        if (m_installee) SetOptionsDatabase(m_optionsAvant);
    }
    CollectionDosages(const CollectionDosages&) = delete;
    CollectionDosages& operator=(const CollectionDosages&) = delete;
    bool Ok() const { return m_ok; }
    std::string Dossier() const { return m_dir.path().toStdString(); }
    const std::string& Chemin() const { return m_chemin; }

private:
    // Declared first and so destroyed last: the options database is gone before the folder that
    // holds its file is removed.
    QTemporaryDir m_dir;
    std::string m_chemin;
    CDaoDatabase m_options;
    CDaoDatabase* m_optionsAvant = nullptr;
    // True once the options pointer has been replaced; without it the destructor would install the
    // null m_optionsAvant after an early stop.
    bool m_installee = false;
    bool m_ok = false;
};

// The collection dialog opened on a titration collection of 500 rows: listing, categories, tree.
void BM_CollectionDialogue500(benchmark::State& state) {
    // A dialog is a widget, and Qt needs the application object before the first widget.
    BenchApplication();
    RegisterCollectionsEtudes();
    SilentReporter silent;
    CCollectionReporter* previous = SetCollectionReporter(&silent);
    CollectionDosages collection(500);
    // An error set before the loop makes it run no iteration, so control still reaches the line
    // that restores the reporter.
    if (!collection.Ok()) state.SkipWithError("titration template missing");
    const CDosage dosage;
    for (auto _ : state) {
        // The dialog is built and destroyed within the iteration, so both are part of the time.
        CDLOGCollection dlg(kTypeDosage, nullptr, collection.Dossier());
        dlg.SetSimulation(dosage);
        if (dlg.GetIds().size() != 500u) {
            state.SkipWithError("collection not listed");
            break;
        }
        benchmark::DoNotOptimize(dlg.GetArbre());
    }
    SetCollectionReporter(previous);
}
BENCHMARK(BM_CollectionDialogue500)->Unit(benchmark::kMillisecond);

// One stored titration read with the shipped species database: the row, the contents and the constants.
void BM_CollectionDosageCharger(benchmark::State& state) {
    SilentReporter silent;
    CCollectionReporter* previous = SetCollectionReporter(&silent);
    CDaoDatabase main;
    main.Open(std::string(kBases) + "/Base Molvaria", true);
    CSorvekDataBase base;
    const bool rempli = base.FillFromBases(&main);
    // Installed before the titration is loaded and taken out after the loop, since base is a local
    // object.
    CSorvekDataBase* baseAvant = SetSorvekDataBase(&base);
    CollectionDosages collection(1);
    if (!rempli || !collection.Ok()) state.SkipWithError("shipped data missing");
    for (auto _ : state) {
        std::unique_ptr<CDosage> d = LoadDosage(collection.Chemin(), 1);
        // The stored beaker text "HCl#0.100#CH3COOH#0.050" holds two compounds, hence the size of
        // 2.
        if (d->m_becher.GetSize() != 2 || d->m_constantes.m_construit != 1) {
            state.SkipWithError("titration not read");
            break;
        }
        benchmark::DoNotOptimize(d);
    }
    SetSorvekDataBase(baseAvant);
    SetCollectionReporter(previous);
}
BENCHMARK(BM_CollectionDosageCharger)->Unit(benchmark::kMillisecond);

} // namespace
