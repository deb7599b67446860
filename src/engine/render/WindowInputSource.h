#pragma once
// Feeds the input state from the window's event queue each frame.
#include "engine/input/Input.h"

namespace engine {

class Window;

class WindowInputSource final : public InputSource {
public:
    explicit WindowInputSource(Window& window) : m_window(window) {}
    void Sample(Input& input, float time) override;

private:
    Window& m_window;
};

}  // namespace engine
