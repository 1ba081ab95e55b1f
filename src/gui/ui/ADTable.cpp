/*
 * Builds the spreadsheet-like grid of the interface on QTableWidget: cell texts and numbers, cells
 * drawn as boxes, radio buttons or push buttons, editing, clipboard, fills and column fitting.
 * Keys and double clicks lead to StartEdit, which asks OnEditStart and lets the view open an
 * editor through the delegate. The delegate returns the typed text through EditorFinished and
 * queues ContinueEditing, which picks the next cell and edits it. The delegate and the table share
 * the marks for that path: the pending first character, the editor whose text is still wholly
 * selected, and the key that ended the edit. CreateTable must run once before use, as it calls
 * OnSetup, which sets the cell type numbers, fonts and growth rules. Throughout, column or row -1
 * means a heading, and methods take the column before the row, unlike Qt.
 */
#include "gui/ui/ADTable.h"

#include "core/calculator/Calculateur.h"
#include "core/spreadsheet/RemplissageCellules.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ADLegendeCellType.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"
#include "gui/ui/TexteTenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QCursor>
#include <QStyleOption>

#include <string>
#include <vector>

#include <algorithm>

const QColor CADTable::kFondBlanc(255, 255, 255);
const QColor CADTable::kFondJaune(255, 255, 200);
// The same colour is written out as rgb(200, 255, 255) in the style sheet set by OnSetup, so a
// change here must be made there too.
const QColor CADTable::kFondGrille(200, 255, 255);

namespace {

// The length is passed explicitly, so a text holding a zero byte is converted whole instead of
// stopping at it.
QString toQ(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The key that ended the edit being continued: Tab goes along the row whatever the editing order, Shift+Tab
// back along it; Enter follows the editing order.
constexpr const char* kFinEdition = "molvariaFinEdition";
// Zero on purpose: a property that was never set reads as 0 through toInt, so an edit continued
// without a recorded key behaves as if Enter had ended it.
constexpr int kFinEntree = 0;
constexpr int kFinTab = 1;
constexpr int kFinTabArriere = 2;
// Marks of a grid's column widths: an adjustment waits for the events in hand; the columns were stretched over
// the width, now laid out evenly here.
constexpr const char* kAjustementPrevu = "molvariaAjustementPrevu";
// Stays set once the stretched columns have been made Fixed. Later passes no longer find the
// Stretch mode and know only from this mark that the widths must be evened out again.
constexpr const char* kLargeursEgales = "molvariaLargeursEgales";

// A grid's size or visibility changed: its columns are fitted to their texts again.
class SuiviTaille : public QObject {
public:
    // The table is its parent, so the filter dies with the table and the reference it holds cannot
    // outlive its target.
    explicit SuiviTaille(CADTable& table) : QObject(&table), m_table(table) {}
    // Watches both the table and its viewport. The viewport also changes size alone, for instance
    // when a scroll bar or heading appears. The event is only observed: the base result lets it go
    // on to the widget.
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) PrevoirAjustementColonnes(m_table);
        return QObject::eventFilter(objet, event);
    }

private:
    CADTable& m_table;
};

// The width column col needs to show its heading and its cells whole, with the margins they are drawn with.
int largeurVoulue(const CADTable& table, int col) {
    const QHeaderView& entete = *table.horizontalHeader();
    // The section's width less the room left for its text gives the margins, which are added to
    // the full text width. A section 70 wide with 62 for text has margins of 8, so a 90-pixel
    // heading needs 98.
    int voulue = LargeurTexte(table.HeadingText(Qt::Horizontal, col), entete.fontMetrics()) +
                 entete.sectionSize(col) - LargeurTexteEnTete(entete, col);
    // A big grid is measured on its first rows: the room is shared out, not searched for.
    const int lignes = std::min(table.rowCount(), 500);
    for (int r = 0; r < lignes; ++r) {
        const QTableWidgetItem* cellule = table.item(r, col);
        // Cells drawn as boxes or buttons are left out, since their text is a state or a caption
        // drawn under other rules, and so are cells spanning several columns, whose text does not
        // have to fit in this one.
        if (!cellule || cellule->text().isEmpty() || table.GetCellType(col, r) != CADTable::kTypeNormal ||
            table.columnSpan(r, col) > 1)
            continue;
        const QFontMetrics metriques(cellule->font());
        voulue = std::max(voulue, LargeurTexte(cellule->text(), metriques) + table.columnWidth(col) -
                                      LargeurTexteCellule(table, col, r));
    }
    return voulue;
}

} // namespace

// Merges requests: filling a thousand cells calls this a thousand times but queues one adjustment,
// run when the event loop regains control and all the texts are in place. Naming the table as the
// context object drops the queued call if the table is destroyed first.
void PrevoirAjustementColonnes(CADTable& table) {
    if (table.property(kAjustementPrevu).toBool()) return;
    table.setProperty(kAjustementPrevu, true);
    QMetaObject::invokeMethod(
        &table,
        [&table] {
            // Lowered before the work, so that a resize or text change caused by the adjustment
            // itself can queue another pass instead of being ignored.
            table.setProperty(kAjustementPrevu, false);
            AjusterColonnesAuxTextes(table);
        },
        Qt::QueuedConnection);
}

// Widens the columns whose texts are cut, first from the free room at the right, then, if the
// widths are shared, from columns wider than their texts. A hidden table is left alone: its Show
// event asks again through SuiviTaille.
void AjusterColonnesAuxTextes(CADTable& table) {
    QHeaderView& entete = *table.horizontalHeader();
    const int n = table.columnCount();
    if (!table.isVisible() || n == 0 || entete.stretchLastSection()) return;
    // Columns that share the width equally are laid out so here, where a cut text can take its room.
    bool etirees = true;
    // Only three layouts go on from here: all columns stretched, or a mix of Interactive and
    // Fixed. One column sized to its contents, or a few stretched among others, leaves the widths
    // to the header.
    for (int c = 0; c < n; ++c) {
        const QHeaderView::ResizeMode mode = entete.sectionResizeMode(c);
        if (mode != QHeaderView::Stretch) etirees = false;
        if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed && mode != QHeaderView::Stretch) return;
    }
    if (etirees) {
        table.setProperty(kLargeursEgales, true);
        // Qt ignores widths set on stretched sections, so the mode must change before
        // setColumnWidth can have an effect.
        entete.setSectionResizeMode(QHeaderView::Fixed);
    } else {
        for (int c = 0; c < n; ++c)
            if (entete.sectionResizeMode(c) == QHeaderView::Stretch) return;
    }
    const bool egales = table.property(kLargeursEgales).toBool();
    if (egales) {
        int visibles = 0;
        for (int c = 0; c < n; ++c)
            if (!table.isColumnHidden(c)) ++visibles;
        if (visibles == 0) return;
        // The division rounds down and the rest counts as free room below: 500 pixels over 3
        // columns gives 166 each and leaves 2 to hand out.
        const int w = table.viewport()->width() / visibles;
        for (int c = 0; c < n; ++c)
            if (!table.isColumnHidden(c)) table.setColumnWidth(c, w);
    }
    // When the widths are not shared, no column may shrink: the surplus stays 0 and cut columns
    // receive free room only.
    const bool partagees = egales || table.property(kLargeursPartagees).toBool();
    std::vector<int> largeurs(static_cast<std::size_t>(n)), voulues(static_cast<std::size_t>(n));
    int total = 0, manque = 0, surplus = 0;
    constexpr int kLargeurMin = 30;
    for (int c = 0; c < n; ++c) {
        // A hidden column counts as 0, and the loops below skip every column of width 0, so it is
        // neither measured nor resized.
        largeurs[static_cast<std::size_t>(c)] = table.isColumnHidden(c) ? 0 : table.columnWidth(c);
        total += largeurs[static_cast<std::size_t>(c)];
    }
    // Nothing to share out: the texts are not measured (a sheet's columns run past its width).
    if (!partagees && total >= table.viewport()->width()) return;
    for (int c = 0; c < n; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (largeurs[i] == 0) continue;
        voulues[i] = largeurVoulue(table, c);
        // A column is either short of room or a possible giver, never both. A giver keeps the
        // larger of its text width and kLargeurMin, so an empty column can still be seen.
        if (voulues[i] > largeurs[i])
            manque += voulues[i] - largeurs[i];
        else if (partagees)
            surplus += std::max(0, largeurs[i] - std::max(voulues[i], kLargeurMin));
    }
    const int libre = std::max(0, table.viewport()->width() - total);
    // Never more than is lacking nor more than can be found. It follows that what is taken from
    // other columns cannot exceed the surplus, so no giver is cut below its own text.
    const int donne = std::min(manque, libre + surplus);
    if (manque == 0 || donne <= 0) return;
    // What is given beyond the free room is taken from the other columns, each in proportion to what it holds
    // beyond its texts; the cut columns share in proportion to what they lack.
    const int pris = std::max(0, donne - libre);
    // Shares are rounded, so these running remainders cap them. With 300 pixels, widths 100, 100,
    // 100 and needs 130, 60, 20, the lack is 30 and the surplus 40 + 70 = 110. The first column
    // gains 30, the second gives 11 and the third the remaining 19, which makes 130, 89 and 81,
    // still 300.
    int resteDonne = donne, restePris = pris;
    for (int c = 0; c < n; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (largeurs[i] == 0) continue;
        int largeur = largeurs[i];
        if (voulues[i] > largeurs[i]) {
            const int part = std::min(
                resteDonne, static_cast<int>(static_cast<long long>(voulues[i] - largeurs[i]) * donne / manque));
            largeur += part;
            resteDonne -= part;
        } else if (pris > 0) {
            const int marge = std::max(0, largeurs[i] - std::max(voulues[i], kLargeurMin));
            // Rounded up so that the whole amount is collected; the remainder stops the last giver
            // from paying too much. The surplus cannot be 0 here, because something is taken only
            // when the surplus covers it. The long long product keeps wide grids from overflowing.
            const int part =
                std::min(restePris, static_cast<int>((static_cast<long long>(marge) * pris + surplus - 1) / surplus));
            largeur -= part;
            restePris -= part;
        }
        if (largeur != largeurs[i]) table.setColumnWidth(c, largeur);
    }
}

// ---------------------------------------------------------------------------------------------------------
CADTableHeader::CADTableHeader(Qt::Orientation orientation, CADTable* table)
    : QHeaderView(orientation, table), m_table(table) {
    // A header made by hand is not clickable by default, and sectionPressed, on which the heading
    // selection relies, is emitted only for clickable sections.
    setSectionsClickable(true);
    setHighlightSections(false);
}

void CADTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    // The text comes from the table's heading items and not from the model, which would supply a
    // number for a heading without an item: such a heading stays blank here. The text is fitted to
    // the same room that largeurVoulue uses for its margins.
    opt.text = TexteTenu(m_table->HeadingText(orientation(), logicalIndex), fontMetrics(),
                         LargeurTexteEnTete(*this, logicalIndex));
    opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.state |= QStyle::State_Enabled;
    opt.position = QStyleOptionHeader::Middle;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------------------
CADTableDelegate::CADTableDelegate(CADTable* table) : QStyledItemDelegate(table), m_table(table) {}

// A derived grid may supply its own editor through CreateEditor; null means the plain line editor,
// made frameless so that its text has the whole cell.
QWidget* CADTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    m_cancelled = false;
    if (QWidget* editor = m_table->CreateEditor(parent, index.column(), index.row())) return editor;
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setFont(option.font);
    return edit;
}

void CADTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A list editor of a derived grid comes with its choice made.
    if (qobject_cast<QComboBox*>(editor)) return;
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return QStyledItemDelegate::setEditorData(editor, index);
    // Not empty only while StartEdit is inside edit(), when a typed character opened the editor.
    // That character then replaces the old text, as in a spreadsheet; otherwise the old text is
    // loaded and selected.
    const QString first = m_table->FirstCharacterPending();
    if (!first.isEmpty()) {
        edit->setText(first);
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
    } else {
        edit->setText(index.data(Qt::EditRole).toString());
        edit->selectAll();
    }
}

// Does not write to the model itself: the text goes to EditorFinished, so that OnEditFinish stores
// it and sends the notification. The editor must itself be a line editor or a list for its text to
// arrive, since children are not searched.
void CADTableDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) text = edit->text();
    if (auto* liste = qobject_cast<QComboBox*>(editor)) text = liste->currentText();
    const bool cancelled = m_cancelled;
    m_cancelled = false;
    m_table->EditorFinished(index, text, cancelled);
}

bool CADTableDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    // The editor is in its first state: opened on a cell with the whole text selected and nothing
    // typed yet. Mouse and F2 are handled specially until a key or a double click ends that state.
    if (editor && editor == m_table->m_selectedOnly) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // A click on the selected cell keeps it selected, so that typing still replaces its text
            // rather than going in where the click put the caret.
            return true;
        case QEvent::MouseButtonDblClick:
            m_table->EditInPlace();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
                m_table->EditInPlace();
                return true;
            }
            // The first ordinary key ends the state and then goes on to the line editor, where it
            // replaces the selected text. From then on clicks place the caret as usual.
            m_table->m_selectedOnly = nullptr;
            break;
        default:
            break;
        }
    }
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const QModelIndex index = m_table->currentIndex();
            // The commit must come before the close: it makes the view call setModelData, and once
            // the editor is closed the view no longer ties it to a cell. NoHint keeps the view
            // from moving on by itself, as EditorContinues chooses the next cell.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier, depending on the
            // platform, and both mean going back.
            const bool arriere = key->key() == Qt::Key_Backtab ||
                                 (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
            // Must be set before EditorContinues, which reads the property at once and keeps its
            // value for the queued step.
            m_table->setProperty(kFinEdition, arriere                           ? kFinTabArriere
                                              : key->key() == Qt::Key_Tab ? kFinTab
                                                                          : kFinEntree);
            m_table->EditorContinues(index);
            return true;
        }
        case Qt::Key_Escape:
            // Esc gives up what was typed: the cell keeps its text and nothing is reported.
            m_table->m_selectedOnly = nullptr;
            // No commitData is emitted, so setModelData, and with it OnEditFinish, is not run for
            // this edit.
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CADTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const int type = index.data(CADTable::kCellTypeRole).toInt();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool current = index == m_table->currentIndex();
    // Legend cells are drawn wholly by their own painter, without the background, borders or
    // current-cell frame below. The second test keeps normal cells out even if the legend type
    // holds the same number as the normal one.
    if (type == m_table->GetLegendeCellType() && type != CADTable::kTypeNormal) {
        m_table->GetLegendePainter()->OnDraw(*painter, r, index.data(Qt::DisplayRole).toString().toStdString());
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus;
    const QVariant bg = index.data(Qt::BackgroundRole);
    // Selected cells turn black except the current one, which keeps its own background and is
    // marked by the frame drawn last. The text colour follows the same rule: a cell's own colour
    // is dropped on black, where it might not be readable.
    painter->fillRect(r, selected && !current ? QColor(Qt::black)
                         : bg.isValid()       ? bg.value<QBrush>().color()
                                              : m_table->GetDefaultBackColour());
    QColor textColour = selected && !current ? QColor(Qt::white) : QColor(Qt::black);
    const QVariant fg = index.data(Qt::ForegroundRole);
    if (fg.isValid() && !(selected && !current)) textColour = fg.value<QBrush>().color();
    // Borders: thin right and bottom lines.
    painter->setPen(QColor(192, 192, 192));
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());

    const QString text = index.data(Qt::DisplayRole).toString();
    QStyle* style = m_table->style();
    if (type == CADTable::kTypeCaseACocher) {
        QStyleOptionButton box;
        // A 13-pixel box centred in the row: in a row 17 high it starts 2 pixels down.
        box.rect = QRect(r.left() + 3, r.top() + (r.height() - 13) / 2, 13, 13);
        box.state = QStyle::State_Enabled | (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_table);
        // A box may carry its label beside it (the cell's text is its state).
        const QString label = index.data(CADTable::kCellLabelRole).toString();
        if (!label.isEmpty()) {
            painter->setPen(textColour);
            painter->drawText(QRect(box.rect.right() + 5, r.top(), r.right() - box.rect.right() - 6, r.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    } else if (type == m_table->GetRadioCellType()) {
        // The choices of a radio cell are its label split at line breaks, and its text is the
        // 0-based index of the chosen one. The cell's height is divided equally among them, with
        // the same formula as HandleCellTypeClick: change both together, or clicks will pick
        // another line than the one drawn.
        const QStringList labels = index.data(CADTable::kCellLabelRole).toString().split(QLatin1Char('\n'));
        const int chosen = text.toInt();
        const int h = labels.isEmpty() ? r.height() : std::max(1, r.height() / static_cast<int>(labels.size()));
        for (int i = 0; i < labels.size(); ++i) {
            QStyleOptionButton radio;
            radio.rect = QRect(r.left() + 2, r.top() + i * h + (h - 12) / 2, 12, 12);
            radio.state = QStyle::State_Enabled | (i == chosen ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, painter, m_table);
            painter->setPen(textColour);
            painter->drawText(QRect(r.left() + 17, r.top() + i * h, r.width() - 18, h),
                              Qt::AlignLeft | Qt::AlignVCenter, labels[i]);
        }
    } else if (type == m_table->GetButtonCellType()) {
        QStyleOptionButton button;
        button.rect = r.adjusted(1, 1, -1, -1);
        button.text = text;
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &button, painter, m_table);
    } else {
        QRect textRect = r.adjusted(2, 0, -2, 0);
        if (type == m_table->GetEllipsisCellType()) {
            // An almost square button at the right edge, sized by the row height, with the text
            // stopping just before it. In a cell 70 wide and 17 high starting at 0, the right edge
            // is 69, the button starts at 52 and the text ends at 50.
            const QRect dots(r.right() - r.height(), r.top() + 1, r.height() - 1, r.height() - 2);
            QStyleOptionButton button;
            button.rect = dots;
            button.text = QStringLiteral("...");
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            style->drawControl(QStyle::CE_PushButton, &button, painter, m_table);
            textRect.setRight(dots.left() - 2);
        }
        painter->setPen(textColour);
        painter->setFont(opt.font);
        // An alignment set on the cell wins over the grid's default.
        const QVariant align = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment alignment =
            align.isValid() ? Qt::Alignment(align.toInt()) : m_table->GetDefaultAlignment();
        painter->drawText(textRect, static_cast<int>(alignment), TexteTenu(text, painter->fontMetrics(), textRect.width()));
    }

    if (current) {
        // The frame comes after the contents so that they do not cover it. The save and restore
        // keep its pen from reaching the next cell, since the view uses one painter for them all.
        painter->save();
        switch (m_table->GetFocusFrameStyle()) {
        case 0: {
            QStyleOptionFocusRect focus;
            focus.rect = r.adjusted(0, 0, 0, -1);
            focus.state = QStyle::State_Enabled;
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_table);
            break;
        }
        case 1:
            // The spreadsheet's frame: a thick black outline inside the cell.
            painter->setPen(QPen(Qt::black, 2));
            painter->drawRect(r.adjusted(1, 1, -1, -1));
            break;
        case 2:
            painter->setPen(QPen(QColor(255, 0, 0), 1));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            break;
        default:
            break;
        }
        painter->restore();
    }
}

// ---------------------------------------------------------------------------------------------------------
CADTable::CADTable(QWidget* parent)
    : QTableWidget(parent), m_legendePainter(std::make_unique<CADLegendeCellType>()),
      m_delegate(new CADTableDelegate(this)) {
    // Both headings are replaced before anything is connected to them: the connections, menus and
    // fonts set later must reach these headers and not the view's default ones.
    setHorizontalHeader(new CADTableHeader(Qt::Horizontal, this));
    setVerticalHeader(new CADTableHeader(Qt::Vertical, this));
    setItemDelegate(m_delegate);
    MontrerTextesCoupes(*this);
    auto* suivi = new SuiviTaille(*this);
    installEventFilter(suivi);
    viewport()->installEventFilter(suivi);
    // The view never opens an editor by itself. Edits go through StartEdit, where OnEditStart can
    // refuse them, and its explicit edit() call works whatever the triggers are.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        ShowMenu(horizontalHeader()->logicalIndexAt(p), -1, kSectionEnTeteColonnes,
                 horizontalHeader()->mapToGlobal(p));
    });
    connect(verticalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        ShowMenu(-1, verticalHeader()->logicalIndexAt(p), kSectionEnTeteLignes, verticalHeader()->mapToGlobal(p));
    });
    // Heading presses select as the grids always did, not as the view would.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Removes the view's own selection reactions to heading presses; without this they would
        // run along with OnColumnHeadingPressed and OnRowHeadingPressed and change the selection
        // as well.
        disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
        disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    }
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int col) { OnColumnHeadingPressed(col, QApplication::keyboardModifiers()); });
    connect(verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int row) { OnRowHeadingPressed(row, QApplication::keyboardModifiers()); });
    // Qt gives the row first and the new cell before the old; OnCellChange takes the old cell
    // first and the column before the row.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int oldRow, int oldCol) { OnCellChange(oldCol, oldRow, col, row); });
    // The corner button belongs to Qt and has no text of its own, so its paint events are caught
    // by eventFilter to draw m_cornerText.
    if (auto* corner = findChild<QAbstractButton*>()) corner->installEventFilter(this);
}

CADTable::~CADTable() = default;

bool CADTable::CreateTable(const QRect& rect, QWidget* parent, int controlId, int notificationId, bool fondBlanc) {
    m_notificationId = notificationId;
    m_fondBlanc = fondBlanc;
    if (parent) setParent(parent);
    setGeometry(rect);
    setObjectName(QString::number(controlId));
    // Setup runs on the first call only. Calling CreateTable again moves or reparents the grid
    // without resetting its fonts, sizes and growth rules.
    if (!m_setUp) {
        m_setUp = true;
        OnSetup();
    }
    // Needed even for a widget that was visible: setParent hides it.
    show();
    return true;
}

// Gives the special cell types the numbers that the delegate and HandleCellTypeClick compare with
// kCellTypeRole, then sets the look and the editing defaults. It reads m_notificationId, so
// CreateTable stores that first.
void CADTable::OnSetup() {
    m_legendeType = 1;
    m_radioType = 2;
    m_ellipsisType = 3;
    m_buttonType = 4;
    m_defaultFont = QFont(QStringLiteral("MS Sans Serif"));
    m_defaultFont.setStyleHint(QFont::SansSerif);
    m_defaultFont.setPixelSize(11);
    m_defaultFont.setWeight(QFont::Normal);
    setFont(m_defaultFont);
    horizontalHeader()->setFont(m_defaultFont);
    verticalHeader()->setFont(m_defaultFont);
    if (m_notificationId > 0) m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, kFondGrille);
    pal.setColor(QPalette::Highlight, Qt::black);
    setPalette(pal);
    // Over the dialogs' own look for item views: the grid area keeps its colour.
    setStyleSheet(QStringLiteral("QTableView { background-color: rgb(200, 255, 255); color: black; }"));
    setShowGrid(false);
    // Qt's default minimum would silently widen small sections; with 1, narrow rows and columns
    // keep the size asked for.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(17);
    horizontalHeader()->setDefaultSectionSize(70);
    SetTopHeadingHeight(17);
    SetSideHeadingWidth(30);
    SetMultipleSelection(false);
    m_focusFrameStyle = 2;
    m_growRows = true;
    m_growCols = false;
    m_rowsToAdd = 3;
    m_colsToAdd = 1;
    m_editingOrder = 0;
}

void CADTable::SetMultipleSelection(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

// A height of 0 hides the heading, and negative values count as 0. SetSideHeadingWidth follows the
// same rule for the row headings.
void CADTable::SetTopHeadingHeight(int height) {
    horizontalHeader()->setVisible(height > 0);
    horizontalHeader()->setFixedHeight(std::max(height, 0));
}

void CADTable::SetSideHeadingWidth(int width) {
    verticalHeader()->setVisible(width > 0);
    verticalHeader()->setFixedWidth(std::max(width, 0));
}

int CADTable::GetSideHeadingWidth() const {
    // Tests isHidden and not isVisible, since the latter is also false while the window itself has
    // not been shown, which would give 0 for a heading that is merely not on screen yet.
    return verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
}

void CADTable::Notify(int message, qint64 parameter) {
    emit GridMessage(message, m_notificationId, parameter);
}

// --- cells ----------------------------------------------------------------------------------------------
void CADTable::SetText(int col, int row, const std::string& text) {
    PrevoirAjustementColonnes(*this);
    if (row == -1 && col >= 0 && col < columnCount()) {
        QTableWidgetItem* item = horizontalHeaderItem(col);
        if (!item) {
            item = new QTableWidgetItem;
            setHorizontalHeaderItem(col, item);
        }
        item->setText(toQ(text));
        return;
    }
    if (col == -1 && row >= 0 && row < rowCount()) {
        QTableWidgetItem* item = verticalHeaderItem(row);
        if (!item) {
            item = new QTableWidgetItem;
            setVerticalHeaderItem(row, item);
        }
        item->setText(toQ(text));
        return;
    }
    if (col == -1 && row == -1) {
        SetCornerText(toQ(text));
        return;
    }
    if (!IsInside(col, row)) return;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        // An empty text creates no item, so blank cells of a large grid take no memory;
        // GetCellText reads a missing item as empty.
        if (text.empty()) return;
        setItem(row, col, new QTableWidgetItem(toQ(text)));
        return;
    }
    cell->setText(toQ(text));
    OublierNombre(cell);
}

// The path for changes the user asks for, such as fills, cut and paste: a cell refused by
// OnEditStart keeps its text and the result is false.
bool CADTable::SetTextByUser(int col, int row, const std::string& text) {
    if (!OnEditStart(col, row)) return false;
    SetText(col, row, text);
    return true;
}

void CADTable::SetCellText(int col, int row, const std::string& text) {
    SetText(col, row, text);
    if (row == -1) horizontalHeader()->viewport()->update();
    if (col == -1) verticalHeader()->viewport()->update();
}

// Follows SetText's convention for -1. A missing item and a position outside the grid both give an
// empty text, so callers cannot tell them apart.
std::string CADTable::GetCellText(int col, int row) const {
    const QTableWidgetItem* cell = nullptr;
    if (row == -1 && col >= 0 && col < columnCount())
        cell = horizontalHeaderItem(col);
    else if (col == -1 && row >= 0 && row < rowCount())
        cell = verticalHeaderItem(row);
    else if (col == -1 && row == -1)
        return m_cornerText.toStdString();
    else if (IsInside(col, row))
        cell = item(row, col);
    return cell ? cell->text().toStdString() : std::string();
}

void CADTable::SetCellNumber(int col, int row, double value) {
    SetCellNumber(col, row, value, FormatNombre(value, 0, 3));
}

// Works on cells only: headings, at -1, fail the IsInside test. The item is made if missing,
// because the value is attached to it.
void CADTable::SetCellNumber(int col, int row, double value, const std::string& text) {
    if (!IsInside(col, row)) return;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
    }
    AfficherNombre(cell, value, text);
}

bool CADTable::GetCellNumber(int col, int row, double& value) const {
    return IsInside(col, row) && NombreAffiche(item(row, col), value);
}


void CADTable::SwapRows(int a, int b) {
    if (a == b || a < 0 || b < 0 || a >= rowCount() || b >= rowCount()) return;
    for (int c = 0; c < columnCount(); ++c) {
        // Both items are taken out before either is put back: takeItem hands over ownership, while
        // setItem on an occupied cell would delete the item there. Whole items move, so colours,
        // types and labels follow the text.
        QTableWidgetItem* itemA = takeItem(a, c);
        QTableWidgetItem* itemB = takeItem(b, c);
        if (itemB) setItem(a, c, itemB);
        if (itemA) setItem(b, c, itemA);
    }
}

double CADTable::GetCellValue(int col, int row) const {
    const std::string text = GetCellText(col, row);
    bool valid = false;
    // A plain number reads the same through the number reader, without the evaluator's cost.
    const double plain = ParseNombreValide(text, valid);
    // The shortcut holds only if the number, formatted again, gives exactly the cell's text.
    // Anything else, such as 2*3, goes to the evaluator, and if that fails the number reader's
    // result is returned.
    if (!text.empty() && FormatNombre(plain, 1, 9) == text) return plain;
    bool ok = false;
    const double value = GetCalculateur().EvaluateExpression(text, ok);
    return ok ? value : plain;
}

void CADTable::SetCellTextColour(int col, int row, unsigned colour) {
    if (!IsInside(col, row)) return;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
    }
    // Red is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue
    // 255.
    cell->setForeground(QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                               static_cast<int>((colour >> 16) & 0xFF)));
}

void CADTable::SetCellType(int col, int row, int type) {
    if (!IsInside(col, row)) return;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
    }
    cell->setData(kCellTypeRole, type);
}

// A cell without an item, or outside the grid, counts as normal, so callers need no bounds check
// of their own.
int CADTable::GetCellType(int col, int row) const {
    const QTableWidgetItem* cell = IsInside(col, row) ? item(row, col) : nullptr;
    return cell ? cell->data(kCellTypeRole).toInt() : kTypeNormal;
}

void CADTable::SetCornerText(const QString& text) {
    m_cornerText = text;
    if (auto* corner = findChild<QAbstractButton*>()) corner->update();
}

QString CADTable::HeadingText(Qt::Orientation orientation, int section) const {
    const QTableWidgetItem* cell =
        orientation == Qt::Horizontal ? horizontalHeaderItem(section) : verticalHeaderItem(section);
    return cell ? cell->text() : QString();
}

void CADTable::RedrawAll() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

void CADTable::SetNumberRows(int count) {
    setRowCount(std::max(count, 0));
}

void CADTable::SetCols(int count, bool redraw) {
    setColumnCount(std::max(count, 0));
    PrevoirAjustementColonnes(*this);
    if (redraw) RedrawAll();
}

// Column -1 sets the width of the row headings, where 0 hides them; other columns outside the grid
// are ignored.
void CADTable::SetColWidth(int col, int width) {
    if (col == -1)
        SetSideHeadingWidth(width);
    else if (col >= 0 && col < columnCount())
        setColumnWidth(col, std::max(width, 0));
}

void CADTable::SetColumnKind(int col, int kind) {
    if (col < 0) return;
    // The list grows only as far as needed, filling the gap with 0: setting column 5 on an empty
    // list makes 6 entries. OnEditStart lets columns beyond its end be edited, so a kind may be
    // set before its column exists.
    if (static_cast<std::size_t>(col) >= m_columnKinds.size()) m_columnKinds.resize(static_cast<std::size_t>(col) + 1, 0);
    m_columnKinds[static_cast<std::size_t>(col)] = kind;
}

void CADTable::FillAll(const std::string& text) {
    for (int c = 0; c < columnCount(); ++c)
        for (int r = 0; r < rowCount(); ++r)
            SetText(c, r, text);
    viewport()->update();
}

void CADTable::FillEmptyCells() {
    for (int c = 0; c < columnCount(); ++c) {
        // The column is copied out, filled as a whole and compared with the grid. Only cells whose
        // text changed are written back, since SetText on the others would needlessly go through
        // OublierNombre.
        std::vector<std::string> column;
        column.reserve(static_cast<std::size_t>(rowCount()));
        for (int r = 0; r < rowCount(); ++r)
            column.push_back(GetCellText(c, r));
        RemplirCellulesVides(column);
        for (int r = 0; r < rowCount(); ++r)
            if (GetCellText(c, r) != column[static_cast<std::size_t>(r)]) SetText(c, r, column[static_cast<std::size_t>(r)]);
    }
    viewport()->update();
}

void CADTable::DeleteCols(int first, int last) {
    const int count = columnCount();
    if (last < first || first >= count || first < 0) return;
    last = std::min(last, count - 1);
    // Shifts the texts left over the removed columns, then drops the excess at the end. With 6
    // columns and 1 to 2 removed, columns 3, 4 and 5 are copied to 1, 2 and 3, and SetCols keeps 1
    // + (6 - 2 - 1) = 4. Going upwards matters: each source is read before it is overwritten.
    for (int k = last + 1; k < count; ++k)
        for (int r = 0; r < rowCount(); ++r)
            SetText(first + (k - last - 1), r, GetCellText(k, r));
    SetCols(first + (count - last - 1), true);
    RedrawAll();
}

void CADTable::DeleteRows(int first, int last) {
    const int count = rowCount();
    if (last < first || first >= count || first < 0) return;
    last = std::min(last, count - 1);
    // The same shift as in DeleteCols, upwards: each row below the removed block is copied before
    // a later copy overwrites it.
    for (int k = last + 1; k < count; ++k)
        for (int c = 0; c < columnCount(); ++c)
            SetText(c, first + (k - last - 1), GetCellText(c, k));
    setRowCount(first + (count - last - 1));
    RedrawAll();
}

// --- selection, fills, insertion -----------------------------------------------------------------------
bool CADTable::GetSelectionBounds(int& col1, int& row1, int& col2, int& row2) const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        if (!currentIndex().isValid()) return false;
        col1 = col2 = currentColumn();
        row1 = row2 = currentRow();
        return true;
    }
    col1 = ranges.first().leftColumn();
    row1 = ranges.first().topRow();
    col2 = ranges.last().rightColumn();
    row2 = ranges.last().bottomRow();
    return true;
}

// Copies the first selected cell down its own column; other selected columns are not filled. The
// source row is skipped, and cells that refuse editing keep their text.
void CADTable::FillDown() {
    int c1, r1, c2, r2;
    if (!GetSelectionBounds(c1, r1, c2, r2)) return;
    const std::string text = GetCellText(c1, r1);
    for (int r = r1 + 1; r <= r2; ++r)
        SetTextByUser(c1, r, text);
    viewport()->update();
}

void CADTable::FillRight() {
    int c1, r1, c2, r2;
    if (!GetSelectionBounds(c1, r1, c2, r2)) return;
    const std::string text = GetCellText(c1, r1);
    for (int c = c1 + 1; c <= c2; ++c)
        SetTextByUser(c, r1, text);
    viewport()->update();
}

void CADTable::IncrementDown() {
    int c1, r1, c2, r2;
    if (!GetSelectionBounds(c1, r1, c2, r2)) return;
    // The first two selected cells give the series its start and stay as they are, so the first
    // computed value goes to the third row: with r1 = 2 it lands in row 4. OnEditStart is asked
    // here because SetCellNumber does not ask it.
    const std::vector<double> values = SerieIncrement(GetCellValue(c1, r1), GetCellValue(c1, r1 + 1), r2 - r1 + 1);
    for (std::size_t k = 0; k < values.size(); ++k)
        if (const int r = r1 + 2 + static_cast<int>(k); OnEditStart(c1, r)) SetCellNumber(c1, r, values[k]);
}

void CADTable::InterpolateDown() {
    int c1, r1, c2, r2;
    if (!GetSelectionBounds(c1, r1, c2, r2)) return;
    // The first and last selected cells are the ends of the interpolation, and writing starts on
    // the row after the first.
    const std::vector<double> values =
        SerieInterpolation(GetCellValue(c1, r1), GetCellValue(c1, r2), r2 - r1 + 1);
    for (std::size_t k = 0; k < values.size(); ++k)
        if (const int r = r1 + 1 + static_cast<int>(k); OnEditStart(c1, r)) SetCellNumber(c1, r, values[k]);
}

void CADTable::DeleteColAt(int n) {
    if (n >= 0 && n < columnCount()) removeColumn(n);
}

void CADTable::InsertColBefore(int n) {
    if (n >= 0 && n < columnCount()) insertColumn(n);
}

void CADTable::InsertColAfter(int n) {
    if (n < 0) return;
    // A position at or past the last column appends: with 4 columns, n = 3 and n = 9 both insert
    // at 4. Only a negative n is refused. InsertRowAfter treats rows alike.
    insertColumn(n + 1 >= columnCount() ? columnCount() : n + 1);
}

void CADTable::DeleteRowAt(int n) {
    if (n >= 0 && n < rowCount()) removeRow(n);
}

void CADTable::InsertRowAt(int n) {
    if (n >= 0 && n < rowCount()) insertRow(n);
}

void CADTable::InsertRowAfter(int n) {
    if (n < 0) return;
    insertRow(n + 1 >= rowCount() ? rowCount() : n + 1);
}

QString CADTable::CopySelectionText() const {
    QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty() && currentIndex().isValid()) indexes << currentIndex();
    // The selection model promises no order, while the text must run along each row and then down.
    // Cells a and b in one row and c in the next give a, tab, b, line break, c, line break.
    std::sort(indexes.begin(), indexes.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QString text;
    int row = indexes.isEmpty() ? 0 : indexes.first().row();
    bool first = true;
    for (const QModelIndex& index : indexes) {
        if (!first) text += index.row() != row ? QLatin1Char('\n') : QLatin1Char('\t');
        first = false;
        row = index.row();
        text += toQ(GetCellText(index.column(), index.row()));
    }
    // Every row ends with its line break, as spreadsheets copy: a block of empty cells reads back as as many
    // rows and cells as were copied.
    if (!indexes.isEmpty()) text += QLatin1Char('\n');
    return text;
}

// Limits the range to the grid. The old selection is cleared first, so a range wholly outside, or
// an empty grid, ends with nothing selected. The current cell does not move.
void CADTable::SelectRange(int col1, int row1, int col2, int row2) {
    clearSelection();
    col1 = std::max(col1, 0);
    row1 = std::max(row1, 0);
    col2 = std::min(col2, columnCount() - 1);
    row2 = std::min(row2, rowCount() - 1);
    if (col1 > col2 || row1 > row2) return;
    const QItemSelection selection(model()->index(row1, col1), model()->index(row2, col2));
    selectionModel()->select(selection, QItemSelectionModel::Select);
}

void CADTable::CopySelected() {
    QApplication::clipboard()->setText(CopySelectionText());
}

void CADTable::CutSelected() {
    CopySelected();
    QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty() && currentIndex().isValid()) indexes << currentIndex();
    // The texts are already on the clipboard when the cells are emptied. Each goes through
    // SetTextByUser, so read-only cells are copied but not cleared.
    for (const QModelIndex& index : indexes)
        SetTextByUser(index.column(), index.row(), std::string());
    viewport()->update();
}

void CADTable::Paste() {
    PasteText(QApplication::clipboard()->text());
}

// Writes from the current cell, or from the first cell if there is none. The grid does not grow:
// lines and cells past its edges are dropped, and refused cells are skipped while their neighbours
// are still filled.
void CADTable::PasteText(const QString& text) {
    const int col0 = std::max(currentColumn(), 0);
    const int row0 = std::max(currentRow(), 0);
    QString body = text;
    body.remove(QLatin1Char('\r'));
    // Takes off one final line break, the one CopySelectionText adds. Three empty cells in a
    // column are copied as three breaks; two remain here and split into three empty lines, so
    // three rows are written. Removing more would lose rows.
    if (body.endsWith(QLatin1Char('\n'))) body.chop(1);
    const QStringList lines = body.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size() && row0 + i < rowCount(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size() && col0 + j < columnCount(); ++j)
            SetTextByUser(col0 + j, row0 + i, cells[j].toStdString());
    }
    viewport()->update();
}

// --- editing --------------------------------------------------------------------------------------------
QWidget* CADTable::CreateEditor(QWidget*, int, int) {
    return nullptr;
}

bool CADTable::OnEditStart(int col, int) {
    return !(col >= 0 && static_cast<std::size_t>(col) < m_columnKinds.size() &&
             m_columnKinds[static_cast<std::size_t>(col)] == kColonneLectureSeule);
}

// Opens the editor on the current cell unless an edit is under way or OnEditStart refuses. With a
// first character the edit replaces the text and goes on after it; without one the old text is
// shown selected.
void CADTable::StartEdit(const QString& firstCharacter) {
    const QModelIndex index = currentIndex();
    if (!index.isValid() || state() == QAbstractItemView::EditingState) return;
    if (!OnEditStart(index.column(), index.row())) return;
    if (!item(index.row(), index.column())) setItem(index.row(), index.column(), new QTableWidgetItem);
    m_firstCharacter = firstCharacter;
    edit(index);
    // Cleared as soon as edit() has loaded the editor through setEditorData; if it stayed, the
    // next edit would start with this character in place of the cell's text.
    m_firstCharacter.clear();
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(index));
    if (!editor) return;
    if (firstCharacter.isEmpty()) {
        // Puts the editor in the state the delegate's event filter watches for, where clicks do
        // not disturb the selected text.
        m_selectedOnly = editor;
        return;
    }
    // The view selects the whole text of a new line editor, so the next key would replace the character
    // that started the edit: typing goes on after it instead.
    editor->deselect();
    editor->setCursorPosition(static_cast<int>(editor->text().size()));
}

void CADTable::EditInPlace() {
    // Does nothing when an edit is already under way, which is the case on F2 or a double click
    // inside a selected editor; the lines below then only turn the selection into a caret. If the
    // edit was refused, no editor is open and the method stops.
    StartEdit();
    QWidget* editor = indexWidget(currentIndex());
    if (!editor || state() != QAbstractItemView::EditingState) return;
    m_selectedOnly = nullptr;
    auto* line = qobject_cast<QLineEdit*>(editor);
    // An editor supplied by CreateEditor may contain its line editor, as an editable list does.
    if (!line) line = editor->findChild<QLineEdit*>();
    if (!line) return;
    line->deselect();
    line->setCursorPosition(static_cast<int>(line->text().size()));
}

// Stores the text and then notifies, so a receiver reading the grid finds the new text. The edited
// cell is kept in m_editCol and m_editRow for it.
bool CADTable::OnEditFinish(int col, int row, const std::string& text, bool) {
    m_editCol = col;
    m_editRow = row;
    SetCellText(col, row, text);
    Notify(kMsgEdition);
    return true;
}

void CADTable::EditorFinished(const QModelIndex& index, const QString& text, bool cancelled) {
    // Forgotten at the commit because the editor is about to be closed, and the delegate's filter
    // must not go on matching it.
    m_selectedOnly = nullptr;
    OnEditFinish(index.column(), index.row(), text.toStdString(), cancelled);
}

// Chooses the cell to edit next from the key that ended the last edit and the editing order.
// Returning false stops the chain in ContinueEditing.
bool CADTable::OnEditContinue(int oldCol, int oldRow, int& newCol, int& newRow) {
    m_editCol = oldCol;
    m_editRow = oldRow;
    Notify(kMsgEdition);
    // Growth comes before the move, so the next row exists and the move does not wrap to the top.
    // With 10 rows and 3 to add, finishing row 8 makes 13 rows, limited by m_maxRows.
    if (m_growRows && oldRow >= rowCount() - 2 && rowCount() < m_maxRows)
        setRowCount(std::min(rowCount() + m_rowsToAdd, m_maxRows));
    if (m_growCols && oldCol >= columnCount() - 2) SetCols(columnCount() + m_colsToAdd, true);
    const int rows = rowCount();
    const int cols = columnCount();
    const int fin = property(kFinEdition).toInt();
    if (fin == kFinTabArriere) {
        newRow = oldRow;
        newCol = oldCol - 1;
        // From the first column, back goes to the last column of the row above, and from the first
        // row to the last.
        if (newCol < 0) {
            newCol = cols - 1;
            newRow = oldRow > 0 ? oldRow - 1 : rows - 1;
        }
    } else if (m_editingOrder == 1 || fin == kFinTab) {
        newRow = oldRow;
        newCol = oldCol + 1;
        // Past the last column the edit goes to the start of the next row, and from the last row
        // back to the first.
        if (newCol >= cols) {
            newCol = 0;
            newRow = oldRow + 1;
            if (newRow >= rows) newRow = 0;
        }
    } else {
        newCol = oldCol;
        newRow = oldRow + 1;
        // Past the bottom the edit goes to the top of the next column. In a grid of 4 rows and 3
        // columns that does not grow, Enter in the last cell leads back to the first.
        if (newRow >= rows) {
            newRow = 0;
            newCol = oldCol + 1;
            if (newCol >= cols) newCol = 0;
        }
    }
    return true;
}

void CADTable::EditorContinues(const QModelIndex& index) {
    // The editor is being closed: continue once the view has left its editing state.
    const int fin = property(kFinEdition).toInt();
    // The property is put back to Enter at once and the key travels in the queued call, which sets
    // it again only around ContinueEditing. A ContinueEditing made meanwhile by another caller
    // thus does not inherit this Tab. Column and row are copied as numbers, as a model index
    // should not be kept across events.
    setProperty(kFinEdition, kFinEntree);
    QMetaObject::invokeMethod(
        this,
        [this, col = index.column(), row = index.row(), fin] {
            setProperty(kFinEdition, fin);
            ContinueEditing(col, row);
            setProperty(kFinEdition, kFinEntree);
        },
        Qt::QueuedConnection);
}

void CADTable::ContinueEditing(int oldCol, int oldRow) {
    int newCol = oldCol;
    int newRow = oldRow;
    if (!OnEditContinue(oldCol, oldRow, newCol, newRow)) return;
    // An override of OnEditContinue may name a cell outside the grid, which ends the chain without
    // an edit.
    if (!IsInside(newCol, newRow)) return;
    setCurrentCell(newRow, newCol);
    StartEdit();
}

// --- mouse and keys -------------------------------------------------------------------------------------
void CADTable::OnCellChange(int, int, int, int) {
    Notify(kMsgCelluleCourante);
}

// Called on both press and release; only the release records the cell and notifies, so one click
// gives one message.
void CADTable::OnLClicked(int col, int row, bool released) {
    if (!released) return;
    m_clickCol = col;
    m_clickRow = row;
    Notify(kMsgClic);
}

void CADTable::OnDClicked(int, int) {
    // The notification goes out before the editor opens, so a receiver acts on the grid before the
    // edit starts.
    Notify(kMsgDoubleClic);
    EditInPlace();
}

void CADTable::OnCharDown(const QString& text) {
    StartEdit(text);
}

bool CADTable::OnKeyDown(QKeyEvent*) {
    return false;
}

// Ctrl adds the column to the selection, Shift extends from the selection's first column, and a
// plain press replaces the selection. The selection model is driven directly, so the view's
// single-selection mode does not limit the result. A grid without rows has no valid cell to
// select.
void CADTable::OnColumnHeadingPressed(int col, Qt::KeyboardModifiers modifiers) {
    if (col < 0 || rowCount() == 0) return;
    const QItemSelection column(model()->index(0, col), model()->index(rowCount() - 1, col));
    if (modifiers & Qt::ControlModifier) {
        selectionModel()->select(column, QItemSelectionModel::Select);
    } else if (modifiers & Qt::ShiftModifier) {
        int c1, r1, c2, r2;
        // With nothing selected and no current cell, the extension starts from the first cell.
        // Otherwise it runs from the first selected row to the bottom: a selection starting at
        // column 2, extended to 5, takes columns 2 to 5.
        if (!GetSelectionBounds(c1, r1, c2, r2)) c1 = r1 = 0;
        selectionModel()->select(
            QItemSelection(model()->index(r1, std::min(c1, col)), model()->index(rowCount() - 1, std::max(c1, col))),
            QItemSelectionModel::Select);
    } else {
        selectionModel()->select(column, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current cell while keeping the column just selected; a plain change
        // of current cell could reduce the selection to one cell.
        selectionModel()->setCurrentIndex(model()->index(0, col), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

void CADTable::OnRowHeadingPressed(int row, Qt::KeyboardModifiers modifiers) {
    if (row < 0 || columnCount() == 0) return;
    const QItemSelection line(model()->index(row, 0), model()->index(row, columnCount() - 1));
    if (modifiers & Qt::ControlModifier) {
        selectionModel()->select(line, QItemSelectionModel::Select);
    } else if (modifiers & Qt::ShiftModifier) {
        int c1, r1, c2, r2;
        if (!GetSelectionBounds(c1, r1, c2, r2)) c1 = r1 = 0;
        selectionModel()->select(QItemSelection(model()->index(std::min(r1, row), c1),
                                                model()->index(std::max(r1, row), columnCount() - 1)),
                                 QItemSelectionModel::Select);
    } else {
        selectionModel()->select(line, QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

void CADTable::keyPressEvent(QKeyEvent* event) {
    // The hook sees each key first and stops it by returning true. Then come F2 and printable
    // characters, which open an editor; arrows and the rest go to the view. Tab and Enter carry
    // control characters, which are not printable, so they do not start an edit.
    if (OnKeyDown(event)) return;
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier &&
        state() != QAbstractItemView::EditingState) {
        EditInPlace();
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && state() != QAbstractItemView::EditingState) {
        OnCharDown(text);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CADTable::mousePressEvent(QMouseEvent* event) {
    // The view handles the press first, so the current cell is already the clicked one when the
    // hook runs.
    QTableWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) OnLClicked(index.column(), index.row(), false);
}

void CADTable::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) return;
    OnLClicked(index.column(), index.row(), true);
    // Comes after OnLClicked, so the click is notified before a box changes state or
    // CellTypeClicked is emitted.
    HandleCellTypeClick(index.column(), index.row());
}

void CADTable::HandleCellTypeClick(int col, int row) {
    const int type = GetCellType(col, row);
    if (type == kTypeCaseACocher) {
        // Any text other than 1, an empty one included, counts as unticked and becomes 1, in line
        // with the delegate, which draws a tick only for 1.
        SetCellText(col, row, GetCellText(col, row) == "1" ? "0" : "1");
    } else if (type == m_radioType) {
        const QTableWidgetItem* cell = item(row, col);
        // Splitting an empty label still gives one part, so the count is at least 1 and the limits
        // passed to clamp stay in order.
        const int count = static_cast<int>(cell->data(kCellLabelRole).toString().split(QLatin1Char('\n')).size());
        const QRect r = visualRect(model()->index(row, col));
        const QPoint local = viewport()->mapFromGlobal(QCursor::pos());
        const int h = std::max(1, r.height() / std::max(count, 1));
        // The clamp covers the pixels left over by the division: 3 choices in a height of 50 are
        // 16 high each, so a click 49 pixels down gives 3 and is brought back to 2, the last
        // choice.
        const int chosen = std::clamp((local.y() - r.top()) / h, 0, count - 1);
        SetCellText(col, row, std::to_string(chosen));
    } else if (type == m_ellipsisType || type == m_buttonType) {
        emit CellTypeClicked(col, row, type);
    }
}

void CADTable::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTableWidget::mouseDoubleClickEvent(event);
        return;
    }
    // For a left double click on a cell the view's own handler is not called, so the current cell
    // must be set here: EditInPlace works on the current one.
    setCurrentIndex(index);
    OnDClicked(index.column(), index.row());
}

void CADTable::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) return;
    ShowMenu(index.column(), index.row(), kSectionCellules, event->globalPos());
}

// Null by default, which ShowMenu takes as no menu. A derived grid returns a menu whose actions
// carry their command number as data.
std::unique_ptr<QMenu> CADTable::OnMenuStart(int, int, int) {
    return nullptr;
}

void CADTable::OnMenuCommand(int, int, int, int) {}

// Serves cells and both headings; a heading passes -1 for the coordinate it lacks. An action
// without data, or a menu closed without a choice, runs no command. The menu is owned here until
// the end, so the chosen action is still alive when its data is read.
void CADTable::ShowMenu(int col, int row, int section, const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu = OnMenuStart(col, row, section);
    if (!menu || menu->actions().isEmpty()) return;
    QAction* chosen = ExecMenu(*menu, globalPos);
    if (chosen && chosen->data().isValid()) OnMenuCommand(col, row, section, chosen->data().toInt());
}

bool CADTable::eventFilter(QObject* object, QEvent* event) {
    auto* corner = qobject_cast<QAbstractButton*>(object);
    if (corner && event->type() == QEvent::Paint && !m_cornerText.isEmpty()) {
        // The corner button's own look, then its heading.
        corner->removeEventFilter(this);
        QCoreApplication::sendEvent(corner, event);
        corner->installEventFilter(this);
        QPainter painter(corner);
        painter.setFont(m_defaultFont);
        painter.drawText(corner->rect().adjusted(3, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, m_cornerText);
        return true;
    }
    return QTableWidget::eventFilter(object, event);
}
