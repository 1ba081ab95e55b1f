#include "CadreBench.h"
#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/simulation/DataReseau.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/app/CommandInterrupt.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStatusBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

CMecanisme mecanismeCinqEtapes() {
    CMecanisme m;
    const std::pair<const char*, double> etapes[] = {
        {"A -> B", 100.0}, {"B + C -> D", 10.0}, {"D -> E", 1.0}, {"E -> F", 0.1}, {"2 F -> A", 5.0}};
    for (const auto& [texte, k] : etapes)
        m.GetEtapes().AddEtape(texte, "1");
    m.GetEtapes().UpdateEspeces();
    for (int i = 0; i < 5; ++i)
        m.GetEtapes().SetConstante(i, etapes[i].second);
    m.SetNom("Cinq étapes");
    m.SetTMax(10.0);
    m.SetPrecision(7);
    m.SetDefini(1);
    m.SetID(1);
    return m;
}

CCinetiqueReaction reactionABCD(int precision) {
    CCinetiqueReaction r;
    r.SetNom("A + B = C + D");
    r.SetEquation("A + B = C + D");
    r.SetLoiVitesse("k1*[A]*[B]-k2*[C]*[D]");
    r.SetConstanteVitesse(0, 2.0);
    r.SetConstanteVitesse(1, 0.5);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetGrandeurMolaire(2, 1.0);
    r.SetPrecision(precision);
    r.SetDefini(1);
    r.SetID(1);
    return r;
}

// An enzyme after Michaelis and Menten, E + S -> ES (1e6), ES -> E + S (1e3), ES -> E + P (1e2), [E]0 = 1e-6 and
// [S]0 = 1e-3 mol/L: the fast binding asks for about 400 steps a row over the 200 rows of the default precision.
CMecanisme mecanismeMichaelis(double tmax) {
    CMecanisme m;
    const std::pair<const char*, double> etapes[] = {{"E + S -> ES", 1e6}, {"ES -> E + S", 1e3}, {"ES -> E + P", 1e2}};
    for (const auto& [texte, k] : etapes)
        m.GetEtapes().AddEtape(texte, "1");
    m.GetEtapes().UpdateEspeces();
    for (int i = 0; i < 3; ++i)
        m.GetEtapes().SetConstante(i, etapes[i].second);
    for (int i = 0; i < m.GetEtapes().GetNbEspeces(); ++i) {
        const std::string nom = m.GetEtapes().GetNomEspece(i);
        m.GetEtapes().SetConcentrationInitiale(i, nom == "E" ? 1e-6 : nom == "S" ? 1e-3 : 0.0, false);
    }
    m.SetNom("Michaelis");
    m.SetTMax(tmax);
    m.SetPrecision(5);
    m.SetDefini(1);
    m.SetID(1);
    return m;
}

// A family of 20 curves computed, then drawn into four graphs as "Réseau..." does.
template <class Etude> void reseau20(benchmark::State& state, Etude etude) {
    etude.GetReseau().SetParametreNombre("k1", 0, 0.5, 10.0, 20);
    etude.GetReseau().GetDataGraphe()->GetAxeY().SetListeCourbes("3");
    etude.GetReseau().SetEtat(1);
    etude.SetTrace(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(etude.CalculerReseau());
        for (int n = 0; n < 4; ++n) {
            CDataGraphe g(n);
            g.AddSimulation(1);
            benchmark::DoNotOptimize(etude.PlotGraphe(g));
        }
    }
}

void BM_ReseauMecanisme20(benchmark::State& state) {
    reseau20(state, mecanismeCinqEtapes());
}
BENCHMARK(BM_ReseauMecanisme20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReseauCinetique20(benchmark::State& state) {
    reseau20(state, reactionABCD(10));
}
BENCHMARK(BM_ReseauCinetique20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A kinetics page of a frame, 1100 x 700, repainted onto an image as the screen would repaint it.
template <class Page, class Etude> void redraw(benchmark::State& state, KindSimulation kind, int type, const Etude& e) {
    CCadreBench cadre;
    cadre.Doc().SetSimulation(kind, e);
    auto* page = cadre.Afficher<Page>(type);
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    MesurerRendu(state, *page);
}

void BM_FormCinetiqueRedraw(benchmark::State& state) {
    redraw<CFormCinetique>(state, KindSimulation::cinetique, kTypeCinetique, reactionABCD(5));
}
BENCHMARK(BM_FormCinetiqueRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FormMecanismeRedraw(benchmark::State& state) {
    redraw<CFormMecanisme>(state, KindSimulation::mecanisme, kTypeMecanisme, mecanismeCinqEtapes());
}
BENCHMARK(BM_FormMecanismeRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The model alone: what the page's plot command may take on top of it is the page's own cost.
template <class Etude> void modele(benchmark::State& state, Etude etude) {
    bool fini = true;
    for (auto _ : state)
        fini = etude.Calculer() && fini;
    if (!fini) state.SkipWithError("a run did not reach its end");
}

// The page's plot command on a main frame on screen, as a click on "Tracer" runs it: the status bar's progress
// control is live and Esc is polled, as in the program. Going back to the page after each plot (the command
// ends on the graph page) is left out of the time.
template <class Page, class Etude>
void tracerPage(benchmark::State& state, KindSimulation kind, int type, const Etude& etude) {
    CCadreBench cadre;
    QTemporaryDir dossier;
    cadre.Doc().SetRecoveryPath(QDir(dossier.path()).filePath(QStringLiteral("Temp.mvr")).toStdString());
    CLogFile journal(QDir(dossier.path()).filePath(QStringLiteral("Log.txt")).toStdString());
    struct JournalDuProgramme {
        CLogFile* avant;
        ~JournalDuProgramme() { SetAppLog(avant); }
    } rendu{GetAppLog()};
    SetAppLog(&journal);
    cadre.Doc().EnsureGraphe();
    cadre.Doc().SetSimulation(kind, etude);
    auto* page = cadre.Afficher<Page>(type);
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    cadre.Montrer();
    CCommandInterrupt interruption([&cadre](const QString& texte) { cadre.Frame().statusBar()->showMessage(texte, 1000); });
    bool fini = true;
    for (auto _ : state) {
        DansUnEvenement([&] { page->OnCommand(CFormEtude::kTracer); });
        state.PauseTiming();
        // A plot that reached its end shows the graph page.
        fini = fini && cadre.Frame().GetCurrentModule() == Module::graphe2D;
        DansUnEvenement([&] { cadre.Frame().ShowStudyPage(type); });
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const CDataGraphe* graphe = cadre.Doc().GetDispatchGraphe().GetAt(0);
    if (!fini || !graphe || graphe->m_courbes.GetSize() == 0) state.SkipWithError("a plot did not reach its end");
}

void BM_MecanismeMichaelis(benchmark::State& state) {
    modele(state, mecanismeMichaelis(60.0));
}
BENCHMARK(BM_MecanismeMichaelis)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Ten minutes: the substrate used up, the fast binding held throughout.
void BM_MecanismeMichaelisLong(benchmark::State& state) {
    modele(state, mecanismeMichaelis(600.0));
}
BENCHMARK(BM_MecanismeMichaelisLong)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_MecanismeMichaelisPage(benchmark::State& state) {
    tracerPage<CFormMecanisme>(state, KindSimulation::mecanisme, kTypeMecanisme, mecanismeMichaelis(60.0));
}
BENCHMARK(BM_MecanismeMichaelisPage)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CinetiqueModele(benchmark::State& state) {
    modele(state, reactionABCD(10));
}
BENCHMARK(BM_CinetiqueModele)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CinetiquePage(benchmark::State& state) {
    tracerPage<CFormCinetique>(state, KindSimulation::cinetique, kTypeCinetique, reactionABCD(10));
}
BENCHMARK(BM_CinetiquePage)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
