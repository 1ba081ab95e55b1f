#include "CadreBench.h"

#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/DaoDatabase.h"
#include "core/graph2d/DataGraphe.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "gui/studies/solutions/FormPotpH.h"
#include "gui/studies/solutions/FormRepartition.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The page of a frame at 1100 x 700, repainted onto an image as the screen would repaint it.
template <class Page>
void redessiner(benchmark::State& state, int type, int pageId) {
    CCadreBench cadre;
    auto* page = cadre.Afficher<Page>(type, pageId);
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    MesurerRendu(state, *page);
}

void BM_FormRepartitionRedraw(benchmark::State& state) {
    redessiner<CFormRepartition>(state, kTypeRepartition, CFormRepartition::kPageId);
}
BENCHMARK(BM_FormRepartitionRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FormPotpHRedraw(benchmark::State& state) {
    redessiner<CFormPotpH>(state, kTypePotentielPH, CFormPotpH::kPageId);
}
BENCHMARK(BM_FormPotpHRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Iron (its cyanides unticked), copper, manganese and chromium of the shipped base with the water lines, plotted by
// the page into the document's first graph; the document has no recovery path, so no save copy is written.
void BM_FormPotpHTracer(benchmark::State& state) {
    BenchApplication();
    CDaoDatabase main;
    main.Open(MOLVARIA_SHARE_DIR "/Bases/Base Molvaria", true);
    CDaoDatabase* mainAvant = GetMainDatabase();
    SetMainDatabase(&main);
    CSorvekDataBase base;
    if (!base.FillFromBases(&main)) {
        SetMainDatabase(mainAvant);
        state.SkipWithError("no species base");
        return;
    }
    CSorvekDataBase* baseAvant = SetSorvekDataBase(&base);
    const CSystemeRedoxListe& systemes = *base.GetSystemeRedoxListe();
    CDiagrammeEpH d;
    d.SetNom("Fe, Cu, Mn, Cr");
    d.GetListe().m_eau = 1;
    d.GetListe().Add(CPotpH(2, systemes.GetIdBySymbole("Fe"), 0.01, {1, 1, 0, 1, 0}, 0.06, 0));
    for (const char* symbole : {"Cu", "Mn", "Cr"})
        d.GetListe().Add(CPotpH(2, systemes.GetIdBySymbole(symbole), 0.01));
    {
        CCadreBench cadre;
        CMolvariaDoc& doc = cadre.Doc();
        doc.SetDiagrammeEpH(d);
        doc.EnsureGraphe();
        auto* page = cadre.Afficher<CFormPotpH>(kTypePotentielPH);
        if (!page || page->GetDiagramme().GetListe().GetSize() != 4) {
            state.SkipWithError("no potential-pH page with four systems");
        } else {
            page->Tracer(0);
            const CDataGraphe* graphe = doc.GetDispatchGraphe().GetAt(0);
            // The water lines and one curve per system.
            if (!graphe || graphe->m_courbes.GetSize() != 5) state.SkipWithError("not every system plotted");
            for (auto _ : state) {
                page->Tracer(0);
                benchmark::DoNotOptimize(graphe->m_courbes.GetSize());
            }
            if (graphe && graphe->m_courbes.GetSize() != 5) state.SkipWithError("a plot lost a system");
        }
    }
    SetSorvekDataBase(baseAvant);
    SetMainDatabase(mainAvant);
}
BENCHMARK(BM_FormPotpHTracer)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
