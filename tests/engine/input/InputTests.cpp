/*
 * Drives Input directly and through ScriptedInput to pin down held state and the edges that last
 * one frame. Mouse, space bar, gamepad and touches share one pointer, which stays down while at
 * least one of them holds it. BeginFrame clears the edges of the frame before, so it has to come
 * ahead of the presses and releases of its own frame. ScriptedInput takes timed commands, parsed
 * from text or added one by one, and Sample replays those that are due into an Input.
 */
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputTest, PointerHoldersShareOneDownAndOneUpEdge) {
    Input input;
    input.BeginFrame();
    input.Press(PointerHolder::Mouse);
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());

    input.BeginFrame();
    input.Press(PointerHolder::SpaceBar);  // a second holder: no new edge
    input.Release(PointerHolder::Mouse);   // one holder still down: no up edge
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_FALSE(input.PointerWentUp());
    EXPECT_TRUE(input.PointerHeld());

    input.BeginFrame();
    input.Release(PointerHolder::SpaceBar);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());

    input.BeginFrame();
    input.Release(PointerHolder::GamepadA);  // never pressed: nothing happens
    EXPECT_FALSE(input.PointerWentUp());
}

TEST(InputTest, TapWithinOneFrameRaisesBothEdgesAndLeavesNothingHeld) {
    Input input;
    input.BeginFrame();
    input.Press(PointerHolder::GamepadA);
    input.Release(PointerHolder::GamepadA);
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
}

TEST(InputTest, TouchesHoldThePointerUntilTheLastFingerLifts) {
    Input input;
    input.BeginFrame();
    input.TouchDown(1, Vec2(10, 20));
    input.TouchDown(2, Vec2(30, 40));
    EXPECT_EQ(input.Touches().size(), 2u);
    // Landing moves the pointer to the newest finger even while another is down; a later move of
    // finger 1 then takes it back.
    EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));
    input.TouchMoved(1, Vec2(11, 21));
    EXPECT_EQ(input.PointerPosition(), Vec2(11, 21));  // the first finger leads

    input.BeginFrame();
    input.TouchUp(1);
    EXPECT_TRUE(input.PointerHeld());
    input.TouchUp(2);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_TRUE(input.Touches().empty());
}

TEST(InputTest, KeysReportEdgesOnceAndIgnoreRepeats) {
    Input input;
    input.BeginFrame();
    input.SetKey(Key::Escape, true);
    EXPECT_TRUE(input.BackPressed());
    input.BeginFrame();
    input.SetKey(Key::Escape, true);  // auto-repeat
    EXPECT_FALSE(input.BackPressed());
    EXPECT_TRUE(input.KeyHeld(Key::Escape));
    input.SetKey(Key::Escape, false);
    EXPECT_TRUE(input.KeyWentUp(Key::Escape));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
}

TEST(InputTest, LosingFocusReportsItAndReleasesEverythingHeld) {
    Input input;
    input.BeginFrame();
    input.Press(PointerHolder::Mouse);
    input.SetKey(Key::Space, true);
    input.BeginFrame();
    // Losing focus acts as a release of the held pointer and key, so their up edges appear in this
    // frame although no release was sent.
    input.SetFocus(false);
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.KeyWentUp(Key::Space));

    input.BeginFrame();
    input.SetFocus(false);  // no change, no edge
    EXPECT_FALSE(input.FocusLost());
    input.SetFocus(true);
    EXPECT_TRUE(input.FocusGained());
}

TEST(ScriptedInputTest, CommandsApplyAtTheFirstFrameThatReachesTheirTime) {
    std::string error;
    auto script = ScriptedInput::Parse(
        "# a lane change\n"
        "0.5 press 100 200\n"
        "0.5 key Escape down\n"
        "1.0 release\n"
        "\n"
        "2 focus lost\n",
        &error);
    ASSERT_TRUE(script) << error;
    Input input;
    auto frame = [&](float t) {
        // The frame must begin before sampling, or the edges raised by the commands would be
        // cleared before the checks see them.
        input.BeginFrame();
        script->Sample(input, t);
    };
    frame(0.4f);
    EXPECT_FALSE(input.PointerHeld());
    // Both commands for 0.5 run here, as 0.51 is the first sampled time past them.
    frame(0.51f);
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));
    EXPECT_TRUE(input.BackPressed());
    frame(0.9f);
    EXPECT_TRUE(input.PointerHeld());
    // A time equal to the command's own counts as reached.
    frame(1.0f);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(script->Finished());
    // The command for 2 seconds is three seconds overdue and still runs instead of being dropped.
    frame(5.0f);
    EXPECT_TRUE(input.FocusLost());
    EXPECT_TRUE(script->Finished());
}

TEST(ScriptedInputTest, CommandsAddedOutOfOrderRunByTime) {
    ScriptedInput script;
    script.Add({2.0f, InputCommand::Kind::Release, Key::Escape, std::nullopt});
    script.Add({1.0f, InputCommand::Kind::Press, Key::Escape, std::nullopt});
    Input input;
    input.BeginFrame();
    script.Sample(input, 3.0f);  // both in one frame, press first
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    // In the order added, the release would find nothing held and the press would then leave the
    // pointer down, so this check tells the two orders apart.
    EXPECT_FALSE(input.PointerHeld());
}

TEST(ScriptedInputTest, BadLinesAreRejectedWithTheirLineNumber) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"press", "line 1: expected a time"},
        {"1.0 jump", "line 1: unknown command 'jump'"},
        {"0 press\n1.0 key Tab down", "line 2: unknown key 'Tab'"},
        {"1.0 key Space sideways", "line 1: a key is 'down' or 'up'"},
        {"1.0 press 10", "line 1: a position needs both x and y"},
        {"-1 press", "line 1: the time is negative"},
        {"1 release now", "line 1: unexpected 'now'"},
        {"1 focus maybe", "line 1: focus is 'lost' or 'gained'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.text, &error)) << c.text;
        // A substring search, so a message may carry more text around the expected part.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace engine
