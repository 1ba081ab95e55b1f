/*
 * Undoable edits of a drawing document: adding, sizing, moving, restyling, reordering, deleting
 * and pasting objects, and adding or deleting pages. An action reaches the document through its
 * view. Many actions store a value and exchange it with the object's present one, so a single
 * routine serves Undo and Redo; they have to hold the old value from the start. Objects taken out
 * of the document are owned by the action that removed them, while its raw pointers to them stay
 * valid for the next step. Undo and Redo therefore have to alternate, in the order the stacks
 * give.
 */
#include "core/drawing/DrawActions.h"

#include "core/drawing/DocObserver.h"
#include "core/drawing/DrawDocument.h"
#include "core/drawing/DrawOleObj.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/platform/Message.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <numeric>
#include <set>
#include <utility>

namespace {

// These two carry on the hints of DocObserver.h, where 0 and 1 are taken. kHintListe also goes out
// through UpdateAllViews, so its value must not clash with that list.
constexpr int kHintListe = 2;        // repaint a list of objects, or the selection without a list
constexpr int kHintDeselection = 3;  // repaint and deselect a list of objects
constexpr int kDecalageCollage = 10; // units added by each paste since the last copy

CDrawDocument* documentOf(CActionVue* vue) {
    return vue ? vue->GetDocumentActions() : nullptr;
}

void repaint(CActionVue* vue, CDrawObj* objet) {
    if (CDrawDocument* doc = documentOf(vue)) doc->UpdateAllViews(kHintObjet, objet);
}

void update(CActionVue* vue, int hint, const std::vector<CDrawObj*>* objets) {
    if (vue) vue->MettreAJourObjets(hint, objets);
}

// The font of an object as the font commands set it. The face and size come from the object's own fields: the
// font description of a text box is only filled once its font has been set, and restoring an empty one
// would lose the font.
CCharFormat fontFormat(const CDrawObj& objet) {
    CCharFormat format = objet.GetCharFormat();
    format.size = 60;
    format.face = objet.GetFontFace();
    format.height = objet.GetFontSize() * 20;
    return format;
}

// The objects, then those that their graph frames carry along without being in the list.
std::vector<CDrawObj*> avecObjetsPortes(CActionVue* vue, const std::vector<CDrawObj*>& objets) {
    // The search in tous keeps an object from being listed twice. With two entries, an undo would
    // leave the old position in the second one, and the redo would then end at the old position
    // again.
    std::vector<CDrawObj*> tous = objets;
    const CDrawDocument* doc = documentOf(vue);
    if (!doc) return tous;
    for (const CDrawObj* objet : objets) {
        const auto* cadre = dynamic_cast<const CDrawGraphe*>(objet);
        if (!cadre) continue;
        for (const auto& porte : doc->GetObjects())
            if (porte->m_ownerGraphId == cadre->m_grapheNumber &&
                std::find(tous.begin(), tous.end(), porte.get()) == tous.end())
                tous.push_back(porte.get());
    }
    return tous;
}

int placeOf(const CDrawDocument& doc, const CDrawObj* objet) {
    return FindPositionInList(doc.GetObjects(), objet);
}

// The number after the document's highest; past the int range, the lowest one free.
int numeroLibre(CDrawDocument& doc) {
    const auto& graphes = doc.GetDispatchGraphe().m_graphes;
    std::set<int> pris;
    // Starting at -1 gives an empty document the number 0; graphs 0, 1 and 5 give 6.
    int maximum = -1;
    for (const auto& graphe : graphes) {
        pris.insert(graphe->m_numero);
        maximum = std::max(maximum, graphe->m_numero);
    }
    if (maximum < INT_MAX) return maximum + 1;
    int n = 0;
    while (pris.count(n)) ++n;
    return n;
}

void ajouteGraphe(CDrawDocument& doc, std::unique_ptr<CDataGraphe> graphe) {
    CDispatchGraphe& graphes = doc.GetDispatchGraphe();
    graphes.m_graphes.Add(std::move(graphe));
    graphes.m_modifie = 1;
    doc.UpdateAllViews(kHintGrapheAjoute);
}

// Hands the graph to the caller instead of destroying it, so that a redo can put it back; null
// when the number is no longer in the document.
std::unique_ptr<CDataGraphe> retireGraphe(CDrawDocument& doc, int numero) {
    CDispatchGraphe& graphes = doc.GetDispatchGraphe();
    const int index = graphes.FindGrapheIndex(numero);
    if (index < 0) return nullptr;
    auto graphe = graphes.m_graphes.Detach(index);
    graphes.m_modifie = 1;
    doc.UpdateAllViews(kHintGrapheSupprime);
    return graphe;
}

// A graph from elsewhere keeps its curves as they are: the ids of its simulations and of the curves' owners
// would name studies of this document.
void detacheDesEtudes(CDataGraphe& graphe) {
    graphe.m_simulations.clear();
    graphe.m_aTracer.clear();
    graphe.m_derniereSimulation = -1;
    graphe.ResetPlotPass();
    for (auto& courbe : graphe.m_courbes)
        courbe->m_proprietaire = -1;
}

// Unties the constructions from their text boxes.
void oublieTextes(CConstruction& c) {
    // The setters take the whole set of properties, so each entry is read first and written back
    // with only the text id changed to -1. Entries without a text are left alone.
    COLORREF couleur = 0;
    int epaisseur = 0, affichage = 0, id = -1;
    std::string a, b;
    for (int i = 0; i < c.m_nbDroites; ++i)
        if (c.GetProprietesDroite(i, couleur, epaisseur, affichage, id, a, b) && id >= 0)
            c.SetProprietesDroite(i, couleur, epaisseur, affichage, -1, a, b);
    for (int i = 0; i < c.m_nbAbaques; ++i)
        if (c.GetProprietesAbaque(i, couleur, epaisseur, affichage, id, a, b) && id >= 0)
            c.SetProprietesAbaque(i, couleur, epaisseur, affichage, -1, a, b);
    for (int i = 0; i < c.m_nbParalleles; ++i)
        if (c.GetProprietesParallele(i, couleur, epaisseur, affichage, id, a) && id >= 0)
            c.SetProprietesParallele(i, couleur, epaisseur, affichage, -1, a);
    for (int i = 0; i < c.m_nbMoments; ++i)
        if (c.GetProprietesMoment(i, couleur, epaisseur, affichage, id, a, b) && id >= 0)
            c.SetProprietesMoment(i, couleur, epaisseur, affichage, -1, a, b);
}

bool memeNom(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

void CItemsRetires::Retirer(CDrawDocument& doc, const std::vector<CDrawObj*>& objets) {
    // The objects must have left the document before this call, or the search below would find
    // them and keep their items in place. An item that another object still shows stays. Of two
    // removed objects with the same name, the first takes the item and the second finds none.
    for (const CDrawObj* objet : objets) {
        const auto* ole = dynamic_cast<const CDrawOleObj*>(objet);
        CDrawCntrItem* item = ole ? ole->GetItem() : nullptr;
        if (!item) continue;
        // Read while the document still holds them.
        item->GetOctets();
        const std::string& nom = item->GetNomStockage();
        const bool montre = std::any_of(doc.GetObjects().begin(), doc.GetObjects().end(), [&](const auto& autre) {
            const auto* o = dynamic_cast<const CDrawOleObj*>(autre.get());
            return o && o->GetItem() && memeNom(o->GetItem()->GetNomStockage(), nom);
        });
        if (montre) continue;
        const auto& items = doc.GetEmbeddedItems();
        const auto it = std::find_if(items.begin(), items.end(), [&](const CompoundItem& i) { return memeNom(i.name, nom); });
        if (it == items.end()) continue;
        // The place is the one after the earlier removals: taking A, then B, from A, B, C records
        // 0 for both.
        m_items.emplace_back(static_cast<std::size_t>(it - items.begin()), *it);
        doc.RemoveEmbeddedItem(nom);
    }
}

void CItemsRetires::Remettre(CDrawDocument& doc) {
    // The last item removed goes back first, so that each recorded place fits the list again: with
    // C left and 0 recorded for A and B, B gives B, C and then A gives A, B, C.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        const auto& items = doc.GetEmbeddedItems();
        const std::size_t place = std::min(it->first, items.size());
        // Those after its place step aside and follow it.
        const std::vector<CompoundItem> suite(items.begin() + static_cast<std::ptrdiff_t>(place), items.end());
        for (const CompoundItem& i : suite)
            doc.RemoveEmbeddedItem(i.name);
        // A name taken meanwhile is left to its new bytes: the object's item holds its own, and the next store
        // gives it a free name.
        doc.AddEmbeddedItem(std::move(it->second));
        for (const CompoundItem& i : suite)
            doc.AddEmbeddedItem(i);
    }
    m_items.clear();
}

// An embedded object that dies outside the document loses its pointer to it, so its destructor has
// no document to act on. Other kinds of object keep theirs.
void CItemsRetires::Detacher(CDrawObj& objet) {
    if (dynamic_cast<CDrawOleObj*>(&objet)) objet.m_document = nullptr;
}

// ---------------------------------------------------------------------------------------------------------

CAddAction::CAddAction(CActionVue* vue, int texteId, std::unique_ptr<CDrawObj> objet)
    : CMAction(vue, texteId), m_objet(objet.get()), m_horsDocument(std::move(objet)) {}

CAddAction::~CAddAction() {
    if (m_horsDocument) CItemsRetires::Detacher(*m_horsDocument);
}

// A filled m_horsDocument is the sign that the object is outside the document; the move empties
// it, so a second call does nothing. m_objet points at the object whichever side owns it. The
// embedded bytes return before the object that shows them.
void CAddAction::Apply() {
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc || !m_horsDocument) return;
    m_items.Remettre(*doc);
    doc->AddObject(std::move(m_horsDocument));
    m_pVue->SelectObjet(m_objet, false);
}

// Does not call Close: that is left to later code, such as the manager, which closes the most
// recent open action at its next Do.
void CAddAction::Do() {
    CAction::Do();
    Apply();
}

// The repaint is asked for while the document still has the object. Retirer follows RemoveObject
// because it looks through the document for other objects with the same item.
void CAddAction::Undo() {
    CMAction::Undo();
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc || m_horsDocument) return;
    repaint(m_pVue, m_objet);
    m_horsDocument = doc->RemoveObject(m_objet);
    m_items.Retirer(*doc, {m_objet});
}

void CAddAction::Redo() {
    CMAction::Redo();
    Apply();
    repaint(m_pVue, m_objet);
}

// ---------------------------------------------------------------------------------------------------------

CSizeAction::CSizeAction(CActionVue* vue, int texteId, int n, CPoint p, CDrawObj* objet)
    : CMAction(vue, texteId), m_objet(objet), m_n(n), m_p(p) {}

// Moves nothing: the resize is made outside this class, and the point given to the constructor
// must be the handle's place before it, since the first Undo sends the handle there.
void CSizeAction::Do() {
    CAction::Do();
    Close();
}

// Exchanges the stored point with the handle's present one. After a drag from (10, 10) to (30,
// 40), Undo moves the handle to (10, 10) and keeps (30, 40) for Redo. The two repaints cover the
// old and the new outline.
void CSizeAction::Apply() {
    repaint(m_pVue, m_objet);
    const CPoint q = m_objet->GetHandle(m_n);
    m_objet->MoveHandleTo(m_n, m_p, nullptr);
    m_p = q;
    repaint(m_pVue, m_objet);
}

void CSizeAction::Undo() {
    CMAction::Undo();
    Apply();
}

void CSizeAction::Redo() {
    CMAction::Redo();
    Apply();
}

// ---------------------------------------------------------------------------------------------------------

CMoveAction::CMoveAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CMAction(vue, texteId), m_objets(avecObjetsPortes(vue, objets)) {
    // The positions are read here, so the action has to be built before the objects move.
    for (const CDrawObj* objet : m_objets)
        m_positions.push_back(objet->m_position);
}

void CMoveAction::Do() {
    CAction::Do();
    Close();
}

// Each object gets its stored rectangle, and the one it leaves takes over the slot, ready for the
// opposite command. The updates before and after cover both places.
void CMoveAction::Apply() {
    update(m_pVue, kHintListe, &m_objets);
    for (std::size_t i = 0; i < m_objets.size(); ++i) {
        const CRect actuelle = m_objets[i]->m_position;
        m_objets[i]->MoveTo(m_positions[i], nullptr);
        m_positions[i] = actuelle;
    }
    update(m_pVue, kHintListe, &m_objets);
}

void CMoveAction::Undo() {
    CMAction::Undo();
    Apply();
}

void CMoveAction::Redo() {
    CMAction::Redo();
    Apply();
}

// ---------------------------------------------------------------------------------------------------------

CEditAction::CEditAction(CActionVue* vue, int texteId, CDrawObj* objet)
    : CMAction(vue, texteId), m_objet(objet), m_avant(objet->Clone()) {}

// The constructor copies the object before the edit and Do copies it afterwards, so the action is
// built first, then the edit is made, then Do is called. Undo and Redo only copy attributes into
// m_objet, so other pointers to the object stay valid.
void CEditAction::Do() {
    CAction::Do();
    m_apres = m_objet->Clone();
    Close();
}

void CEditAction::Undo() {
    CMAction::Undo();
    if (m_avant) m_objet->CopyAttributes(*m_avant);
    repaint(m_pVue, m_objet);
}

void CEditAction::Redo() {
    CMAction::Redo();
    if (m_apres) m_objet->CopyAttributes(*m_apres);
    repaint(m_pVue, m_objet);
}

// ---------------------------------------------------------------------------------------------------------

CMoveOneStepAction::CMoveOneStepAction(CActionVue* vue, int texteId, int direction, CDrawObj* objet)
    : CMAction(vue, texteId), m_objet(objet), m_direction(direction) {}

// MoveObjectBefore inserts before its second argument, so a step forward names the object two
// places on: in A, B, C, D, B goes before D and gives A, C, B, D. Null stands for the end of the
// list. A step backward puts B before A. An object already at the end it would pass does not move.
void CMoveOneStepAction::step(bool forward) {
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc) return;
    const auto& objets = doc->GetObjects();
    const int place = placeOf(*doc, m_objet); // 1-based, 0 when absent
    if (place == 0) return;
    const auto index = static_cast<std::size_t>(place - 1);
    if (forward) {
        if (index + 1 >= objets.size()) return;
        doc->MoveObjectBefore(m_objet, index + 2 < objets.size() ? objets[index + 2].get() : nullptr);
    } else {
        if (index == 0) return;
        doc->MoveObjectBefore(m_objet, objets[index - 1].get());
    }
    m_pVue->InvalidateObjet(m_objet);
}

void CMoveOneStepAction::Do() {
    CAction::Do();
    step(m_direction == 1);
    Close();
}

void CMoveOneStepAction::Undo() {
    CMAction::Undo();
    step(m_direction != 1);
}

void CMoveOneStepAction::Redo() {
    CMAction::Redo();
    step(m_direction == 1);
}

// ---------------------------------------------------------------------------------------------------------

CMoveStepsAction::CMoveStepsAction(CActionVue* vue, int texteId, int direction, CDrawObj* successeur,
                                   CDrawObj* objet)
    : CMAction(vue, texteId), m_objet(objet), m_direction(direction), m_successeur(successeur) {}

// Direction 1 sends the object to the end of the list, other values to its front.
void CMoveStepsAction::apply() {
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc) return;
    if (m_direction == 1)
        doc->MoveObjectBefore(m_objet, nullptr);
    else if (!doc->GetObjects().empty())
        doc->MoveObjectBefore(m_objet, doc->GetObjects().front().get());
    m_pVue->InvalidateObjet(m_objet);
}

void CMoveStepsAction::Do() {
    CAction::Do();
    apply();
    Close();
}

// The successor given to the constructor marks the old place: with B sent to the end of A, B, C,
// successor C turns A, C, B back into A, B, C. It must be read before Do; null means that the
// object was the last.
void CMoveStepsAction::Undo() {
    CMAction::Undo();
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc) return;
    doc->MoveObjectBefore(m_objet, m_successeur);
    m_pVue->InvalidateObjet(m_objet);
}

void CMoveStepsAction::Redo() {
    CMAction::Redo();
    apply();
}

// ---------------------------------------------------------------------------------------------------------

CListeStyleAction::CListeStyleAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CMAction(vue, texteId), m_objets(objets) {}

// Changes no style: the derived constructors read the old values, so they must run before the new
// style is set elsewhere.
void CListeStyleAction::Do() {
    CAction::Do();
    Close();
}

// swap(i) exchanges object i's value with the stored one, so the same loop serves Undo and Redo. A
// derived class has to keep its values in the order of m_objets and store the value it replaces,
// or the next command would write a wrong one.
void CListeStyleAction::Apply() {
    update(m_pVue, kHintListe, &m_objets);
    for (std::size_t i = 0; i < m_objets.size(); ++i)
        swap(i);
    update(m_pVue, kHintListe, &m_objets);
}

void CListeStyleAction::Undo() {
    CMAction::Undo();
    Apply();
}

void CListeStyleAction::Redo() {
    CMAction::Redo();
    Apply();
}

CArrowAction::CArrowAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CListeStyleAction(vue, texteId, objets) {
    for (const CDrawObj* objet : objets)
        m_valeurs.push_back(objet->GetArrow(texteId));
}

// The action's text id doubles as the selector of the arrow property, so the constructor and swap
// must use the same id.
void CArrowAction::swap(std::size_t i) {
    const int actuelle = m_objets[i]->GetArrow(m_nTexte);
    m_objets[i]->SetArrow(m_nTexte, m_valeurs[i]);
    m_valeurs[i] = actuelle;
}

CColorAction::CColorAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CListeStyleAction(vue, texteId, objets) {
    for (const CDrawObj* objet : objets)
        m_valeurs.push_back(get(*objet));
}

// The text id picks the colour: 61573 the line, 61574 the fill, any other the text; swap must use
// the same cases. The alpha byte is dropped, since a COLORREF keeps only the colour, with red in
// the low byte: ARGB 0x80112233 becomes 0x00332211.
COLORREF CColorAction::get(const CDrawObj& objet) const {
    const auto sansAlpha = [](ARGB c) { return RGB(ArgbRed(c), ArgbGreen(c), ArgbBlue(c)); };
    switch (m_nTexte) {
    case 61573:
        return sansAlpha(objet.m_lineColour);
    case 61574:
        return sansAlpha(objet.m_fillColour);
    default:
        return objet.GetColour();
    }
}

void CColorAction::swap(std::size_t i) {
    CDrawObj& objet = *m_objets[i];
    const COLORREF actuelle = get(objet);
    switch (m_nTexte) {
    case 61573:
        objet.SetCouleurLigne(m_valeurs[i]);
        break;
    case 61574:
        objet.SetCouleurRemplissage(m_valeurs[i]);
        break;
    default:
        objet.SetTextColour(m_valeurs[i], true);
        break;
    }
    m_valeurs[i] = actuelle;
}

CLineStyleAction::CLineStyleAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CListeStyleAction(vue, texteId, objets) {
    for (const CDrawObj* objet : objets)
        m_valeurs.push_back(objet->m_dashStyle);
}

void CLineStyleAction::swap(std::size_t i) {
    const int actuelle = m_objets[i]->m_dashStyle;
    m_objets[i]->SetStyleLigne(m_valeurs[i]);
    m_valeurs[i] = actuelle;
}

CLineSizeAction::CLineSizeAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CListeStyleAction(vue, texteId, objets) {
    for (const CDrawObj* objet : objets)
        m_valeurs.push_back(objet->m_lineWidth);
}

void CLineSizeAction::swap(std::size_t i) {
    const int actuelle = m_objets[i]->m_lineWidth;
    m_objets[i]->SetEpaisseurLigne(m_valeurs[i]);
    m_valeurs[i] = actuelle;
}

CFontAction::CFontAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CListeStyleAction(vue, texteId, objets) {
    for (const CDrawObj* objet : objets) {
        m_formats.push_back(fontFormat(*objet));
        m_positions.push_back(objet->m_position);
    }
}

// Font and rectangle are both read before either is changed. MoveTo follows SetCharFormat, so the
// stored rectangle has the last word over any size the new font gave the object.
void CFontAction::swap(std::size_t i) {
    CDrawObj& objet = *m_objets[i];
    CCharFormat format = fontFormat(objet);
    const CRect position = objet.m_position;
    objet.SetCharFormat(m_formats[i], nullptr);
    objet.MoveTo(m_positions[i], nullptr);
    m_formats[i] = std::move(format);
    m_positions[i] = position;
}

// The snapshot that CEditMultiAction exchanges. A new attribute has to be added here and in
// WriteTo alike, or it would not be undone. Text, font and position are not part of it.
CAttributsObjet CAttributsObjet::From(const CDrawObj& o) {
    CAttributsObjet a;
    a.dashStyle = o.m_dashStyle;
    a.dashCap = o.m_dashCap;
    a.fillKind = o.m_fillKind;
    a.lineFillKind = o.m_lineFillKind;
    a.spare = o.m_spare;
    a.transparency = o.m_transparency;
    a.fillColour = o.m_fillColour;
    a.fillColour2 = o.m_fillColour2;
    a.lineColour = o.m_lineColour;
    a.lineColour2 = o.m_lineColour2;
    a.lineWidth = o.m_lineWidth;
    a.gradientMode = o.m_gradientMode;
    a.lineGradientMode = o.m_lineGradientMode;
    a.hatchStyle = o.m_hatchStyle;
    a.startArrowSize = o.m_startArrowSize;
    a.endArrowSize = o.m_endArrowSize;
    a.startArrowStyle = o.m_startArrowStyle;
    a.endArrowStyle = o.m_endArrowStyle;
    a.picturePath = o.m_picturePath;
    a.pictureWrap = o.m_pictureWrap;
    a.gradientSwap = o.m_gradientSwap;
    a.pictureStretch = o.m_pictureStretch;
    return a;
}

void CAttributsObjet::WriteTo(CDrawObj& o) const {
    o.m_dashStyle = dashStyle;
    o.m_dashCap = dashCap;
    o.m_fillKind = fillKind;
    o.m_lineFillKind = lineFillKind;
    o.m_spare = spare;
    o.m_transparency = transparency;
    o.m_fillColour = fillColour;
    o.m_fillColour2 = fillColour2;
    o.m_lineColour = lineColour;
    o.m_lineColour2 = lineColour2;
    o.m_lineWidth = lineWidth;
    o.m_gradientMode = gradientMode;
    o.m_lineGradientMode = lineGradientMode;
    o.m_hatchStyle = hatchStyle;
    o.m_startArrowSize = startArrowSize;
    o.m_endArrowSize = endArrowSize;
    o.m_startArrowStyle = startArrowStyle;
    o.m_endArrowStyle = endArrowStyle;
    o.m_picturePath = picturePath;
    o.m_pictureWrap = pictureWrap;
    o.m_gradientSwap = gradientSwap;
    o.m_pictureStretch = pictureStretch;
    // The fields are written directly, not through setters, so the views are told here; an object
    // without a document changes silently.
    if (o.m_document) o.m_document->UpdateAllViews(kHintObjet, &o);
}

CEditMultiAction::CEditMultiAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CListeStyleAction(vue, texteId, objets) {
    for (const CDrawObj* objet : objets)
        m_valeurs.push_back(CAttributsObjet::From(*objet));
}

void CEditMultiAction::swap(std::size_t i) {
    CAttributsObjet actuels = CAttributsObjet::From(*m_objets[i]);
    m_valeurs[i].WriteTo(*m_objets[i]);
    m_valeurs[i] = std::move(actuels);
}

// ---------------------------------------------------------------------------------------------------------

CDeleteAction::CDeleteAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CMAction(vue, texteId) {
    const CDrawDocument* doc = documentOf(vue);
    std::vector<std::pair<int, CDrawObj*>> places;
    // Objects that the document does not hold have place 0 and are dropped. The sort below gives
    // Restore the ascending places it relies on, whatever the order of the selection.
    for (CDrawObj* objet : objets) {
        const int place = doc ? placeOf(*doc, objet) : 0;
        if (place > 0) places.emplace_back(place, objet);
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, objet] : places) {
        m_positions.push_back(place);
        m_objets.push_back(objet);
    }
}

// m_possedes holds objects only while the deletion stands; after Restore the document owns them
// again and nothing is detached.
CDeleteAction::~CDeleteAction() {
    for (auto& objet : m_possedes)
        if (objet) CItemsRetires::Detacher(*objet);
}

// An empty m_possedes means that the objects are still in the document, so a repeated call is
// ignored. All of them leave before Retirer runs, or two deleted objects with the same item would
// keep it there for each other. The pointers sent to the view stay valid because m_possedes owns
// the objects.
void CDeleteAction::Apply() {
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc || !m_possedes.empty()) return;
    std::vector<std::unique_ptr<CDrawObj>> retires(m_objets.size());
    for (std::size_t i = m_objets.size(); i-- > 0;)
        retires[i] = doc->RemoveObject(m_objets[i]);
    m_possedes = std::move(retires);
    m_items.Retirer(*doc, m_objets);
    update(m_pVue, kHintDeselection, &m_objets);
}

// Goes from the lowest place up, since a place is only right once those before it are filled. With
// B and D deleted from A, B, C, D the places are 2 and 4: B goes to index 1, giving A, B, C, then
// D to index 3. In the other order, index 3 would lie beyond the two objects left.
void CDeleteAction::Restore() {
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc || m_possedes.empty()) return;
    m_items.Remettre(*doc);
    for (std::size_t i = 0; i < m_objets.size(); ++i)
        if (m_possedes[i]) doc->InsertObject(static_cast<std::size_t>(m_positions[i] - 1), std::move(m_possedes[i]));
    m_possedes.clear();
    update(m_pVue, kHintListe, &m_objets);
}

void CDeleteAction::Do() {
    CAction::Do();
    Apply();
    Close();
}

void CDeleteAction::Undo() {
    CMAction::Undo();
    Restore();
}

void CDeleteAction::Redo() {
    CMAction::Redo();
    Apply();
}

// ---------------------------------------------------------------------------------------------------------

CPasteAction::CPasteAction(CActionVue* vue, int texteId, CDonneesCollage donnees)
    : CMAction(vue, texteId), m_donnees(std::move(donnees)) {
    if (vue && m_donnees.natif) m_lus = vue->PasteNative(m_donnees);
}

CPasteAction::~CPasteAction() {
    // Undone, the objects never belonged to the document: their end takes nothing of it (the graph a frame
    // showed, an embedded item of the same name).
    for (auto& objet : m_horsDocument)
        if (objet) objet->m_document = nullptr;
}

// A frame's number and the owner id of what it carries must change together, or the carried
// objects would lose their frame.
void CPasteAction::renumerote(int ancien, int nouveau) {
    for (CDrawObj* objet : m_objets) {
        if (auto* cadre = dynamic_cast<CDrawGraphe*>(objet); cadre && cadre->m_grapheNumber == ancien)
            cadre->m_grapheNumber = nouveau;
        if (objet->m_ownerGraphId == ancien) objet->m_ownerGraphId = nouveau;
    }
}

// Settles which graph each pasted frame shows. A frame copied from this document keeps its number
// while that graph still exists. Otherwise the graph that came along is added under a free number,
// and a frame from elsewhere that brought none gets an empty one. This runs before the objects
// enter the document, so they arrive with their new numbers.
void CPasteAction::emporteGraphes(CDrawDocument& doc) {
    const bool memeDocument = m_lus.avecGraphes && !m_lus.source.empty() && m_lus.source == IdentiteCollage(doc);
    const bool ailleurs = !memeDocument;
    auto& graphes = doc.GetDispatchGraphe();
    std::map<int, int> numeros; // the copied frame's number, the number here
    bool absent = false;
    std::vector<std::unique_ptr<CDrawObj>>& lus = m_lus.objets;
    for (auto& lu : lus) {
        auto* cadre = dynamic_cast<CDrawGraphe*>(lu.get());
        // Two frames of one graph share one new graph: the second finds its number already in the
        // map.
        if (!cadre || numeros.count(cadre->m_grapheNumber)) continue;
        const int ancien = cadre->m_grapheNumber;
        if (memeDocument && graphes.FindGrapheIndex(ancien) >= 0) continue;
        std::unique_ptr<CDataGraphe> graphe;
        for (auto& emporte : m_lus.graphes)
            if (emporte && emporte->m_numero == ancien) {
                graphe = std::move(emporte);
                break;
            }
        // The copied frame showed nothing in its own document: nor does it here.
        if (!graphe && memeDocument) continue;
        if (!graphe) {
            graphe = std::make_unique<CDataGraphe>();
            absent = absent || !m_lus.avecGraphes;
        }
        detacheDesEtudes(*graphe);
        // The text ids of its constructions name boxes of the other document: the links go, and the boxes that
        // came along stay as plain text.
        oublieTextes(graphe->GetConstruction());
        graphe->m_numero = numeroLibre(doc);
        numeros[ancien] = graphe->m_numero;
        m_graphesAjoutes.push_back(graphe->m_numero);
        ajouteGraphe(doc, std::move(graphe));
    }
    // A second pass is needed because a carried object can stand before its frame in the list.
    // With 5 as the highest number here, a pasted frame 2 gets graph 6, and the objects with owner
    // 2 follow it to 6.
    for (auto& lu : lus) {
        if (auto* cadre = dynamic_cast<CDrawGraphe*>(lu.get()); cadre && numeros.count(cadre->m_grapheNumber))
            cadre->m_grapheNumber = numeros[cadre->m_grapheNumber];
        const int proprietaire = lu->m_ownerGraphId;
        const auto numero = numeros.find(proprietaire);
        // The link is cleared below only when the graph got a new number or the paste comes from
        // elsewhere; a frame that keeps its graph leaves its texts linked.
        const bool texteConstruction = lu->m_linkId >= 0 && lu->m_linkId != CGrapheDocument::kLienLabels;
        if (numero != numeros.end()) {
            lu->m_ownerGraphId = numero->second;
            if (texteConstruction) lu->m_linkId = -1;
        } else if (ailleurs && proprietaire >= 0) {
            // Carried by a frame of the other document, which did not come along.
            lu->m_ownerGraphId = -1;
            lu->m_linkId = -1;
        } else if (ailleurs && texteConstruction) {
            lu->m_linkId = -1;
        }
    }
    m_lus.graphes.clear();
    if (absent) ShowMessage(kMessageGrapheAbsent, MessageKind::information);
}

void CPasteAction::Do() {
    CAction::Do();
    CDrawDocument* doc = documentOf(m_pVue);
    if (doc) {
        // Without a list this hint concerns the selection, so it has to go out before the
        // selection is emptied.
        update(m_pVue, kHintListe, nullptr);
        m_pVue->ViderSelection();
        // n is raised only at the end: the first paste after a copy, with n = 0, shifts by 10 and
        // the third by 30, with y going the opposite way to x. The 64-bit product below cannot
        // overflow before it is bounded.
        const int n = m_pVue->GetNbCollages();
        if (m_donnees.natif) {
            emporteGraphes(*doc);
            // Each paste moves a little further; past the coordinate bounds the objects stay at the edge.
            const int d = drawing::BorneCoordonnee(std::int64_t{kDecalageCollage} * (std::int64_t{n} + 1));
            for (auto& lu : m_lus.objets) {
                lu->Offset(d, -d);
                CDrawObj* objet = doc->AddObject(std::move(lu));
                m_objets.push_back(objet);
                m_pVue->SelectObjet(objet, true);
            }
            m_lus.objets.clear();
        } else {
            m_pVue->CreateOleObjet(m_donnees, m_pVue->GetDecalageCollage());
        }
        doc->UpdateAllViews(kHintListe);
        m_pVue->SetNbCollages(n + 1);
    }
    Close();
}

// The objects are deselected while the document still has them. The graphs that this paste added
// leave after the frames and wait in m_graphesRetires for Redo. The counter goes back by one, so
// that the next paste takes the shift this one had.
void CPasteAction::Undo() {
    CMAction::Undo();
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc || !m_horsDocument.empty()) return;
    update(m_pVue, kHintDeselection, &m_objets);
    for (CDrawObj* objet : m_objets)
        m_horsDocument.push_back(doc->RemoveObject(objet));
    m_items.Retirer(*doc, m_objets);
    for (int numero : m_graphesAjoutes)
        if (auto graphe = retireGraphe(*doc, numero)) m_graphesRetires.push_back(std::move(graphe));
    m_pVue->SetNbCollages(m_pVue->GetNbCollages() - 1);
}

void CPasteAction::Redo() {
    CMAction::Redo();
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc || m_horsDocument.size() != m_objets.size()) return;
    update(m_pVue, kHintListe, nullptr);
    // A number taken since the undo is left to its new graph: the pasted frames take another.
    m_graphesAjoutes.clear();
    // Graphs come first, then embedded items, then objects. renumerote can reach the frames
    // through m_objets because m_horsDocument still owns them, and they enter the document with
    // their numbers already set.
    for (auto& graphe : m_graphesRetires) {
        if (doc->GetDispatchGraphe().FindGrapheIndex(graphe->m_numero) >= 0) {
            const int nouveau = numeroLibre(*doc);
            renumerote(graphe->m_numero, nouveau);
            graphe->m_numero = nouveau;
        }
        m_graphesAjoutes.push_back(graphe->m_numero);
        ajouteGraphe(*doc, std::move(graphe));
    }
    m_graphesRetires.clear();
    m_items.Remettre(*doc);
    for (auto& objet : m_horsDocument)
        doc->AddObject(std::move(objet));
    m_horsDocument.clear();
    doc->UpdateAllViews(kHintListe);
    m_pVue->SetNbCollages(m_pVue->GetNbCollages() + 1);
}

// ---------------------------------------------------------------------------------------------------------

CAddPageAction::CAddPageAction(CActionVue* vue, int texteId) : CMAction(vue, texteId) {}

// Inserts a page after the current one: on page 2 of 3, the objects of page 3 move to page 4 and
// page 3 is new and empty. The count is raised first, so that the new page exists for GoToPage
// even when the current one was the last.
void CAddPageAction::apply() {
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc) return;
    const int courante = doc->GetCurrentPage();
    doc->SetPageCount(doc->GetPageCount() + 1);
    m_pageAjoutee = courante + 1;
    for (const auto& objet : doc->GetObjects())
        if (objet->m_page > courante) ++objet->m_page;
    doc->GoToPage(courante + 1);
    m_pVue->RafraichirTextePage();
    doc->UpdateAllViews(kHintPage);
}

void CAddPageAction::Do() {
    CAction::Do();
    apply();
}

// Relies on the added page being empty, as it is once the later actions on it have been undone:
// objects left there would keep their number and mix with those of the page that moves down.
void CAddPageAction::Undo() {
    CMAction::Undo();
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc) return;
    doc->SetPageCount(doc->GetPageCount() - 1);
    for (const auto& objet : doc->GetObjects())
        if (objet->m_page > m_pageAjoutee) --objet->m_page;
    m_pVue->RafraichirTextePage();
    doc->UpdateAllViews(kHintPage);
}

void CAddPageAction::Redo() {
    CMAction::Redo();
    apply();
}

// ---------------------------------------------------------------------------------------------------------

CDeletePageAction::CDeletePageAction(CActionVue* vue, int texteId) : CMAction(vue, texteId) {}

// Moving the following objects down first does not mix them with the deleted ones, as
// m_suppression goes by the pointers gathered in Do and not by page number. Deleting page 2 of 3
// turns page 3 into page 2, leaves 2 pages and shows page 1.
void CDeletePageAction::apply() {
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc) return;
    const int p = m_pageSupprimee;
    if (m_pageRetiree)
        for (const auto& objet : doc->GetObjects())
            if (objet->m_page > p) --objet->m_page;
    if (m_suppression) m_suppression->Apply();
    if (m_pageRetiree) doc->SetPageCount(doc->GetPageCount() - 1);
    doc->GoToPage(std::max(1, p - 1));
    m_pVue->RafraichirTextePage();
    doc->UpdateAllViews(kHintPage);
}

void CDeletePageAction::Do() {
    CAction::Do();
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc) return;
    m_pageSupprimee = doc->GetCurrentPage();
    // A document's only page is emptied but stays, so the count does not fall to 0.
    m_pageRetiree = doc->GetPageCount() > 1;
    std::vector<CDrawObj*> objets;
    for (const auto& objet : doc->GetObjects())
        if (objet->m_page == m_pageSupprimee) objets.push_back(objet.get());
    if (!objets.empty()) {
        // Never filed with the undo manager: this action owns it.
        m_suppression = std::make_unique<CDeleteAction>(m_pVue, 61489, objets);
        m_suppression->Close();
    }
    apply();
}

void CDeletePageAction::Undo() {
    // The page switch of the other actions would show a page that is about to move.
    m_bAnnule = true;
    if (m_pVue) m_pVue->DonnerFocus();
    CDrawDocument* doc = documentOf(m_pVue);
    if (!doc) return;
    const int p = m_pageSupprimee;
    if (m_pageRetiree) {
        doc->SetPageCount(doc->GetPageCount() + 1);
        // The pages move up before Restore: the deleted objects still carry page p and would be
        // shifted to p + 1 if they were already back in the list.
        for (const auto& objet : doc->GetObjects())
            if (objet->m_page >= p) ++objet->m_page;
    }
    if (m_suppression) m_suppression->Restore();
    doc->GoToPage(p);
    m_pVue->RafraichirTextePage();
    doc->UpdateAllViews(kHintPage);
}

void CDeletePageAction::Redo() {
    m_bAnnule = false;
    if (m_pVue) m_pVue->DonnerFocus();
    apply();
}

// ---------------------------------------------------------------------------------------------------------

CMoveSingleAction::CMoveSingleAction(CActionVue* vue, int texteId, CDrawObj* objet)
    : CMAction(vue, texteId), m_objets{objet}, m_positions{objet->m_position} {}

// This form also takes the objects carried by graph frames, while the constructor for one object
// moves just that object. The positions have to be read before the move.
CMoveSingleAction::CMoveSingleAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets)
    : CMAction(vue, texteId), m_objets(avecObjetsPortes(vue, objets)) {
    for (const CDrawObj* objet : m_objets)
        m_positions.push_back(objet->m_position);
}

// Neither moves nor closes, unlike CMoveAction, whose Do calls Close.
void CMoveSingleAction::Do() {
    CAction::Do();
}

// The same exchange as in CMoveAction::Apply, but without its two list updates: no repaint is
// asked for here.
void CMoveSingleAction::apply() {
    for (std::size_t i = 0; i < m_objets.size(); ++i) {
        const CRect actuelle = m_objets[i]->m_position;
        m_objets[i]->MoveTo(m_positions[i], nullptr);
        m_positions[i] = actuelle;
    }
}

void CMoveSingleAction::Undo() {
    CMAction::Undo();
    apply();
}

void CMoveSingleAction::Redo() {
    CMAction::Redo();
    apply();
}
