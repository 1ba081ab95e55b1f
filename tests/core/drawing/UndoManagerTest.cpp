/*
 * Checks the undo manager by what it does to its actions and what it reports. CJournalAction
 * writes the calls it gets, and its own deletion, into a journal. The fixture registers one target
 * whose callback stores the notifications, so the tests can compare order, ownership, counts and
 * the modified flag. Further tests cover DoAction, the application-wide manager pointer and
 * CMAction, which is driven with a fake view.
 */
#include "core/drawing/UndoManager.h"

#include "core/drawing/ActionManager.h"
#include "core/drawing/Action.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the manager does to it in a journal shared by the test.
class CJournalAction : public CAction {
public:
    CJournalAction(UndoTarget cible, std::string nom, std::vector<std::string>& journal,
                   bool enregistrer = true)
        : CAction(cible, enregistrer, 0), m_nom(std::move(nom)), m_journal(journal) {}
    // Deletion is written down too, which shows when the manager gives up an action and that it
    // does so once.
    ~CJournalAction() override { m_journal.push_back("delete " + m_nom); }
    void Do() override {
        CAction::Do();
        m_journal.push_back("do " + m_nom);
    }
    void Undo() override {
        CAction::Undo();
        // The closed state is noted after the undo, so the journal tells whether Close came before
        // it.
        m_journal.push_back("undo " + m_nom + (IsClosed() ? " closed" : " open"));
    }
    void Redo() override {
        CAction::Redo();
        m_journal.push_back("redo " + m_nom);
    }
    void Close() override {
        CAction::Close();
        m_journal.push_back("close " + m_nom);
    }

private:
    std::string m_nom;
    // Held by reference, so the journal has to outlive the actions, whose destructors still write
    // to it.
    std::vector<std::string>& m_journal;
};

class UndoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Register(25); }

    // May be called again for the same target to change the depth; actions already recorded then
    // stay.
    void Register(unsigned depth) {
        m_manager.RegisterTarget(&m_document, depth, [this](UndoTarget target, const CUndoNotification& n) {
            EXPECT_EQ(target, &m_document);
            EXPECT_EQ(n.manager, &m_manager);
            m_notifications.push_back(n);
            // 7 differs from the 0 returned for a missing callback or an unknown target, so
            // getting it back proves that the callback ran.
            return 7;
        });
    }

    // The manager owns the action; the returned pointer is borrowed and ends with the action, for
    // instance when the depth limit drops it.
    CJournalAction* Add(const std::string& nom) {
        auto action = std::make_unique<CJournalAction>(&m_document, nom, m_journal);
        CJournalAction* raw = action.get();
        EXPECT_EQ(m_manager.AddAction(&m_document, std::move(action)), 7);
        return raw;
    }

    // The result is dereferenced without a check, so the target has to be registered at that
    // moment.
    const CActionManager& Stacks() const { return *m_manager.GetActionManager(&m_document); }
    const CUndoNotification& Last() const { return m_notifications.back(); }
    int Deleted() const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the line. The count
        // begins anew whenever a test clears the journal.
        for (const auto& line : m_journal)
            n += line.rfind("delete ", 0) == 0;
        return n;
    }

    int m_document = 0;
    std::vector<std::string> m_journal; // declared before the manager, which deletes actions into it
    CUndoManager m_manager;
    std::vector<CUndoNotification> m_notifications;
};

TEST_F(UndoManagerTest, DepthLimitDropsTheOldestAndLosesTheSavedState) {
    // One action more than the depth of 25, so a0 falls off the bottom and is deleted.
    for (int i = 0; i < 26; ++i)
        Add("a" + std::to_string(i));
    EXPECT_EQ(Stacks().GetUndoCount(), 25u);
    EXPECT_EQ(m_journal.back(), "delete a0");
    EXPECT_EQ(Deleted(), 1);
    EXPECT_TRUE(Last().modified);
    // The saved state lay below a0. With a0 gone no undo leads back there, and the mark becomes
    // −1.
    EXPECT_EQ(Stacks().GetSavedMark(), -1);

    EXPECT_TRUE(m_manager.CanUndo(&m_document, 25));
    EXPECT_FALSE(m_manager.CanUndo(&m_document, 26));
    m_manager.Undo(&m_document, 25);
    EXPECT_EQ(Last().event, UndoEvent::undo);
    EXPECT_EQ(Last().count, 25);
    // All 25 remaining actions are undone, yet the effect of a0 is still in the document, so it
    // stays modified.
    EXPECT_TRUE(Last().modified);
}

TEST_F(UndoManagerTest, UndoingEverythingSinceTheSaveIsUnmodified) {
    Add("a");
    Add("b");
    Add("c");
    EXPECT_TRUE(Last().modified);
    // The state at registration counts as the saved one, so three undos lead exactly back to it.
    for (int i = 0; i < 3; ++i)
        m_manager.Undo(&m_document, 1);
    EXPECT_FALSE(Last().modified);
    EXPECT_EQ(Stacks().GetRedoCount(), 3u);

    m_journal.clear();
    Add("d");
    // A new action makes the three undone ones unreachable, and they are deleted from the redo
    // stack.
    EXPECT_EQ(Deleted(), 3);
    EXPECT_EQ(Stacks().GetRedoCount(), 0u);
    EXPECT_EQ(Stacks().GetUndoCount(), 1u);
    EXPECT_EQ(Last().event, UndoEvent::doAction);
    EXPECT_EQ(Last().count, 1);
    EXPECT_TRUE(Last().modified);
}

TEST_F(UndoManagerTest, ActionsStayOpenUntilTheNextOneOrAnUndo) {
    CJournalAction* a = Add("a");
    EXPECT_FALSE(a->IsClosed());
    EXPECT_EQ(m_manager.GetLastAction(&m_document), a);
    CJournalAction* b = Add("b");
    EXPECT_TRUE(a->IsClosed());
    EXPECT_FALSE(b->IsClosed());

    m_journal.clear();
    m_manager.Undo(&m_document, 1);
    m_manager.Redo(&m_document, 1);
    // Undo closes the open action first; redo does not close again.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"close b", "undo b closed", "redo b"}));
    // The action keeps its closed state through undo and redo, although it is no longer undone.
    EXPECT_TRUE(b->IsClosed());
    EXPECT_FALSE(b->IsUndone());
}

TEST_F(UndoManagerTest, RedoTakesBackTheLastUndoneFirst) {
    Add("a");
    Add("b");
    Add("c");
    m_manager.Undo(&m_document, 2);
    m_journal.clear();
    m_manager.Redo(&m_document, 2);
    // The undo took c and then b, so b is on top of the redo stack and comes back first.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"redo b", "redo c"}));
    EXPECT_EQ(Last().event, UndoEvent::redo);
    EXPECT_EQ(Last().count, 2);
}

TEST_F(UndoManagerTest, NullActionOnlyClosesAndNotifies) {
    CJournalAction* a = Add("a");
    const auto before = m_notifications.size();
    // A null action adds nothing to the stacks, but it closes the last action and sends the usual
    // notification with a count of 1.
    EXPECT_EQ(m_manager.AddAction(&m_document, nullptr), 7);
    EXPECT_TRUE(a->IsClosed());
    EXPECT_EQ(Stacks().GetUndoCount(), 1u);
    EXPECT_EQ(Stacks().GetRedoCount(), 0u);
    ASSERT_EQ(m_notifications.size(), before + 1);
    EXPECT_EQ(Last().event, UndoEvent::doAction);
    EXPECT_EQ(Last().count, 1);
}

TEST_F(UndoManagerTest, MoreStepsThanTheStackHoldsDoWhatTheyCan) {
    struct Case {
        const char* name;
        int undo, redo;
        int undone, redone;
        std::size_t undoLeft;
    };
    const Case cases[] = {
        {"undo past the bottom", 5, 0, 2, 0, 0},
        {"redo past the top", 2, 9, 2, 2, 2},
        {"nothing asked", 0, 0, 0, 0, 2},
        {"negative counts", -3, -1, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registering alone would keep the actions of the previous case; unregistering deletes
        // them, so each case starts with empty stacks.
        m_manager.UnregisterTarget(&m_document);
        Register(25);
        Add("a");
        Add("b");
        m_manager.Undo(&m_document, c.undo);
        // The count tells the steps really done, not those asked for: 5 asked of a stack of 2
        // gives 2. A notification goes out even for no step at all, as the 0 expected in the last
        // two cases shows.
        EXPECT_EQ(Last().count, c.undone);
        m_manager.Redo(&m_document, c.redo);
        EXPECT_EQ(Last().count, c.redone);
        EXPECT_EQ(Stacks().GetUndoCount(), c.undoLeft);
        // Undo and redo move actions between the stacks, so their sum stays 2.
        EXPECT_EQ(Stacks().GetUndoCount() + Stacks().GetRedoCount(), 2u);
    }
}

TEST_F(UndoManagerTest, DiscardLastActionHandsItBackSilently) {
    Add("a");
    CJournalAction* b = Add("b");
    const auto before = m_notifications.size();
    // Ownership passes to the caller: the action is neither undone nor deleted, no notification is
    // sent, and it lives until taken is reset.
    std::unique_ptr<CAction> taken = m_manager.DiscardLastAction(&m_document);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(Deleted(), 0);
    EXPECT_EQ(m_notifications.size(), before);
    EXPECT_EQ(Stacks().GetUndoCount(), 1u);
    taken.reset();
    EXPECT_EQ(m_journal.back(), "delete b");
}

TEST_F(UndoManagerTest, ClearingKeepsALostSavedState) {
    for (int i = 0; i < 27; ++i)
        Add("a" + std::to_string(i));
    m_manager.Undo(&m_document, 2);
    const auto before = m_notifications.size();
    m_manager.ClearActions(&m_document);
    EXPECT_EQ(m_notifications.size(), before);
    EXPECT_EQ(Stacks().GetUndoCount(), 0u);
    EXPECT_EQ(Stacks().GetRedoCount(), 0u);
    // Two actions fell off while adding 27 at depth 25. Clearing then deletes the 23 left to undo
    // and the 2 left to redo.
    EXPECT_EQ(Deleted(), 27);
    EXPECT_EQ(Stacks().GetSavedMark(), -1);
    // Clearing sends no notification, so a null action is used to obtain one. It still reports
    // modified, because the changes of a0 and a1 can no longer be taken back.
    EXPECT_EQ(m_manager.AddAction(&m_document, nullptr), 7);
    EXPECT_TRUE(Last().modified);
}

TEST_F(UndoManagerTest, ClearingAfterASaveWithinTheDepthStartsUnmodified) {
    Add("a");
    Add("b");
    // Here the saved mark is still within reach, so clearing makes the present state the saved
    // one, and undoing c leads back to it.
    m_manager.ClearActions(&m_document);
    Add("c");
    m_manager.Undo(&m_document, 1);
    EXPECT_FALSE(Last().modified);
}

TEST_F(UndoManagerTest, RegisteringAgainKeepsTheActions) {
    Add("a");
    Add("b");
    int calls = 0;
    m_manager.RegisterTarget(&m_document, 25,
                             [&calls](UndoTarget, const CUndoNotification&) { return ++calls; });
    EXPECT_EQ(Stacks().GetUndoCount(), 2u);
    // The value 1 comes from the new callback, which has replaced the one that returns 7, while
    // the recorded actions stayed.
    EXPECT_EQ(m_manager.Undo(&m_document, 1), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_manager.FindTarget(&m_document), 0);
}

TEST_F(UndoManagerTest, ASmallerDepthTrimsBothStacks) {
    for (int i = 0; i < 6; ++i)
        Add("a" + std::to_string(i));
    m_manager.Undo(&m_document, 1);
    // After one undo there are 5 actions to undo and 1 to redo. The limit applies to each stack by
    // itself: the undo stack loses its 2 oldest, and the redo stack keeps its one.
    Register(3);
    EXPECT_EQ(Stacks().GetMaxDepth(), 3u);
    EXPECT_EQ(Stacks().GetUndoCount(), 3u);
    EXPECT_EQ(Stacks().GetRedoCount(), 1u);
    EXPECT_EQ(Deleted(), 2);
    // The two dropped actions can no longer be undone, so undoing the rest must not report the saved state.
    m_manager.Undo(&m_document, 3);
    EXPECT_TRUE(Last().modified);
}

TEST_F(UndoManagerTest, ADepthOfZeroKeepsOneAction) {
    m_manager.UnregisterTarget(&m_document);
    // A depth of 0 is taken as 1, so the newest action can still be undone and b pushes a out.
    Register(0);
    Add("a");
    Add("b");
    EXPECT_EQ(Stacks().GetUndoCount(), 1u);
    EXPECT_EQ(m_journal.back(), "delete a");
}

TEST_F(UndoManagerTest, AnActionRecordedTwiceIsOwnedOnce) {
    CJournalAction* a = Add("a");
    // For a moment two owners hold the same action. AddAction has to notice that it is already
    // recorded and let go of the second ownership without deleting, or else clearing would delete
    // it again.
    std::unique_ptr<CAction> again(a);
    m_manager.AddAction(&m_document, std::move(again));
    EXPECT_EQ(Stacks().GetUndoCount(), 1u);
    m_manager.ClearActions(&m_document);
    EXPECT_EQ(Deleted(), 1);
}

TEST_F(UndoManagerTest, TargetsAreIndependentAndUnknownTargetsAreIgnored) {
    int other = 0;
    m_manager.RegisterTarget(&other, 25, nullptr);
    Add("a");
    // Without a callback the answer is 0, but the action is recorded all the same, as CanUndo
    // shows below.
    EXPECT_EQ(m_manager.AddAction(&other, std::make_unique<CJournalAction>(&other, "x", m_journal)), 0);
    EXPECT_EQ(m_manager.FindTarget(&other), 1);
    EXPECT_TRUE(m_manager.CanUndo(&other, 1));
    EXPECT_TRUE(m_manager.CanUndo(&m_document, 1));
    EXPECT_FALSE(m_manager.CanUndo(&m_document, 2));

    m_manager.UnregisterTarget(&m_document);
    EXPECT_EQ(m_journal.back(), "delete a");
    // FindTarget returns a position, so the second target moves from 1 to 0 when the first one
    // goes. A target that is not found gives the number of targets, here 1.
    EXPECT_EQ(m_manager.FindTarget(&other), 0);
    EXPECT_EQ(m_manager.FindTarget(&m_document), 1);

    int unknown = 0;
    // The manager took ownership but has no stack for this target, so the action is deleted at
    // once.
    EXPECT_EQ(m_manager.AddAction(&unknown, std::make_unique<CJournalAction>(&unknown, "u", m_journal)), 0);
    EXPECT_EQ(m_journal.back(), "delete u");
    EXPECT_EQ(m_manager.Undo(&unknown, 1), 0);
    EXPECT_EQ(m_manager.Redo(&unknown, 1), 0);
    EXPECT_FALSE(m_manager.CanUndo(&unknown, 1));
    EXPECT_FALSE(m_manager.CanRedo(&unknown, 0));
    EXPECT_EQ(m_manager.DiscardLastAction(&unknown), nullptr);
    EXPECT_EQ(m_manager.GetLastAction(&unknown), nullptr);
    // These two calls have no result to compare; they only have to pass without effect on an
    // unknown target.
    m_manager.ClearActions(&unknown);
    m_manager.UnregisterTarget(&unknown);
}

TEST_F(UndoManagerTest, DoActionRecordsOnlyWhatIsToBeRecorded) {
    int unknown = 0;
    struct Case {
        const char* name;
        UndoTarget target;
        bool enregistrer;
        bool withManager;
        bool recorded;
    };
    const Case cases[] = {
        {"recorded", &m_document, true, true, true},
        {"record flag off", &m_document, false, true, false},
        {"target not registered", &unknown, true, true, false},
        {"no undo manager", &m_document, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the stacks so that an action recorded by an earlier case cannot be taken for
        // this one's.
        m_manager.ClearActions(&m_document);
        auto action = std::make_unique<CJournalAction>(c.target, c.name, m_journal, c.enregistrer);
        CAction* raw = action.get();
        // An action that was not recorded comes back to the caller. Null means that the manager
        // has it, so raw is still valid below in either case.
        std::unique_ptr<CAction> left = DoAction(std::move(action), c.withManager ? &m_manager : nullptr);
        EXPECT_TRUE(raw->IsDone());
        EXPECT_EQ(left == nullptr, c.recorded);
        EXPECT_EQ(m_manager.GetLastAction(&m_document) == raw, c.recorded);
    }
}

TEST_F(UndoManagerTest, DoActionRegistersBeforeDoing) {
    Add("a");
    m_journal.clear();
    DoAction(std::make_unique<CJournalAction>(&m_document, "b", m_journal), &m_manager);
    // The new action is recorded before it is done, so the previous one is already closed when the
    // new one starts to change anything.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"close a", "do b"}));
}

TEST_F(UndoManagerTest, DoActionSurvivesACallbackThatClearsTheStacks) {
    m_manager.RegisterTarget(&m_document, 25, [this](UndoTarget target, const CUndoNotification&) {
        // Runs while the new action is being recorded and deletes it before DoAction gets to its
        // Do.
        m_manager.ClearActions(target);
        return 0;
    });
    EXPECT_EQ(DoAction(std::make_unique<CJournalAction>(&m_document, "a", m_journal), &m_manager), nullptr);
    // There is no "do a": DoAction has to find out that the action is gone and must not touch it.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"delete a"}));
}

TEST(UndoManager, OneApplicationWideManager) {
    // The manager found here is put back at the end, so that this test changes nothing for the
    // others.
    const auto previous = SetUndoManager(nullptr);
    {
        CUndoManager manager;
        EXPECT_EQ(SetUndoManager(&manager), nullptr);
        EXPECT_EQ(GetUndoManager(), &manager);
    }
    // Leaving the block destroyed the manager, and that alone has to reset the pointer, which
    // would otherwise refer to a dead object.
    EXPECT_EQ(GetUndoManager(), nullptr);
    SetUndoManager(previous);
}

// A view without a window that counts focus requests and notes the pages it is sent to, so a test
// can tell a page change from a view that was already there.
class CVueTest : public CActionVue {
public:
    UndoTarget GetCibleAnnulation() const override { return &m_document; }
    void DonnerFocus() override { ++m_focus; }
    int GetPageCourante() const override { return m_page; }
    void AllerPage(int page) override {
        m_pagesDemandees.push_back(page);
        m_page = page;
    }

    int m_document = 0;
    int m_page = 2;
    int m_focus = 0;
    std::vector<int> m_pagesDemandees;
};

TEST(MAction, UndoAndRedoReturnToThePageOfTheAction) {
    CVueTest vue;
    // The number picks the name: 61499 gives "Move", and the unknown 12345 below gives an empty
    // one. The page is taken from the view at this moment, so the action remembers 2.
    CMAction action(&vue, 61499);
    EXPECT_EQ(action.GetCible(), &vue.m_document);
    EXPECT_TRUE(action.IsEnregistree());
    EXPECT_EQ(action.GetNom(), "Move");
    EXPECT_EQ(action.GetPage(), 2);

    action.Undo();
    EXPECT_TRUE(action.IsUndone());
    EXPECT_EQ(vue.m_focus, 1);
    // The view already shows page 2, so the undo gives it the focus but asks for no page change.
    EXPECT_TRUE(vue.m_pagesDemandees.empty());

    // The user has moved to page 5 meanwhile, so the redo has to ask for page 2 again.
    vue.m_page = 5;
    action.Redo();
    EXPECT_FALSE(action.IsUndone());
    EXPECT_EQ(vue.m_focus, 2);
    EXPECT_EQ(vue.m_pagesDemandees, (std::vector<int>{2}));

    // Without a view there is nothing to focus or turn to, but the undone state still has to
    // change.
    CMAction sansVue(nullptr, 12345);
    sansVue.Undo();
    EXPECT_TRUE(sansVue.IsUndone());
    EXPECT_EQ(sansVue.GetNom(), "");
}

} // namespace
