/*
 * Feeds hand-built SDL events through the real queue into DeviceInput::Pump and checks what Input
 * then reports. The fixture starts SDL's event subsystem for each test, and its helpers build and
 * push single events. Each Pump call is given the window size and then the drawable size, which
 * together set the pointer's scale.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/DeviceInput.h"

using namespace engine;

namespace {

// SDL's event queue without a window: events pushed here reach Pump.
class DeviceInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error, so only 1 will do.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

// On a screen with two pixels per window unit (a phone's browser, a
// high-density desktop) the pointer must land where the UI draws.
TEST_F(DeviceInputTest, PointerPositionsArriveInDrawablePixels) {
    struct Case {
        const char* what;
        SDL_Event event;
        Vec2 expected;
    };
    const Case cases[] = {
        {"mouse, window units", Mouse(SDL_MOUSEBUTTONDOWN, 100, 30), Vec2(200.0f, 60.0f)},
        {"finger, fraction of the window", Finger(SDL_FINGERDOWN, 0.25f, 0.5f), Vec2(100.0f, 400.0f)},
    };
    for (const Case& c : cases) {
        // A fresh pair for each case, so a hold left by the mouse can't make the finger case pass.
        DeviceInput device;
        Input input;
        Push(c.event);
        // The drawable is twice the window, so the mouse at 100, 30 becomes 200, 60; the finger's
        // fractions scale by the drawable itself, 0.25 * 400 = 100 and 0.5 * 800 = 400.
        device.Pump(input, Vec2(200.0f, 400.0f), Vec2(400.0f, 800.0f));
        EXPECT_TRUE(input.PointerHeld()) << c.what;
        EXPECT_FLOAT_EQ(input.PointerPosition().x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(input.PointerPosition().y, c.expected.y) << c.what;
    }
}

TEST_F(DeviceInputTest, AHiddenWindowCountsAsALostFocusAndReleasesTheHold) {
    DeviceInput device;
    Input input;
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    device.Pump(input, Vec2(100.0f), Vec2(100.0f));
    ASSERT_TRUE(input.PointerHeld());
    input.BeginFrame();
    SDL_Event hidden{};
    hidden.type = SDL_WINDOWEVENT;
    hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
    Push(hidden);
    device.Pump(input, Vec2(100.0f), Vec2(100.0f));
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.PointerHeld());
}

}  // namespace
