/*
 * Drives coroutines started on a component through simulated frames and checks when each one
 * resumes and when it is dropped. The routines append to a journal as they pass each wait, and the
 * tests advance the engine by frames or seconds, then compare the journal or the scheduler's count
 * of live routines. Time moves only when a test runs the engine, so the outcomes don't depend on
 * the wall clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class Runner : public ComponentOf<Runner> {
public:
    std::vector<std::string> journal;
    bool flag = false;

    Routine Scaled() {
        journal.push_back("scaled:begin");
        co_await WaitForSeconds{0.5f};
        journal.push_back("scaled:end");
    }
    Routine Unscaled() {
        co_await WaitForSecondsUnscaled{0.5f};
        journal.push_back("unscaled:end");
    }
    Routine Frames() {
        co_await NextFrame{};
        journal.push_back(Str("frame:", Time::FrameCount()));
        co_await EndOfFrame{};
        journal.push_back(Str("end:", Time::FrameCount()));
    }
    Routine Until() {
        // The predicate captures the component and is evaluated again later, so the component must
        // outlive the wait.
        co_await WaitUntil{[this] { return flag; }};
        journal.push_back("until:end");
    }
    Routine Inner() {
        journal.push_back("inner:begin");
        co_await WaitForSeconds{0.1f};
        journal.push_back("inner:end");
    }
    Routine Outer() {
        co_await Inner();
        journal.push_back("outer:end");
    }
    // Has no end of its own, so whatever stops it must come from outside.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            journal.push_back("tick");
        }
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    // Declared after the engine because members are initialised in order, and the object is
    // created with the engine already in place.
    Runner* runner = GameObject::Create("R")->AddComponent<Runner>();
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(runner->journal.begin(), runner->journal.end(), what));
    }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenResumesAfterScaledSeconds) {
    runner->StartRoutine(runner->Scaled());
    EXPECT_EQ(runner->journal, std::vector<std::string>{"scaled:begin"});
    engine.RunSeconds(0.45f);
    EXPECT_EQ(Count("scaled:end"), 0);
    // The total is now 0.55 s, past the 0.5 s wait; the earlier 0.45 s fell short.
    engine.RunSeconds(0.1f);
    EXPECT_EQ(Count("scaled:end"), 1);
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotUnscaledOnes) {
    runner->StartRoutine(runner->Scaled());
    runner->StartRoutine(runner->Unscaled());
    Time::SetTimeScale(0.0f);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(Count("scaled:end"), 0);
    EXPECT_EQ(Count("unscaled:end"), 1);
    Time::SetTimeScale(1.0f);
    // No scaled time passed while the scale was zero, so the whole 0.5 s wait is still to run, and
    // 0.6 s covers it.
    engine.RunSeconds(0.6f);
    EXPECT_EQ(Count("scaled:end"), 1);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    engine.RunFrame(0.0f);  // frame 1
    runner->StartRoutine(runner->Frames());
    engine.RunFrame(0.0f);  // frame 2: resumes, then waits for the end of this same frame
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"frame:2", "end:2"}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    runner->StartRoutine(runner->Until());
    engine.RunFrames(3);
    EXPECT_EQ(Count("until:end"), 0);
    runner->flag = true;
    engine.RunFrame(0.0f);
    EXPECT_EQ(Count("until:end"), 1);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    runner->StartRoutine(runner->Outer());
    engine.RunSeconds(0.2f);
    // The inner routine begins at once and its 0.1 s wait fits in the 0.2 s run; the outer line
    // comes last because the outer routine resumes only after the inner one ends.
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"inner:begin", "inner:end", "outer:end"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndEndWithObjectDeactivationOrDestruction) {
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    engine.RunFrames(2);
    EXPECT_TRUE(engine.Routines().IsRunning(h));
    runner->StopRoutine(h);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
    // The count is taken after the stop, so any later tick would show as a difference.
    const int ticks = Count("tick");
    engine.RunFrames(2);
    EXPECT_EQ(Count("tick"), ticks);

    runner->StartRoutine(runner->Forever());
    runner->Object().SetActive(false);
    // No frame is run before this check: deactivation must drop the routine at once, whereas the
    // destruction below is checked after a frame.
    EXPECT_EQ(engine.Routines().Count(), 0u);
    runner->Object().SetActive(true);

    runner->StartRoutine(runner->Forever());
    GameObject::Destroy(&runner->Object());
    engine.RunFrame(0.0f);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    struct SelfDestruct : ComponentOf<SelfDestruct> {
        Routine Run() {
            co_await NextFrame{};
            GameObject::Destroy(&Object());
            // The routine is still executing when it deactivates its own object, so the scheduler
            // must cope with a stop requested from inside the running coroutine. It still reaches
            // the next wait, but must not be resumed from there.
            Object().SetActive(false);
            co_await NextFrame{};
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<SelfDestruct>();
    // Watches the component without relying on the raw pointer, which dangles once the object is
    // gone.
    Ref<SelfDestruct> ref(s);
    s->StartRoutine(s->Run());
    engine.RunFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}
