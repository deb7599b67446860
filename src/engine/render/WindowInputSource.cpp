/*
 * Samples input by letting the window poll its events; time is ignored.
 */
#include "engine/render/WindowInputSource.h"

#include "engine/render/Window.h"

namespace engine {

void WindowInputSource::Sample(Input& input, float time) {
    (void)time;
    m_window.PollEvents(input);
}

}  // namespace engine
