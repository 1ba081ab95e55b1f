#include "gui/ui/LineProperty.h"

#include "core/drawing/ArrowHead.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/ProprietesObjet.h"
#include "core/platform/Message.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/Help.h"
#include "gui/ui/LinePicker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

namespace {

constexpr int kRoundDashCap = 2;
constexpr int kFlatDashCap = 0;
constexpr int kShapeLine = 4;

QSpinBox* MakeSpin(QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(0, 100);
    return spin;
}

} // namespace

CLineProperty::CLineProperty(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    auto* layout = new QGridLayout(this);

    auto* lineBox = new QGroupBox(QStringLiteral("Trait"), this);
    auto* lineGrid = new QGridLayout(lineBox);
    m_linePicker = new CLinePicker(lineBox);
    m_linePicker->SetControlId(1017);
    m_linePicker->SetNbItems(5);
    m_lineColourPicker = new CColourPicker(lineBox);
    m_lineColourPicker->SetControlId(1001);
    m_lineColourPicker->m_nEffectsPages = 1;
    m_widthEdit = MakeSpin(lineBox);
    m_roundPenCheck = new QCheckBox(QStringLiteral("Round Pen"), lineBox);
    lineGrid->addWidget(new QLabel(QStringLiteral("Style :"), lineBox), 0, 0);
    lineGrid->addWidget(m_linePicker, 0, 1);
    lineGrid->addWidget(new QLabel(QStringLiteral("Couleur :"), lineBox), 1, 0);
    lineGrid->addWidget(m_lineColourPicker, 1, 1);
    lineGrid->addWidget(new QLabel(QStringLiteral("Épaisseur :"), lineBox), 2, 0);
    lineGrid->addWidget(m_widthEdit, 2, 1);
    lineGrid->addWidget(m_roundPenCheck, 3, 1);
    layout->addWidget(lineBox, 0, 0);

    auto* arrowBox = new QGroupBox(QStringLiteral("Flèches"), this);
    auto* arrowGrid = new QGridLayout(arrowBox);
    m_beginArrowPicker = new CArrowPicker(arrowBox);
    m_beginArrowPicker->SetControlId(1010);
    m_endArrowPicker = new CArrowPicker(arrowBox);
    m_endArrowPicker->SetControlId(1011);
    m_beginSizeEdit = MakeSpin(arrowBox);
    m_endSizeEdit = MakeSpin(arrowBox);
    arrowGrid->addWidget(new QLabel(QStringLiteral("Début :"), arrowBox), 0, 0);
    arrowGrid->addWidget(m_beginArrowPicker, 0, 1);
    arrowGrid->addWidget(new QLabel(QStringLiteral("Taille :"), arrowBox), 0, 2);
    arrowGrid->addWidget(m_beginSizeEdit, 0, 3);
    arrowGrid->addWidget(new QLabel(QStringLiteral("Fin :"), arrowBox), 1, 0);
    arrowGrid->addWidget(m_endArrowPicker, 1, 1);
    arrowGrid->addWidget(new QLabel(QStringLiteral("Taille :"), arrowBox), 1, 2);
    arrowGrid->addWidget(m_endSizeEdit, 1, 3);
    layout->addWidget(arrowBox, 1, 0);

    auto* fillBox = new QGroupBox(QStringLiteral("Remplissage"), this);
    auto* fillGrid = new QGridLayout(fillBox);
    m_fillPicker = new CColourPicker(fillBox);
    m_fillPicker->SetControlId(1000);
    m_fillPicker->m_nEffectsPages = 7;
    m_noFillRadio = new QRadioButton(QStringLiteral("Aucun"), fillBox);
    m_fillRadio = new QRadioButton(QStringLiteral("Couleur :"), fillBox);
    auto* group = new QButtonGroup(fillBox);
    group->addButton(m_noFillRadio, 0);
    group->addButton(m_fillRadio, 1);
    m_transparencyEdit = new QLineEdit(fillBox);
    m_transparencyEdit->setMaximumWidth(60);
    m_transparencyBar = new QScrollBar(Qt::Horizontal, fillBox);
    m_transparencyBar->setRange(0, 100);
    m_transparencyBar->setSingleStep(1);
    m_transparencyBar->setPageStep(10);
    m_transparencyBar->setValue(0);
    fillGrid->addWidget(m_noFillRadio, 0, 0);
    fillGrid->addWidget(m_fillRadio, 1, 0);
    fillGrid->addWidget(m_fillPicker, 1, 1);
    fillGrid->addWidget(new QLabel(QStringLiteral("Transparence (%) :"), fillBox), 2, 0);
    fillGrid->addWidget(m_transparencyEdit, 2, 1);
    fillGrid->addWidget(m_transparencyBar, 3, 0, 1, 2);
    layout->addWidget(fillBox, 0, 1, 2, 1);
    layout->setRowStretch(2, 1);

    // The position goes into the field when the scrolling ends: after each step, or when the thumb is
    // let go.
    connect(m_transparencyBar, &QScrollBar::valueChanged, this, [this] {
        if (!m_transparencyBar->isSliderDown())
            WriteTransparencyText();
    });
    connect(m_transparencyBar, &QScrollBar::sliderReleased, this, &CLineProperty::WriteTransparencyText);

    EnableArrows();
    UpdateData(false);
}

void CLineProperty::WriteTransparencyText() {
    m_transparencyEdit->setText(QString::number(m_transparencyBar->value()));
}

void CLineProperty::EnableArrows() {
    for (QWidget* w : std::initializer_list<QWidget*>{m_beginArrowPicker, m_endArrowPicker, m_beginSizeEdit,
                                                      m_endSizeEdit})
        w->setEnabled(m_bIsLine);
}

bool CLineProperty::UpdateData(bool save) {
    DDX_ArrowPicker(save, *m_linePicker, m_nDashStyle);
    DDX_ArrowPicker(save, *m_beginArrowPicker, m_nBeginArrow);
    DDX_ArrowPicker(save, *m_endArrowPicker, m_nEndArrow);
    DDX_ColourPicker(save, *m_fillPicker, m_crFill);
    DDX_ColourPicker(save, *m_lineColourPicker, m_crLine);
    if (save) {
        m_nFill = m_fillRadio->isChecked() ? 1 : m_noFillRadio->isChecked() ? 0 : -1;
        m_nLineWidth = m_widthEdit->value();
        m_nBeginArrowSize = m_beginSizeEdit->value();
        m_nEndArrowSize = m_endSizeEdit->value();
        const bool roundPen = m_roundPenCheck->isChecked();
        // The check shows the round dash cap; an untouched check leaves the cap as it was read.
        if (roundPen != m_bRoundPen)
            m_nDashCap = roundPen ? kRoundDashCap : kFlatDashCap;
        m_bRoundPen = roundPen;
        bool ok = false;
        const int transparency = m_transparencyEdit->text().trimmed().toInt(&ok);
        if (!ok || transparency < 0 || transparency > 100) {
            ShowMessage("Entrez un nombre entier entre 0 et 100.", MessageKind::warning);
            m_transparencyEdit->setFocus();
            m_transparencyEdit->selectAll();
            return false;
        }
        m_nTransparency = transparency;
    } else {
        m_fillRadio->setChecked(m_nFill == 1);
        m_noFillRadio->setChecked(m_nFill == 0);
        m_widthEdit->setValue(m_nLineWidth);
        m_beginSizeEdit->setValue(m_nBeginArrowSize);
        m_endSizeEdit->setValue(m_nEndArrowSize);
        m_roundPenCheck->setChecked(m_bRoundPen);
        m_transparencyEdit->setText(QString::number(m_nTransparency));
    }
    return true;
}

void CLineProperty::ReadDrawObj(const CDrawObj& object) {
    m_nDashStyle = object.m_dashStyle;
    m_nDashCap = object.m_dashCap;
    m_bRoundPen = object.m_dashCap == kRoundDashCap;
    m_nLineWidth = object.m_lineWidth;
    m_nTransparency = object.m_transparency;
    m_nBeginArrowSize = object.m_startArrowSize;
    m_nEndArrowSize = object.m_endArrowSize;
    m_nBeginArrow = ConvertLineCapToFleche(object.m_startArrowStyle);
    m_nEndArrow = ConvertLineCapToFleche(object.m_endArrowStyle);

    m_fillPicker->m_fill = LireRemplissage(object);
    m_crFill = RGB(ArgbRed(object.m_fillColour), ArgbGreen(object.m_fillColour), ArgbBlue(object.m_fillColour));

    m_lineColourPicker->m_fill = LireRemplissageTrait(object);
    m_crLine = RGB(ArgbRed(object.m_lineColour), ArgbGreen(object.m_lineColour), ArgbBlue(object.m_lineColour));

    m_fillPicker->m_bTransparent = (object.m_flags & 2) == 0;
    m_lineColourPicker->m_bTransparent = (object.m_flags & 1) == 0;

    // A line is the rectangle-type record whose shape code is 4.
    const auto* rectangle = dynamic_cast<const CDrawRect*>(&object);
    m_bIsLine = rectangle && rectangle->m_shapeKind == kShapeLine;
    EnableArrows();
    UpdateData(false);
}

void CLineProperty::WriteDrawObj(CDrawObj& object) {
    object.m_dashStyle = m_nDashStyle;
    object.m_dashCap = m_nDashCap;
    object.m_lineWidth = m_nLineWidth;
    object.m_transparency = m_nTransparency;
    object.m_startArrowSize = m_nBeginArrowSize;
    object.m_endArrowSize = m_nEndArrowSize;
    object.m_startArrowStyle = ConvertFlecheToLineCap(m_nBeginArrow);
    object.m_endArrowStyle = ConvertFlecheToLineCap(m_nEndArrow);

    EcrireRemplissage(m_fillPicker->m_fill, m_crFill, object);
    EcrireRemplissageTrait(m_lineColourPicker->m_fill, m_crLine, object);

    object.m_flags = (object.m_flags & ~3) | (m_fillPicker->m_bTransparent ? 0 : 2) |
                     (m_lineColourPicker->m_bTransparent ? 0 : 1);
}

void CLineProperty::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp(kHelpContext);
        return;
    }
    QWidget::keyPressEvent(event);
}
