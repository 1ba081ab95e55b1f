/*
 * Lets the user show, hide, create and delete the frame's toolbars and choose the commands on the
 * user-made ones. Changes act on the live bars at once, so the closing button has nothing to
 * apply. A row number in the left list is also the index into Toolbars(), and every operation
 * takes that row and checks it first. After a change to the bars refresh() rebuilds the left list,
 * while refreshCommands() rebuilds only the commands of the selected bar.
 */
#include "gui/shell/ToolbarCustomizeDialog.h"

#include "core/platform/Message.h"
#include "gui/shell/MainFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int kTemplateId = 32770;
// The help page of the customisation is named after its command.
constexpr int kHelpContext = 32770;

// Menu texts mark their shortcut letter with '&', which a list would show as it stands: "&Ouvrir"
// becomes "Ouvrir".
QString plainText(const QAction* action) {
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    return text;
}
} // namespace

CToolbarCustomizeDialog::CToolbarCustomizeDialog(CMainFrame* frame)
    : CADDialog(kTemplateId, frame), m_frame(frame) {
    setWindowTitle(QStringLiteral("Personnaliser"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Barres d'outils :"), this), 0, 0);
    m_bars = new QListWidget(this);
    m_bars->setObjectName(QStringLiteral("bars"));
    grid->addWidget(m_bars, 1, 0);
    auto* barButtons = new QVBoxLayout;
    m_new = new QPushButton(QStringLiteral("Nouvelle..."), this);
    m_delete = new QPushButton(QStringLiteral("Supprimer"), this);
    auto* reset = new QPushButton(QStringLiteral("Réinitialiser"), this);
    for (QPushButton* b : {m_new, m_delete, reset}) {
        StyleButton(b, b->text());
        // Push buttons in a Qt dialog are auto-default, so without this the Enter key could press
        // one of them.
        b->setAutoDefault(false);
        barButtons->addWidget(b);
    }
    barButtons->addStretch(1);
    grid->addLayout(barButtons, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Boutons de la barre :"), this), 0, 2);
    m_barCommands = new QListWidget(this);
    m_barCommands->setObjectName(QStringLiteral("barCommands"));
    grid->addWidget(m_barCommands, 1, 2);
    auto* commandRow = new QHBoxLayout;
    m_allCommands = new QComboBox(this);
    m_allCommands->setObjectName(QStringLiteral("allCommands"));
    m_add = new QPushButton(QStringLiteral("Ajouter"), this);
    m_remove = new QPushButton(QStringLiteral("Retirer"), this);
    commandRow->addWidget(m_allCommands, 1);
    for (QPushButton* b : {m_add, m_remove}) {
        StyleButton(b, b->text());
        b->setAutoDefault(false);
        commandRow->addWidget(b);
    }
    grid->addLayout(commandRow, 2, 2);
    content->addLayout(grid);
    AddOkButton(QStringLiteral("Fermer"));

    // Every command with a text, once, in the order of the frame's menus and bars.
    QList<int> seen;
    for (int id = 1; id < 65536; ++id) {
        QAction* a = frame->GetCommand(id);
        if (!a || a->text().isEmpty() || seen.contains(id)) continue;
        seen << id;
        // The command id travels as the item's data; the "Ajouter" button reads it back through
        // currentData().
        m_allCommands->addItem(a->icon(), plainText(a), id);
    }

    connect(m_bars, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Filling the list in refresh() also emits itemChanged. Without the flag, each tick set
        // there would call SetToolbarVisible, which calls refresh() again.
        if (!m_refreshing) SetToolbarVisible(m_bars->row(item), item->checkState() == Qt::Checked);
    });
    connect(m_bars, &QListWidget::currentRowChanged, this, [this] { refreshCommands(); });
    connect(m_new, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(
            this, QStringLiteral("Nouvelle barre d'outils"), QStringLiteral("Nom de la barre :"),
            QLineEdit::Normal, QStringLiteral("Personnalisée %1").arg(m_frame->GetUserToolBars().size() + 1),
            &ok);
        if (ok && !name.trimmed().isEmpty()) NewUserToolbar(name.trimmed());
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteToolbar(currentRow()); });
    connect(reset, &QPushButton::clicked, this, [this] { ResetAll(); });
    connect(m_add, &QPushButton::clicked, this,
            [this] { AddCommandTo(currentRow(), m_allCommands->currentData().toInt()); });
    connect(m_remove, &QPushButton::clicked, this,
            [this] { RemoveCommandFrom(currentRow(), m_barCommands->currentRow()); });
    refresh();
    // The first refresh() finds no current row and leaves none selected; choosing row 0 now fills
    // the command list through currentRowChanged.
    m_bars->setCurrentRow(0);
}

QList<QToolBar*> CToolbarCustomizeDialog::Toolbars() const {
    // This order fixes the row numbers: main bar 0, format bar 1, user bars from 2 on. isUserRow
    // depends on it.
    QList<QToolBar*> bars{m_frame->GetMainToolBar(), m_frame->GetFormatBar()};
    for (QToolBar* b : m_frame->GetUserToolBars())
        bars << b;
    return bars;
}

int CToolbarCustomizeDialog::currentRow() const {
    return m_bars->currentRow();
}

bool CToolbarCustomizeDialog::isUserRow(int row) const {
    // With three user bars there are five rows, and 2 to 4 pass. The two built-in bars and -1,
    // meaning no selection, are refused, which protects the built-in bars from deletion and
    // editing.
    return row >= 2 && row < Toolbars().size();
}

void CToolbarCustomizeDialog::SetToolbarVisible(int row, bool visible) {
    const QList<QToolBar*> bars = Toolbars();
    if (row < 0 || row >= bars.size()) return;
    // The format bar is switched through the frame, the other bars directly. The refresh that
    // follows reads the real state back into the ticks.
    if (bars[row] == m_frame->GetFormatBar())
        m_frame->ShowFormatBar(visible);
    else
        bars[row]->setVisible(visible);
    refresh();
}

QToolBar* CToolbarCustomizeDialog::NewUserToolbar(const QString& name) {
    QToolBar* bar = m_frame->AddUserToolBar(name);
    if (!bar) return nullptr;
    bar->show();
    refresh();
    // Selects the last row, which counts on the frame listing a new user bar after the existing
    // ones: with one user bar before, there are now four rows and row 3 is chosen.
    m_bars->setCurrentRow(static_cast<int>(Toolbars().size()) - 1);
    return bar;
}

bool CToolbarCustomizeDialog::DeleteToolbar(int row) {
    if (!isUserRow(row)) return false;
    QToolBar* bar = Toolbars()[row];
    const std::string question =
        "Supprimer la barre d'outils « " + bar->windowTitle().toStdString() + " » ?";
    // Any answer but yes leaves the bar in place. The pointer is not used again once the frame has
    // removed the bar.
    if (ShowMessage(question, MessageKind::questionWarning) != MessageAnswer::yes) return false;
    m_frame->RemoveUserToolBar(bar);
    refresh();
    m_bars->setCurrentRow(0);
    return true;
}

bool CToolbarCustomizeDialog::AddCommandTo(int row, int command) {
    QAction* action = m_frame->GetCommand(command);
    if (!isUserRow(row) || !action) return false;
    // The bar shares the frame's own action, so its text, icon and enabled state stay in step with
    // the menus. Qt keeps an action once per widget, so adding one already on the bar moves it to
    // the end.
    Toolbars()[row]->addAction(action);
    refreshCommands();
    return true;
}

bool CToolbarCustomizeDialog::RemoveCommandFrom(int row, int index) {
    if (!isUserRow(row)) return false;
    QToolBar* bar = Toolbars()[row];
    // The index is a row of the command list, which matches the action's position because
    // refreshCommands() adds one row per action, separators included. Removing takes the action
    // off this bar without deleting it.
    const QList<QAction*> actions = bar->actions();
    if (index < 0 || index >= actions.size()) return false;
    bar->removeAction(actions[index]);
    refreshCommands();
    return true;
}

void CToolbarCustomizeDialog::ResetAll() {
    m_frame->ResetBars();
    refresh();
}

void CToolbarCustomizeDialog::refresh() {
    m_refreshing = true;
    // Read before clear(), which resets the current row to -1.
    const int row = m_bars->currentRow();
    m_bars->clear();
    for (QToolBar* bar : Toolbars()) {
        auto* item = new QListWidgetItem(bar->windowTitle(), m_bars);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // isHidden() tells only whether the bar itself was hidden; isVisible() would also be false
        // while its window is not shown.
        item->setCheckState(bar->isHidden() ? Qt::Unchecked : Qt::Checked);
    }
    // Keeps the selection within a list that became shorter: if row 4 of five was selected and one
    // bar went, min(4, 3) selects row 3. With no selection, -1 stays -1.
    m_bars->setCurrentRow(std::min(row, m_bars->count() - 1));
    // The button is available with nine user bars and greyed at ten.
    m_new->setEnabled(m_frame->GetUserToolBars().size() < 10);
    m_refreshing = false;
    refreshCommands();
}

void CToolbarCustomizeDialog::refreshCommands() {
    const int row = currentRow();
    m_barCommands->clear();
    const QList<QToolBar*> bars = Toolbars();
    // With no row selected the list stays empty and the controls below are disabled.
    if (row >= 0 && row < bars.size()) {
        for (QAction* a : bars[row]->actions())
            m_barCommands->addItem(a->isSeparator() ? QStringLiteral("—") : plainText(a));
    }
    // The commands of a built-in bar are listed but greyed, matching the refusal in AddCommandTo
    // and RemoveCommandFrom.
    const bool user = isUserRow(row);
    m_delete->setEnabled(user);
    m_add->setEnabled(user);
    m_remove->setEnabled(user);
    m_barCommands->setEnabled(user);
}
