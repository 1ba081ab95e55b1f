/*
 * Opens the property dialog that suits a drawing object and writes confirmed values back to it.
 * EditProperties chooses by dynamic type: embedded items get an information box, glassware its own
 * dialogs, texts and known shapes a dialog wrapped in a recorded action, and the remaining types a
 * tabbed sheet. EditPropertiesSelection passes a single object on to EditProperties and offers
 * several objects one common line page. Both return true only after a dialog was confirmed and its
 * values written; the document is then marked as modified and its views are updated.
 */
#include "gui/graph2d/drawing/EditProperties.h"

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawActions.h"
#include "core/drawing/DrawGlassware.h"
#include "core/drawing/DrawOleObj.h"
#include "core/drawing/DrawPoly.h"
#include "core/drawing/DrawText.h"
#include "gui/graph2d/drawing/ProprietesObjetDlg.h"
#include "gui/graph2d/drawing/ProprietesVerrerieDlg.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"
#include "gui/ui/LineProperty.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kTexteEdition = 61500;
constexpr int kTexteEditionMulti = 61491;

void repeindre(CFormGraphe& vue, CDrawObj& objet) {
    // The object travels with the hint, so a view can tell which one changed. Without a document
    // nothing is sent.
    if (CMolvariaDoc* doc = vue.GetDocument()) doc->UpdateAllViews(kHintObjet, &objet);
}

void modifie(CFormGraphe& vue) {
    if (CMolvariaDoc* doc = vue.GetDocument()) doc->SetModifiedFlag();
}

// A property dialog around an "Editing" step: the step records the object before the dialog and is filed
// only when the dialog is confirmed.
bool editerAvecAction(CDrawObj& objet, CFormGraphe& vue, SorteProprietes sorte) {
    std::unique_ptr<CDLOGProprietesObjet> dlg;
    switch (sorte) {
    case SorteProprietes::forme: dlg = std::make_unique<CDLOGProprietesRectangle>(&vue); break;
    case SorteProprietes::ligne: dlg = std::make_unique<CDLOGProprietesLigne>(&vue); break;
    case SorteProprietes::fleche: dlg = std::make_unique<CDLOGProprietesFleche>(&vue); break;
    case SorteProprietes::texte: dlg = std::make_unique<CDLOGProprietesTexte>(&vue); break;
    }
    dlg->Load(objet, true);
    // The action must be created before Store, otherwise it would record the new values instead of
    // the old ones.
    vue.SetActionEnCours(std::make_unique<CEditAction>(&vue, kTexteEdition, &objet));
    if (ExecDialog(*dlg) != QDialog::Accepted) {
        // Nothing has been stored at this point, so cancelling only has to drop the pending
        // action; left in place, it would still be the view's current one.
        vue.ClearActionEnCours();
        return false;
    }
    dlg->Store(objet);
    vue.FaireActionEnCours();
    modifie(vue);
    repeindre(vue, objet);
    return true;
}

// Edits glassware through a ValeursVerrerie that carries the values of all three families. The
// branch that fills it also picks the dialog, and the same branch copies the result back, so a
// field added to one side is needed on the other too.
bool editerVerrerie(CDrawEquipement& objet, CFormGraphe& vue) {
    ValeursVerrerie v;
    v.couleurTrait = objet.m_glassColour;
    v.epaisseur = objet.m_glassWidth;
    std::unique_ptr<CDLOGProprietesVerrerie> dlg;
    auto* contenant = dynamic_cast<CDrawContenant*>(&objet);
    auto* appareil = dynamic_cast<CDrawAppareil*>(&objet);
    auto* electrode = dynamic_cast<CDrawElectrode*>(&objet);
    if (contenant) {
        // The kind is 1 for a burette, 2 for a CDrawPont and 0 for any other container.
        v.kind = dynamic_cast<CDrawBurette*>(&objet) ? 1 : dynamic_cast<CDrawPont*>(&objet) ? 2 : 0;
        v.couleur = contenant->m_liquidColour;
        v.transparent = contenant->m_empty != 0;
        dlg = std::make_unique<CDLOGProprietesBecher>(&vue);
    } else if (appareil) {
        v.libelle = appareil->m_label;
        v.couleur = appareil->m_faceColour;
        v.transparent = appareil->m_noFace != 0;
        dlg = std::make_unique<CDLOGProprietesAppareil>(&vue);
    } else if (electrode) {
        v.libelle = electrode->m_label;
        v.cote = electrode->m_labelSide;
        dlg = std::make_unique<CDLOGProprietesElectrode>(&vue);
    } else {
        return false; // the glass and the cell have no properties
    }
    dlg->SetValeurs(v);
    const bool ok = ExecDialog(*dlg) == QDialog::Accepted;
    if (ok) {
        const ValeursVerrerie r = dlg->GetValeurs();
        objet.m_glassColour = r.couleurTrait;
        objet.m_glassWidth = r.epaisseur;
        if (contenant) {
            contenant->m_liquidColour = r.couleur;
            contenant->m_empty = r.transparent ? 1 : 0;
        } else if (appareil) {
            appareil->m_label = r.libelle;
            appareil->m_faceColour = r.couleur;
            appareil->m_noFace = r.transparent ? 1 : 0;
        } else {
            // Reached only with an electrode: the function has already returned for objects that
            // match none of the three casts, so the pointer is not null.
            electrode->m_label = r.libelle;
            electrode->m_labelSide = r.cote;
        }
        modifie(vue);
    }
    // Runs after a cancel as well, whereas the modified flag is set only on confirmation.
    repeindre(vue, objet);
    return ok;
}

// Sizes step by 1024, with one decimal and a French comma: 1023 gives "1023 octets", 1536 gives
// 1536 / 1024.0 = "1,5 Ko" and 1048576 gives "1,0 Mo". The floating-point divisors keep the
// fraction that an integer division would drop.
QString tailleOctets(std::size_t n) {
    if (n < 1024) return QStringLiteral("%1 octets").arg(n);
    if (n < 1024 * 1024) return QStringLiteral("%1 Ko").arg(QLocale(QLocale::French).toString(n / 1024.0, 'f', 1));
    return QStringLiteral("%1 Mo").arg(QLocale(QLocale::French).toString(n / (1024.0 * 1024.0), 'f', 1));
}

// An embedded item is never opened: its properties are what it is.
void montrerItem(const CDrawOleObj& objet, CFormGraphe& vue) {
    QDialog dlg(&vue);
    dlg.setObjectName(QStringLiteral("ProprietesObjetIncorpore"));
    dlg.setWindowTitle(QStringLiteral("Objet incorporé"));
    auto* form = new QFormLayout;
    const CDrawCntrItem* item = objet.GetItem();
    // Both the item and its data can be null; the box then shows an empty name or "données
    // absentes" instead of failing.
    const auto octets = item ? item->GetOctets() : nullptr;
    auto* nom = new QLabel(item ? QString::fromStdString(item->GetNomFichier()) : QString(), &dlg);
    nom->setObjectName(QStringLiteral("nom"));
    auto* taille = new QLabel(octets ? tailleOctets(octets->octets.size()) : QStringLiteral("données absentes"), &dlg);
    taille->setObjectName(QStringLiteral("taille"));
    // One page unit is a hundredth of an inch, so a width of 300 units is 300 × 0.0254 = 7.62,
    // shown as "7,6". The absolute values below make the result independent of which side has the
    // larger coordinate.
    const double cmParUnite = 2.54 / 100;
    const QLocale fr(QLocale::French);
    auto* dimensions = new QLabel(
        QStringLiteral("%1 × %2 cm")
            .arg(fr.toString(std::abs(objet.m_position.right - objet.m_position.left) * cmParUnite, 'f', 1),
                 fr.toString(std::abs(objet.m_position.top - objet.m_position.bottom) * cmParUnite, 'f', 1)),
        &dlg);
    form->addRow(QStringLiteral("Nom :"), nom);
    form->addRow(QStringLiteral("Taille :"), taille);
    form->addRow(QStringLiteral("Sur la page :"), dimensions);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    boutons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
    // The Close button has the reject role, so it emits rejected and not accepted.
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addLayout(form);
    layout->addWidget(boutons);
    ExecDialog(dlg);
}

// The base sheet: the line page and the text page.
bool editerFeuille(CDrawObj& objet, CFormGraphe& vue) {
    CDrawProperty sheet(&vue);
    auto* ligne = new CLineProperty(&sheet);
    auto* texte = new CTextProperty(&sheet);
    ligne->ReadDrawObj(objet);
    auto* boite = dynamic_cast<CDrawText*>(&objet);
    if (boite) texte->SetTexte(QString::fromStdString(boite->GetTexteAffiche()));
    sheet.AddPage(ligne, QString::fromLatin1(CLineProperty::kTitle));
    sheet.AddPage(texte, QString::fromLatin1(CTextProperty::kTitre));
    if (ExecDialog(sheet) != QDialog::Accepted) return false;
    ligne->WriteDrawObj(objet);
    // The comparison is with the displayed text, the one the page was filled with. If the user did
    // not edit it, m_texte keeps its stored form even where that differs from what is displayed.
    if (boite && texte->GetTexte().toStdString() != boite->GetTexteAffiche())
        boite->m_texte = texte->GetTexte().toStdString();
    modifie(vue);
    repeindre(vue, objet);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

CDrawProperty::CDrawProperty(QWidget* parent) : QDialog(parent), m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("CDrawProperty"));
    setWindowTitle(QString::fromLatin1(kTitre));
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                         this);
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    boutons->button(QDialogButtonBox::Help)->setText(QStringLiteral("Aide"));
    connect(boutons, &QDialogButtonBox::accepted, this, [this] {
        // The line page checks its transparency before the sheet closes.
        for (int i = 0; i < m_tabs->count(); ++i)
            if (auto* ligne = qobject_cast<CLineProperty*>(m_tabs->widget(i)); ligne && !ligne->UpdateData(true)) {
                // Brings the refusing page to the front; returning before accept keeps the sheet
                // open for a correction.
                m_tabs->setCurrentIndex(i);
                return;
            }
        accept();
    });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this, [this] {
        QWidget* page = m_tabs->currentWidget();
        // Help follows the visible tab: the line page has its own context, and any other page
        // opens the help of the text page.
        ShowHelp(qobject_cast<CLineProperty*>(page) ? CLineProperty::kHelpContext
                                                    : 0x20000 + CTextProperty::kTemplateId);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(boutons);
}

void CDrawProperty::AddPage(QWidget* page, const QString& titre) {
    // The tab widget becomes the page's parent, so the page is destroyed with the sheet and the
    // caller must not delete it.
    m_tabs->addTab(page, titre);
}

// ---------------------------------------------------------------------------------------------------------

namespace {
// One font shared by all text pages for the whole run. As a local static it is built on the first
// call, not at program start, when the Qt application object does not exist yet.
QFont& dernierePolice() {
    static QFont police;
    return police;
}
} // namespace

CTextProperty::CTextProperty(QWidget* parent) : QWidget(parent), m_texte(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("CTextProperty"));
    m_texte->setObjectName(QStringLiteral("1022"));
    auto* police = new QPushButton(QStringLiteral("Police..."), this);
    police->setObjectName(QStringLiteral("1136"));
    connect(police, &QPushButton::clicked, this, &CTextProperty::ChoisirPolice);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_texte);
    layout->addWidget(police, 0, Qt::AlignLeft);
}

QString CTextProperty::GetTexte() const {
    return m_texte->toPlainText();
}

void CTextProperty::SetTexte(const QString& texte) {
    m_texte->setPlainText(texte);
}

void CTextProperty::ChoisirPolice() {
    // The dialog starts from this page's own font, not from the shared one. Cancelling leaves both
    // unchanged; confirming updates both.
    QFontDialog dlg(m_police, this);
    if (ExecDialog(dlg) != QDialog::Accepted) return;
    m_police = dlg.selectedFont();
    dernierePolice() = m_police;
}

const QFont& CTextProperty::GetDernierePolice() {
    return dernierePolice();
}

// ---------------------------------------------------------------------------------------------------------

bool EditProperties(CDrawObj& objet, CFormGraphe& vue) {
    // The first matching cast wins, so the order matters: an object that matches several of these
    // types gets the dialog of the earliest test. A new type that derives from one tested here has
    // to be placed before it.
    if (auto* item = dynamic_cast<CDrawOleObj*>(&objet)) {
        montrerItem(*item, vue);
        return false;
    }
    if (auto* equipement = dynamic_cast<CDrawEquipement*>(&objet)) return editerVerrerie(*equipement, vue);
    if (dynamic_cast<CDrawText*>(&objet)) return editerAvecAction(objet, vue, SorteProprietes::texte);
    if (auto* poly = dynamic_cast<CDrawPoly*>(&objet)) {
        // Open outlines get the line dialog and closed ones the shape dialog. Any other kind is
        // only repainted and counts as not edited.
        switch (poly->m_polyKind) {
        case CDrawPoly::polyline:
        case CDrawPoly::curve: return editerAvecAction(objet, vue, SorteProprietes::ligne);
        case CDrawPoly::polygon:
        case CDrawPoly::closedCurve: return editerAvecAction(objet, vue, SorteProprietes::forme);
        default: repeindre(vue, objet); return false;
        }
    }
    if (auto* forme = dynamic_cast<CDrawRect*>(&objet)) {
        switch (forme->m_shapeKind) {
        case CDrawRect::line: return editerAvecAction(objet, vue, SorteProprietes::ligne);
        case CDrawRect::arrow: return editerAvecAction(objet, vue, SorteProprietes::fleche);
        case CDrawRect::rectangle:
        case CDrawRect::roundRectangle:
        case CDrawRect::ellipse: return editerAvecAction(objet, vue, SorteProprietes::forme);
        default: return false;
        }
    }
    return editerFeuille(objet, vue);
}

bool EditPropertiesSelection(std::vector<CDrawObj*>& selection, CFormGraphe& vue) {
    if (selection.empty()) return false;
    // A single object gets the dialog of its own type; the common line page is for two or more.
    if (selection.size() == 1) return EditProperties(*selection.front(), vue);
    CDrawProperty sheet(&vue);
    auto* ligne = new CLineProperty(&sheet);
    // The page can show one set of values, so the first selected object supplies them.
    ligne->ReadDrawObj(*selection.front());
    sheet.AddPage(ligne, QString::fromLatin1(CLineProperty::kTitle));
    // One action takes the whole selection before anything is written, so the edit is filed as a
    // single step however many objects it touches.
    vue.SetActionEnCours(std::make_unique<CEditMultiAction>(&vue, kTexteEditionMulti, selection));
    if (ExecDialog(sheet) != QDialog::Accepted) {
        vue.ClearActionEnCours();
        return false;
    }
    // Goes from last to first, so the object that supplied the page's values is written last.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        ligne->WriteDrawObj(**it);
        repeindre(vue, **it);
    }
    vue.FaireActionEnCours();
    modifie(vue);
    return true;
}
