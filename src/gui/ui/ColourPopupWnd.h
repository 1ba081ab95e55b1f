#pragma once

#include "core/platform/Geometry.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class CColourPicker;

// The drop-down of a colour picker: 40 colours in 8 columns under "Transparent" and "Automatique", above
// "Plus de couleurs..." and "Effets..." (each only when its text is not empty). It lives until the choice
// is confirmed or cancelled, then tells its picker and goes.
class CColourPopupWnd : public QWidget {
    Q_OBJECT
public:
    struct PopupColour {
        const char* name;
        COLORREF colour;
    };
    static constexpr int kColourCount = 40;
    static constexpr int kColumns = 8;
    static const PopupColour kColours[kColourCount];
    // The program's 40 named colours with their French names, for pickers that offer them instead.
    static const PopupColour* CouleursNommees();

    enum Item { kNone = -1, kCustom = -2, kDefault = -3, kEffects = -4, kTransparent = -5 };

    CColourPopupWnd(QPoint screenPoint, COLORREF initial, CColourPicker* picker, const QString& defaultText,
                    const QString& customText, const QString& effectsText, const QString& transparentText);

    int GetHotItem() const { return m_hot; }
    int GetCurrentItem() const { return m_current; }
    COLORREF GetChosenColour() const { return m_chosen; }
    // The item's rectangle in the window; empty for an item that does not exist.
    QRect ItemRect(int item) const;
    int ItemAt(QPoint position) const;
    bool HasItem(int item) const;
    int GetRows() const { return m_rows; }
    int GetBoxSize() const { return m_boxSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Layout(QPoint screenPoint);
    void SetHot(int item);
    void End(bool confirmed);
    int LeaveBackwards() const;
    int LeaveForwards() const;

    QPointer<CColourPicker> m_picker;
    const PopupColour* m_palette = kColours;
    COLORREF m_initial;
    COLORREF m_chosen;
    QString m_texts[4]; // custom, default, effects, transparent: item −2 to −5
    QFont m_font;
    int m_margin;
    int m_boxSize = 18;
    int m_rows = 5;
    QRect m_grid;
    QRect m_specialRects[4];
    int m_hot = kNone;
    int m_current = kNone;
    bool m_ended = false;
};
