/*
 * Lays out the page's graph frames in a grid, removing surplus frames from the end of the list and
 * making missing ones. AppliqueDisposition does it directly, while CDispositionAction records
 * enough to undo and redo it. The action keeps removed frames, graphs and texts alive itself, so
 * its raw pointers stay valid while objects move between it and the document. Each removal notes
 * its position at that moment, so reinsertion must run in the opposite order.
 */
#include "core/graphpage/DispositionGraphes.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataGraphe.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kHintListe = 2; // the page repaints its objects

// The quarter layouts: a left column 330 units wide, a right one 300, 10 units between columns and rows.
constexpr CRect kPleinePage{-380, 550, 260, 80};
// Order matters to rectangles(): top left, top right, bottom left, bottom right.
constexpr std::array<CRect, 4> kQuarts{CRect{-380, 550, -50, 320}, CRect{-40, 550, 260, 320},
                                       CRect{-380, 310, -50, 80}, CRect{-40, 310, 260, 80}};

// Gives an empty list for a grid without set places, such as {1, 3}; the callers then move and add
// no frame, though surplus ones are still removed.
std::vector<CRect> rectangles(DispositionGraphes d) {
    const int n = d.across * d.down;
    if (n == 1) return {kPleinePage};
    if (n == 2 && d.across == 2) return {kQuarts[0], kQuarts[1]};
    if (n == 2 && d.across == 1) return {kQuarts[0], kQuarts[2]};
    if (n == 4 && d.across == d.down) return {kQuarts.begin(), kQuarts.end()};
    return {};
}

const CDrawGraphe* commeCadre(const std::unique_ptr<CDrawObj>& objet) {
    return dynamic_cast<const CDrawGraphe*>(objet.get());
}

// The frames in list order.
std::vector<CDrawGraphe*> cadres(const CMolvariaDoc& document) {
    std::vector<CDrawGraphe*> liste;
    for (const auto& objet : document.GetObjects())
        if (auto* cadre = dynamic_cast<CDrawGraphe*>(objet.get())) liste.push_back(cadre);
    return liste;
}

// Just after the last frame of the list: a frame made again does not cover the drawings made since.
std::size_t placeNouveauCadre(const CMolvariaDoc& document) {
    const auto& objets = document.GetObjects();
    // Without a frame on the page the place is 0, the head of the list.
    std::size_t place = 0;
    for (std::size_t i = 0; i < objets.size(); ++i)
        if (commeCadre(objets[i])) place = i + 1;
    return place;
}

// The frame made for graph numero (another number when a frame shows that one), its graph added to the list
// when the list lacks it.
CDrawGraphe* ajouteCadre(CMolvariaDoc& document, const CRect& rect, int numero, bool& grapheAjoute) {
    // Two frames never show one graph: a number already on the page gives way to a new one.
    if (document.FindGraphe(numero)) {
        // With frame 2 on the page and a highest graph number of 5, asking for 2 gives max(2, 6) =
        // 6; the loop then skips numbers that frames already show.
        numero = std::max(numero, document.GetMaxGrapheNumber() + 1);
        while (document.FindGraphe(numero))
            ++numero;
    }
    auto* cadre = static_cast<CDrawGraphe*>(
        document.InsertObject(placeNouveauCadre(document), std::make_unique<CDrawGraphe>(rect, numero)));
    // A graph already in the list without a frame is shown again as it is; the caller learns
    // through grapheAjoute whether a new one was made.
    grapheAjoute = document.GetDispatchGraphe().FindGrapheIndex(numero) < 0;
    if (grapheAjoute) document.AddGraphe(numero);
    return cadre;
}

// One curve in one of the three lists, or a single construction, is enough to count as content.
bool grapheOccupe(const CDataGraphe& g) {
    const CConstruction& c = g.GetConstruction();
    return g.m_courbes.GetSize() > 0 || g.m_courbesTableur.GetSize() > 0 || g.m_courbesCalculatrice.GetSize() > 0 ||
           c.m_nbDroites + c.m_nbTangentes + c.m_nbRappels + c.m_nbAbaques + c.m_nbParalleles + c.m_nbMoments +
                   c.m_nbLabels >
               0;
}

} // namespace

// Judges by the number of frames, not their positions: two frames read as {2, 1} even when
// stacked, and three as {1, 3}.
DispositionGraphes DispositionCourante(int nbCadres) {
    switch (nbCadres) {
    case 1:
        return {1, 1};
    case 2:
        return {2, 1};
    case 4:
        return {2, 2};
    default:
        return {1, nbCadres};
    }
}

bool AppliqueDisposition(CMolvariaDoc& document, DispositionGraphes disposition) {
    const int c = document.CountGrapheFrames();
    if (disposition == DispositionCourante(c) || disposition.across < 1 || disposition.down < 1) return false;
    const int n = disposition.across * disposition.down;
    if (n < c) document.TruncateGrapheFrames(n);
    const std::vector<CRect> places = rectangles(disposition);
    // There are at most n places, so after a cut from 4 frames to 2 the index stays at 0 and 1 and
    // reaches only frames still there.
    for (int k = 0; k < static_cast<int>(places.size()); ++k) {
        bool grapheAjoute = false;
        if (k < c)
            document.MoveGrapheFrame(k, places[static_cast<std::size_t>(k)]);
        else
            ajouteCadre(document, places[static_cast<std::size_t>(k)], k, grapheAjoute);
    }
    return true;
}

// Changes nothing: it looks at the frames from rank n on, the ones a smaller layout would remove,
// and tells whether a graph of theirs has content.
bool DispositionRetireDuContenu(const CMolvariaDoc& document, DispositionGraphes disposition) {
    const std::vector<CDrawGraphe*> liste = cadres(document);
    const int n = disposition.across * disposition.down;
    if (disposition == DispositionCourante(static_cast<int>(liste.size())) || n < 1) return false;
    const CDispatchGraphe& graphes = document.GetDispatchGraphe();
    for (std::size_t k = static_cast<std::size_t>(n); k < liste.size(); ++k) {
        const int index = graphes.FindGrapheIndex(liste[k]->m_grapheNumber);
        if (index >= 0 && grapheOccupe(graphes.m_graphes[index])) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------

CDispositionAction::CDispositionAction(CActionVue* vue, int texteId, CMolvariaDoc& document,
                                       DispositionGraphes disposition)
    : CMAction(vue, texteId), m_document(document), m_disposition(disposition) {}

CDispositionAction::~CDispositionAction() {
    // Held frames never belonged to the document from now on: their end takes no graph of it (a graph of the
    // same number may be there).
    for (auto* liste : {&m_retires, &m_ajoutes})
        for (Cadre& c : *liste) {
            if (c.possede) c.possede->m_document = nullptr;
            for (Objet& o : c.portes)
                if (o.possede) o.possede->m_document = nullptr;
        }
}

// Moves a frame, with its graph and texts where they belong to it alone, from the document into c.
// FindPositionInList counts from 1, hence the test for 0 and the subtraction.
void CDispositionAction::retire(Cadre& c) {
    const int place = FindPositionInList(m_document.GetObjects(), static_cast<const CDrawObj*>(c.cadre));
    if (place <= 0) return;
    c.place = place - 1;
    CDispatchGraphe& graphes = m_document.GetDispatchGraphe();
    const int numero = static_cast<CDrawGraphe*>(c.cadre)->m_grapheNumber;
    c.indexGraphe = -1;
    bool partage = false;
    // While another frame shows the same number, the graph and its texts stay in the document.
    for (const CDrawGraphe* autre : cadres(m_document))
        partage = partage || (autre != c.cadre && autre->m_grapheNumber == numero);
    if (!partage) {
        c.indexGraphe = graphes.FindGrapheIndex(numero);
        if (c.indexGraphe >= 0) c.graphe = graphes.m_graphes.Detach(c.indexGraphe);
        // The texts its constructions placed on the page go with it, as a deleted frame takes them.
        if (c.portes.empty()) {
            const auto& objets = m_document.GetObjects();
            for (std::size_t i = objets.size(); i-- > 0;)
                if (objets[i]->m_ownerGraphId == numero && !commeCadre(objets[i]))
                    c.portes.push_back(Objet{objets[i].get(), 0, nullptr});
        }
        for (Objet& o : c.portes) {
            const int p = FindPositionInList(m_document.GetObjects(), static_cast<const CDrawObj*>(o.objet));
            if (p <= 0) continue;
            // Noted after the earlier removals: texts at 7 and 5 leave in that order, and remet
            // puts back 5, then 7.
            o.place = p - 1;
            o.possede = m_document.RemoveObject(o.objet);
        }
    }
    // Read again because texts below the frame have gone: with one removed at 2, a frame at 6 now
    // stands at 5.
    const int placeCadre = FindPositionInList(m_document.GetObjects(), static_cast<const CDrawObj*>(c.cadre));
    c.place = placeCadre > 0 ? placeCadre - 1 : c.place;
    c.possede = m_document.RemoveObject(c.cadre);
}

// Reverses retire: graph first, then frame, then texts from the last removed to the first. Does
// nothing when c holds no frame.
void CDispositionAction::remet(Cadre& c) {
    if (!c.possede) return;
    CDispatchGraphe& graphes = m_document.GetDispatchGraphe();
    if (c.graphe) {
        // The clamp keeps the index valid if the graph list is now shorter than when the graph
        // left it.
        graphes.m_graphes.InsertAt(std::clamp(c.indexGraphe, 0, graphes.GetSize()), std::move(c.graphe));
        graphes.m_modifie = 1;
    }
    m_document.InsertObject(static_cast<std::size_t>(c.place), std::move(c.possede));
    for (auto it = c.portes.rbegin(); it != c.portes.rend(); ++it)
        if (it->possede) m_document.InsertObject(static_cast<std::size_t>(it->place), std::move(it->possede));
}

void CDispositionAction::place(const std::vector<CRect>& positions) {
    // Stops at the shorter list, so frames without a given position stay where they are.
    for (std::size_t k = 0; k < m_gardes.size() && k < positions.size(); ++k)
        m_gardes[k]->MoveTo(positions[k], nullptr);
}

CDataGraphe* CDispositionAction::grapheDe(const CDrawObj* cadre) const {
    CDispatchGraphe& graphes = m_document.GetDispatchGraphe();
    const int index = graphes.FindGrapheIndex(static_cast<const CDrawGraphe*>(cadre)->m_grapheNumber);
    return index >= 0 ? graphes.GetAt(index) : nullptr;
}

void CDispositionAction::signale() {
    m_document.GetDispatchGraphe().m_modifie = 1;
    m_document.SetModifiedFlag(true);
    m_document.UpdateAllViews(kHintGrapheSupprime);
    m_document.UpdateAllViews(kHintListe);
}

void CDispositionAction::Do() {
    CAction::Do();
    const std::vector<CDrawGraphe*> liste = cadres(m_document);
    const int c = static_cast<int>(liste.size());
    const int n = m_disposition.across * m_disposition.down;
    // Undo and Redo test this flag, so an action that found nothing to do stays without effect.
    m_change = !(m_disposition == DispositionCourante(c)) && m_disposition.across >= 1 && m_disposition.down >= 1;
    if (!m_change) {
        Close();
        return;
    }
    // The last frame leaves first, so m_retires runs backwards through the page and Undo, reading
    // it in reverse, restores the lowest rank first.
    for (int k = c - 1; k >= n; --k) {
        Cadre retire{};
        retire.cadre = liste[static_cast<std::size_t>(k)];
        this->retire(retire);
        m_retires.push_back(std::move(retire));
    }
    const std::vector<CRect> places = rectangles(m_disposition);
    for (int k = 0; k < std::min(c, n); ++k) {
        m_gardes.push_back(liste[static_cast<std::size_t>(k)]);
        m_avant.push_back(liste[static_cast<std::size_t>(k)]->m_position);
        const CDataGraphe* g = grapheDe(liste[static_cast<std::size_t>(k)]);
        // Noted before the frames move, so that Undo can write it back; 0 stands in when the list
        // lacks the graph.
        m_editionAvant.push_back(g ? g->m_edition : 0);
    }
    place(places);
    // Records where the frames stand after MoveTo, for Redo to use, rather than the places asked
    // for.
    for (CDrawObj* garde : m_gardes)
        m_apres.push_back(garde->m_position);
    // Going from one frame to {2, 2}, k runs over 1, 2 and 3 and fills the three remaining
    // quarters.
    for (int k = c; k < static_cast<int>(places.size()); ++k) {
        Cadre ajoute{};
        bool grapheAjoute = false;
        ajoute.cadre = ajouteCadre(m_document, places[static_cast<std::size_t>(k)], k, grapheAjoute);
        m_ajoutes.push_back(std::move(ajoute));
        // Only a graph made here leaves with the frame on undo.
        if (!grapheAjoute) m_ajoutes.back().indexGraphe = -2;
    }
    signale();
    Close();
}

// Takes the steps of Do backwards: added frames leave, kept frames return to their positions,
// removed frames come back.
void CDispositionAction::Undo() {
    CMAction::Undo();
    if (!m_change) return;
    for (auto it = m_ajoutes.rbegin(); it != m_ajoutes.rend(); ++it) {
        // Without its graph, it->graphe stays empty, and a later remet puts back the frame alone.
        const bool avecGraphe = it->indexGraphe != -2;
        const int place = FindPositionInList(m_document.GetObjects(), static_cast<const CDrawObj*>(it->cadre));
        if (place <= 0) continue;
        it->place = place - 1;
        if (avecGraphe) {
            CDispatchGraphe& graphes = m_document.GetDispatchGraphe();
            it->indexGraphe = graphes.FindGrapheIndex(static_cast<CDrawGraphe*>(it->cadre)->m_grapheNumber);
            if (it->indexGraphe >= 0) it->graphe = graphes.m_graphes.Detach(it->indexGraphe);
        }
        it->possede = m_document.RemoveObject(it->cadre);
    }
    place(m_avant);
    // Must follow place(m_avant), so that the recorded values are the last ones written.
    for (std::size_t k = 0; k < m_gardes.size() && k < m_editionAvant.size(); ++k)
        if (CDataGraphe* g = grapheDe(m_gardes[k])) g->m_edition = m_editionAvant[k];
    for (auto it = m_retires.rbegin(); it != m_retires.rend(); ++it)
        remet(*it);
    signale();
}

void CDispositionAction::Redo() {
    CMAction::Redo();
    if (!m_change) return;
    // Same order as in Do, so the positions noted anew again suit the reverse pass of Undo.
    for (Cadre& c : m_retires)
        retire(c);
    place(m_apres);
    // Puts back the very frames made by Do, in the opposite order to their removal by Undo, with
    // the graphs held for them.
    for (Cadre& c : m_ajoutes)
        remet(c);
    signale();
}

// Returns true only when it made a frame. The frame shows graph 0, which is added only when the
// highest graph number is negative.
bool AssureCadreInitial(CMolvariaDoc& document) {
    if (document.CountGrapheFrames() > 0) return false;
    document.AddObject(std::make_unique<CDrawGraphe>(kCadreInitial, 0));
    if (document.GetMaxGrapheNumber() < 0) document.AddGraphe(0);
    return true;
}
