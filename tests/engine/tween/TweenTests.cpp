/*
 * Drives tweens through whole engine frames and checks the value they write, how often their
 * callbacks run and whether their handles are still active. Most tests start a tween on a Probe,
 * advance time with Run and compare the Probe's value and counters. The engine is constructed
 * before tweens are started, and nothing moves until a frame runs. The time scale and the log are
 * reached through static calls, not through the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"

using namespace engine;

namespace {

// A float the tweens animate, with a record of calls.
struct Probe {
    float value = 0.0f;
    int reads = 0;
    int updates = 0;
    int completes = 0;

    // The callbacks hold this Probe's address, so it must stay alive and in place for as long as
    // the tween can run.
    Tween To(float end, float duration) {
        return Tween::To<float>([this] { ++reads; return value; }, [this](float v) { value = v; }, end, duration)
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completes; });
    }
};

struct TweenTest : ::testing::Test {
    Engine engine;
    Probe probe;

    // Frames of `step` seconds (binary fractions keep the sums exact).
    void Run(float seconds, float step = 0.25f) {
        // Time is rounded up to whole frames: Run(0.75f, 0.3f) steps at 0, 0.3 and 0.6 and so
        // plays 0.9 s.
        for (float t = 0.0f; t < seconds; t += step) engine.RunFrame(step);
    }
};

}  // namespace

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    probe.value = 0.1f;
    Tween t = probe.To(0.7f, 1.0f);
    Run(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, giving 0.1 + 0.6 * 0.75 = 0.55.
    EXPECT_NEAR(probe.value, 0.1f + 0.6f * 0.75f, 1e-6f);
    // The start value is read once, not every frame; otherwise the tween would chase its own
    // output.
    EXPECT_EQ(probe.reads, 1);
    EXPECT_TRUE(t.IsActive());
    Run(0.75f, 0.3f);  // the last frame overshoots the end
    EXPECT_EQ(probe.value, 0.7f);
    EXPECT_EQ(probe.completes, 1);
    EXPECT_FALSE(t.IsActive());
    const int updates = probe.updates;
    Run(1.0f);
    EXPECT_EQ(probe.updates, updates);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatTime) {
    probe.To(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    // During the delay neither the getter nor OnUpdate is called.
    EXPECT_EQ(probe.reads, 0);
    EXPECT_EQ(probe.updates, 0);
    probe.value = 0.2f;  // changed during the delay
    Run(0.5f);           // 0.25 s into the tween
    EXPECT_NEAR(probe.value, 0.2f + 0.8f * 0.25f, 1e-6f);
    EXPECT_EQ(probe.reads, 1);
}

namespace {

// One row of the loop table. Each play lasts 1 s, so the whole part of time is the number of plays
// finished and the fraction is the place in the current one.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    Ease ease;
    float time;
    float expected;
    bool complete;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

// The test library builds the test's name from this, so names must be unique and made of letters
// and digits.
std::string LoopName(const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; }

}  // namespace

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase& c = GetParam();
    Engine engine;
    Probe probe;
    probe.value = 0.1f;
    Tween t = probe.To(0.7f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
    for (float s = 0.0f; s < c.time; s += 0.25f) engine.RunFrame(0.25f);
    if (c.complete) {
        EXPECT_EQ(probe.value, c.expected);  // snapped exactly
    } else {
        EXPECT_NEAR(probe.value, c.expected, 1e-5f);
    }
    EXPECT_EQ(probe.completes, c.complete ? 1 : 0);
    EXPECT_EQ(t.IsActive(), !c.complete);
}

// On a Yoyo tween, plays counted from 0 run forwards when even and backwards when odd. At 11.25 s
// play 11 is a quarter through its way back, so it stands at 0.75 of the range. EndlessRestart at
// 10.5 s is halfway through a play: 0.1 + 0.6 * 0.5 = 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoops,
    ::testing::Values(
        LoopCase{"RestartSecondPlay", LoopType::Restart, 3, Ease::Linear, 1.25f, 0.1f + 0.6f * 0.25f, false},
        LoopCase{"RestartThirdPlay", LoopType::Restart, 3, Ease::Linear, 2.75f, 0.1f + 0.6f * 0.75f, false},
        LoopCase{"RestartEndsAtEnd", LoopType::Restart, 3, Ease::Linear, 3.0f, 0.7f, true},
        LoopCase{"YoyoWayBack", LoopType::Yoyo, 2, Ease::Linear, 1.25f, 0.1f + 0.6f * 0.75f, false},
        // The way back mirrors the curve in time: OutQuad at 0.75.
        LoopCase{"YoyoWayBackMirrorsEase", LoopType::Yoyo, 2, Ease::OutQuad, 1.25f, 0.1f + 0.6f * 0.9375f, false},
        LoopCase{"YoyoEvenEndsAtStart", LoopType::Yoyo, 2, Ease::OutQuad, 2.0f, 0.1f, true},
        LoopCase{"YoyoOddEndsAtEnd", LoopType::Yoyo, 3, Ease::OutQuad, 3.0f, 0.7f, true},
        LoopCase{"ZeroLoopsPlaysOnce", LoopType::Yoyo, 0, Ease::Linear, 1.0f, 0.7f, true},
        LoopCase{"EndlessRestart", LoopType::Restart, Tween::INFINITE_LOOPS, Ease::Linear, 10.5f, 0.4f, false},
        LoopCase{"HugeYoyoCount", LoopType::Yoyo, 100000000, Ease::Linear, 11.25f, 0.1f + 0.6f * 0.75f, false}),
    LoopName);

TEST_F(TweenTest, HugeLoopCountWithShortPlaysKeepsRunning) {
    // The collect button's pulse: 0.4 s plays, 10^8 of them.
    GameObject* button = GameObject::Create("Collect");
    Tween pulse = Tween::Scale(button->GetTransform(), 1.05f, 0.4f).SetLoops(100000000, LoopType::Yoyo);
    for (int i = 0; i < 6000; ++i) engine.RunFrame(1.0f / 60.0f);  // 100 s
    // 100 s is 250 plays, right at a turning point, and 1/60 is not exact in binary, so the test
    // checks the range and not one value.
    const float x = button->GetTransform().LocalScale().x;
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_GE(x, 1.0f);
    EXPECT_LE(x, 1.05f);
}

TEST_F(TweenTest, KillCallsNothingAndKillWithCompleteFinishesAtOnce) {
    Tween plain = probe.To(1.0f, 1.0f);
    Run(0.5f);
    const float midway = probe.value;
    const int updates = probe.updates;
    // A plain Kill leaves the value where it is, with no jump to the end and no OnComplete.
    plain.Kill();
    Run(1.0f);
    EXPECT_EQ(probe.value, midway);
    EXPECT_EQ(probe.updates, updates);
    EXPECT_EQ(probe.completes, 0);
    EXPECT_FALSE(plain.IsActive());

    Probe other;
    other.value = 0.3f;
    Tween yoyo = other.To(0.9f, 1.0f).SetLoops(2, LoopType::Yoyo).SetDelay(5.0f);
    // Two Yoyo plays end back at the start, so completing must leave 0.3 and not 0.9. The 5 s
    // delay is skipped, and one update and one completion are still reported.
    yoyo.Kill(true);  // before it started: reads its start, ends where two plays end
    EXPECT_EQ(other.value, 0.3f);
    EXPECT_EQ(other.reads, 1);
    EXPECT_EQ(other.updates, 1);
    EXPECT_EQ(other.completes, 1);
    // The handle is already finished, so a second completing Kill must not call OnComplete again.
    yoyo.Kill(true);
    EXPECT_EQ(other.completes, 1);
}

TEST_F(TweenTest, KilledFromItsOwnUpdateNeverCompletes) {
    Tween t;
    // This OnUpdate replaces the one Probe set, so the lambda has to count for itself; with both
    // running the count would be 2. The handle is captured by reference and is assigned before the
    // first frame calls the lambda.
    t = probe.To(1.0f, 0.5f).OnUpdate([&] {
        ++probe.updates;
        t.Kill();
    });
    Run(1.0f);
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(probe.completes, 0);
}

TEST_F(TweenTest, PausedTweenHoldsAndResumesWhereItWas) {
    Tween t = probe.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    Run(1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPaused());
    // The second spent paused does not count: the value stays at 0.25, and a further 0.25 s after
    // Resume brings it to 0.5.
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    t.Resume();
    Run(0.25f);
    EXPECT_FLOAT_EQ(probe.value, 0.5f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeScaleIsZero) {
    Probe unscaled;
    probe.To(1.0f, 1.0f).SetEase(Ease::Linear);
    unscaled.To(1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_EQ(probe.value, 0.0f);
    // With no scaled time passing, the tween does not even report an update.
    EXPECT_EQ(probe.updates, 0);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    Time::SetTimeScale(0.5f);
    Run(0.5f);
    // Half a second at half speed is 0.25 s for the scaled tween, while the unscaled one has now
    // had its full second.
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    EXPECT_EQ(unscaled.completes, 1);
}

TEST_F(TweenTest, TweenBoundToADestroyedObjectStopsSilently) {
    GameObject* car = GameObject::Create("Car");
    // Move is bound to the car without a SetTarget call; the next two tweens are bound by hand,
    // one through a plain pointer and one through a Ref.
    Tween move = Tween::Move(car->GetTransform(), Vec3(0, 0, 10), 1.0f).OnComplete([&] { ++probe.completes; });

    struct Widget : ComponentOf<Widget> {};
    GameObject* panel = GameObject::Create("Panel");
    Widget* widget = panel->AddComponent<Widget>();
    Tween fade = probe.To(1.0f, 1.0f).SetTarget(widget);
    Tween viaRef = Tween::FromTo<float>([](float) {}, 0.0f, 1.0f, 1.0f).SetTarget(Ref<Widget>(widget));
    Run(0.25f);
    EXPECT_EQ(TweenModule::Get().ActiveCount(), 3u);

    GameObject::Destroy(car);
    GameObject::Destroy(widget);  // the component alone; its object lives on
    engine.RunFrame(0.25f);       // destruction happens at the end of this frame
    // Taken after the frame that destroys the targets, because the fade may still update within
    // that frame.
    const int updates = probe.updates;
    Run(2.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(viaRef.IsActive());
    EXPECT_EQ(probe.updates, updates);
    // Two more seconds would have finished these tweens, so zero completions shows they were
    // dropped and not completed.
    EXPECT_EQ(probe.completes, 0);
    EXPECT_EQ(TweenModule::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, RotationTurnsTheShortestWay) {
    GameObject* camera = GameObject::Create("Camera");
    camera->GetTransform().SetEulerAngles(Vec3(0, 350, 0));
    // From 350 to 10 is a turn of 20 degrees across 360, so halfway there is no turn at all.
    // Blending the plain angles would give 180 there.
    Tween::Rotate(camera->GetTransform(), Vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_LT(math::Angle(camera->GetTransform().Rotation(), Quat(1, 0, 0, 0)), 0.01f);  // through 0, not 180
    Run(0.5f);
    EXPECT_LT(math::Angle(camera->GetTransform().Rotation(), math::FromEuler(0, 10, 0)), 1e-3f);
}

TEST_F(TweenTest, IntegerCountsRoundedToTheEnd) {
    int shown = 1000;
    std::vector<int> steps;
    Tween::Count([&] { return shown; }, [&](int v) { shown = v; steps.push_back(v); }, 550, 1.0f)
        .SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(shown, 888);  // 1000 - 450 / 4 = 887.5 rounds away from zero
    Run(1.0f);
    EXPECT_EQ(shown, 550);
    // The exact values are 887.5, 775, 662.5 and 550, with halves rounded up here. The fifth frame
    // comes after the end and adds no entry.
    EXPECT_EQ(steps, (std::vector<int>{888, 775, 663, 550}));
}

TEST_F(TweenTest, TextIsTypedOutAndSetOnlyWhenItChanges) {
    std::vector<std::string> shown;
    Tween::Text([&](const std::string& s) { shown.push_back(s); }, "<b>Escape!</b>", 1.0f, true)
        .SetEase(Ease::Linear);
    Run(1.0f, 0.0625f);  // 16 frames over 7 characters
    // One call for each count from 0 to 7 characters. The first frame covers 7/16 of a character
    // and shows none, yet the tags are already there.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.front(), "<b></b>");
    EXPECT_EQ(shown[3], "<b>Esc</b>");
    EXPECT_EQ(shown.back(), "<b>Escape!</b>");
}

TEST_F(TweenTest, PathMovesThroughItsPoints) {
    // Mirror-symmetric, so with a linear ease the middle point is reached halfway.
    GameObject* gem = GameObject::Create("Gem");
    const Vec3 s(-3, 0, 1), m(0, 2, 1), e(3, 0, 1);
    gem->GetTransform().SetPosition(s);
    // The two halves are equally long, and progress goes by length, so 0.25 s of 0.5 s lands on
    // the middle point.
    Tween::MovePath(gem->GetTransform(), {s, m, e}, 0.5f, 10).SetEase(Ease::Linear);
    Run(0.25f, 0.125f);
    EXPECT_LT(glm::length(gem->GetTransform().Position() - m), 1e-3f);
    Run(0.25f, 0.125f);
    EXPECT_EQ(gem->GetTransform().Position(), e);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
    // A chain made in OnComplete, and enough tweens made in an update to
    // grow the pool under the running one.
    std::vector<Tween> spawned;
    Probe second;
    probe.To(1.0f, 0.5f)
        .OnUpdate([&] {
            ++probe.updates;
            for (int i = 0; i < 200; ++i) spawned.push_back(Tween::FromTo<float>([](float) {}, 0.0f, 1.0f, 0.25f));
            // The first update leaves 200 handles and the second 400, so this kill happens in the
            // second, from inside another tween's callback.
            if (spawned.size() > 200) spawned.front().Kill(true);
        })
        .OnComplete([&] { second.To(2.0f, 0.5f).SetEase(Ease::Linear); });
    Run(0.5f);
    EXPECT_EQ(probe.value, 1.0f);
    EXPECT_EQ(second.reads, 0);  // made during the advance: starts next frame
    Run(0.25f);
    // The chained tween goes from 0 to 2 in 0.5 s, so one frame of 0.25 s brings it to 1.
    EXPECT_FLOAT_EQ(second.value, 1.0f);
    EXPECT_EQ(probe.updates, 2);
}

TEST_F(TweenTest, StaleHandleNeverReachesALaterTween) {
    Tween old = probe.To(1.0f, 0.25f);
    Run(0.5f);  // completed and its slot freed
    Probe next;
    // The new tween may be given the slot the old one had, so a handle must tell apart two tweens
    // that used the same slot.
    Tween fresh = next.To(1.0f, 1.0f);
    old.Kill();
    // Setters on a dead handle do nothing and can still be chained.
    old.SetLoops(5).Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(fresh.IsPaused());
    EXPECT_FALSE(old == fresh);

    Tween fromOtherEngine;
    {
        Engine other;
        fromOtherEngine = Tween::FromTo<float>([](float) {}, 0.0f, 1.0f, 1.0f);
    }
    // The engine that owned this tween is gone while the fixture's engine lives on; the handle
    // must not match anything in the latter.
    EXPECT_FALSE(fromOtherEngine.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, BadInputIsReportedAndHarmless) {
    // The errors below are expected, so they are kept off the console. The counts are reset so
    // that exact numbers can be compared.
    Log::SetConsole(false);
    Log::ResetCounts();
    Tween none = Tween::To<float>(nullptr, [](float) {}, 1.0f, 1.0f);
    // A refused tween comes back as an inactive handle, so a caller's chain of setters still
    // works.
    EXPECT_FALSE(none.SetEase(Ease::InSine).IsActive());
    EXPECT_FALSE(Tween::Path([](const Vec3&) {}, {}, 1.0f).IsActive());
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);

    // A negative duration is logged, but the tween is still made: the next frame puts it at its
    // end value and calls OnComplete once.
    probe.To(1.0f, -2.0f);  // completes at once
    EXPECT_EQ(Log::Count(LogLevel::Error), 3u);
    engine.RunFrame(0.25f);
    EXPECT_EQ(probe.value, 1.0f);
    EXPECT_EQ(probe.completes, 1);
    Log::SetConsole(true);
}
