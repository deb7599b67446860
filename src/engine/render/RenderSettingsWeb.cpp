// Lets the page choose the quality level of the running scene (the page's
// measurements compare the levels; a scene load sets its own again).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/render/RenderSettings.h"

extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_set_quality(int level) {
    engine::RenderSettings::SetQualityLevel(level);
}
#endif
