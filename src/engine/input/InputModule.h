#pragma once
// Plugs input into the frame loop: at the start of each frame it clears the
// last frame's edges and lets its source (the window, or a script) write the
// new frame. Game code reads the state through InputModule::Current().
#include "engine/core/EngineModule.h"
#include "engine/input/Input.h"

#include <memory>

namespace engine {

class InputModule : public EngineModule {
public:
    explicit InputModule(std::unique_ptr<InputSource> source = nullptr) : m_source(std::move(source)) {}

    // The current engine's input; an idle state when it has no input module.
    static const Input& Current();

    Input& State() { return m_input; }
    void SetSource(std::unique_ptr<InputSource> source) { m_source = std::move(source); }
    InputSource* Source() const { return m_source.get(); }

    void SampleInput() override;

private:
    Input m_input;
    std::unique_ptr<InputSource> m_source;
};

}  // namespace engine
