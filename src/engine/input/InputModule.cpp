/*
 * Fills one Input per frame from the source and passes a quit request on to the engine.
 */
#include "engine/input/InputModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

const Input& InputModule::Current() {
    // Shared and never written, so callers get a valid reference even without an engine.
    static const Input idle;
    if (!Engine::HasCurrent()) return idle;
    const InputModule* module = Engine::Current().GetModule<InputModule>();
    return module ? module->m_input : idle;
}

void InputModule::SampleInput() {
    m_input.BeginFrame();
    if (m_source) m_source->Sample(m_input, Time::TimeSinceStart());
    if (m_input.QuitRequested()) Engine::Current().RequestQuit();
}

}  // namespace engine
