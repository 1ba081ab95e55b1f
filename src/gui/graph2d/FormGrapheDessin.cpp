// The graph page's vector mode: selection, pending actions and the editing commands of the drawing layer.

#include "gui/graph2d/FormGraphe.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/ArrowHead.h"
#include "core/drawing/DrawActions.h"
#include "core/drawing/DrawOleObj.h"
#include "core/drawing/DrawPoly.h"
#include "core/drawing/DrawText.h"
#include "core/platform/Message.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageFrame.h"
#include "gui/graph2d/drawing/FormatDrawBar.h"
#include "gui/graph2d/drawing/InsertionObjet.h"
#include "gui/graph2d/drawing/OutilsDessin.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/DrawTool.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace commandes_graphe;

namespace {

// The cast also accepts classes derived from CDrawText, unlike the exact typeid tests below.
// Commands hand this function to selectionContient as a plain function pointer, so it has to stay
// free of any captured state.
bool estTexte(const CDrawObj& o) {
    return dynamic_cast<const CDrawText*>(&o) != nullptr;
}

// Rectangles, rounded rectangles and ellipses, text boxes, polygons and closed curves have an inside.
bool aUnFond(const CDrawObj& o) {
    if (estTexte(o)) return true;
    if (const auto* poly = dynamic_cast<const CDrawPoly*>(&o))
        return poly->m_polyKind == CDrawPoly::polygon || poly->m_polyKind == CDrawPoly::closedCurve;
    // Exact class test: an object of a class derived from CDrawRect gets no fill here, even if its
    // shape kind lies in the range. The two comparisons rely on the enumeration order, so a shape
    // kind inserted between rectangle and ellipse would count as having an inside.
    return typeid(o) == typeid(CDrawRect) && static_cast<const CDrawRect&>(o).m_shapeKind >= CDrawRect::rectangle &&
           static_cast<const CDrawRect&>(o).m_shapeKind <= CDrawRect::ellipse;
}

// A null mime gives an empty list, so callers can pass the clipboard's data unchecked. Web
// addresses and other non-local URLs are dropped: one file and one web link give a list of one
// path.
QStringList fichiersLocaux(const QMimeData* mime) {
    QStringList chemins;
    if (mime && mime->hasUrls())
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) chemins << url.toLocalFile();
    return chemins;
}

bool estFleche(const CDrawObj& o) {
    return typeid(o) == typeid(CDrawRect) && static_cast<const CDrawRect&>(o).m_shapeKind == CDrawRect::arrow;
}

} // namespace

// Null when the page has no document, which DiscardLastAction tests before it calls the manager.
UndoTarget CFormGraphe::GetCibleAnnulation() const {
    CMolvariaDoc* doc = GetDocument();
    return doc ? doc->GetUndoTarget() : nullptr;
}

void CFormGraphe::DonnerFocus() {
    m_vue->setFocus();
}

int CFormGraphe::GetPageCourante() const {
    CMolvariaDoc* doc = GetDocument();
    return doc ? doc->GetCurrentPage() : 1;
}

void CFormGraphe::AllerPage(int page) {
    if (CMolvariaDoc* doc = GetDocument()) doc->GoToPage(page);
}

void CFormGraphe::RafraichirTextePage() {
    invalidate();
}

// The selection is emptied before the object is examined, so a null object with ajouter false
// simply deselects everything. An object already selected is not added twice.
void CFormGraphe::SelectObjet(CDrawObj* objet, bool ajouter) {
    if (!ajouter) ViderSelection();
    CMolvariaDoc* doc = GetDocument();
    if (!objet || IsSelected(*objet)) return;
    // Objects of another page are refused, which keeps the selection on the current page. Callers
    // such as SelectObjetsInRect and the select-all command walk the whole document and rely on
    // this filter.
    if (doc && objet->m_page != doc->GetCurrentPage()) return;
    m_selection.push_back(objet);
    InvalidateObjet(objet);
}

// The areas to repaint are found through the list itself, so it is cleared after the loop.
void CFormGraphe::ViderSelection() {
    for (CDrawObj* o : m_selection)
        InvalidateObjet(o);
    m_selection.clear();
}

void CFormGraphe::SelectObjetsInRect(const CRect& client, bool ajouter) {
    if (!ajouter) ViderSelection();
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    CRect r = ClientToDocRect(client);
    // Client y runs down and page y runs up, so the converted corners come out in the opposite
    // vertical order. They are sorted before the inside test, which also allows a rectangle
    // dragged in any direction.
    r.NormalizeRect();
    for (const auto& objet : doc->GetObjects())
        if (objet->IsInside(r)) SelectObjet(objet.get(), true);
}

void CFormGraphe::DeselectObjet(CDrawObj* objet) {
    if (!objet || !IsSelected(*objet)) return;
    InvalidateObjet(objet);
    RemoveFromSelection(*objet);
}

// A null list and an empty one differ: null sends a single update without an object, while an
// empty list sends nothing. Otherwise each object gets its own update, in list order.
void CFormGraphe::MettreAJourObjets(int hint, const std::vector<CDrawObj*>* objets) {
    if (!objets) {
        OnUpdate(hint, nullptr);
        return;
    }
    // A copy: hint 3 takes the objects out of the selection, which may be the list itself.
    const std::vector<CDrawObj*> liste = *objets;
    for (CDrawObj* o : liste)
        OnUpdate(hint, o);
}

// Pasted pictures start at the upper left corner of the visible part of the sheet, inside its
// margin. The zone comes back with y up, so its top is the higher value.
CPoint CFormGraphe::GetDecalageCollage() const {
    const CRect zone = GetZoneNouvelObjet();
    return {zone.left, zone.top};
}

// Finds where a new object can be placed and seen: the part of the sheet visible in the view, less
// a margin, in page coordinates. An empty rectangle is returned without a document.
CRect CFormGraphe::GetZoneNouvelObjet() const {
    // Beyond the reach the print gives an object's line and arrow heads: a new picture leaves the sheet's scale.
    constexpr int kMarge = 20;
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return {};
    // The page origin is the sheet's centre, and an odd size gives its extra unit to the right and
    // the top. With a height of 601, h / 2 is 300, so y runs from 301 at the top to -300 at the
    // bottom.
    const int w = doc->GetPageWidth(), h = doc->GetPageHeight();
    // Normalised here with y down; the page's y axis points up.
    const CRect page(-w / 2, -(h - h / 2), w - w / 2, h / 2);
    CRect vue = ClientToDocRect({0, 0, m_vue->viewport()->width(), m_vue->viewport()->height()});
    // Turned to y down like the page rectangle, because the intersection needs both with top
    // smaller than bottom. Leaving one of them with y up would make them look disjoint or
    // mirrored.
    vue = CRect(vue.left, -vue.top, vue.right, -vue.bottom);
    vue.NormalizeRect();
    CRect zone;
    // When the view is scrolled clear of the sheet nothing is shared, and the whole page serves
    // instead, so the object still lands on the sheet.
    if (!zone.IntersectRect(page, vue)) zone = page;
    // A margin only where the zone has room for it.
    const int mx = std::min(kMarge, zone.Width() / 4), my = std::min(kMarge, zone.Height() / 4);
    // With a zone 60 wide the margin is 60 / 4 = 15 on each side, which leaves 30. From a width of
    // 80 up it is the full 20. A quarter at most per side means the zone can't turn inside out.
    zone.InflateRect(-mx, -my);
    // Back to y up: the returned top is at or above the bottom in value, the opposite of a
    // normalised rectangle.
    return {zone.left, -zone.top, zone.right, -zone.bottom};
}

// A new action may begin when there is none or when the current one is closed; an action still
// open blocks it.
bool CFormGraphe::CanStartAction() const {
    const CAction* a = GetActionEnCours();
    return !a || a->IsClosed();
}

// Takes the last action of this document's history out of the manager and hands its ownership to
// the caller. The result is null without a manager or without a document.
std::unique_ptr<CAction> CFormGraphe::DiscardLastAction() {
    CUndoManager* manager = GetUndoManager();
    const UndoTarget cible = GetCibleAnnulation();
    if (!manager || !cible) return nullptr;
    return manager->DiscardLastAction(cible);
}

// The page owns the action through m_actionPossedee, while m_pActionEnCours merely points at it.
// An action still owned from before is destroyed here, so the pointer has to be set again straight
// after.
void CFormGraphe::SetActionEnCours(std::unique_ptr<CAction> action) {
    m_actionPossedee = std::move(action);
    m_pActionEnCours = m_actionPossedee.get();
}

void CFormGraphe::FaireActionEnCours() {
    if (!m_actionPossedee) return;
    // The address is taken before the move, since the move leaves m_actionPossedee empty.
    CAction* action = m_actionPossedee.get();
    // Without an undo manager the page keeps the action, done, until the next one.
    m_actionPossedee = DoAction(std::move(m_actionPossedee));
    // The pointer keeps designating the action just done, whether the undo manager or the page
    // owns it now. GetActionEnCours therefore still finds it after the transfer.
    m_pActionEnCours = action;
}

// Sets and does an action in one go. The formatting commands in this file call it before they
// alter the objects, and that order should be kept: the action is built and done while the objects
// still have their old look.
CAction* CFormGraphe::FaireAction(std::unique_ptr<CAction> action) {
    SetActionEnCours(std::move(action));
    FaireActionEnCours();
    return GetActionEnCours();
}

void CFormGraphe::ClearActionEnCours() {
    // Destroys the action only if the page still owns it. One that has passed to the undo manager
    // stays there, and the page just forgets it.
    if (m_actionPossedee && m_actionPossedee.get() == m_pActionEnCours.Get()) m_actionPossedee.reset();
    m_pActionEnCours.Reset();
}

void CFormGraphe::InvalidateClient(const CRect& client) {
    // A QRect built from two points includes both corners, so the right and bottom edges are
    // repainted too: from (0, 0) to (10, 10) it covers 11 by 11 pixels.
    m_vue->viewport()->update(QRect(QPoint(client.left, client.top), QPoint(client.right, client.bottom)));
}

void CFormGraphe::SetRectangleNet(std::optional<QRect> rect) {
    // The old place has to be repainted before it is overwritten, or the previous outline would
    // stay on screen. The 2 pixels added on each side leave room for the pen's width. Passing no
    // rectangle just erases.
    if (m_rectNet) m_vue->viewport()->update(m_rectNet->adjusted(-2, -2, 2, 2));
    m_rectNet = rect;
    if (m_rectNet) m_vue->viewport()->update(m_rectNet->adjusted(-2, -2, 2, 2));
}

// Worked out from the selection at each call, as in the four getters that follow, so there is no
// stored state to keep in step when the selection or an object changes.
COLORREF CFormGraphe::GetSelectionCouleurFond() const {
    return LireEtatSelection(m_selection).fond;
}

COLORREF CFormGraphe::GetSelectionCouleurTrait() const {
    return LireEtatSelection(m_selection).trait;
}

COLORREF CFormGraphe::GetSelectionCouleurTexte() const {
    return LireEtatSelection(m_selection).texte;
}

std::string CFormGraphe::GetSelectionFonte() const {
    return LireEtatSelection(m_selection).police;
}

int CFormGraphe::GetSelectionTailleFonte() const {
    return LireEtatSelection(m_selection).taille;
}

bool CFormGraphe::IsBordureObjets() {
    return CDrawOleObj::GetBordureObjets();
}

// True as soon as one selected object passes the test, and false for an empty selection.
bool CFormGraphe::selectionContient(bool (*test)(const CDrawObj&)) const {
    return std::any_of(m_selection.begin(), m_selection.end(), [test](const CDrawObj* o) { return test(*o); });
}

// The program's own format wins over any picture offered beside it. The paste command tells the
// two cases apart by whether natif holds a value, so it is filled even when the block has no
// bytes, and left unset for a picture.
CDonneesCollage CFormGraphe::LireDonneesCollage(const QMimeData* mime) {
    const QString format = QString::fromLatin1(kFormatPrive);
    if (!mime || !mime->hasFormat(format)) return LireImageCollage(mime);
    CDonneesCollage donnees;
    const QByteArray octets = mime->data(format);
    donnees.natif.emplace(octets.begin(), octets.end());
    return donnees;
}

void CFormGraphe::CreateOleObjet(const CDonneesCollage& donnees, CPoint point) {
    CollerImage(*this, donnees, point);
}

// Returns false for an empty selection and leaves the clipboard as it was. Otherwise the selected
// objects are written out as bytes under the private format, so later changes to them don't reach
// what was copied.
bool CFormGraphe::CopieSelection() {
    if (m_selection.empty()) return false;
    const std::vector<std::uint8_t> octets = EcrireObjetsCollage(m_selection);
    m_nCollages = 0;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kFormatPrive),
                  QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size())));
    // Other programs can paste the picture of a single embedded item.
    if (m_selection.size() == 1)
        if (const auto* item = dynamic_cast<const CDrawOleObj*>(m_selection.front())) AjouterImageItem(*item, *mime);
    // The clipboard takes ownership of the mime data, so it is deleted here only when there is no
    // clipboard to receive it.
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setMimeData(mime);
    else
        delete mime;
    return true;
}

// Moves the first selected object in the document's list, whose order is the drawing order: the
// last object is drawn in front. ID_DEVANT and ID_DERRIERE move it one step, the two other
// commands several.
void CFormGraphe::ordre(int id) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc || m_selection.empty()) return;
    CDrawObj* objet = m_selection.front();
    const auto& objets = doc->GetObjects();
    const bool tete = !objets.empty() && objets.front().get() == objet;
    const bool queue = !objets.empty() && objets.back().get() == objet;
    const bool versLeHaut = id == ID_DEVANT || id == ID_PREMIER_PLAN;
    // Going up is refused for the last object of the list and going down for the first. The return
    // comes before any action is made, so a useless move leaves no undo step.
    if (versLeHaut ? queue : tete) {
        ShowMessage(versLeHaut ? "L'élément est déjà tracé devant les autres !"
                               : "L'élément est déjà tracé derrière les autres !",
                    MessageKind::information);
        return;
    }
    if (id == ID_DEVANT || id == ID_DERRIERE) {
        FaireAction(std::make_unique<CMoveOneStepAction>(this, kActionDeplacePosition, versLeHaut ? 1 : 0, objet));
    } else {
        // The neighbour is looked up while the object still stands at its old place, since after
        // the move it would be another one.
        FaireAction(std::make_unique<CMoveStepsAction>(this, kActionDeplacePosition, versLeHaut ? 1 : 0,
                                                       doc->GetNextObject(objet), objet));
    }
    invalidate();
}

void CFormGraphe::appliqueFormat(const CCharFormat& format) {
    // Without a text box in the selection no action is made, so the history gets no empty step.
    // With at least one, the action and the format go to the whole selection.
    if (!selectionContient(estTexte)) return;
    FaireAction(std::make_unique<CFontAction>(this, kActionPolice, m_selection));
    for (CDrawObj* o : m_selection)
        o->SetCharFormat(format, this);
    invalidate();
}

// Checks a size typed in points and remembers it in m_derniereTaille; appliquer decides whether
// the selection receives it as well. An empty text is refused silently, other wrong entries with a
// message. On refusal the last valid size stays.
bool CFormGraphe::ChangeTaillePolice(const QString& texte, bool appliquer) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    // This conversion uses the C locale: 10.5 is read, 10,5 is not. It also accepts words such as
    // inf and nan, hence the finite test next to it.
    const double points = t.toDouble(&ok);
    if (!ok || !std::isfinite(points)) {
        ShowMessage("This is not a valid number.", MessageKind::information);
        return false;
    }
    // Twentieths of a point: 0.9 gives 18 and is refused, 0.96 gives 19.2 and passes, then rounds
    // to 1. The upper bound is 1638 * 20 = 32760.
    const double twips = points * 20;
    if ((twips >= 0 && twips <= 19) || twips > 32760 || twips < 0) {
        ShowMessage("The number must be between 1 and 1638.", MessageKind::information);
        return false;
    }
    // The text box keeps its size in a byte: a larger size is clamped, never wrapped.
    const int taille = std::clamp(static_cast<int>(std::lround(points)), 1, 255);
    // Rounded and limited to 255 first: 10.5 is kept as 11, and 300 as 255, which is 5100 twips.
    // It is stored even when appliquer is false, because ChangePolice reads it right after its
    // call.
    m_derniereTaille = taille;
    if (appliquer) {
        CCharFormat format;
        format.mask = CCharFormat::kMaskSize;
        format.height = taille * 20;
        appliqueFormat(format);
    }
    return true;
}

void CFormGraphe::ChangePolice(const std::string& face, const QString& tailleTexte) {
    const QString nom = QString::fromStdString(face).trimmed();
    // A face that is not installed changes nothing: an empty face would leave the text boxes without a font.
    if (!nom.isEmpty() && QFontDatabase::families().contains(nom, Qt::CaseInsensitive)) {
        CCharFormat format;
        format.mask = CCharFormat::kMaskFace | CCharFormat::kMaskSize;
        // The name is shortened to 32 characters after the look-up among installed fonts, which
        // needs it whole.
        format.face = nom.left(32).toStdString();
        // A wrong size in the size box gives way to the last valid one.
        ChangeTaillePolice(tailleTexte, false);
        // Choosing a face sets the size too, as the mask says: text boxes of different sizes all
        // take the one in the size box.
        format.height = m_derniereTaille * 20;
        appliqueFormat(format);
    }
    // The keyboard goes back to the drawing even when the face was refused.
    m_vue->setFocus();
}

// Reads the face and the size from the format bar's boxes. A QFontComboBox is itself a QComboBox,
// so the loop has to leave it out when it looks for the size box. Without a bar or a font box
// nothing happens.
void CFormGraphe::commandePolice() {
    QToolBar* barre = GetFrame() ? GetFrame()->GetFormatBar() : nullptr;
    auto* police = barre ? barre->findChild<QFontComboBox*>() : nullptr;
    if (!police) return;
    QComboBox* taille = nullptr;
    for (QComboBox* c : barre->findChildren<QComboBox*>())
        if (c != police && !qobject_cast<QFontComboBox*>(c)) taille = c;
    ChangePolice(police->currentText().toStdString(), taille ? taille->currentText() : QString());
}

// Counterpart of commandePolice for the size alone: the face isn't touched, and the focus returns
// to the drawing even if the size is refused.
void CFormGraphe::commandeTaille() {
    QToolBar* barre = GetFrame() ? GetFrame()->GetFormatBar() : nullptr;
    if (!barre) return;
    for (QComboBox* c : barre->findChildren<QComboBox*>()) {
        if (qobject_cast<QFontComboBox*>(c)) continue;
        ChangeTaillePolice(c->currentText(), true);
        m_vue->setFocus();
        return;
    }
}

// Only remembers the colour for a command. The objects change when commandeDessin receives that
// command and passes the stored colour to AppliqueCouleur.
void CFormGraphe::SetCouleurFormat(int commande, COLORREF couleur) {
    m_couleursFormat[commande] = couleur;
}

void CFormGraphe::AppliqueCouleur(int commande, COLORREF couleur) {
    if (m_selection.empty()) return;
    // Any command other than text or fill colour is treated as the line colour, here and in the
    // loop below; the two choices must agree, or the undo text would name another change.
    const int texteId = commande == ID_COULEUR_TEXTE  ? kActionCouleurTexte
                        : commande == ID_COULEUR_FOND ? kActionCouleurFond
                                                      : kActionCouleurTrait;
    FaireAction(std::make_unique<CColorAction>(this, texteId, m_selection));
    for (CDrawObj* o : m_selection) {
        if (commande == ID_COULEUR_TEXTE)
            o->SetTextColour(couleur, true);
        else if (commande == ID_COULEUR_FOND)
            o->SetCouleurRemplissage(couleur);
        else
            o->SetCouleurLigne(couleur);
    }
    invalidate();
}

// Returns true when the id belongs to the drawing layer, even if there was nothing to do, and
// false to let the caller look elsewhere. Commands on an empty selection therefore count as
// handled. Without a document every id is left to the caller.
bool CFormGraphe::commandeDessin(int id) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return false;
    for (const CommandeOutil& o : kOutils) {
        if (o.commande != id) continue;
        // A tool marked bascule goes back to selection when chosen a second time. The current
        // shape is a static member, so it is shared by all graph pages.
        CDrawTool::s_nFormeCourante = o.bascule && CDrawTool::s_nFormeCourante == o.forme ? CDrawTool::kSelection
                                                                                          : o.forme;
        return true;
    }
    // Nine consecutive ids, and the offset is the width itself: ID_LINE_WIDTH_FIRST + 3 sets 3.
    // The line styles below follow the same scheme.
    if (id >= ID_LINE_WIDTH_FIRST && id <= ID_LINE_WIDTH_FIRST + 8) {
        if (m_selection.empty()) return true;
        FaireAction(std::make_unique<CLineSizeAction>(this, kActionEpaisseur, m_selection));
        for (CDrawObj* o : m_selection)
            o->SetEpaisseurLigne(id - ID_LINE_WIDTH_FIRST);
        invalidate();
        return true;
    }
    if (id >= ID_LINE_STYLE_FIRST && id <= ID_LINE_STYLE_FIRST + 8) {
        if (m_selection.empty()) return true;
        FaireAction(std::make_unique<CLineStyleAction>(this, kActionStyleTrait, m_selection));
        for (CDrawObj* o : m_selection)
            o->SetStyleLigne(id - ID_LINE_STYLE_FIRST);
        invalidate();
        return true;
    }
    if ((id >= ID_START_ARROW_FIRST && id <= ID_START_ARROW_FIRST + 5) ||
        (id >= ID_END_ARROW_FIRST && id <= ID_END_ARROW_FIRST + 5)) {
        if (m_selection.empty()) return true;
        // Holds as long as the end-arrow ids lie above the start-arrow ids; an end id below that
        // limit would be taken for a start arrow.
        const bool debut = id <= ID_START_ARROW_FIRST + 5;
        const int texteId = debut ? kActionFlecheGauche : kActionFlecheDroite;
        const int index = id - (debut ? ID_START_ARROW_FIRST : ID_END_ARROW_FIRST);
        FaireAction(std::make_unique<CArrowAction>(this, texteId, m_selection));
        for (CDrawObj* o : m_selection)
            o->SetArrow(texteId, ConvertFlecheToLineCap(index));
        invalidate();
        return true;
    }
    switch (id) {
    case ID_EDIT_SELECT_ALL: {
        // Collects the objects of the whole document; SelectObjet then skips those of other pages
        // and those already selected.
        std::vector<CDrawObj*> tous;
        for (const auto& o : doc->GetObjects())
            tous.push_back(o.get());
        for (CDrawObj* o : tous)
            SelectObjet(o, true);
        return true;
    }
    case ID_EDIT_CLEAR:
    case ID_EDIT_CUT: {
        if (m_selection.empty()) return true;
        if (id == ID_EDIT_CUT) CopieSelection();
        doc->UpdateAllViews(kHintPage);
        // A copy, because ViderSelection empties the member before the action is built. Clearing
        // first means the selection holds no pointer to an object that the deletion takes away.
        // For a cut, the copy to the clipboard has to come earlier still.
        const std::vector<CDrawObj*> selection = m_selection;
        ViderSelection();
        FaireAction(std::make_unique<CDeleteAction>(this, kActionSuppression, selection));
        invalidate();
        return true;
    }
    case ID_EDIT_COPY:
        CopieSelection();
        return true;
    case ID_EDIT_PASTE: {
        const QClipboard* clipboard = QApplication::clipboard();
        const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
        CDonneesCollage donnees = LireDonneesCollage(mime);
        if (!donnees.natif) {
            // Files copied in a file manager become embedded items, as files dropped on the page do.
            const QStringList fichiers = fichiersLocaux(mime);
            for (const QString& chemin : fichiers)
                InsererFichier(*this, chemin, std::nullopt);
            // A picture is one step, the item's addition: a paste step around it would undo nothing.
            if (fichiers.empty() && !donnees.image.empty()) CreateOleObjet(donnees, GetDecalageCollage());
            invalidate();
            return true;
        }
        std::unique_ptr<CAction> action;
        // The action is built before it replaces the current one. If damaged data makes the
        // constructor throw, the user is told and the page's current action is left as it was.
        try {
            action = std::make_unique<CPasteAction>(this, kActionCollage, std::move(donnees));
        } catch (const std::exception&) {
            ShowMessage("Le contenu du presse-papiers est endommagé : rien n'a été collé.", MessageKind::error);
            return true;
        }
        FaireAction(std::move(action));
        invalidate();
        return true;
    }
    case ID_PROPRIETES:
        if (CDrawTool* outil = CDrawTool::FindTool(CDrawTool::kSelection)) outil->OnEditProperties(*this);
        return true;
    case ID_PREMIER_PLAN:
    case ID_ARRIERE_PLAN:
    case ID_DEVANT:
    case ID_DERRIERE:
        ordre(id);
        return true;
    case ID_COULEUR_TEXTE:
    case ID_COULEUR_FOND:
    case ID_COULEUR_TRAIT: {
        // Until a colour has been chosen with SetCouleurFormat, the fill command gives white and
        // the text and line commands give black.
        const auto it = m_couleursFormat.find(id);
        const COLORREF defaut = id == ID_COULEUR_FOND ? RGB(255, 255, 255) : RGB(0, 0, 0);
        AppliqueCouleur(id, it == m_couleursFormat.end() ? defaut : it->second);
        return true;
    }
    case ID_FILL_COLOR:
    case ID_LINE_COLOR: {
        QColorDialog dialogue(QColor(0, 0, 0), this);
        dialogue.setWindowTitle(QStringLiteral("Couleurs"));
        if (ExecDialog(dialogue) != QDialog::Accepted) return true;
        const QColor c = dialogue.selectedColor();
        const COLORREF couleur = RGB(c.red(), c.green(), c.blue());
        for (CDrawObj* o : m_selection) {
            if (id == ID_FILL_COLOR)
                o->SetCouleurRemplissage(couleur);
            else
                o->SetCouleurLigne(couleur);
        }
        invalidate();
        return true;
    }
    case ID_POLICE:
        commandePolice();
        return true;
    case ID_TAILLE_POLICE:
        commandeTaille();
        return true;
    case ID_BORDURE_OBJETS:
        // The setting is static, common to all embedded objects, so every view of the document is
        // told and not just this page.
        CDrawOleObj::SetBordureObjets(!CDrawOleObj::GetBordureObjets());
        doc->UpdateAllViews(4);
        return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
        CUndoManager* manager = GetUndoManager();
        if (!manager) return true;
        if (id == ID_EDIT_UNDO)
            manager->Undo(doc->GetUndoTarget(), 1);
        else
            manager->Redo(doc->GetUndoTarget(), 1);
        invalidate();
        return true;
    }
    case ID_AJOUT_PAGE:
        FaireAction(std::make_unique<CAddPageAction>(this, kActionAjoutPage));
        return true;
    case ID_SUPPRIME_PAGE:
        // A document keeps at least one page. The selection is then cleared before the deletion
        // because its objects sit on the current page.
        if (doc->GetPageCount() <= 1) return true;
        ViderSelection();
        FaireAction(std::make_unique<CDeletePageAction>(this, kActionSuppressionPage));
        return true;
    default:
        return false;
    }
}

// Sets the state of the menu entries and buttons that commandeDessin carries out. Unlike that
// function it accepts a missing document, so each use of doc is tested.
bool CFormGraphe::updateDessin(CCmdUI& ui) {
    CMolvariaDoc* doc = GetDocument();
    const int id = ui.GetID();
    for (const CommandeOutil& o : kOutils) {
        if (o.commande != id) continue;
        ui.SetCheck(CDrawTool::s_nFormeCourante == o.forme);
        return true;
    }
    const bool selection = !m_selection.empty();
    // Single widths, styles and arrows are claimed without changing their state. The entries that
    // lead to them, such as ID_FORMAT_LINE_WIDTH, are the ones enabled or greyed below.
    if ((id >= ID_LINE_WIDTH_FIRST && id <= ID_LINE_WIDTH_FIRST + 8) ||
        (id >= ID_LINE_STYLE_FIRST && id <= ID_LINE_STYLE_FIRST + 8) ||
        (id >= ID_START_ARROW_FIRST && id <= ID_START_ARROW_FIRST + 5) ||
        (id >= ID_END_ARROW_FIRST && id <= ID_END_ARROW_FIRST + 5))
        return true;
    switch (id) {
    case ID_EDIT_SELECT_ALL:
        ui.Enable(doc && !doc->GetObjects().empty());
        return true;
    case ID_EDIT_CLEAR:
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_COULEUR_TRAIT:
    case ID_FORMAT_LINE_WIDTH:
    case ID_FORMAT_LINE_STYLE:
        ui.Enable(selection);
        return true;
    case ID_EDIT_PASTE: {
        const QClipboard* clipboard = QApplication::clipboard();
        const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
        // Covers the kinds of content that ID_EDIT_PASTE looks for. Only the offered formats and
        // file paths are examined, since decoding a picture at each state update would be slow.
        ui.Enable(mime && (mime->hasFormat(QString::fromLatin1(kFormatPrive)) || !fichiersLocaux(mime).empty() ||
                           mime->hasImage() || mime->hasFormat(QStringLiteral("image/svg+xml"))));
        return true;
    }
    case ID_PROPRIETES:
        ui.Enable(m_selection.size() == 1 && CDrawTool::s_nFormeCourante == CDrawTool::kSelection);
        return true;
    case ID_PREMIER_PLAN:
    case ID_ARRIERE_PLAN:
    case ID_DEVANT:
    case ID_DERRIERE:
        // Exactly one object, because ordre moves the first of the selection and would pass over
        // the others.
        ui.Enable(m_selection.size() == 1);
        return true;
    case ID_COULEUR_TEXTE:
    case ID_POLICE:
    case ID_TAILLE_POLICE:
        // One text box among the selected objects is enough; appliqueFormat applies the same test.
        ui.Enable(selectionContient(estTexte));
        return true;
    case ID_COULEUR_FOND:
        ui.Enable(selectionContient(aUnFond));
        return true;
    case ID_FORMAT_START_ARROW:
    case ID_FORMAT_END_ARROW:
        ui.Enable(selectionContient(estFleche));
        return true;
    case ID_FILL_COLOR:
    case ID_LINE_COLOR:
    case ID_AJOUT_PAGE:
        return true;
    case ID_BORDURE_OBJETS:
        ui.SetCheck(CDrawOleObj::GetBordureObjets());
        return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
        CUndoManager* manager = GetUndoManager();
        const UndoTarget cible = doc ? doc->GetUndoTarget() : nullptr;
        // The manager is questioned only when both it and a target exist, and for a single step,
        // the number commandeDessin undoes or redoes.
        ui.Enable(manager && cible &&
                  (id == ID_EDIT_UNDO ? manager->CanUndo(cible, 1) : manager->CanRedo(cible, 1)));
        return true;
    }
    case ID_SUPPRIME_PAGE:
        ui.Enable(doc && doc->GetPageCount() > 1);
        return true;
    default:
        return false;
    }
}
