/*
 * Gives dialogs their common colours, a bottom band that carries the buttons, a help key and a
 * width that fits the title. The constructor sets the palette and style sheet; a dialog then calls
 * CreateLayoutWithBand for its content layout and adds buttons, which go into the band's own
 * layout. The Add functions create the band themselves if it is missing, but drop the content
 * layout, so a dialog with content must ask for it first. Help button and F1 both end in OnHelp.
 */
#include "gui/ui/ADDialog.h"

#include "gui/ui/Help.h"
#include "gui/ui/Resources.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const QColor CADDialog::kFaceColour(166, 202, 240);
const QColor CADDialog::kEditColour(255, 251, 240);
const QColor CADDialog::kEditTextColour(255, 0, 0);
const QColor CADDialog::kBandColour(133, 239, 235);

namespace {

// The style sheet needs colours as text: name() turns the face (166, 202, 240) into #a6caf0. The
// second rule has the more specific selectors, so it wins for read-only and disabled fields; it
// changes the background alone and the text colour of the first rule stays.
QString dialogStyleSheet() {
    const QString face = CADDialog::kFaceColour.name();
    const QString edit = CADDialog::kEditColour.name();
    const QString text = CADDialog::kEditTextColour.name();
    return QStringLiteral(
               "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QListView, QListWidget, QTreeView,"
               " QTableView { background-color: %1; color: %2; }"
               "QLineEdit[readOnly=\"true\"], QLineEdit:disabled, QTextEdit[readOnly=\"true\"],"
               " QTextEdit:disabled, QPlainTextEdit[readOnly=\"true\"], QPlainTextEdit:disabled,"
               " QAbstractSpinBox[readOnly=\"true\"], QAbstractSpinBox:disabled { background-color: %3; }")
        .arg(edit, text, face);
}

} // namespace

CADDialog::CADDialog(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId) {
    EnsureResources();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFaceColour);
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet(dialogStyleSheet());
}

// The outer layout has no margins so that the band reaches the dialog's edges; the content gets
// its own 11 pixels. Stretch 1 gives spare height to the content, and the stretch inside the band
// pushes later buttons to the right.
QVBoxLayout* CADDialog::CreateLayoutWithBand() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(11, 11, 11, 11);
    outer->addLayout(content, 1);
    m_band = new CDialogBand(this);
    auto* bandLayout = new QHBoxLayout(m_band);
    bandLayout->setContentsMargins(8, 4, 8, 4);
    bandLayout->addStretch(1);
    outer->addWidget(m_band);
    return content;
}

// Null until the band exists. The cast holds because CreateLayoutWithBand gives the band a
// QHBoxLayout.
QHBoxLayout* CADDialog::GetBandLayout() const {
    return m_band ? static_cast<QHBoxLayout*>(m_band->layout()) : nullptr;
}

QPushButton* CADDialog::AddHelpButton() {
    if (!m_band) CreateLayoutWithBand();
    auto* button = new QPushButton(m_band);
    button->setObjectName(QString::number(kHelpButtonId));
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/353.svg"), QSize(), QIcon::Normal);
    icon.addFile(QStringLiteral(":/images/354.svg"), QSize(), QIcon::Active);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(QSize(30, 30));
    StyleButton(button, QString::fromUtf8(kTipAide));
    // Push buttons in a QDialog are auto-default; without this, Enter on the focused help button
    // would open help instead of reaching the default button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &CADDialog::OnHelp);
    // Index 0 is before the band's stretch, which keeps this button at the left whatever was added
    // earlier.
    GetBandLayout()->insertWidget(0, button);
    return button;
}

// OK and Cancel are appended after the stretch, so they stand at the right in the order of the
// calls. This one is the default button and answers Enter.
QPushButton* CADDialog::AddOkButton(const QString& text) {
    if (!m_band) CreateLayoutWithBand();
    auto* button = new QPushButton(text, m_band);
    button->setObjectName(QStringLiteral("1"));
    StyleButton(button, QString::fromUtf8(kTipFermer));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    GetBandLayout()->addWidget(button);
    return button;
}

QPushButton* CADDialog::AddCancelButton(const QString& text) {
    if (!m_band) CreateLayoutWithBand();
    auto* button = new QPushButton(text, m_band);
    button->setObjectName(QStringLiteral("2"));
    StyleButton(button, QString::fromUtf8(kTipAnnuler));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    GetBandLayout()->addWidget(button);
    return button;
}

void CADDialog::StyleButton(QAbstractButton* button, const QString& tooltip) {
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tooltip);
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setFlat(false);
}

void CADDialog::OnHelp() {
    ShowHelp(m_helpContext);
}

// Measures in bold whatever the dialog's own font: a title 300 pixels wide in bold gives 430.
int CADDialog::LargeurTitre() const {
    QFont gras = font();
    gras.setBold(true);
    constexpr int kBoutonsBarreTitre = 130;
    return QFontMetrics(gras).horizontalAdvance(windowTitle()) + kBoutonsBarreTitre;
}

void CADDialog::ajusterLargeurTitre() {
    // A title bar cuts a long title in its middle; the dialog is made wide enough to show it whole.
    const int largeur = LargeurTitre();
    // Both tests only widen: a shorter title later leaves the dialog as wide as it was, and the
    // height is kept.
    if (minimumWidth() < largeur) setMinimumWidth(largeur);
    if (width() < largeur) resize(largeur, height());
}

void CADDialog::showEvent(QShowEvent* event) {
    ajusterLargeurTitre();
    QDialog::showEvent(event);
}

void CADDialog::changeEvent(QEvent* event) {
    // A title set while the dialog is hidden is not measured here; showEvent does it before the
    // dialog appears.
    if (event->type() == QEvent::WindowTitleChange && isVisible()) ajusterLargeurTitre();
    QDialog::changeEvent(event);
}

void CADDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

CDialogBand::CDialogBand(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(CADDialog::kBandId));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(40);
}

// The layout's hint can fall below the minimum: the help button alone gives 30 + 4 + 4 = 38,
// raised to 40. The fixed vertical policy then holds the band at this height.
QSize CDialogBand::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    return {hint.width(), std::max(hint.height(), 40)};
}

void CDialogBand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CADDialog::kBandColour);
}
