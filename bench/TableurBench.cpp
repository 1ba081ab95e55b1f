#include "BenchApplication.h"
#include "CadreBench.h"
#include "core/calculator/Calculateur.h"
#include "core/calculator/ScriptFrame.h"
#include "core/platform/Archive.h"
#include "core/spreadsheet/ImportDonnees.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/spreadsheet/DLOGImportation.h"
#include "gui/spreadsheet/FormExperience.h"
#include "gui/spreadsheet/Tableur.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLignes = 10000;
constexpr int kColonnes = 6;

// A measurement workbook: 10,000 rows of 6 numeric columns.
const CDataTableur& Classeur() {
    static const CDataTableur classeur = [] {
        CDataTableur c(1);
        CDataTable& t = *c.GetAt(0);
        t.Reset(kLignes, kColonnes);
        for (int i = 0; i < kColonnes; ++i) {
            t.GetColonne(i)->GetHeader().SetTitre("c" + std::to_string(i));
            for (int j = 0; j < kLignes; ++j) {
                t.GetColonne(i)->GetCellule(j)->SetValeur(0.125 * j + i);
                t.GetColonne(i)->GetCellule(j)->SetPosition(j, i);
            }
        }
        return c;
    }();
    return classeur;
}

void BM_TableurChargement(benchmark::State& state) {
    BenchApplication();
    QWidget host;
    CTableur grille;
    grille.CreateTable(QRect(0, 0, 880, 680), &host, 1234, 1, false);
    for (auto _ : state) {
        grille.SetDonnees(Classeur());
        benchmark::DoNotOptimize(grille.rowCount());
    }
}
BENCHMARK(BM_TableurChargement)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A column formula typed over the 10,000 rows.
void BM_TableurFormule(benchmark::State& state) {
    BenchApplication();
    QWidget host;
    CTableur grille;
    grille.CreateTable(QRect(0, 0, 880, 680), &host, 1234, 1, false);
    grille.SetDonnees(Classeur());
    for (auto _ : state) {
        grille.Saisit(5, CFeuilleTableur::kLigneFonction, "2*c0+c1^2");
        benchmark::DoNotOptimize(grille.GetFeuille().GetTexte(5, 100));
    }
}
BENCHMARK(BM_TableurFormule)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One page of scrolling painted into an image.
void BM_TableurDefilement(benchmark::State& state) {
    BenchApplication();
    QWidget host;
    host.resize(900, 700);
    CTableur grille;
    grille.CreateTable(QRect(0, 0, 880, 680), &host, 1234, 1, false);
    grille.SetDonnees(Classeur());
    host.show();
    QImage image(grille.size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* barre = grille.verticalScrollBar();
    for (auto _ : state) {
        barre->setValue((barre->value() + barre->pageStep()) % std::max(1, barre->maximum()));
        QPainter painter(&image);
        grille.render(&painter);
    }
}
BENCHMARK(BM_TableurDefilement)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The grid's workbook taken, archived and read back.
void BM_TableurEnregistrement(benchmark::State& state) {
    BenchApplication();
    QWidget host;
    CTableur grille;
    grille.CreateTable(QRect(0, 0, 880, 680), &host, 1234, 1, false);
    grille.SetDonnees(Classeur());
    for (auto _ : state) {
        auto classeur = grille.GetDonnees();
        CArchive ecriture;
        classeur->Serialize(ecriture);
        CArchive lecture(ecriture.TakeBuffer());
        CDataTableur relu(0);
        relu.Serialize(lecture);
        benchmark::DoNotOptimize(relu.GetSize());
    }
}
BENCHMARK(BM_TableurEnregistrement)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 100,000 lines of 3 columns.
std::string TexteMesures() {
    std::string texte = "t\tU\tI\n";
    for (int i = 0; i < 100000; ++i)
        texte += std::to_string(i) + "\t" + std::to_string(i * 0.01) + "\t" + std::to_string(i % 97) + ",5\n";
    return texte;
}

// A text file as the import makes it into a workbook: converted, read as the preview reads it, joined.
std::unique_ptr<CDataTableur> Importe(const std::string& texte) {
    std::string import, erreur;
    ConvertitTexte(texte, import, erreur);
    const ApercuImport apercu = LitTexteImport(import, false);
    std::vector<std::string> valeurs;
    for (const auto& colonne : apercu.colonnes) {
        std::string joint;
        for (std::size_t k = 0; k < colonne.size(); ++k) {
            if (k > 0) joint += '#';
            AjouteValeurJointe(joint, colonne[k]);
        }
        valeurs.push_back(std::move(joint));
    }
    return ClasseurDonnees(apercu.titres, valeurs, {});
}

// A 100,000-line, 3-column text file converted and made into the workbook; with range(0) = 1 also the
// page's grid filled.
void BM_ImportTexte(benchmark::State& state) {
    BenchApplication();
    const std::string texte = TexteMesures();
    QWidget host;
    CTableur grille;
    grille.CreateTable(QRect(0, 0, 880, 680), &host, 1234, 1, false);
    for (auto _ : state) {
        auto classeur = Importe(texte);
        if (state.range(0) == 1) grille.SetDonnees(*classeur);
        benchmark::DoNotOptimize(classeur->GetSize());
    }
}
BENCHMARK(BM_ImportTexte)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same file imported as the user does it: the page's command, the file chosen in the dialog, read into
// its preview and validated, the sheet made and shown. The first repetition is the first import of the
// process.
void BM_ImportDialogue(benchmark::State& state) {
    CCadreBench cadre;
    QTemporaryDir dossier;
    const std::string fichier = QDir(dossier.path()).filePath(QStringLiteral("mesures.txt")).toStdString();
    std::ofstream(fichier, std::ios::binary) << TexteMesures();
    cadre.Doc().SetRecoveryPath(QDir(dossier.path()).filePath(QStringLiteral("Temp.mvr")).toStdString());
    cadre.Frame().ShowToolPage(PAGE_TABLEUR);
    auto* page = dynamic_cast<CFormExperience*>(cadre.Frame().FindPage(PAGE_TABLEUR));
    if (!page) {
        state.SkipWithError("no spreadsheet page");
        return;
    }
    ScopedOpenFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(fichier);
    });
    ScopedDialogRunner dialogue([](QDialog& d) {
        QMetaObject::invokeMethod(&d, "OnChoixFichier");
        return static_cast<int>(QDialog::Accepted);
    });
    for (auto _ : state) {
        page->OnCommand(ID_TABLEUR_IMPORTER);
        benchmark::DoNotOptimize(page->GetTableur()->rowCount());
    }
    // The grid's rows: 5 header rows and the file's 100,000.
    state.counters["lignes"] = page->GetTableur()->rowCount();
}
BENCHMARK(BM_ImportDialogue)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Rows of numbers with decimal commas, tab-separated, as another spreadsheet copies them.
std::string BlocCopie(int lignes, int colonnes) {
    std::string texte;
    for (int i = 0; i < lignes; ++i) {
        for (int j = 0; j < colonnes; ++j) {
            texte += std::to_string(i) + "," + std::to_string(j % 1000);
            texte += j + 1 < colonnes ? '\t' : '\n';
        }
    }
    return texte;
}

// A block of range(0) rows by range(1) columns pasted in A1 of an empty sheet, as Ctrl+V pastes it: the
// clipboard read, the sheet grown, every cell taken.
void BM_CollerLarge(benchmark::State& state) {
    BenchApplication();
    const QString texte = QString::fromStdString(BlocCopie(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    QWidget host;
    CTableur grille;
    grille.CreateTable(QRect(0, 0, 880, 680), &host, 1234, 1, false);
    const CDataTableur vide(1);
    for (auto _ : state) {
        state.PauseTiming();
        grille.SetDonnees(vide);
        QApplication::clipboard()->setText(texte);
        grille.setCurrentCell(CFeuilleTableur::kPremiereDonnee, 0);
        state.ResumeTiming();
        grille.RunMenuCommand(0, CFeuilleTableur::kPremiereDonnee, CADTable::kSectionCellules, CADExcel::kMenuColler);
        benchmark::DoNotOptimize(grille.GetFeuille().GetNbColonnes());
    }
}
BENCHMARK(BM_CollerLarge)
    ->Args({10, 2000})
    ->Args({100, 1000})
    ->Args({1, 16384})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The same 100 x 1,000 cells as a text file imported: converted, made into the workbook, shown in the grid.
void BM_ImporterLarge(benchmark::State& state) {
    BenchApplication();
    const std::string texte = BlocCopie(100, 1000);
    QWidget host;
    CTableur grille;
    grille.CreateTable(QRect(0, 0, 880, 680), &host, 1234, 1, false);
    for (auto _ : state) {
        auto classeur = Importe(texte);
        grille.SetDonnees(*classeur);
        benchmark::DoNotOptimize(grille.GetFeuille().GetNbColonnes());
    }
}
BENCHMARK(BM_ImporterLarge)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
