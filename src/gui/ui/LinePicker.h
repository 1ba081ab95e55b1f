#pragma once

#include "gui/ui/PickerButton.h"

#include <QPixmap>

// The button that shows a dash style and opens its pop-up; the value is the style's index.
class CLinePicker : public CPickerButton {
    Q_OBJECT
public:
    static constexpr int kSelChange = 2040;
    static constexpr int kDropDown = 2041;
    static constexpr int kCloseUp = 2042;
    static constexpr int kSelEndOk = 2043;
    static constexpr int kSelEndCancel = 2044;

    explicit CLinePicker(QWidget* parent = nullptr);
    void SetNbItems(int count) { m_nbItems = count; }
    int GetNbItems() const { return m_nbItems; }

    int m_nValue = 0;

protected:
    quint32 PickerValue() const override { return static_cast<quint32>(m_nValue); }
    void SetPickerValue(quint32 value) override { m_nValue = static_cast<int>(value); }
    void OpenPopup(QPoint screenPoint) override;
    void DrawFace(QPainter& painter, const QRect& face) override;

private:
    int m_nbItems = 5;
};

// The button that shows an arrow head and opens its pop-up; the value is the head's style.
class CArrowPicker : public CPickerButton {
    Q_OBJECT
public:
    static constexpr int kSelChange = 2035;
    static constexpr int kDropDown = 2036;
    static constexpr int kCloseUp = 2037;
    static constexpr int kSelEndOk = 2038;
    static constexpr int kSelEndCancel = 2039;

    explicit CArrowPicker(QWidget* parent = nullptr);

    int m_nValue = 0;

protected:
    quint32 PickerValue() const override { return static_cast<quint32>(m_nValue); }
    void SetPickerValue(quint32 value) override { m_nValue = static_cast<int>(value); }
    void OpenPopup(QPoint screenPoint) override;
    void DrawFace(QPainter& painter, const QRect& face) override;
};

// Moves the value of an arrow or line picker: save reads it, load sets it.
void DDX_ArrowPicker(bool save, CLinePicker& picker, int& value);
void DDX_ArrowPicker(bool save, CArrowPicker& picker, int& value);

// The strip of nine 22 × 18 images of arrow heads (bitmap 140); image i shows style i, the last three a
// head at both ends. Transparent around the drawing.
const QPixmap& ArrowImageStrip();
QPixmap ArrowImage(int style);
// A line of opaque black, width 3, in the dash style, across the rectangle at half height.
void DrawDashSample(QPainter& painter, const QRect& rect, int dashStyle);
