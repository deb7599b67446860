/*
 * Runs the engine headless and turns pointer gestures into closures: each is queued on the
 * PointerScript and applied in the one frame that Step then runs.
 */
#include "UIFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIFactory.h"

namespace engine::test {

void UITest::SetUp() {
    m_engine = std::make_unique<Engine>();
    auto script = std::make_unique<PointerScript>();
    // Taken before the move: the engine owns the script from then on, so m_pointer is valid until
    // TearDown.
    m_pointer = script.get();
    m_engine->AddModule<InputModule>(std::move(script));
    m_canvas = ui::CreateCanvas("Canvas", CanvasMode::Screen);
    UIModule::Get().SetHeadlessScreenSize(m_screen);
}

void UITest::TearDown() { m_engine.reset(); }

void UITest::SetScreen(Vec2 size) {
    m_screen = size;
    UIModule::Get().SetHeadlessScreenSize(size);
    UIModule::Get().UpdateLayout();
}

void UITest::Step(std::function<void(Input&)> step) {
    m_pointer->steps.push_back(std::move(step));
    m_engine->RunFrames(1);
}

void UITest::Down(Vec2 px) {
    Step([this, px](Input& in) {
        in.MovePointer(ToInput(px));
        in.Press(PointerHolder::Mouse);
    });
}

void UITest::MoveTo(Vec2 px) {
    Step([this, px](Input& in) { in.MovePointer(ToInput(px)); });
}

void UITest::Up() {
    Step([](Input& in) { in.Release(PointerHolder::Mouse); });
}

void UITest::Tap(Vec2 px) {
    Step([this, px](Input& in) {
        // Move, press and release fall into one sample, so a tap takes a single frame.
        in.MovePointer(ToInput(px));
        in.Press(PointerHolder::Mouse);
        in.Release(PointerHolder::Mouse);
    });
}

void UITest::Drag(Vec2 from, Vec2 to, int steps) {
    Down(from);
    // From x 400 to 200 in 4 steps the pointer visits 350, 300, 250 and 200.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up();
}

}  // namespace engine::test
