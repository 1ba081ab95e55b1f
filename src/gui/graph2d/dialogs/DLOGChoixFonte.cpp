/*
 * Lets the user pick a face, a size and a colour, and shows the word "Exemple" drawn in that font.
 * A working copy of the font follows each edit through the widget signals, and each edit asks for
 * a repaint, so the preview reads the copy and not the widgets. A second copy holds the font as
 * given by SetFonte, from which OnRevenir refills everything. The size is copied unchecked while
 * the user types; its range is enforced when the dialog is accepted, so GetFonte is meant to be
 * read after that.
 */
#include "gui/graph2d/dialogs/DLOGChoixFonte.h"

#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/ui/PickerPainting.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kTailles[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

} // namespace

CDLOGChoixFonte::CDLOGChoixFonte(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Choix de la fonte"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    auto* grille = new QGridLayout;
    m_polices = new QFontComboBox(this);
    m_polices->setObjectName(QStringLiteral("1338"));
    m_polices->setEditable(false);
    m_tailles = new QComboBox(this);
    m_tailles->setObjectName(QStringLiteral("1339"));
    m_tailles->setEditable(true);
    // The list only offers common sizes. Any other can be typed, and NoInsert keeps typed values
    // from being added to the list.
    m_tailles->setInsertPolicy(QComboBox::NoInsert);
    // Sorted as text: "10" comes first and "8", "9" last.
    QStringList tailles;
    for (const char* t : kTailles)
        tailles << QString::fromLatin1(t);
    std::sort(tailles.begin(), tailles.end());
    m_tailles->addItems(tailles);
    m_couleur = new CBoutonCouleur(RGB(0, 0, 0), 1340, this);
    grille->addWidget(new QLabel(QStringLiteral("Police :"), this), 0, 0);
    grille->addWidget(m_polices, 0, 1);
    grille->addWidget(new QLabel(QStringLiteral("Taille :"), this), 1, 0);
    grille->addWidget(m_tailles, 1, 1);
    grille->addWidget(new QLabel(QStringLiteral("Couleur :"), this), 2, 0);
    grille->addWidget(m_couleur, 2, 1, Qt::AlignLeft);
    m_couleur->setMinimumWidth(90);
    grille->setColumnStretch(1, 1);
    content->addLayout(grille);
    m_apercu = new QGroupBox(QStringLiteral("Aperçu"), this);
    m_apercu->setMinimumHeight(110);
    content->addWidget(m_apercu, 1);

    AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton();
    AddOkButton();
    connect(revenir, &QPushButton::clicked, this, &CDLOGChoixFonte::OnRevenir);
    connect(m_polices, &QFontComboBox::currentFontChanged, this, [this] { OnPolice(); });
    connect(m_tailles, &QComboBox::currentTextChanged, this, &CDLOGChoixFonte::OnTaille);
    // The picker sends other notifications too; only the one that ends a selection with OK changes
    // the font.
    connect(m_couleur, &CPickerButton::PickerNotify, this, [this](int message, quint32, int) {
        if (message == CColourPicker::kSelEndOk) OnCouleur();
    });
    resize(400, 330);
    // Puts the default font of the Fonte struct (size 10, colour 0) into the widgets, so they
    // agree with m_fonte even before SetFonte is called.
    OnRevenir();
}

void CDLOGChoixFonte::SetFonte(const std::string& nom, int taille, COLORREF couleur) {
    m_fonte = {nom, taille, couleur};
    m_initiale = m_fonte;
    OnRevenir();
}

void CDLOGChoixFonte::GetFonte(std::string& nom, int& taille, COLORREF& couleur) const {
    nom = m_fonte.nom;
    taille = m_fonte.taille;
    couleur = m_fonte.couleur;
}

// Also the common way to fill the widgets: the constructor and SetFonte both end here, after
// m_initiale has its value.
void CDLOGChoixFonte::OnRevenir() {
    m_fonte = m_initiale;
    // With the signals left on, setCurrentFont could trigger OnPolice, which would replace the
    // stored name by the family the list settled on, for instance when the system lacks the
    // requested face.
    const QSignalBlocker b1(m_polices);
    const QSignalBlocker b2(m_tailles);
    // An empty name leaves the list on its current face.
    if (!m_fonte.nom.empty()) m_polices->setCurrentFont(QFont(QString::fromStdString(m_fonte.nom)));
    const QString taille = QString::number(m_fonte.taille);
    int index = -1;
    // The first entry that begins with the digits is selected, which may be a longer number: 7
    // selects "72", and 13 selects nothing. The exact size is written into the edit field
    // afterwards, so the field shows 7 or 13 in both cases.
    for (int i = 0; i < m_tailles->count() && index < 0; ++i)
        if (m_tailles->itemText(i).startsWith(taille)) index = i;
    if (index >= 0)
        m_tailles->setCurrentIndex(index);
    m_tailles->setEditText(taille);
    m_couleur->SetColour(m_fonte.couleur);
    update();
}

void CDLOGChoixFonte::OnPolice() {
    m_fonte.nom = m_polices->currentFont().family().toStdString();
    update();
}

// Runs on each keystroke, so half-typed or out-of-range sizes reach m_fonte; paintEvent clamps
// them for drawing and accept checks the final one.
void CDLOGChoixFonte::OnTaille(const QString& texte) {
    m_fonte.taille = ParseEntier(texte.toStdString());
    update();
}

void CDLOGChoixFonte::OnCouleur() {
    m_fonte.couleur = m_couleur->GetColour();
    update();
}

void CDLOGChoixFonte::accept() {
    int taille = 0;
    // The field is read again here rather than trusting the value OnTaille stored. Each early
    // return skips the base accept, so the dialog stays open for a correction.
    if (!LireChampEntier(m_tailles->lineEdit(), QStringLiteral("Taille"), taille)) return;
    if (taille < 1 || taille > 1638) {
        ShowMessage("La taille de la police doit être comprise entre 1 et 1638 points.", MessageKind::warning);
        m_tailles->setFocus();
        return;
    }
    m_fonte.taille = taille;
    CADDialog::accept();
}

void CDLOGChoixFonte::paintEvent(QPaintEvent* event) {
    CADDialog::paintEvent(event);
    const QRect interieur = m_apercu->contentsRect();
    // The preview is painted on the dialog itself, so the inside of the group box is mapped to
    // dialog coordinates, then reduced by 10 pixels on each side: 360 x 90 leaves 340 x 70. A box
    // too small for that margin shows no preview.
    const QRect zone = QRect(m_apercu->mapTo(this, interieur.topLeft()), interieur.size()).adjusted(10, 10, -10, -10);
    if (zone.width() <= 0 || zone.height() <= 0) return;
    QPainter painter(this);
    painter.fillRect(zone, Qt::white);
    // The face is the user's choice; a face the system lacks is drawn in the generic sans-serif family.
    QFont font(QString::fromStdString(m_fonte.nom));
    font.setStyleHint(QFont::SansSerif);
    // Qt requires a point size above zero, and the size being typed may be 0 or too large; the
    // bounds are those accept allows.
    font.setPointSize(std::clamp(m_fonte.taille, 1, 1638));
    painter.setFont(font);
    painter.setPen(ColourFromColorRef(m_fonte.couleur));
    painter.setClipRect(zone);
    painter.drawText(zone, Qt::AlignCenter, QStringLiteral("Exemple"));
}
