/*
 * Runs the drawing toolbar, whose colour buttons, font box and size box show the selection's
 * format and send the user's choices to the page. Actions, command execution and the current page
 * come through three functions given at construction, and the page may be null. The controls are
 * built on first need, so methods that use them call Remplir first. A user's choice first changes
 * the control, then runs its command, so that the value can be read from the bar. In the other
 * direction, clicks and keys in the page pass an event filter that leads to a fresh reading of the
 * selection.
 */
#include "gui/graph2d/drawing/FormatDrawBar.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawText.h"
#include "core/text/Couleurs.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/ui/DialogRunner.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace {

// Drops the alpha: colours that differ only in opacity become the same for the bar.
COLORREF versColorref(ARGB c) {
    return RGB(ArgbRed(c), ArgbGreen(c), ArgbBlue(c));
}

QColor versQColor(COLORREF c) {
    return QColor(GetCouleurR(c), GetCouleurG(c), GetCouleurB(c));
}

// The focus is in the widget or in one of its children (the edit field of a combo box).
bool aLeFocus(const QWidget* w) {
    // isAncestorOf is false for the widget itself, hence the separate comparison; with no focus in
    // the application the answer is false.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

// The grey outline gives even a white swatch a visible edge. It is drawn one less than the size,
// as an outline reaches one pixel further: for 14 it covers pixels 0 to 13.
QPixmap pastille(COLORREF couleur, int taille) {
    QPixmap p(taille, taille);
    p.fill(versQColor(couleur));
    QPainter painter(&p);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, taille - 1, taille - 1);
    return p;
}

} // namespace

// Later objects overwrite earlier ones, so the last object gives fill and line, and the last text
// object gives the text values. With a text box followed by a shape, fill and line come from the
// shape, font and size from the text box. An empty selection gives the defaults of the structure.
EtatSelectionFormat LireEtatSelection(const std::vector<CDrawObj*>& selection) {
    EtatSelectionFormat etat;
    for (const CDrawObj* objet : selection) {
        etat.fond = versColorref(objet->m_fillColour);
        etat.trait = versColorref(objet->m_lineColour);
        if (dynamic_cast<const CDrawText*>(objet)) {
            etat.texte = objet->GetColour();
            etat.police = objet->GetFontFace();
            // Only the low byte counts as the size: 0x010C is shown as 12.
            etat.taille = objet->GetFontSize() & 0xFF;
        }
    }
    return etat;
}

// Collects the distinct colours in the order they are met, up to one palette row. An object with
// red fill and black line followed by one with black fill and red line gives just red, black. Once
// the row is full, further colours are passed over.
std::vector<COLORREF> LireCouleursObjets(const std::vector<CDrawObj*>& objets) {
    std::vector<COLORREF> couleurs;
    const auto ajouter = [&couleurs](COLORREF c) {
        if (couleurs.size() < static_cast<std::size_t>(CColorMenuButton::kColonnes) &&
            std::find(couleurs.begin(), couleurs.end(), c) == couleurs.end())
            couleurs.push_back(c);
    };
    for (const CDrawObj* objet : objets) {
        ajouter(versColorref(objet->m_fillColour));
        ajouter(versColorref(objet->m_lineColour));
        if (dynamic_cast<const CDrawText*>(objet)) ajouter(objet->GetColour());
    }
    return couleurs;
}

// ---------------------------------------------------------------------------------------------------------

CColorMenuButton::CColorMenuButton(int commande, QAction* action, std::function<void(int)> executer,
                                   QWidget* parent)
    : QToolButton(parent), m_commande(commande), m_executer(std::move(executer)), m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("couleur%1").arg(commande));
    // In this mode the button has two parts: the face emits clicked and applies the colour shown,
    // the arrow opens the palette.
    setPopupMode(QToolButton::MenuButtonPopup);
    setMenu(m_menu);
    // The action gives its tips and enabled state, which is followed through changed; the icon is
    // drawn by SetCouleur. Without an action the button simply stays enabled.
    if (action) {
        setToolTip(action->toolTip());
        setStatusTip(action->statusTip());
        setEnabled(action->isEnabled());
        connect(action, &QAction::changed, this, [this, action] { setEnabled(action->isEnabled()); });
    }
    connect(this, &QToolButton::clicked, this, [this] { m_executer(m_commande); });

    // The document's colours are read again at each opening, as objects may have changed since the
    // last one.
    connect(m_menu, &QMenu::aboutToShow, this, &CColorMenuButton::remplirCouleursDocument);
    SetCouleur(RGB(0, 0, 0));
}

// Built once, at the first opening or the first GetCase. The menu's own content serves as the
// flag: it stays empty until the panel is added as the last step, and a second call returns at
// once.
void CColorMenuButton::construirePalette() {
    if (!m_menu->isEmpty()) return;
    auto* panneau = new QWidget(m_menu);
    auto* layout = new QVBoxLayout(panneau);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* automatique = new QPushButton(QStringLiteral("Automatic"), panneau);
    automatique->setObjectName(QStringLiteral("automatique"));
    automatique->setIcon(QIcon(pastille(RGB(0, 0, 0), 12)));
    automatique->setFlat(true);
    connect(automatique, &QPushButton::clicked, this, [this] { choisir(RGB(0, 0, 0)); });
    layout->addWidget(automatique);
    auto* grille = new QGridLayout;
    grille->setSpacing(2);
    for (int i = 0; i < kNbCouleurs; ++i) {
        auto* c = new QToolButton(panneau);
        c->setObjectName(QStringLiteral("case%1").arg(i));
        c->setAutoRaise(true);
        // The :: is needed, because inside this class the plain name finds the button's own
        // GetCouleur.
        c->setIcon(QIcon(pastille(::GetCouleur(i), 14)));
        c->setIconSize(QSize(14, 14));
        c->setToolTip(QString::fromStdString(GetNomCouleur(i)));
        // Copied for the lambda, which runs long after the loop variable is gone.
        const COLORREF couleur = ::GetCouleur(i);
        connect(c, &QToolButton::clicked, this, [this, couleur] { choisir(couleur); });
        // Fills row by row: entry kColonnes − 1 ends the first row and entry kColonnes starts the
        // second.
        grille->addWidget(c, i / kColonnes, i % kColonnes);
        m_cases.push_back(c);
    }
    layout->addLayout(grille);
    layout->addWidget(new QLabel(QStringLiteral("Document's Colors"), panneau));
    // Stays empty here; remplirCouleursDocument fills it. The left alignment keeps a few swatches
    // together instead of spreading them over the width.
    m_grilleDocument = new QGridLayout;
    m_grilleDocument->setSpacing(2);
    m_grilleDocument->setAlignment(Qt::AlignLeft);
    layout->addLayout(m_grilleDocument);
    auto* autres = new QPushButton(QStringLiteral("More Colors..."), panneau);
    autres->setObjectName(QStringLiteral("autres"));
    autres->setFlat(true);
    connect(autres, &QPushButton::clicked, this, &CColorMenuButton::autresCouleurs);
    layout->addWidget(autres);
    // The panel enters the menu as one widget action, because a menu's ordinary entries cannot
    // form a grid.
    auto* wa = new QWidgetAction(m_menu);
    wa->setDefaultWidget(panneau);
    m_menu->addAction(wa);

}

// Builds the palette if need be, so a cell can be had before the menu was ever opened; the
// const_cast serves that late building. An index outside the palette gives null.
QToolButton* CColorMenuButton::GetCase(int index) const {
    const_cast<CColorMenuButton*>(this)->construirePalette();
    return index >= 0 && index < static_cast<int>(m_cases.size()) ? m_cases[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

// Changes only the stored colour and the icon and runs no command, which is why Afficher can use
// it without formatting the selection.
void CColorMenuButton::SetCouleur(COLORREF couleur) {
    m_couleur = couleur;
    // The command's letter over a bar of the colour.
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(11);
    painter.setFont(f);
    painter.setPen(Qt::black);
    // The fill button shows a small box, the text button an "A" and the remaining one a stroke.
    if (m_commande == CFormatDrawBar::kCouleurFond) {
        painter.setBrush(QColor(235, 235, 235));
        painter.drawRect(4, 2, 12, 10);
    } else {
        painter.drawText(QRect(0, 0, 20, 14), Qt::AlignCenter,
                         m_commande == CFormatDrawBar::kCouleurTexte ? QStringLiteral("A") : QStringLiteral("/"));
    }
    painter.fillRect(QRect(1, 15, 18, 4), versQColor(couleur));
    // The painter has to let go of the pixmap before the icon copies it.
    painter.end();
    setIcon(QIcon(p));
}

// The palette comes first, since it creates the grid used below.
void CColorMenuButton::remplirCouleursDocument() {
    construirePalette();
    // Deleting a widget also takes it out of its layout, so the grid is empty again before the new
    // swatches go in.
    for (QToolButton* c : m_casesDocument)
        delete c;
    m_casesDocument.clear();
    // With no source function set, the section stays empty.
    if (!m_couleursDocument) return;
    const std::vector<COLORREF> couleurs = m_couleursDocument();
    // The limit is repeated here because the source is any function and may return more than one
    // row.
    for (std::size_t i = 0; i < couleurs.size() && i < static_cast<std::size_t>(kColonnes); ++i) {
        auto* c = new QToolButton(m_grilleDocument->parentWidget());
        c->setObjectName(QStringLiteral("document%1").arg(i));
        c->setAutoRaise(true);
        c->setIcon(QIcon(pastille(couleurs[i], 14)));
        c->setIconSize(QSize(14, 14));
        const COLORREF couleur = couleurs[i];
        connect(c, &QToolButton::clicked, this, [this, couleur] { choisir(couleur); });
        m_grilleDocument->addWidget(c, 0, static_cast<int>(i));
        m_casesDocument.push_back(c);
    }
}

// The order matters: the command's function reads the colour from this button, so SetCouleur must
// come before it. The menu is closed by hand because a click on a widget inside it does not close
// it.
void CColorMenuButton::choisir(COLORREF couleur) {
    m_menu->close();
    SetCouleur(couleur);
    m_executer(m_commande);
}

// Closes the popup before the modal dialog opens. The dialog starts from the present colour, and
// cancelling leaves button and selection as they are.
void CColorMenuButton::autresCouleurs() {
    m_menu->close();
    QColorDialog dlg(versQColor(m_couleur), this);
    if (ExecDialog(dlg) != QDialog::Accepted) return;
    const QColor c = dlg.selectedColor();
    choisir(RGB(c.red(), c.green(), c.blue()));
}

// ---------------------------------------------------------------------------------------------------------

CBoitePolice::CBoitePolice(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // A typed name is used as it stands but not added to the list.
    setInsertPolicy(QComboBox::NoInsert);
}

// Loads the system's font families once, when the list is first needed.
void CBoitePolice::Remplir() {
    if (m_remplie) return;
    m_remplie = true;
    // The first item added to an empty box becomes current and replaces the edit text, so the text
    // is saved here and restored at the end; the blocker keeps these steps from looking like a
    // choice.
    const QString face = currentText();
    const QSignalBlocker bloque(this);
    for (const QString& famille : QFontDatabase::families()) {
        addItem(famille);
        setItemData(count() - 1, QFont(famille), Qt::FontRole);
    }
    SetPolice(face);
}

// Before the list is loaded only the text is set. Afterwards the matching entry is selected too,
// without regard to case, and the text is written last so that a font missing from the list still
// shows.
void CBoitePolice::SetPolice(const QString& face) {
    if (m_remplie) {
        const int i = findText(face, Qt::MatchFixedString);
        if (i >= 0) setCurrentIndex(i);
    }
    setEditText(face);
}

void CBoitePolice::showPopup() {
    Remplir();
    QComboBox::showPopup();
}

void CBoitePolice::focusInEvent(QFocusEvent* event) {
    // Typing completes from the list: it must be there before the first key.
    Remplir();
    QComboBox::focusInEvent(event);
}

// ---------------------------------------------------------------------------------------------------------

CFormatDrawBar::CFormatDrawBar(CommandLookup commandes, Executer executer, PageSource page, QWidget* parent)
    : QToolBar(QStringLiteral("Dessin"), parent), m_commandes(std::move(commandes)),
      m_executer(std::move(executer)), m_page(std::move(page)),
      m_largeurCaractere(std::max(1, QFontMetrics(QApplication::font()).averageCharWidth())) {
    // No control exists yet at this point; the first showing or the first query builds them.
    setObjectName(QStringLiteral("toolbar%1").arg(kBarId));
}

void CFormatDrawBar::Remplir() {
    if (!m_rempli) OnReset();
}

// Builds the controls before the bar appears, so it is laid out with its full content.
void CFormatDrawBar::setVisible(bool visible) {
    if (visible) Remplir();
    QToolBar::setVisible(visible);
}

void CFormatDrawBar::OnReset() {
    // Set before the building starts: RafraichirSelection at the end reaches Afficher, which calls
    // Remplir, and with the flag still false that would start OnReset again without end.
    m_rempli = true;
    // clear() takes the entries off the bar; the bar's own widgets are deleted separately, before
    // their pointers are set anew.
    clear();
    delete m_police;
    delete m_taille;
    for (CColorMenuButton* b : m_couleurs)
        delete b;
    m_couleurs.clear();

    // A number for which the lookup has no action is skipped and the others keep their order.
    auto action = [this](int id) {
        if (QAction* a = m_commandes(id)) addAction(a);
    };
    for (int id : {32777, 32778, 32779, 32780})
        action(id);
    addSeparator();
    for (int id : {kCouleurTexte, kCouleurTrait, kCouleurFond}) {
        // The page applies the colour the button shows.
        auto executer = [this](int commande) {
            // The page is asked for at the moment of the click and not captured, since another one
            // may be current by then. Without a page the command still runs.
            CFormGraphe* page = m_page ? m_page() : nullptr;
            CColorMenuButton* bouton = GetBoutonCouleur(commande);
            if (page && bouton) page->SetCouleurFormat(commande, bouton->GetCouleur());
            m_executer(commande);
        };
        auto* b = new CColorMenuButton(id, m_commandes(id), executer, this);
        // Evaluated at each opening of the palette, over all objects of the document and not only
        // the selected ones. Without page or document the list is empty.
        b->SetCouleursDocument([this]() -> std::vector<COLORREF> {
            const CFormGraphe* page = m_page ? m_page() : nullptr;
            const CMolvariaDoc* doc = page ? page->GetDocument() : nullptr;
            if (!doc) return {};
            std::vector<CDrawObj*> objets;
            for (const auto& objet : doc->GetObjects())
                objets.push_back(objet.get());
            return LireCouleursObjets(objets);
        });
        addWidget(b);
        m_couleurs.push_back(b);
    }
    addSeparator();

    m_police = new CBoitePolice(this);
    m_police->setObjectName(QStringLiteral("police%1").arg(kCommandePolice));
    m_police->setToolTip(QStringLiteral("Change font name"));
    // Widths follow the application font: with an average character of 6 pixels this box is 288
    // wide and the size box 10 * 6 + 10 + 24 = 94.
    m_police->setFixedWidth(48 * m_largeurCaractere);
    m_police->setFocusPolicy(Qt::ClickFocus);
    // activated reports a choice from the list; returnPressed also covers typed text that the list
    // does not hold. The size box below is connected the same way.
    connect(m_police, &QComboBox::activated, this, [this] { m_executer(kCommandePolice); });
    connect(m_police->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_executer(kCommandePolice); });
    addWidget(m_police);
    addSeparator();

    m_taille = new QComboBox(this);
    m_taille->setObjectName(QStringLiteral("taille%1").arg(kCommandeTaille));
    m_taille->setToolTip(QStringLiteral("Change font size"));
    m_taille->setEditable(true);
    m_taille->setInsertPolicy(QComboBox::NoInsert);
    m_taille->setFixedWidth(10 * m_largeurCaractere + 10 + 24);
    m_taille->setFocusPolicy(Qt::ClickFocus);
    for (int s : QFontDatabase::standardSizes())
        m_taille->addItem(QString::number(s));
    connect(m_taille, &QComboBox::activated, this, [this] { m_executer(kCommandeTaille); });
    connect(m_taille->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_executer(kCommandeTaille); });
    addWidget(m_taille);
    addSeparator();

    for (int id : {31843, 31844, 31845, 32914})
        action(id);
    // New controls hold no format yet, so the selection is shown in them at once.
    RafraichirSelection();
}

// Gives null for a command that has no colour button, so callers must test the result.
CColorMenuButton* CFormatDrawBar::GetBoutonCouleur(int commande) {
    Remplir();
    for (CColorMenuButton* b : m_couleurs)
        if (b->GetCommande() == commande) return b;
    return nullptr;
}

QString CFormatDrawBar::GetPolice() {
    Remplir();
    return m_police->currentText();
}

// Returns the text as typed, not a number; the caller has to convert it and deal with text that is
// no size.
QString CFormatDrawBar::GetTexteTaille() {
    Remplir();
    return m_taille->currentText();
}

// A control that has the focus is passed over, so a refresh does not overwrite what the user is
// typing. The blockers keep the displayed values from being taken for a choice and sent back as
// commands.
void CFormatDrawBar::Afficher(const EtatSelectionFormat& etat) {
    Remplir();
    if (!aLeFocus(m_police)) {
        const QSignalBlocker bloque(m_police);
        const QString face = QString::fromStdString(etat.police);
        m_police->SetPolice(face);
    }
    if (!aLeFocus(m_taille)) {
        const QSignalBlocker bloque(m_taille);
        m_taille->setEditText(QString::number(etat.taille));
    }
    for (CColorMenuButton* b : m_couleurs) {
        if (aLeFocus(b)) continue;
        switch (b->GetCommande()) {
        case kCouleurFond: b->SetCouleur(etat.fond); break;
        case kCouleurTrait: b->SetCouleur(etat.trait); break;
        default: b->SetCouleur(etat.texte); break;
        }
    }
}

void CFormatDrawBar::RafraichirSelection() {
    // A bar not built yet reads the selection when it is.
    if (!m_rempli) return;
    CFormGraphe* page = m_page ? m_page() : nullptr;
    // With no page the controls go back to the default state.
    if (!page) {
        Afficher({});
        return;
    }
    // Done at each refresh, so a change of page moves the event filter to the new one.
    suivrePage();
    Afficher(LireEtatSelection(page->GetSelection()));
}

// The selection changes with the page's clicks and keys: the bar looks again once the page has handled them.
void CFormatDrawBar::suivrePage() {
    CFormGraphe* page = m_page ? m_page() : nullptr;
    if (!page) return;
    QWidget* surface = page->GetZoomView().viewport();
    // The same surface already has the filter, and the comparison keeps repeated refreshes cheap.
    if (surface == m_surfaceSuivie) return;
    if (m_surfaceSuivie) m_surfaceSuivie->removeEventFilter(this);
    m_surfaceSuivie = surface;
    surface->installEventFilter(this);
    // Mouse events arrive at the viewport, while keys go to the view itself, so both are watched.
    page->GetZoomView().installEventFilter(this);
}

bool CFormatDrawBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
        // A filter sees the event before its target does, so reading the selection now would give
        // the old one. The zero delay puts the refresh after the current event, and passing the
        // bar as receiver drops it if the bar is destroyed first.
        QTimer::singleShot(0, this, &CFormatDrawBar::RafraichirSelection);
        break;
    default: break;
    }
    // The events are only observed; the base class decides on them as usual.
    return QToolBar::eventFilter(watched, event);
}
