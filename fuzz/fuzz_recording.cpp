// Recordings (--record): any window input, read from the bytes as a list of
// pointer, key, focus and typing actions on a screen with a button and a
// text field, is written as a script that the script reader takes whole,
// that ends with `end`, and whose `type` lines give back every text the
// field held, in order.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/InputRecorder.h"
#include "app/RaceScript.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UITextInput.h"

namespace {

constexpr float WIDTH = 540.0f, HEIGHT = 960.0f;
constexpr int MAX_FRAMES = 600;

// The window's input, one action a frame, from the fuzzer's bytes.
class FuzzDevice final : public engine::InputSource {
public:
    FuzzDevice(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Done() const { return m_at >= m_size; }

    void Sample(engine::Input& input, float) override {
        if (m_escapeDown) input.SetKey(engine::Key::Escape, false);
        m_escapeDown = false;
        if (m_idle > 0) {
            --m_idle;
            return;
        }
        if (Done()) return;
        switch (Next() % 8) {
            case 0: input.MovePointer(Point()); input.Press(engine::PointerHolder::Mouse); break;
            case 1: input.Release(engine::PointerHolder::Mouse); break;
            case 2: input.MovePointer(Point()); break;
            case 3: input.SetKey(engine::Key::Escape, true); m_escapeDown = true; break;
            case 4: input.SetFocus(false); break;
            case 5: input.SetFocus(true); break;
            case 6: engine::UIModule::Get().QueueText(Bytes(Next() % 16)); break;
            default: m_idle = Next() % 16; break;
        }
    }

private:
    std::uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }
    engine::Vec2 Point() { return engine::Vec2(Next() / 255.0f * WIDTH, Next() / 255.0f * HEIGHT); }
    std::string Bytes(std::size_t n) {
        std::string text;
        while (n-- > 0 && !Done()) text.push_back(static_cast<char>(Next()));
        return text;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    int m_idle = 0;
    bool m_escapeDown = false;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/fuzz_recording_" + std::to_string(getpid()) + ".txt";
    std::vector<std::string> texts;  // each new text of the field, as the run saw it
    {
        fuzz::World world;
        auto device = std::make_unique<FuzzDevice>(data, size);
        FuzzDevice* fuzzed = device.get();
        std::string error;
        auto recorder = InputRecorder::Open(path, "# fuzz\n", std::move(device), false, &error);
        fuzz::Expect(recorder != nullptr, "the recording opens");
        world.engine.AddModule<engine::InputModule>(std::move(recorder));
        engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas", engine::CanvasMode::Screen);
        engine::UIModule::Get().SetHeadlessScreenSize(engine::Vec2(WIDTH, HEIGHT));
        engine::UITextInput* field = engine::ui::CreateTextInput(&canvas->Object(), "Field", engine::Vec2(300, 60), "", 12);
        engine::ui::CreateButton(&canvas->Object(), "Button", "OK", engine::Vec2(200, 80), engine::Vec4(1.0f))
            ->GetComponent<engine::UIElement>()
            ->SetAnchoredPosition(engine::Vec2(0.0f, -300.0f));
        for (int frame = 0; frame < MAX_FRAMES && !(fuzzed->Done() && frame > 0); ++frame) {
            world.engine.RunFrames(1);
            if (field->Text() != (texts.empty() ? std::string() : texts.back())) texts.push_back(field->Text());
        }
        world.engine.RunFrames(2);  // the last typed text is written the frame after
    }  // the recorder closes with the engine and writes `end`
    std::string error;
    const auto script = RaceScript::Parse(ReadAll(path), &error);
    unlink(path.c_str());
    fuzz::Expect(script.has_value(), "the script reader takes a recording whole");
    fuzz::Expect(!script->Steps().empty() && script->Steps().back().kind == ScriptStep::Kind::End, "it ends with end");
    std::vector<std::string> typed;
    for (const ScriptStep& step : script->Steps()) {
        if (step.kind == ScriptStep::Kind::Type) typed.push_back(step.name);
    }
    fuzz::Expect(typed == texts, "every text the field held is typed again, in order");
    return 0;
}
