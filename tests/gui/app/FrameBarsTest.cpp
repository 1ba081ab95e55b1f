/*
 * Scripts the toolbar customisation dialog and checks what the main frame's bars look like during
 * and after it. A ScopedDialogRunner is installed first; ID_VIEW_CUSTOMIZE then hands the dialog
 * to its callback, which calls the dialog's methods in place of clicks and returns Accepted. Edits
 * reach the frame while the dialog is still open, so checks are made both inside the callback and
 * after the command. A frame rebuilt on the same settings must find the bars again.
 */
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/shell/ToolbarCustomizeDialog.h"
#include "gui/ui/ADOutlookBar.h"
#include "gui/ui/DialogRunner.h"

#include <QMenu>
#include <QToolBar>

namespace {

using FrameBarsTest = FrameFixture;

// Keeps the order of the buttons, so the comparisons check position as well as content. An action
// without data would read as "0".
QStringList commandsOf(const QToolBar* bar) {
    QStringList ids;
    for (QAction* a : bar->actions())
        ids << QString::number(a->data().toInt());
    return ids;
}

TEST_F(FrameBarsTest, UserToolbarsAreMadeShownAndKept) {
    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            auto& dlg = dynamic_cast<CToolbarCustomizeDialog&>(dialog);
            QToolBar* bar = dlg.NewUserToolbar(QStringLiteral("Mes outils"));
            EXPECT_NE(bar, nullptr);
            // A new bar takes the last row: after the two standard bars, rows 0 and 1, the first
            // user bar is row 2.
            const int row = static_cast<int>(dlg.Toolbars().size()) - 1;
            EXPECT_TRUE(dlg.AddCommandTo(row, ID_PAGE_DOSAGE));
            EXPECT_TRUE(dlg.AddCommandTo(row, ID_FILE_OPEN));
            EXPECT_TRUE(dlg.AddCommandTo(row, ID_EDIT_COPY));
            // Positions count from 0, so this takes out ID_EDIT_COPY and leaves the two commands
            // added before it.
            EXPECT_TRUE(dlg.RemoveCommandFrom(row, 2));
            EXPECT_FALSE(dlg.AddCommandTo(0, ID_FILE_OPEN)) << "the standard bars keep their buttons";
            EXPECT_FALSE(dlg.DeleteToolbar(0));
            dlg.SetToolbarVisible(1, true);
            return static_cast<int>(QDialog::Accepted);
        });
        m_frame->ExecuteCommand(ID_VIEW_CUSTOMIZE);
    }
    ASSERT_EQ(m_frame->GetUserToolBars().size(), 1u);
    QToolBar* bar = m_frame->GetUserToolBars().front();
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Mes outils"));
    EXPECT_EQ(commandsOf(bar), QStringList({QString::number(ID_PAGE_DOSAGE), QString::number(ID_FILE_OPEN)}));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FALSE(m_frame->GetFormatBar()->isHidden());
    EXPECT_TRUE(m_frame->IsCommandChecked(ID_VIEW_FORMAT_BAR));
    // Its buttons run their commands.
    bar->actions().front()->trigger();
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 341);

    // A new frame finds the bars as they were left.
    m_frame.reset();
    // The earlier frame is gone by now and `bar` with it, so the bar is fetched again from the new
    // frame.
    m_frame = std::make_unique<CMainFrame>(barSettings());
    ASSERT_EQ(m_frame->GetUserToolBars().size(), 1u);
    QToolBar* kept = m_frame->GetUserToolBars().front();
    EXPECT_EQ(kept->windowTitle(), QStringLiteral("Mes outils"));
    EXPECT_EQ(commandsOf(kept),
              QStringList({QString::number(ID_PAGE_DOSAGE), QString::number(ID_FILE_OPEN)}));
    EXPECT_FALSE(kept->isHidden());
    EXPECT_TRUE(m_frame->GetOutlookBar(ID_OUTLOOK_GRAPHE)->isHidden()) << "the side bars follow the module";
}

TEST_F(FrameBarsTest, TenUserToolbarsAtMostAndResetPutsTheBarsBack) {
    ScopedDialogRunner runner([this](QDialog& dialog) {
        auto& dlg = dynamic_cast<CToolbarCustomizeDialog&>(dialog);
        for (int i = 0; i < 10; ++i)
            EXPECT_NE(dlg.NewUserToolbar(QStringLiteral("Barre %1").arg(i)), nullptr);
        EXPECT_EQ(dlg.NewUserToolbar(QStringLiteral("Barre de trop")), nullptr);
        // Answers the first deletion only; the refusal must leave the ten bars in place.
        m_messages.QueueAnswer(MessageAnswer::no);
        EXPECT_FALSE(dlg.DeleteToolbar(2)) << "deleting a bar asks first";
        EXPECT_TRUE(m_messages.Contains("Supprimer la barre d'outils « Barre 0 » ?"));
        EXPECT_EQ(m_frame->GetUserToolBars().size(), 10u);
        EXPECT_TRUE(dlg.DeleteToolbar(2));
        EXPECT_NE(dlg.NewUserToolbar(QStringLiteral("Remplaçante")), nullptr)
            << "a deleted bar frees its place";
        dlg.SetToolbarVisible(0, false);
        EXPECT_TRUE(m_frame->GetMainToolBar()->isHidden());
        // The reset keeps the user bars but hides them, shows the main bar again and hides the
        // format bar.
        dlg.ResetAll();
        return static_cast<int>(QDialog::Accepted);
    });
    m_frame->ExecuteCommand(ID_VIEW_CUSTOMIZE);
    EXPECT_EQ(m_frame->GetUserToolBars().size(), 10u);
    EXPECT_FALSE(m_frame->GetMainToolBar()->isHidden());
    EXPECT_TRUE(m_frame->GetFormatBar()->isHidden());
    for (QToolBar* bar : m_frame->GetUserToolBars())
        EXPECT_TRUE(bar->isHidden());
    QStringList names;
    for (QToolBar* bar : m_frame->GetUserToolBars())
        names << bar->objectName();
    // The replacement is made when nine bars are left. A name built from the number of bars would
    // then repeat that of the tenth bar, and nine names would remain here.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 10) << "each user toolbar has an id of its own";
}

TEST_F(FrameBarsTest, ToolbarMenuListsTheBarsAndTheCustomisation) {
    m_frame->AddUserToolBar(QStringLiteral("Perso"));
    // createPopupMenu() hands over a new menu that the caller has to delete.
    std::unique_ptr<QMenu> menu(m_frame->createPopupMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, QStringList({"Standard", "Dessin", "Perso", "&Personnaliser..."}));
}

} // namespace
