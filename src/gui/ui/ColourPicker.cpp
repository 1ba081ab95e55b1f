/*
 * Draws the face of the colour button, opens its pop-up and runs the colour dialog through a
 * replaceable function. Two colours are kept, one for the caption and one for the background, and
 * m_nSelectionMode decides which of them GetColour and SetColour work on. OpenPopup hands the
 * current colour to a new pop-up, which later reports to the picker and may also change its fill
 * and its transparent flag. DrawFace reads that same state at each paint: fill first, caption over
 * it.
 */
#include "gui/ui/ColourPicker.h"

#include "gui/platform/QtGraphics.h"
#include "gui/ui/ColourPopupWnd.h"
#include "gui/ui/PickerPainting.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// The face's fill: the plain colour made opaque, a hatch, a picture (stretched, or tiled with its wrap
// mode from the face's corner), a path gradient over the face's rectangle or a linear gradient.
void PaintFill(Graphics& graphics, const RectF& rect, const FillSettings& fill, COLORREF plainColour) {
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // The narrowed clip lasts until Restore at the end, so each case has to leave with break; a
    // return inside the switch would leave the clip on the painter.
    graphics.Save();
    graphics.IntersectClip(rect);
    switch (fill.fillType) {
    case FillSettings::kHatch:
        graphics.FillRectangle(BrushDesc::Hatch(fill.hatchStyle, fill.colour1, fill.colour2), rect);
        break;
    case FillSettings::kPicture:
        // Tiling starts at the face's own corner, and the wrap mode is clamped before the cast: 7
        // becomes 4 and -1 becomes 0.
        if (fill.stretch)
            graphics.DrawImage(fill.pictureFile, rect, false);
        else
            graphics.FillRectangle(BrushDesc::Texture(fill.pictureFile,
                                                      static_cast<WrapMode>(std::clamp(fill.wrapMode, 0, 4)),
                                                      {rect.x, rect.y}),
                                   rect);
        break;
    case FillSettings::kPathGradient: {
        GraphicsPath outline;
        outline.MoveTo({rect.x, rect.y});
        outline.LineTo({rect.Right(), rect.y});
        outline.LineTo({rect.Right(), rect.Bottom()});
        outline.LineTo({rect.x, rect.Bottom()});
        outline.Close();
        // Any non-zero centreSwap exchanges the two colours; the outline stays the same.
        const bool swap = fill.centreSwap != 0;
        graphics.FillRectangle(BrushDesc::PathGradient(std::move(outline), swap ? fill.colour2 : fill.colour1,
                                                       swap ? fill.colour1 : fill.colour2),
                               rect);
        break;
    }
    case FillSettings::kLinearGradient: {
        // Modes outside the four directions stay horizontal.
        const int mode = fill.gradientMode >= 0 && fill.gradientMode <= 3 ? fill.gradientMode : 0;
        graphics.FillRectangle(BrushDesc::LinearGradientInRect(rect, static_cast<LinearGradientMode>(mode),
                                                               fill.colour1, fill.colour2),
                               rect);
        break;
    }
    // The one case that uses plainColour. A fill type not listed above also ends here, so the face
    // is still painted.
    default:
        graphics.FillRectangle(BrushDesc::Solid(ArgbFromColorRef(plainColour)), rect);
        break;
    }
    graphics.Restore();
}

} // namespace

// Both colours are read from the application palette once, at construction; a later palette change
// does not reach them.
CColourPicker::CColourPicker(QWidget* parent)
    : CPickerButton({kSelChange, kDropDown, kCloseUp, kSelEndOk, kSelEndCancel}, parent),
      m_crColourBk(ColorRefFromColour(QApplication::palette().color(QPalette::Button))),
      m_crColourText(ColorRefFromColour(QApplication::palette().color(QPalette::ButtonText))) {}

COLORREF CColourPicker::GetColour() const {
    // Any mode other than kTextColour means the background. SetColour makes the same test, so a
    // value set is the value read back while the mode stays the same.
    return m_nSelectionMode == kTextColour ? m_crColourText : m_crColourBk;
}

void CColourPicker::SetColour(COLORREF colour) {
    if (m_nSelectionMode == kTextColour)
        m_crColourText = colour;
    else
        m_crColourBk = colour;
    // The members are public, but writing to them directly schedules no repaint; this call does.
    update();
}

void CColourPicker::OpenPopup(QPoint screenPoint) {
    // No pointer is kept because the pop-up deletes itself when it closes. The colour passed here
    // is the one it gives back on a cancel.
    auto* popup = new CColourPopupWnd(screenPoint, GetColour(), this, m_strDefaultText, m_strCustomText,
                                      m_strEffectsText, m_strTransparentText);
    popup->show();
    // The arrow keys, Enter and Escape are handled by the pop-up itself, so it needs the keyboard
    // focus.
    popup->setFocus();
}

void CColourPicker::DrawFace(QPainter& painter, const QRect& face) {
    if (!m_bTransparent) {
        QtGraphics graphics(painter);
        // The fill takes the background colour whatever the selection mode is; the text colour
        // shows only in the caption.
        PaintFill(graphics, ToRectF(face), m_fill, m_crColourBk);
    }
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
        // kAutomatic is a marker with its high byte set, so black is put in its place before the
        // conversion.
        painter.setPen(ColourFromColorRef(m_crColourText == kAutomatic ? RGB(0, 0, 0) : m_crColourText));
    }
    // Shared by both states: the only caption of an enabled button, the dark upper layer of a
    // disabled one.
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
    // Qt returns an invalid colour when the dialog is cancelled, which becomes an empty result
    // here.
    if (!chosen.isValid())
        return std::nullopt;
    return ColorRefFromColour(chosen);
}

// The function-local static is built on the first call, so the runner is ready even when it is
// used during the start-up of other static objects.
ColourDialogRunner& Runner() {
    static ColourDialogRunner runner = SystemColourDialog;
    return runner;
}

} // namespace

ColourDialogRunner SetColourDialogRunner(ColourDialogRunner runner) {
    ColourDialogRunner previous = Runner();
    // An empty function brings the system dialog back, so the stored runner can always be called;
    // calling an empty std::function would throw. The previous runner is returned for the caller
    // to put back.
    Runner() = runner ? std::move(runner) : ColourDialogRunner(SystemColourDialog);
    return previous;
}

std::optional<COLORREF> RunColourDialog(COLORREF initial, QWidget* parent) {
    return Runner()(initial, parent);
}
