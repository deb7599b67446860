// Lets the page choose the quality level and the render scale of the running
// scene (the page's measurements compare them).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/render/RenderSettings.h"

extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_set_quality(int level) {
    engine::RenderSettings::SetQualityLevel(level);
}

extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_set_render_scale(float scale) {
    engine::RenderSettings::SetRenderScale(scale);
}
#endif
