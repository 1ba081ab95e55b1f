#include "core/document/PreparationGraphes.h"

#include "core/document/MolvariaDoc.h"
#include "core/document/VuesEleve.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"

#include <algorithm>
#include <vector>

namespace {

bool& enCours() {
    static bool preparation = false;
    return preparation;
}

// A study's replot may throw or show a message box: the flag falls whatever happens.
class Preparation {
public:
    Preparation() { enCours() = true; }
    ~Preparation() { enCours() = false; }
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;
};

// The frames are taken out of the object list first: placing labels removes and adds objects of that list.
std::vector<CDrawGraphe*> cadres(const CMolvariaDoc& document) {
    std::vector<CDrawGraphe*> liste;
    for (const auto& objet : document.GetObjects())
        if (auto* cadre = dynamic_cast<CDrawGraphe*>(objet.get())) liste.push_back(cadre);
    return liste;
}

int indexDuCadre(const CMolvariaDoc& document, const CDrawGraphe& cadre) {
    return document.GetDispatchGraphe().FindGrapheIndex(cadre.m_grapheNumber);
}

bool labelsEnAttente(const CMolvariaDoc& document, const CDrawGraphe& cadre) {
    const CDataGraphe* graphe = document.GetDispatchGraphe().GetAt(indexDuCadre(document, cadre));
    return graphe && graphe->GetConstruction().m_nbLabels > 0;
}

bool traceEnAttente(const CDataGraphe& graphe) {
    return std::any_of(graphe.m_aTracer.begin(), graphe.m_aTracer.end(), [](int id) { return id >= 0; });
}

bool traceOuLabelsEnAttente(const CMolvariaDoc& document) {
    const CDispatchGraphe& graphes = document.GetDispatchGraphe();
    if (graphes.m_modifie != 0) return true;
    for (int i = 0; i < graphes.GetSize(); ++i)
        if (traceEnAttente(*graphes.GetAt(i))) return true;
    const std::vector<CDrawGraphe*> liste = cadres(document);
    return std::any_of(liste.begin(), liste.end(),
                       [&document](const CDrawGraphe* cadre) { return labelsEnAttente(document, *cadre); });
}

bool preparerTracesEtLabels(CMolvariaDoc& document, Graphics& mesure) {
    if (!traceOuLabelsEnAttente(document)) return false;
    CDispatchGraphe& graphes = document.GetDispatchGraphe();
    for (int i = 0; i < graphes.GetSize(); ++i) {
        document.ReplotGraphe(i);
        // What a simulation left pending it did not need: a later paint must not wait for it.
        if (CDataGraphe* graphe = graphes.GetAt(i)) std::fill(graphe->m_aTracer.begin(), graphe->m_aTracer.end(), -1);
    }
    graphes.m_modifie = 0;
    for (CDrawGraphe* cadre : cadres(document)) {
        if (!labelsEnAttente(document, *cadre)) continue;
        cadre->GetRenderer().PlaceLabels(cadre->GetOrderedRect(), mesure, document, indexDuCadre(document, *cadre));
    }
    return true;
}

} // namespace

bool GraphesAPreparer(const CMolvariaDoc& document) {
    return traceOuLabelsEnAttente(document) || document.GetVuesEleve().AFaire(document);
}

bool PreparerGraphes(CMolvariaDoc& document, Graphics& mesure) {
    if (enCours()) return false;
    const Preparation preparation;
    // What a student is shown follows every change, the labels just placed included.
    const bool prepare = preparerTracesEtLabels(document, mesure);
    return document.GetVuesEleve().MettreAJour(document) || prepare;
}
