/*
 * Checks in which order ActionMgr queues, starts, replaces, cancels and disposes actions. Each
 * test adds probes that write "name:call" into one journal held by the fixture, then steps the
 * manager by hand and compares the journal, the queue and the current action. Because the probes
 * share the journal, it also shows the order of calls between different actions. Hooks on each
 * probe settle the arbitration; by default a probe rejects nothing, yields to nothing and doesn't
 * finish by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AbstractAction.h"
#include "ai/ActionMgr.h"

namespace {

struct NpcPullOverAction {};  // tag classes: the tag is the class name
struct NpcDrivingAction {};

// An action that journals its calls; its arbitration is set per test.
template <class Tag>
class Probe : public AbstractAction<Tag> {
public:
    Probe(std::vector<std::string>* journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    // Both hooks are asked of an action already in the manager about a newcomer: true from filter
    // turns the newcomer away, true from replace gives up this action's place to it.
    std::function<bool(const IAction&)> filter = [](const IAction&) { return false; };
    std::function<bool(const IAction&)> replace = [](const IAction&) { return false; };
    std::function<void(Probe&)> onUpdate = [](Probe&) {};

    void Prepare() override { Note("Prepare"); }
    void Update() override {
        Note("Update");
        onUpdate(*this);
    }
    void Cancel() override {
        Note("Cancel");
        // The base call keeps the real effect of a cancel: the tests below expect a cancelled
        // action to count as finished.
        AbstractAction<Tag>::Cancel();
    }
    void Dispose() override { Note("Dispose"); }
    bool Filter(const IAction& a) override { return filter(a); }
    bool Replace(const IAction& a) override { return replace(a); }

private:
    void Note(const char* what) { m_journal->push_back(m_name + ":" + what); }
    std::vector<std::string>* m_journal;
    std::string m_name;
};

using Pull = Probe<NpcPullOverAction>;
using Drive = Probe<NpcDrivingAction>;

struct ActionMgrTest : ::testing::Test {
    ActionMgr mgr;
    std::vector<std::string> journal;
    template <class P>
    std::shared_ptr<P> Make(const std::string& name) {
        return std::make_shared<P>(&journal, name);
    }
};

}  // namespace

TEST_F(ActionMgrTest, TypeTagIsTheTagClassName) {
    EXPECT_EQ(Make<Pull>("a")->Type(), "NpcPullOverAction");
    EXPECT_EQ(Make<Drive>("a")->Type(), "NpcDrivingAction");
}

TEST_F(ActionMgrTest, IdleManagerPreparesAndUpdatesNewcomerInTheSameStep) {
    mgr.AddAction(Make<Drive>("a"));
    EXPECT_TRUE(journal.empty());
    mgr.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Prepare", "a:Update"}));
}

TEST_F(ActionMgrTest, FinishedActionIsDisposedInItsStepAndSuccessorStartsNextStep) {
    auto a = Make<Drive>("a");
    // The action finishes inside its own Update, so the same step must still dispose it. The freed
    // place stays empty until the next step, which is why b has no entry in the first journal.
    a->onUpdate = [](Drive& self) { self.SetFinished(true); };
    mgr.AddAction(a);
    mgr.AddAction(Make<Drive>("b"));
    mgr.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Prepare", "a:Update", "a:Dispose"}));
    EXPECT_EQ(mgr.Current(), nullptr);
    journal.clear();
    mgr.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Prepare", "b:Update"}));
}

TEST_F(ActionMgrTest, RejectedNewcomerIsCancelledAndDisposedNeverPrepared) {
    auto current = Make<Pull>("pull");
    current->filter = [](const IAction& n) { return n.Type() == "NpcPullOverAction"; };
    mgr.AddAction(current);
    mgr.Update();
    journal.clear();
    mgr.AddAction(Make<Pull>("dodge"));
    auto drive = Make<Drive>("drive");
    mgr.AddAction(drive);  // queued behind the pull-over, which never finishes
    for (int i = 0; i < 5; ++i) mgr.Update();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dodge:Prepare"), 0);
    // The journal was cleared just before the add, so places 0 and 1 show that the rejection came
    // ahead of any further update of the running action.
    EXPECT_EQ(journal[0], "dodge:Cancel");
    EXPECT_EQ(journal[1], "dodge:Dispose");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "drive:Prepare"), 0);
    EXPECT_EQ(mgr.Size(), 1);
}

TEST_F(ActionMgrTest, FinishedCurrentActionIsNotConsulted) {
    auto current = Make<Drive>("a");
    current->filter = [](const IAction&) { return true; };
    current->replace = [](const IAction&) { return true; };
    mgr.AddAction(current);
    mgr.Update();
    // No Update follows, so the action is finished but still current. Its hooks would both say
    // yes; an empty journal and a queue of one prove that neither answer was used.
    current->SetFinished(true);
    journal.clear();
    mgr.AddAction(Make<Drive>("b"));
    EXPECT_TRUE(journal.empty()) << "neither rejected nor replaced";
    EXPECT_EQ(mgr.Size(), 1);
    EXPECT_EQ(mgr.Current(), current);
}

TEST_F(ActionMgrTest, NewcomerTakesTheQueuedPlaceItReplacesExactlyOnce) {
    auto blocker = Make<Drive>("cur");
    mgr.AddAction(blocker);
    mgr.Update();
    auto first = Make<Drive>("q1");
    auto second = Make<Drive>("q2");
    second->replace = [](const IAction&) { return true; };
    auto third = Make<Drive>("q3");
    mgr.AddAction(first);
    mgr.AddAction(second);
    mgr.AddAction(third);  // blocker and q1 keep; q2 yields to q3
    // Two rather than three: q3 took over the place of q2 instead of being appended, so the queue
    // went from q1, q2 to q1, q3.
    ASSERT_EQ(mgr.Size(), 2);
    EXPECT_EQ(mgr.GetActions()[0], first);
    EXPECT_EQ(mgr.GetActions()[1], third);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "q2:Dispose"), 1);
}

TEST_F(ActionMgrTest, ImmediatelyGoesFirstInTheQueueButKeepsTheCurrentAction) {
    auto current = Make<Drive>("cur");
    mgr.AddAction(current);
    mgr.Update();
    mgr.AddAction(Make<Drive>("q1"));
    auto urgent = Make<Drive>("urgent");
    // The flag moves the newcomer ahead of q1 but not ahead of the running action, giving the
    // queue urgent, q1.
    mgr.AddAction(urgent, true);
    EXPECT_EQ(mgr.Current(), current);
    EXPECT_EQ(mgr.GetActions().front(), urgent);
}

TEST_F(ActionMgrTest, ReplacingCurrentActionCancelsAndDisposesItAndNewcomerRunsNextStep) {
    auto current = Make<Drive>("cur");
    current->replace = [](const IAction&) { return true; };
    mgr.AddAction(current);
    mgr.Update();
    journal.clear();
    mgr.AddAction(Make<Drive>("new"));
    // No Update ran since the journal was cleared, so the replaced action is ended within
    // AddAction itself. The newcomer only waits in the queue until the next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"cur:Cancel", "cur:Dispose"}));
    EXPECT_EQ(mgr.Current(), nullptr);
    mgr.Update();
    EXPECT_EQ(journal.back(), "new:Update");
}

TEST_F(ActionMgrTest, ActionReplacedDuringItsOwnUpdateStopsTheStep) {
    auto current = Make<Drive>("cur");
    current->replace = [](const IAction&) { return true; };
    // The newcomer arrives while the current action's Update is still running. Once that call
    // returns, the step must leave the removed action alone and not start the next one: a second
    // cur:Dispose or an early next:Prepare would fail the comparison.
    current->onUpdate = [this](Drive&) { mgr.AddAction(Make<Drive>("next")); };
    mgr.AddAction(current);
    mgr.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"cur:Prepare", "cur:Update", "cur:Cancel", "cur:Dispose"}));
    EXPECT_EQ(mgr.Size(), 1);
}

TEST_F(ActionMgrTest, CleanActionsKeepsCancelledCurrentUntilNextUpdate) {
    auto current = Make<Drive>("cur");
    mgr.AddAction(current);
    mgr.Update();
    mgr.AddAction(Make<Drive>("q"));
    // Treats the two kinds differently: the running action is cancelled and waits for the next
    // Update to be disposed, while the queue is emptied at once.
    mgr.CleanActions();
    EXPECT_EQ(mgr.Current(), current);
    EXPECT_TRUE(current->Finished());
    EXPECT_EQ(mgr.Size(), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "q:Dispose"), 0) << "queued actions are dropped without Dispose";
    mgr.Update();
    EXPECT_EQ(mgr.Current(), nullptr);
    EXPECT_EQ(journal.back(), "cur:Dispose");
}

TEST_F(ActionMgrTest, CancelledQueuedActionIsPreparedAndDisposedWithoutUpdate) {
    mgr.AddAction(Make<Pull>("p"));
    // Cancelling leaves the action in the queue, where it can still be found by type. The next
    // step prepares it first, then sees that it is finished and goes straight to Dispose.
    mgr.CancelActionByType("NpcPullOverAction");
    EXPECT_NE(mgr.GetFirstActionByType("NpcPullOverAction"), nullptr);
    EXPECT_EQ(mgr.GetFirstActionByType("Other"), nullptr);
    mgr.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Cancel", "p:Prepare", "p:Dispose"}));
}

TEST_F(ActionMgrTest, DisposeDisposesQueueThenCurrent) {
    mgr.AddAction(Make<Drive>("cur"));
    mgr.Update();
    mgr.AddAction(Make<Drive>("q"));
    journal.clear();
    mgr.Dispose();
    EXPECT_EQ(journal, (std::vector<std::string>{"q:Dispose", "cur:Dispose"}));
    EXPECT_EQ(mgr.Current(), nullptr);
}
