/*
 * Builds the modal fill-effects dialog with its gradient, pattern and picture pages, and registers
 * it as the opener the colour pickers call. The dialog works on its own copy of the fill
 * description; the pages hold a reference to the dialog, write into that copy as their controls
 * change, and repaint their preview from it. The copy must therefore be in place before the pages
 * are built, since their constructors read it. The caller's description is overwritten only on
 * acceptance, so cancelling needs no undoing.
 */
#include "gui/graph2d/drawing/EffectDlg.h"

#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/platform/QtGraphics.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/HatchWellWnd.h"
#include "gui/ui/Help.h"
#include "gui/ui/MyTabCtrl.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pickers inside the dialog offer plain colours only: no second fill-effects dialog over this one.
CColourPicker* MakePicker(int id, ARGB colour, QWidget* parent) {
    // Emptying both texts and the page mask belongs together: a later change that restores one of
    // them would bring the matching entry back into these pickers.
    auto* picker = new CColourPicker(parent);
    picker->SetControlId(id);
    picker->m_strEffectsText.clear();
    picker->m_strTransparentText.clear();
    picker->m_nEffectsPages = 0;
    // A COLORREF has no alpha, so only red, green and blue go in; transparency is handled by the
    // bars of the gradient page.
    picker->SetColour(RGB(ArgbRed(colour), ArgbGreen(colour), ArgbBlue(colour)));
    return picker;
}

// The automatic choice is a marker and not a colour, so it is replaced by opaque black before
// anything takes its channels apart.
ARGB PickerArgb(const CColourPicker& picker) {
    const COLORREF colour = picker.GetColour();
    return colour == CColourPicker::kAutomatic ? MakeARGB(255, 0, 0, 0) : ArgbFromColorRef(colour);
}

// The range 0 to 100 makes a bar's position its percentage, so bars and number fields exchange
// values without scaling.
QScrollBar* MakeBar(QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setMinimumWidth(140);
    return bar;
}

// Starts at "0" because a new bar stands at 0 too; afterwards the field follows the bar's moves.
QLineEdit* MakeNumber(QWidget* parent) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setMaximumWidth(48);
    return edit;
}

// Runs the action only for a completed choice; the picker's other messages are ignored. The action
// is copied into the connection because the argument may be a temporary, and the context object
// ends the connection when it is destroyed, so an action that captures a page cannot outlive it.
void OnPickerChange(CColourPicker* picker, QObject* context, const std::function<void()>& action) {
    QObject::connect(picker, &CColourPicker::PickerNotify, context, [action](int message, quint32, int) {
        if (message == CColourPicker::kSelEndOk)
            action();
    });
}

} // namespace

// The drawing is kept and called again at each paint, so whatever it captures must live as long as
// the button.
CSampleButton::CSampleButton(Drawing drawing, QWidget* parent) : QWidget(parent), m_drawing(std::move(drawing)) {
    setMinimumSize(120, 80);
}

void CSampleButton::paintEvent(QPaintEvent*) {
    // Off screen first, then onto the widget in one step.
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    // The image has physical pixels but is painted in logical units: a 120 x 80 button at ratio 2
    // gets 240 x 160 pixels, while the drawing still receives a rectangle of 120 by 80.
    image.setDevicePixelRatio(devicePixelRatioF());
    // A new QImage holds undefined pixels, and the white ground is what shows through a
    // transparent fill.
    image.fill(Qt::white);
    {
        // The inner block ends this painter before the image is drawn onto the widget.
        QPainter off(&image);
        QtGraphics graphics(off);
        m_drawing(graphics, {0, 0, static_cast<double>(width()), static_cast<double>(height())});
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    // The outline of a rectangle reaches one pixel beyond its width and height, hence the −1: at
    // width 120 the right edge falls on pixel 119, the last one visible.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Puts the controls in their starting state first and connects the signals last, so building the
// page does not rewrite the description.
CFillGradientDlg::CFillGradientDlg(CEffectDlg& dialog) : m_dialog(dialog) {
    FillEffectsValues& values = m_dialog.m_values;
    auto* layout = new QGridLayout(this);

    auto* couleurs = new QGroupBox(QStringLiteral("Couleurs"), this);
    auto* couleursGrid = new QGridLayout(couleurs);
    m_uneCouleur = new QRadioButton(QStringLiteral("&Une couleur"), couleurs);
    m_deuxCouleurs = new QRadioButton(QStringLiteral("&Deux couleurs"), couleurs);
    m_couleur1 = MakePicker(1077, values.colour1, couleurs);
    m_couleur2 = MakePicker(1078, values.colour2, couleurs);
    m_gris = MakeBar(couleurs);
    m_fonce = new QLabel(QStringLiteral("Foncé"), couleurs);
    m_clair = new QLabel(QStringLiteral("Clair"), couleurs);
    couleursGrid->addWidget(m_uneCouleur, 0, 0);
    couleursGrid->addWidget(m_deuxCouleurs, 1, 0);
    couleursGrid->addWidget(m_couleur1, 0, 1, 1, 3);
    couleursGrid->addWidget(m_couleur2, 1, 1, 1, 3);
    couleursGrid->addWidget(m_fonce, 2, 1);
    couleursGrid->addWidget(m_gris, 2, 2);
    couleursGrid->addWidget(m_clair, 2, 3);
    layout->addWidget(couleurs, 0, 0, 1, 2);

    auto* transparence = new QGroupBox(QStringLiteral("Transparence"), this);
    auto* transparenceGrid = new QGridLayout(transparence);
    m_transparenceDe = MakeBar(transparence);
    m_nombreDe = MakeNumber(transparence);
    m_transparenceA = MakeBar(transparence);
    m_nombreA = MakeNumber(transparence);
    transparenceGrid->addWidget(new QLabel(QStringLiteral("De :"), transparence), 0, 0);
    transparenceGrid->addWidget(m_transparenceDe, 0, 1);
    transparenceGrid->addWidget(m_nombreDe, 0, 2);
    transparenceGrid->addWidget(new QLabel(QStringLiteral("A :"), transparence), 1, 0);
    transparenceGrid->addWidget(m_transparenceA, 1, 1);
    transparenceGrid->addWidget(m_nombreA, 1, 2);
    transparenceGrid->addWidget(new QLabel(QStringLiteral("%"), transparence), 0, 3);
    transparenceGrid->addWidget(new QLabel(QStringLiteral("%"), transparence), 1, 3);
    layout->addWidget(transparence, 1, 0, 1, 2);

    auto* styles = new QGroupBox(QStringLiteral("Type de dégradé"), this);
    auto* stylesLayout = new QVBoxLayout(styles);
    m_styles = new QButtonGroup(this);
    const char* const noms[] = {"&Horizontal", "&Vertical", "Diagonal vers le &haut", "Diagonal vers le &bas",
                                "A partir d'un &coin", "A partir du cen&tre"};
    // The button's id is the style number, which lets StyleCoche return the checked id as the
    // style without a table.
    for (int style = 0; style < 6; ++style) {
        auto* radio = new QRadioButton(QString::fromUtf8(noms[style]), styles);
        m_styles->addButton(radio, style);
        stylesLayout->addWidget(radio);
    }
    layout->addWidget(styles, 2, 0);

    auto* apercu = new QGroupBox(QStringLiteral("Aperçu :"), this);
    auto* apercuLayout = new QVBoxLayout(apercu);
    // The lambda reads the description and the checked style at paint time, so an update() is
    // enough to show a change.
    m_apercu = new CSampleButton(
        [this](Graphics& graphics, const RectF& rect) {
            DessinerApercuDegrade(graphics, m_dialog.m_values, StyleCoche(), rect);
        },
        apercu);
    apercuLayout->addWidget(m_apercu);
    layout->addWidget(apercu, 2, 1);

    // Widgets hidden explicitly stay hidden when the page is shown. A description that is not a
    // gradient thus opens with no colour controls and no radio checked, until a number of colours
    // is chosen.
    m_couleur1->hide();
    m_couleur2->hide();
    m_gris->hide();
    m_fonce->hide();
    m_clair->hide();
    if (values.fillType == FillSettings::kPathGradient || values.fillType == FillSettings::kLinearGradient) {
        m_couleur1->show();
        if (m_dialog.m_gradientColourCount == 1) {
            m_uneCouleur->setChecked(true);
            m_gris->show();
            m_fonce->show();
            m_clair->show();
        } else {
            m_deuxCouleurs->setChecked(true);
            m_couleur2->show();
        }
        // button() gives null for an id it does not know; the clamp brings a variant outside 0 to
        // 5 to the nearest style, so 9 checks style 5.
        if (QAbstractButton* radio = m_styles->button(std::clamp(values.gradientVariant, 0, 5)))
            radio->setChecked(true);
    }

    // clicked and idClicked come from the user and not from setChecked, so the handlers can check
    // the radios themselves without being called again.
    connect(m_uneCouleur, &QRadioButton::clicked, this, [this] { ChoisirNbCouleurs(1); });
    connect(m_deuxCouleurs, &QRadioButton::clicked, this, [this] { ChoisirNbCouleurs(2); });
    connect(m_styles, &QButtonGroup::idClicked, this, [this](int style) { ChoisirStyle(style); });
    for (QScrollBar* bar : {m_gris, m_transparenceDe, m_transparenceA})
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int position) { FinDefilement(bar, position); });
    // editingFinished comes on Return or when the field loses focus, so a half-typed number is not
    // corrected under the user's hands.
    connect(m_nombreDe, &QLineEdit::editingFinished, this, [this] { LireNombre(m_nombreDe, m_transparenceDe); });
    connect(m_nombreA, &QLineEdit::editingFinished, this, [this] { LireNombre(m_nombreA, m_transparenceA); });
    OnPickerChange(m_couleur1, this, [this] { MajDescription(); });
    OnPickerChange(m_couleur2, this, [this] { MajDescription(); });
}

int CFillGradientDlg::StyleCoche() const {
    return m_styles->checkedId();
}

// Also works when called directly, since it checks the radio itself. One colour shows the grey bar
// with its two labels, two colours show the second picker instead; the description is then
// recomputed because the count is one of its inputs.
void CFillGradientDlg::ChoisirNbCouleurs(int count) {
    m_dialog.m_gradientColourCount = count;
    (count == 1 ? m_uneCouleur : m_deuxCouleurs)->setChecked(true);
    m_couleur1->show();
    m_couleur2->setVisible(count == 2);
    m_gris->setVisible(count == 1);
    m_fonce->setVisible(count == 1);
    m_clair->setVisible(count == 1);
    MajDescription();
}

// Passes only the style to the description; colours and transparencies are not read again here.
void CFillGradientDlg::ChoisirStyle(int style) {
    if (QAbstractButton* radio = m_styles->button(style))
        radio->setChecked(true);
    ChoisirStyleDegrade(m_dialog.m_values, style);
    m_apercu->update();
}

// Called by a bar's signal, the position already matches. Called directly with another one,
// setValue emits valueChanged and enters this method a second time with equal values, where the
// nesting stops.
void CFillGradientDlg::FinDefilement(QScrollBar* bar, int position) {
    if (bar->value() != position)
        bar->setValue(position);
    if (bar == m_transparenceDe)
        m_nombreDe->setText(QString::number(position));
    else if (bar == m_transparenceA)
        m_nombreA->setText(QString::number(position));
    // The grey bar has no number field, but its position enters the description like the other
    // two.
    MajDescription();
}

// Text that cannot be read as a number is replaced by the bar's position, and the description
// stays as it is.
void CFillGradientDlg::LireNombre(QLineEdit* edit, QScrollBar* bar) {
    double value = 0;
    if (!LireNombreChamp(edit, value)) {
        edit->setText(QString::number(bar->value()));
        return;
    }
    // Limits first, then rounds halves up: 33.5 gives 34, 150 gives 100 and −4 gives 0.
    const int position = static_cast<int>(std::clamp(value, 0.0, 100.0) + 0.5);
    // The text is written here because setValue emits nothing when the bar does not move: "33.6"
    // with the bar already at 34 would otherwise stay in the field. When the bar does move,
    // FinDefilement updates the description.
    edit->setText(QString::number(position));
    bar->setValue(position);
}

// Gathers the inputs of the gradient from the controls in one go, so no handler has to know which
// part it changed. The values are passed by position: count, first colour, second colour, grey,
// transparency from, transparency to.
void CFillGradientDlg::MajDescription() {
    MajDescriptionDegrade(m_dialog.m_values,
                          {m_dialog.m_gradientColourCount, PickerArgb(*m_couleur1), PickerArgb(*m_couleur2),
                           m_gris->value(), m_transparenceDe->value(), m_transparenceA->value()});
    m_apercu->update();
}

CFillPatternDlg::CFillPatternDlg(CEffectDlg& dialog) : m_dialog(dialog) {
    const FillEffectsValues& values = m_dialog.m_values;
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Motifs :"), this), 0, 0, 1, 2);
    m_motifs = new CHatchWellWnd(this);
    m_motifs->setObjectName(QStringLiteral("1079"));
    // A style outside the list is brought to its nearest end; the name below is then taken from
    // the well, so that label and selection agree.
    m_motifs->SetSelected(std::clamp(values.hatchStyle, 0, kHatchStyleCount - 1));
    m_motifs->ResizeToGrid();
    layout->addWidget(m_motifs, 1, 0, 1, 2, Qt::AlignHCenter);
    m_nom = new QLabel(QString::fromUtf8(GetHatchName(m_motifs->GetSelected())), this);
    m_nom->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_nom, 2, 0, 1, 2);

    auto* couleurs = new QGridLayout;
    m_premierPlan = MakePicker(1076, values.colour1, this);
    m_arrierePlan = MakePicker(1077, values.colour2, this);
    couleurs->addWidget(new QLabel(QStringLiteral("Premier plan :"), this), 0, 0);
    couleurs->addWidget(m_premierPlan, 1, 0);
    couleurs->addWidget(new QLabel(QStringLiteral("Arrière plan :"), this), 2, 0);
    couleurs->addWidget(m_arrierePlan, 3, 0);
    couleurs->setRowStretch(4, 1);
    layout->addLayout(couleurs, 3, 0);

    auto* apercu = new QGroupBox(QStringLiteral("Aperçu :"), this);
    auto* apercuLayout = new QVBoxLayout(apercu);
    m_apercu = new CSampleButton(
        [this](Graphics& graphics, const RectF& rect) {
            // The controls are noted before drawing, so the preview shows the current colours and
            // style even if the description was changed elsewhere.
            NoterPage();
            DessinerApercuMotif(graphics, m_dialog.m_values, rect);
        },
        apercu);
    apercuLayout->addWidget(m_apercu);
    layout->addWidget(apercu, 3, 1);

    // The well draws with its own two colours, which have to be handed over here and again after
    // each change.
    m_motifs->m_foreground = PickerArgb(*m_premierPlan);
    m_motifs->m_background = PickerArgb(*m_arrierePlan);
    OnPickerChange(m_premierPlan, this, [this] { CouleurChangee(); });
    OnPickerChange(m_arrierePlan, this, [this] { CouleurChangee(); });
    connect(m_motifs, &CHatchWellWnd::HatchNotify, this, [this](int message, int index) {
        if (message == CHatchWellWnd::kSelEndOk)
            ChoisirMotif(index);
    });
}

void CFillPatternDlg::showEvent(QShowEvent* event) {
    // Showing the page is enough to put its colours and style into the description.
    NoterPage();
    QWidget::showEvent(event);
}

// Reads pickers and well directly, with no copy kept in the page; whoever changes the selection
// must do so before calling this.
void CFillPatternDlg::NoterPage() {
    NoterMotif(m_dialog.m_values, PickerArgb(*m_premierPlan), PickerArgb(*m_arrierePlan), m_motifs->GetSelected());
}

void CFillPatternDlg::CouleurChangee() {
    m_motifs->m_foreground = PickerArgb(*m_premierPlan);
    m_motifs->m_background = PickerArgb(*m_arrierePlan);
    m_motifs->update();
    // Choosing a colour on this page turns the fill into a hatch, whatever kind it was before.
    m_dialog.m_values.fillType = FillSettings::kHatch;
    NoterPage();
    m_apercu->update();
}

void CFillPatternDlg::ChoisirMotif(int style) {
    // The well must show the style before NoterPage runs, because NoterPage takes the style from
    // the well and not from the argument.
    if (m_motifs->GetSelected() != style)
        m_motifs->SetSelected(style);
    m_nom->setText(QString::fromUtf8(GetHatchName(style)));
    m_dialog.m_values.fillType = FillSettings::kHatch;
    NoterPage();
    m_apercu->update();
}

CFillPictureDlg::CFillPictureDlg(CEffectDlg& dialog) : m_chemin(dialog.m_values.pictureFile), m_dialog(dialog) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Image : "), this), 0, 0);
    m_nomFichier = new QLabel(this);
    m_nomFichier->setAlignment(Qt::AlignCenter);
    m_nomFichier->setWordWrap(true);
    m_nomFichier->setMinimumWidth(260);
    if (!m_chemin.empty())
        m_nomFichier->setText(QString::fromStdString(m_chemin));
    layout->addWidget(m_nomFichier, 1, 0, 1, 2);
    auto* choix = new QPushButton(QStringLiteral("Choix de l'image..."), this);
    layout->addWidget(choix, 2, 0);
    m_liste = new QComboBox(this);
    // The position in the list is the entry number that EntreeImage, ChoisirEntreeImage and the
    // preview work with, so the items must stay in this order.
    for (int entry = 0; entry < kEntreesImage; ++entry)
        m_liste->addItem(QString::fromUtf8(NomEntreeImage(entry)));
    m_liste->setCurrentIndex(EntreeImage(m_dialog.m_values));
    layout->addWidget(m_liste, 2, 1);
    m_apercu = new CSampleButton(
        [this](Graphics& graphics, const RectF& rect) {
            DessinerApercuImage(graphics, m_dialog.m_values, m_liste->currentIndex(), rect);
        },
        this);
    // A disabled widget gets no mouse or keyboard input but is still painted.
    m_apercu->setEnabled(false);
    m_apercu->setMinimumSize(260, 160);
    layout->addWidget(m_apercu, 3, 0, 1, 2);
    layout->setRowStretch(3, 1);

    connect(choix, &QPushButton::clicked, this, [this] { ChoisirImage(); });
    // activated reports the user's choices and not setCurrentIndex, so ChoisirEntree can move the
    // list without being called back.
    connect(m_liste, &QComboBox::activated, this, [this](int entry) { ChoisirEntree(entry); });
}

void CFillPictureDlg::ChoisirEntree(int entry) {
    if (m_liste->currentIndex() != entry)
        m_liste->setCurrentIndex(entry);
    ChoisirEntreeImage(m_dialog.m_values, entry);
    m_apercu->update();
}

// Cancelling the file dialog changes nothing. The file is loaded once as a test, and its path
// enters the description only if that gave a picture.
bool CFillPictureDlg::ChoisirImage() {
    const QString chemin = GetOpenFileName(this, QString(), QString(), QString::fromLatin1(kFiltre));
    if (chemin.isEmpty())
        return false;
    if (QtGraphics::LoadPicture(chemin.toStdString()).isNull()) {
        ShowMessage("Format d'image non accepté!", MessageKind::warning);
        m_chemin.clear();
        return false;
    }
    m_chemin = chemin.toStdString();
    m_dialog.m_values.pictureFile = m_chemin;
    m_nomFichier->setText(chemin);
    // Applies the list's present entry to the new file, which also repaints the preview; the path
    // must already be in the description.
    ChoisirEntree(m_liste->currentIndex());
    return true;
}

CEffectDlg::CEffectDlg(const FillEffectsValues& values, int gradientColourCount, QWidget* parent)
    : QDialog(parent), m_values(values), m_gradientColourCount(gradientColourCount) {
    setWindowTitle(QStringLiteral("Effect"));
    auto* layout = new QVBoxLayout(this);
    m_onglets = new CMyTabCtrl(this);
    m_onglets->setObjectName(QStringLiteral("1039"));
    layout->addWidget(m_onglets);
    // Each page exists only if its bit is set in the mask. With the gradient and picture bits
    // there are two tabs and m_motif stays null, so test these pointers before use.
    if (m_values.pages & FillEffectsValues::kGradientPage) {
        m_degrade = new CFillGradientDlg(*this);
        m_onglets->AddPage(m_degrade, QStringLiteral("Gradient"));
    }
    if (m_values.pages & FillEffectsValues::kPatternPage) {
        m_motif = new CFillPatternDlg(*this);
        m_onglets->AddPage(m_motif, QStringLiteral("Pattern"));
    }
    if (m_values.pages & FillEffectsValues::kPicturePage) {
        m_image = new CFillPictureDlg(*this);
        m_onglets->AddPage(m_image, QStringLiteral("Picture"));
    }
    // The buttons only end the dialog with a result; by then the pages have already written their
    // changes into m_values.
    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton(QStringLiteral("Valider"), QDialogButtonBox::AcceptRole);
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(boutons);
}

// F1 ends here; other keys go on to QDialog, which needs them for Escape and Return.
void CEffectDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {

// Lets code that knows only the FillEffectsOpener interface open this dialog. The window comes as
// an untyped pointer and is cast without a check, so it must be null or have been made from a
// QWidget pointer.
class EffectDlgOpener : public FillEffectsOpener {
public:
    bool Open(FillEffectsValues& values, void* parentWindow) override {
        // The pickers exchange two-colour gradients.
        CEffectDlg dialog(values, 2, static_cast<QWidget*>(parentWindow));
        if (ExecDialog(dialog) != QDialog::Accepted)
            return false;
        values = dialog.m_values;
        return true;
    }
};

} // namespace

// The static object lives until the program ends, so the registered pointer stays valid.
FillEffectsOpener* InstallEffectDlg() {
    static EffectDlgOpener opener;
    return SetFillEffectsOpener(&opener);
}
