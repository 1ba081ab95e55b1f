#pragma once

#include "core/platform/Graphics.h"
#include "core/platform/HatchPatterns.h"

#include <QWidget>

// The well of the 53 hatch styles, 9 to a row, in the fill-pattern page: moving over a box selects it,
// a click or Enter confirms, Esc goes back to the style it had when shown.
class CHatchWellWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSelChange = 2045;
    static constexpr int kSelEndOk = 2048;
    static constexpr int kSelEndCancel = 2049;
    static constexpr int kColumns = 9;
    static constexpr int kBoxSize = 30;

    explicit CHatchWellWnd(QWidget* parent = nullptr);

    // Rows for the count, and the size that holds them, keeping the top-left corner.
    void ResizeToGrid();
    QSize sizeHint() const override;
    // The style shown as current and restored by Esc.
    void SetSelected(int index);
    int GetSelected() const { return m_nSelected; }
    int GetHotBox() const { return m_hot; }
    int GetCurrentBox() const { return m_current; }
    int GetCount() const { return m_count; }
    int GetRows() const { return m_rows; }
    QRect BoxRect(int index) const;
    int BoxAt(QPoint position) const;

    ARGB m_foreground = MakeARGB(255, 0, 0, 255);
    ARGB m_background = MakeARGB(255, 0, 255, 0);

signals:
    // Word parameter the index, long parameter 0, as the owner window receives them.
    void HatchNotify(int message, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveTo(int index);

    int m_nSelected = 0;
    int m_count = kHatchStyleCount;
    int m_atOpening = 0;
    int m_rows = 0;
    int m_margin;
    int m_hot = -1;
    int m_current = -1;
};
