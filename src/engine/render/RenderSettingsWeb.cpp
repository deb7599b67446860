// Lets the page choose the quality level, the render scale and the pixel
// budget of the running scene (the page's measurements compare them), and
// rebuild the GPU state after the browser gave a lost context back.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/render/AutoQuality.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

#include <string>

// A level from 0 to 5 fixes it; a negative one is "auto" from the default level.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_set_quality(int level) {
    engine::AutoQuality::SetEnabled(false);
    engine::RenderSettings::SetQualityLevel(level < 0 ? engine::RenderSettings::DEFAULT_QUALITY : level);
    if (level < 0) engine::AutoQuality::SetEnabled(true);
}

extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_set_render_scale(float scale) {
    engine::RenderSettings::SetRenderScale(scale);
}

extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_set_pixel_budget(int pixels) {
    engine::RenderSettings::SetPixelBudget(pixels);
}
// The page calls this on "webglcontextrestored": 1 when the game draws again.
extern "C" EMSCRIPTEN_KEEPALIVE int kestrova_restore_gpu() {
    engine::RenderModule* render = engine::RenderModule::Find();
    if (!render) return 0;
    std::string error;
    if (render->RestoreGpu(&error)) {
        engine::Log::Info("the graphics context is back: drawing again");
        return 1;
    }
    engine::Log::Error(engine::Str("the graphics context came back but cannot draw: ", error));
    return 0;
}
#endif
