#include "gui/ui/ColourPicker.h"

#include "gui/ui/ColourPopupWnd.h"
#include "gui/ui/PickerPainting.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>

CColourPicker::CColourPicker(QWidget* parent)
    : CPickerButton({kSelChange, kDropDown, kCloseUp, kSelEndOk, kSelEndCancel}, parent),
      m_crColourBk(ColorRefFromColour(QApplication::palette().color(QPalette::Button))),
      m_crColourText(ColorRefFromColour(QApplication::palette().color(QPalette::ButtonText))) {}

COLORREF CColourPicker::GetColour() const {
    return m_nSelectionMode == kTextColour ? m_crColourText : m_crColourBk;
}

void CColourPicker::SetColour(COLORREF colour) {
    if (m_nSelectionMode == kTextColour)
        m_crColourText = colour;
    else
        m_crColourBk = colour;
    update();
}

void CColourPicker::OpenPopup(QPoint screenPoint) {
    auto* popup = new CColourPopupWnd(screenPoint, GetColour(), this, m_strDefaultText, m_strCustomText,
                                      m_strEffectsText, m_strTransparentText);
    popup->show();
    popup->setFocus();
}

void CColourPicker::DrawFace(QPainter& painter, const QRect& face) {
    if (!m_bTransparent)
        PaintFill(painter, face, m_fill, m_crColourBk);
    const QString caption = text();
    if (caption.isEmpty())
        return;
    painter.save();
    if (!isEnabled()) {
        // Embossed: the highlight one pixel down and right, the shadow over it.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(face.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, caption);
        painter.setPen(palette().color(QPalette::Dark));
    } else {
        painter.setPen(ColourFromColorRef(m_crColourText == kAutomatic ? RGB(0, 0, 0) : m_crColourText));
    }
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, caption);
    painter.restore();
}

void DDX_ColourPicker(bool save, CColourPicker& picker, COLORREF& colour) {
    if (save)
        colour = picker.GetColour();
    else
        picker.SetColour(colour);
}

namespace {

std::optional<COLORREF> SystemColourDialog(COLORREF initial, QWidget* parent) {
    const QColor start = initial == CColourPicker::kAutomatic ? QColor(Qt::black) : ColourFromColorRef(initial);
    const QColor chosen = QColorDialog::getColor(start, parent, QStringLiteral("Couleurs"));
    if (!chosen.isValid())
        return std::nullopt;
    return ColorRefFromColour(chosen);
}

ColourDialogRunner& Runner() {
    static ColourDialogRunner runner = SystemColourDialog;
    return runner;
}

} // namespace

ColourDialogRunner SetColourDialogRunner(ColourDialogRunner runner) {
    ColourDialogRunner previous = Runner();
    Runner() = runner ? std::move(runner) : ColourDialogRunner(SystemColourDialog);
    return previous;
}

std::optional<COLORREF> RunColourDialog(COLORREF initial, QWidget* parent) {
    return Runner()(initial, parent);
}
