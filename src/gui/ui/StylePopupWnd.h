#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class CPickerButton;

// The drop-down of the line and arrow pickers: a grid of boxes, one style each, with its tooltips. The
// box of the initial value is current unless the value is 0; moving over a box or to it with the keys
// makes it the choice.
class CStylePopupWnd : public QWidget {
    Q_OBJECT
public:
    int GetHotBox() const { return m_hot; }
    int GetCurrentBox() const { return m_current; }
    int GetChosenValue() const { return m_chosen; }
    int GetCount() const { return m_count; }
    QRect BoxRect(int index) const;
    int BoxAt(QPoint position) const;

protected:
    CStylePopupWnd(QPoint screenPoint, int initial, CPickerButton* picker, int count, int columns, QSize box,
                   QStringList tooltips, bool gridKeys);
    virtual void DrawBox(QPainter& painter, int index, const QRect& inner) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SetHot(int index);
    void End(bool confirmed);

    QPointer<CPickerButton> m_picker;
    int m_initial;
    int m_chosen;
    int m_count;
    int m_columns;
    QSize m_box;
    int m_margin;
    QStringList m_tooltips;
    bool m_gridKeys;
    int m_hot = -1;
    int m_current = -1;
    bool m_ended = false;
};

// Arrow heads: 6 boxes of 30 pixels in 3 columns.
class CArrowWnd : public CStylePopupWnd {
    Q_OBJECT
public:
    static constexpr int kCount = 6;
    static const char* const kTooltips[kCount];
    CArrowWnd(QPoint screenPoint, int initial, CPickerButton* picker);

protected:
    void DrawBox(QPainter& painter, int index, const QRect& inner) override;
};

// Dash styles: a column of entries of 85 × 20 pixels, as many as the picker shows.
class CLineWnd : public CStylePopupWnd {
    Q_OBJECT
public:
    static constexpr int kStyleCount = 9;
    static const char* const kTooltips[kStyleCount];
    CLineWnd(QPoint screenPoint, int initial, CPickerButton* picker, int count);

protected:
    void DrawBox(QPainter& painter, int index, const QRect& inner) override;
};
