/*
 * Draws the periodic table as buttons, either on a resizable page or in a fixed-size dialog, and
 * opens an element's property sheet when its button is clicked. CreerBoutonsClassification builds
 * the buttons and row captions for both hosts and hands each click, with its Z, to the host's
 * AfficheElement, which runs a CDLOGElement for it. Positions are written in dialog units and
 * converted to pixels by RectDialogue. Each table control also keeps its unit rectangle as a
 * property, which the page reads back in resizeEvent to place it again; the dialog keeps its first
 * placement.
 */
#include "gui/classification/FormClassification.h"

#include "core/app/Classification.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The core's strings are read as UTF-8, which is what fromStdString expects.
QString versQ(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

namespace {
// Where a control lies in dialog units, kept on the control so that the page can place it again.
const char* const kPlace = "placeDialogue";

// The two scales are separate so that the page can stretch its columns more than its rows. A width
// or height that would come out negative is raised to 0; the position is not limited.
void placer(QWidget* w, const QRect& unites, double ux, double uy) {
    w->setGeometry(static_cast<int>(unites.x() * ux), static_cast<int>(unites.y() * uy),
                   std::max(0, static_cast<int>(unites.width() * ux)), std::max(0, static_cast<int>(unites.height() * uy)));
}
} // namespace

// A dialog unit is a quarter of the average character width across and an eighth of the font
// height down. With an average width of 6 and a height of 16, the scales are 1.5 and 2, so a 15 ×
// 15 button becomes 22 × 30 pixels, fractions being cut off. The result depends on the font the
// widget has at the time of the call.
QRect RectDialogue(const QWidget* widget, int x, int y, int w, int h) {
    const QFontMetrics fm(widget->font());
    const double ux = fm.averageCharWidth() / 4.0;
    const double uy = fm.height() / 8.0;
    return QRect(static_cast<int>(x * ux), static_cast<int>(y * uy), static_cast<int>(w * ux),
                 static_cast<int>(h * uy));
}

void CreerBoutonsClassification(QWidget* parent, bool dialogue, const std::function<void(int)>& clic) {
    for (int z = 1; z <= Classification::kNbElements; ++z) {
        const Classification::Place p = Classification::PlaceElement(z, dialogue);
        auto* b = new QPushButton(versQ(Classification::Symbole(z)), parent);
        b->setObjectName(QString::number(Classification::kIdPremierBouton + z));
        b->setGeometry(RectDialogue(parent, p.x, p.y, 15, 15));
        // The unrounded unit rectangle is kept because the pixel geometry cannot be scaled
        // repeatedly without piling up rounding errors. A control without this property is left
        // where it is when the page is resized.
        b->setProperty(kPlace, QRect(p.x, p.y, 15, 15));
        // Qt makes buttons in a dialog auto-default, which would let an element button answer the
        // Enter key.
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("padding: 0px;"));
        // Each connection holds its own copy of clic, so the function passed in may be a
        // temporary. Having parent as context ends the connection when parent is destroyed.
        QObject::connect(b, &QPushButton::clicked, parent, [clic, z] { clic(z); });
    }
    // Each row's caption ends just before its first element (Ce, Th) and is right-aligned there, so that a
    // wider font grows it to the left instead of over the button.
    const struct {
        const char* texte;
        int premier;
    } rangees[] = {{"Lanthanides :", 58}, {"Actinides :", 90}};
    for (const auto& r : rangees) {
        const Classification::Place p = Classification::PlaceElement(r.premier, dialogue);
        auto* libelle = new QLabel(QString::fromUtf8(r.texte), parent);
        libelle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The caption's box runs from the left edge to 2 units before the element: with p.x at 60
        // it covers units 0 to 58.
        const QRect place(0, p.y, p.x - 2, 15);
        libelle->setGeometry(RectDialogue(parent, place.x(), place.y(), place.width(), place.height()));
        libelle->setProperty(kPlace, place);
    }
}

// --- the element sheet ----------------------------------------------------------------------------------

CDLOGElement::CDLOGElement(int z, QWidget* parent) : CADDialog(kTemplateId, parent), m_z(z) {
    setWindowTitle(QStringLiteral("Information sur l'atome"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Z = "), this));
    auto* champZ = CreerChamp(this, 1715, true);
    champZ->setText(QString::number(z));
    haut->addWidget(champZ);
    m_symbole = CreerChamp(this, 1714, true);
    haut->addWidget(m_symbole);
    haut->addWidget(new QLabel(QStringLiteral("Masse moléculaire :"), this));
    m_masse = CreerChamp(this, 1717, true);
    haut->addWidget(m_masse);
    haut->addWidget(new QLabel(QStringLiteral("g/mol"), this));
    contenu->addLayout(haut);
    m_grille = CreerGrille(this, 0, false);
    m_grille->setObjectName(QStringLiteral("3035"));
    m_grille->SetNumberCols(3);
    m_grille->verticalHeader()->hide();
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grille->setMinimumSize(420, 380);
    contenu->addWidget(m_grille, 1);
    AddHelpButton();
    AddOkButton(QStringLiteral("Fermer"))->setToolTip(QStringLiteral("Fermer cette boite de dialogue"));

    const std::optional<InfoElement> e = FindElementByZ(z);
    // For a Z that the database does not hold, the sheet still opens, with Z filled in, the symbol
    // and mass empty, no grid rows and the general title.
    if (!e) {
        m_grille->SetNumberRows(0);
        return;
    }
    m_symbole->setText(versQ(e->m_symbole));
    m_masse->setText(versQ(FormatNombreFixe1(e->m_masse)));
    const auto lignes = Classification::LignesFiche(*e);
    m_grille->SetNumberRows(static_cast<int>(lignes.size()));
    // SetCellText takes the column first and then the row, the reverse of item(r, c) below. Row -1
    // is the header, where only the middle column has a title, the element's name.
    m_grille->SetCellText(0, -1, "");
    m_grille->SetCellText(1, -1, e->m_nom);
    m_grille->SetCellText(2, -1, "");
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        const auto& l = lignes[static_cast<std::size_t>(r)];
        m_grille->SetCellText(0, r, l.libelle);
        m_grille->SetCellText(1, r, l.valeur);
        m_grille->SetCellText(2, r, l.unite);
        for (int c = 0; c < 3; ++c)
            if (QTableWidgetItem* it = m_grille->item(r, c))
                it->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    m_grille->RedrawAll();
    setWindowTitle(QStringLiteral("Informations sur l'élément ") + versQ(e->m_nom));
}

void CDLOGElement::resizeEvent(QResizeEvent* event) {
    CADDialog::resizeEvent(event);
    ajusterColonnes();
}

// The grid has its final width only once the dialog is laid out and shown.
void CDLOGElement::showEvent(QShowEvent* event) {
    CADDialog::showEvent(event);
    ajusterColonnes();
}

void CDLOGElement::ajusterColonnes() {
    // Label, value and unit share the grid's width 2/5, 2/5, 1/5.
    const int w = m_grille->viewport()->width();
    m_grille->setColumnWidth(0, w * 2 / 5);
    m_grille->setColumnWidth(1, w * 2 / 5);
    // The last column takes what the two integer divisions leave, so the three always add up to
    // the viewport: 403 pixels give 161, 161 and 81.
    m_grille->setColumnWidth(2, w - 2 * (w * 2 / 5));
}

// --- the page -------------------------------------------------------------------------------------------

CFormClassification::CFormClassification(CPageFrame* frame, QWidget* parent) : CPageView(kPageId, frame, parent) {
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, CFormEtude::kCouleurFond);
    setPalette(fond);
    auto* aide = new QPushButton(this);
    aide->setObjectName(QStringLiteral("1086"));
    QIcon icone(QStringLiteral(":/images/353.svg"));
    icone.addFile(QStringLiteral(":/images/354.svg"), QSize(), QIcon::Active);
    aide->setIcon(icone);
    aide->setIconSize(QSize(32, 32));
    CADDialog::StyleButton(aide, QStringLiteral("Aide sur ce module de simulation"));
    aide->setCursor(Qt::PointingHandCursor);
    // The size hint is read after the icon and the style are set, since both can change it. The
    // page has no layout, so the button has to be sized and moved by hand.
    aide->setFixedSize(aide->sizeHint());
    aide->move(RectDialogue(this, 5, 4, 0, 0).topLeft());
    connect(aide, &QPushButton::clicked, this, [] { ShowHelp(kHelpContext); });
    // The click goes through the virtual AfficheElement, so a derived page can replace what a
    // button does.
    CreerBoutonsClassification(this, false, [this](int z) { AfficheElement(z); });
}

void CFormClassification::AfficheElement(int z) {
    CDLOGElement dlg(z, this);
    ExecDialog(dlg);
}

void CFormClassification::resizeEvent(QResizeEvent* event) {
    CPageView::resizeEvent(event);
    // The page's 435 × 290 dialog units over the whole page, never smaller than the font's own units.
    const QRect unite = RectDialogue(this, 0, 0, 400, 800);
    const double ux = std::max(unite.width() / 400.0, width() / 435.0);
    const double uy = std::max(unite.height() / 800.0, height() / 290.0);
    // Columns may be at most 1.6 times as wide as rows are high, and rows never get a larger scale
    // than columns. On a page of 1740 × 580 pixels with font units of 1.5 and 2, ux is 4 and uy is
    // 2: u is held to 3.2 and the vertical scale stays at 2.
    const double u = std::min(ux, uy * 1.6);
    // Only direct children are visited, which is where the buttons and captions were created. The
    // help button carries no unit rectangle and so keeps its corner.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant place = w->property(kPlace);
        if (place.isValid()) placer(w, place.toRect(), u, std::min(uy, u));
    }
}

void CFormClassification::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp(kHelpContext);
        return;
    }
    CPageView::keyPressEvent(event);
}

// --- the dialog -----------------------------------------------------------------------------------------

CDLOGClassification::CDLOGClassification(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Classification périodique"));
    const QRect taille = RectDialogue(this, 0, 0, 365, 255);
    // The size is fixed because nothing here places the buttons again: their pixels are computed
    // once, from the font in use during construction.
    setFixedSize(taille.size());
    CreerBoutonsClassification(this, true, [this](int z) { AfficheElement(z); });
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("1"));
    fermer->setGeometry(RectDialogue(this, 305, 235, 50, 14));
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
}

void CDLOGClassification::AfficheElement(int z) {
    CDLOGElement dlg(z, this);
    ExecDialog(dlg);
}
