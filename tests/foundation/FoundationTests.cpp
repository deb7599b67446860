/*
 * Tests event delivery and the singleton that creates itself. The dispatcher tests register
 * recorders under a GameObject and an event name, notify, and compare the strings in calls, which
 * show who was reached and in what order. A destroyed object needs a frame to be run before the
 * result is checked, and the singleton needs a live engine before it creates anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/SingletonMono.h"

using engine::GameObject;

namespace {

// The engine is declared first, so it exists when the two objects are created and is destroyed
// after the dispatcher.
struct DispatcherTest : ::testing::Test {
    engine::Engine engine;
    Dispatcher dispatcher;  // a private table per test; the game uses Dispatcher::Instance()
    std::vector<std::string> calls;
    GameObject* ui = GameObject::Create("GameUI");
    GameObject* endPoint = GameObject::Create("EndPoint");

    // Returns a callback that appends who and the payload's intValue, such as ui:1, or ui:none
    // without a Param. It writes through this, so it must not outlive the fixture.
    Dispatcher::Callback Record(std::string who) {
        return [this, who](const std::any& payload) {
            // The pointer form of any_cast gives null for an empty or different payload instead of
            // throwing.
            const auto* p = std::any_cast<Dispatcher::Param>(&payload);
            std::string entry = who;
            entry += ':';
            entry += p ? std::to_string(p->intValue) : "none";
            calls.push_back(entry);
        };
    }
};

}  // namespace

TEST_F(DispatcherTest, DeliversToEveryObserverInRegistrationOrder) {
    dispatcher.AddObserver(ui, EventName::GAME_OVER, Record("ui"));
    dispatcher.AddObserver(endPoint, EventName::GAME_OVER, Record("end"));
    dispatcher.Notify(EventName::GAME_OVER, Dispatcher::Param{1});
    dispatcher.Notify(EventName::DIAMOND_CHANGED);  // nobody registered: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"ui:1", "end:1"}));
}

TEST_F(DispatcherTest, ObserverRemovingItselfDuringDeliveryDoesNotStopOthers) {
    dispatcher.AddObserver(ui, "e", [&](const std::any&) {
        calls.push_back("ui");
        // Removes the entry that is being delivered; end still has to get this notification, and
        // the next one goes to end alone.
        dispatcher.RemoveObserver(ui, "e");
    });
    dispatcher.AddObserver(endPoint, "e", Record("end"));
    dispatcher.Notify("e");
    dispatcher.Notify("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"ui", "end:none", "end:none"}));
}

TEST_F(DispatcherTest, RemovedObserverNoLongerReceivesAndUnknownRemovalsAreHarmless) {
    dispatcher.RemoveObserver(ui, "never");
    dispatcher.AddObserver(ui, "e", Record("ui"));
    dispatcher.AddObserver(endPoint, "e", Record("end"));
    dispatcher.RemoveObserver(ui, "e");
    dispatcher.RemoveObserver(ui, "e");
    dispatcher.Notify("e");
    EXPECT_EQ(calls, std::vector<std::string>{"end:none"});
}

TEST_F(DispatcherTest, DuplicateRegistrationKeepsTheFirstAndLogsAnError) {
    // The log counts go on across tests, so compare with the count from before.
    const auto errors = engine::Log::Count(engine::LogLevel::Error);
    dispatcher.AddObserver(ui, "e", Record("first"));
    // Same object and same event: the second callback is dropped, not swapped in.
    dispatcher.AddObserver(ui, "e", Record("second"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors + 1);
    dispatcher.Notify("e", Dispatcher::Param{3});
    EXPECT_EQ(calls, std::vector<std::string>{"first:3"});
}

TEST_F(DispatcherTest, DestroyedObserverIsSkippedAndTeardownIgnoresLaterCalls) {
    dispatcher.AddObserver(ui, "e", Record("ui"));
    dispatcher.AddObserver(endPoint, "e", Record("end"));
    GameObject::Destroy(ui);
    // Lets the destruction take effect; nobody removes the observer from the dispatcher by hand.
    engine.RunFrame(0.0f);
    dispatcher.Notify("e");
    EXPECT_EQ(calls, std::vector<std::string>{"end:none"});
    // After Teardown even a new registration is ignored, so the number of calls stays at one.
    dispatcher.Teardown();
    dispatcher.RemoveObserver(endPoint, "e");
    dispatcher.AddObserver(endPoint, "e", Record("late"));
    dispatcher.Notify("e");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DispatcherTest, NotificationsAreWrittenToTheEventsFile) {
    const std::string path = ::testing::TempDir() + "dispatcher_events.jsonl";
    ASSERT_TRUE(engine::EventLog::Open(path, nullptr));
    dispatcher.Notify(EventName::GAME_OVER, Dispatcher::Param{1});
    dispatcher.Notify(EventName::DIAMOND_CHANGED);
    // Closed before reading, so that both lines are in the file.
    engine::EventLog::Close();
    // Events are written even with no observers, and one without a payload has no intValue. No
    // frame has run yet, hence the zeros.
    EXPECT_EQ(*engine::Resources::ReadFile(path),
              "{\"t\":0,\"frame\":0,\"event\":\"gameOver\",\"intValue\":1}\n"
              "{\"t\":0,\"frame\":0,\"event\":\"diamondChanged\"}\n");
}

namespace {
class Manager : public SingletonMono<Manager> {};
}  // namespace

TEST(SingletonMonoTest, CreatesASurvivingObjectAndReplacesADestroyedOne) {
    // This check has to come before the engine is constructed.
    EXPECT_EQ(Manager::Instance(), nullptr) << "no engine: nothing is created";
    engine::Engine engine;
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "Manager");
    EXPECT_TRUE(first->Object().SurvivesSceneLoad());
    EXPECT_EQ(Manager::Instance(), first);
    // Instance must notice that its object is gone and make another, not return the old pointer.
    GameObject::Destroy(&first->Object());
    engine.RunFrame(0.0f);
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Object().Name(), "Manager");
    EXPECT_EQ(GameObject::FindObjectsOfType<Manager>().size(), 1u);
}
