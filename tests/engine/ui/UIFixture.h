#pragma once
// A headless engine with a scripted pointer and one screen canvas, for UI
// tests. Pointer positions are screen pixels from the bottom-left, as the UI
// uses them; each pointer step runs one frame.
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIModule.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace engine::test {

// Applies one queued change of the pointer per sampled frame.
class PointerScript final : public InputSource {
public:
    std::deque<std::function<void(Input&)>> steps;
    void Sample(Input& input, float) override {
        if (steps.empty()) return;
        steps.front()(input);
        steps.pop_front();
    }
};

class UITest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Changes the screen and lays out again.
    void SetScreen(Vec2 size);
    // One frame each.
    void Down(Vec2 px);
    void MoveTo(Vec2 px);
    void Up();
    void Tap(Vec2 px);
    // Down, moves in `steps` frames to `to`, up.
    void Drag(Vec2 from, Vec2 to, int steps);
    void Frames(int count) { m_engine->RunFrames(count); }

    std::unique_ptr<Engine> m_engine;
    PointerScript* m_pointer = nullptr;
    Canvas* m_canvas = nullptr;
    Vec2 m_screen{540.0f, 960.0f};

private:
    void Step(std::function<void(Input&)> step);
    Vec2 ToInput(Vec2 px) const { return Vec2(px.x, m_screen.y - px.y); }
};

}  // namespace engine::test
