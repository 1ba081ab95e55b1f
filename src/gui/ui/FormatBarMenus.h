#pragma once

#include <QMenu>
#include <QRect>

#include <functional>

class QWidgetAction;

// The drop-down menus of the format bar: each item is a picture (a bar of its width, a dashed line, a line
// with its arrow head) and sends its command id to the target when chosen.
class COwnerDrawMenu : public QMenu {
    Q_OBJECT
public:
    using CommandTarget = std::function<void(int id)>;

    COwnerDrawMenu(int firstId, int count, CommandTarget target, QWidget* parent = nullptr);

    int GetFirstId() const { return m_firstId; }
    int GetItemCount() const { return m_count; }
    QAction* GetItemAction(int id) const;
    // The item's text: "1 pt" ... "8 pt" for the line widths, a blank for the pictures.
    virtual QString ItemText(int id) const;
    // The text's width + 50 pixels, and its height.
    virtual QSize MeasureItem(int id) const;
    // Draws the picture of the item over its background.
    virtual void DrawItem(QPainter& painter, const QRect& rect, int id, bool selected) const = 0;

    // Sends the command and closes the menu.
    void Choose(int id);
    bool IsItemSelected(int id) const;

private:
    int m_firstId;
    int m_count;
    CommandTarget m_target;
};

class CLineWidthMenu : public COwnerDrawMenu {
    Q_OBJECT
public:
    explicit CLineWidthMenu(CommandTarget target, QWidget* parent = nullptr);
    QString ItemText(int id) const override;
    void DrawItem(QPainter& painter, const QRect& rect, int id, bool selected) const override;
    // The bar of an item, one pixel thinner than its rank k = id - 31884 and centred on the item's middle
    // line: empty for the first item (no width), 8 pixels high for "8 pt".
    static QRect BarRect(int id, const QRect& item);
};

class CLineStyleMenu : public COwnerDrawMenu {
    Q_OBJECT
public:
    explicit CLineStyleMenu(CommandTarget target, QWidget* parent = nullptr);
    void DrawItem(QPainter& painter, const QRect& rect, int id, bool selected) const override;
};

class CLeftArrowMenu : public COwnerDrawMenu {
    Q_OBJECT
public:
    explicit CLeftArrowMenu(CommandTarget target, QWidget* parent = nullptr);
    QSize MeasureItem(int id) const override;
    void DrawItem(QPainter& painter, const QRect& rect, int id, bool selected) const override;
};

class CRightArrowMenu : public COwnerDrawMenu {
    Q_OBJECT
public:
    explicit CRightArrowMenu(CommandTarget target, QWidget* parent = nullptr);
    QSize MeasureItem(int id) const override;
    void DrawItem(QPainter& painter, const QRect& rect, int id, bool selected) const override;
};
