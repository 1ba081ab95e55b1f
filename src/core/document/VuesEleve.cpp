#include "core/document/VuesEleve.h"

#include "core/app/UserMode.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/simulation/Simulation.h"

#include <algorithm>
#include <utility>

namespace {

bool eleve() {
    return GetUserMode() != kModeProf;
}

// The studies that fill the graph, in the order the document replots them.
std::vector<CSimulation*> etudesDuGraphe(const CMolvariaDoc& document, const CDataGraphe& graphe) {
    std::vector<CSimulation*> etudes;
    for (const CSimulationArray* liste : {&document.GetSimulationsCourantes(), &document.GetSimulationsMemorisees()})
        for (int i = 0; i < liste->GetSize(); ++i)
            if (CSimulation* s = liste->GetAt(i); s && graphe.HasSimulation(s->GetID())) etudes.push_back(s);
    return etudes;
}

bool masque(const std::vector<CSimulation*>& etudes) {
    return std::any_of(etudes.begin(), etudes.end(), [](const CSimulation* s) { return s->MasqueGrapheEleve(); });
}

bool aCopier(const CMolvariaDoc& document, const CDataGraphe& graphe) {
    return eleve() && masque(etudesDuGraphe(document, graphe));
}

std::vector<std::uint8_t> source(CDataGraphe& graphe, const std::vector<CSimulation*>& etudes) {
    return ArchiveBytes([&](CArchive& ar) {
        graphe.Serialize(ar);
        for (CSimulation* s : etudes)
            s->Serialize(ar);
    });
}

// The study's curves of the copy become those it drew for a student; each keeps the look the graph gave the
// curve of its rank, when the student's plot has as many, and stands for that curve of the graph
// (stockees: for each curve of the copy, the index of the graph's curve it stands for, or -1).
void remplacerCourbes(CDataGraphe& vue, std::vector<int>& stockees, int id,
                      const COwnedArray<CDataCourbe>& nouvelles) {
    std::vector<CLegende> styles;
    std::vector<int> indexes;
    int place = -1;
    for (int i = vue.m_courbes.GetSize(); i-- > 0;) {
        if (vue.m_courbes[i].m_proprietaire != id) continue;
        styles.insert(styles.begin(), vue.m_courbes[i].GetLegende());
        indexes.insert(indexes.begin(), stockees[static_cast<std::size_t>(i)]);
        place = i;
        vue.m_courbes.RemoveAt(i);
        stockees.erase(stockees.begin() + i);
    }
    if (place < 0) place = vue.m_courbes.GetSize();
    const bool memeRang = static_cast<int>(styles.size()) == nouvelles.GetSize();
    for (int k = 0; k < nouvelles.GetSize(); ++k) {
        auto courbe = std::make_unique<CDataCourbe>(nouvelles[k]);
        if (memeRang) {
            const std::string nom = courbe->GetLegende().GetNom();
            courbe->GetLegende() = styles[static_cast<std::size_t>(k)];
            courbe->GetLegende().SetNom(nom);
        }
        vue.m_courbes.InsertAt(place + k, std::move(courbe));
        stockees.insert(stockees.begin() + place + k, memeRang ? indexes[static_cast<std::size_t>(k)] : -1);
    }
}

// The graph as it stands when the study's plot waits: its axes and settings, none of the studies' curves.
CDataGraphe aRedessiner(const CDataGraphe& graphe, int id) {
    CDataGraphe suite(graphe);
    suite.m_courbes.RemoveAll();
    suite.GetConstruction().ClearLabels();
    suite.m_simulations = {id};
    suite.m_aTracer = {id};
    return suite;
}

const CDataGraphe* grapheNumero(const CMolvariaDoc& document, int numero) {
    const CDispatchGraphe& graphes = document.GetDispatchGraphe();
    return graphes.GetAt(graphes.FindGrapheIndex(numero));
}

CDataGraphe* grapheNumero(CMolvariaDoc& document, int numero) {
    CDispatchGraphe& graphes = document.GetDispatchGraphe();
    return graphes.GetAt(graphes.FindGrapheIndex(numero));
}

} // namespace

CVuesEleve::CVuesEleve() = default;
CVuesEleve::~CVuesEleve() = default;

bool CVuesEleve::AFaire(const CMolvariaDoc& document) const {
    if (!eleve()) return !m_vues.empty() || !m_textes.empty();
    const CDispatchGraphe& graphes = document.GetDispatchGraphe();
    for (int i = 0; i < graphes.GetSize(); ++i) {
        const CDataGraphe& g = *graphes.GetAt(i);
        const bool faite = std::any_of(m_vues.begin(), m_vues.end(), [&g](const Vue& v) { return v.numero == g.m_numero; });
        if (!faite && aCopier(document, g)) return true;
    }
    return false;
}

bool CVuesEleve::MettreAJour(CMolvariaDoc& document) {
    if (!eleve()) {
        const bool change = !m_vues.empty() || !m_textes.empty();
        Vider();
        return change;
    }
    bool change = false;
    std::vector<Vue> vues;
    CDispatchGraphe& graphes = document.GetDispatchGraphe();
    for (int i = 0; i < graphes.GetSize(); ++i) {
        CDataGraphe& g = *graphes.GetAt(i);
        const std::vector<CSimulation*> etudes = etudesDuGraphe(document, g);
        if (!masque(etudes)) continue;
        std::vector<std::uint8_t> octets = source(g, etudes);
        const auto ancienne = std::find_if(m_vues.begin(), m_vues.end(), [&](const Vue& v) {
            return v.numero == g.m_numero && v.source == octets;
        });
        if (ancienne != m_vues.end()) {
            vues.push_back(std::move(*ancienne));
            continue;
        }
        Vue vue;
        vue.numero = g.m_numero;
        vue.source = std::move(octets);
        vue.graphe = std::make_unique<CDataGraphe>(g);
        for (int k = 0; k < g.m_courbes.GetSize(); ++k)
            vue.courbesStockees.push_back(k);
        for (CSimulation* s : etudes) {
            // The study draws, on copies of itself, as it does for a student: what the code hides, it leaves
            // out. Its point labels as a first plot places them, on a graph of its own.
            CDataGraphe premier(g.m_numero);
            premier.AddSimulation(s->GetID());
            s->Clone()->PlotGraphe(premier);
            const CConstruction& c = premier.GetConstruction();
            for (int k = 0; k < c.m_nbLabels; ++k) {
                double x = 0, y = 0;
                std::string texte;
                int numero = 0, code = 0;
                if (c.GetLabel(k, x, y, texte, numero, code)) vue.labels.push_back(texte);
            }
            if (!s->MasqueGrapheEleve()) continue;
            // Its curves as it draws them again on the graph, whose axes (the quantities chosen) it keeps.
            CDataGraphe suite = aRedessiner(g, s->GetID());
            s->Clone()->PlotGraphe(suite);
            remplacerCourbes(*vue.graphe, vue.courbesStockees, s->GetID(), suite.m_courbes);
            vue.graphe->SetTitre(s->TitreGrapheEleve(vue.graphe->GetTitre()));
            s->ConstructionEleve(vue.graphe->GetConstruction());
        }
        vues.push_back(std::move(vue));
        change = true;
    }
    if (vues.size() != m_vues.size()) change = true;
    m_vues = std::move(vues);

    // The labels a plot made text boxes of the page, in their order: each named as the student's plot names
    // the label of its rank; all blank when the counts differ (the boxes come from another plot).
    std::map<const CDrawObj*, std::string> textes;
    for (const Vue& v : m_vues) {
        std::vector<const CDrawObj*> boites;
        for (const auto& objet : document.GetObjects())
            if (objet->m_linkId == CGrapheDocument::kLienLabels && objet->m_ownerGraphId == v.numero)
                boites.push_back(objet.get());
        const bool memeRang = boites.size() == v.labels.size();
        for (std::size_t k = 0; k < boites.size(); ++k)
            textes[boites[k]] = memeRang ? v.labels[k] : std::string();
    }
    if (textes != m_textes) change = true;
    m_textes = std::move(textes);
    return change;
}

CDataGraphe* CVuesEleve::GrapheAffiche(CMolvariaDoc& document, int index) {
    CDataGraphe* g = document.GetDispatchGraphe().GetAt(index);
    if (!g || !aCopier(document, *g)) return g;
    for (Vue& v : m_vues)
        if (v.numero == g->m_numero) return v.graphe.get();
    return nullptr;
}

CDataGraphe* CVuesEleve::GrapheLu(CMolvariaDoc& document, int numero) {
    const int index = document.GetDispatchGraphe().FindGrapheIndex(numero);
    if (index < 0) return nullptr;
    MettreAJour(document);
    return GrapheAffiche(document, index);
}

CLegende* CVuesEleve::LegendeStockee(CMolvariaDoc& document, int numero, int indexLu) {
    const CDataGraphe* lu = GrapheLu(document, numero);
    CDataGraphe* g = grapheNumero(document, numero);
    if (!lu || !g || indexLu < 0) return nullptr;
    int stockee = indexLu;
    const auto vue = std::find_if(m_vues.begin(), m_vues.end(), [lu](const Vue& v) { return v.graphe.get() == lu; });
    if (vue != m_vues.end()) {
        // Past the studies' curves come the spreadsheet's and the calculator's, the same in the copy.
        const int etudes = static_cast<int>(vue->courbesStockees.size());
        stockee = indexLu < etudes ? vue->courbesStockees[static_cast<std::size_t>(indexLu)]
                                   : indexLu - etudes + g->m_courbes.GetSize();
        if (stockee < 0) return nullptr;
    }
    for (auto* courbes : {&g->m_courbes, &g->m_courbesTableur, &g->m_courbesCalculatrice}) {
        if (stockee < courbes->GetSize()) return &(*courbes)[stockee].GetLegende();
        stockee -= courbes->GetSize();
    }
    return nullptr;
}

const std::string* CVuesEleve::TexteLabel(const CMolvariaDoc& document, const CDrawObj& objet) const {
    if (!eleve() || objet.m_linkId != CGrapheDocument::kLienLabels) return nullptr;
    const CDataGraphe* g = grapheNumero(document, objet.m_ownerGraphId);
    if (!g || !aCopier(document, *g)) return nullptr;
    if (const auto it = m_textes.find(&objet); it != m_textes.end()) return &it->second;
    static const std::string blanc;
    return &blanc;
}

void CVuesEleve::Vider() {
    m_vues.clear();
    m_textes.clear();
}
