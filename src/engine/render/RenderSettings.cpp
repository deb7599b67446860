/*
 * Keeps one process-wide set of scene look and drawing-cost settings behind static getters and
 * setters. Setters clean their input before storing it, so readers get values in range. Quality
 * and render scale can also be pinned by the environment: the getters then return the pin while
 * the setters still store underneath it. SceneScale combines the render scale with the pixel
 * budget, and Reset restores only the scene's share of the state.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page sizes the canvas from the density it reports (page.js).
EM_JS(void, kestrova_page_density_cap, (float density), {
    if (window.kestrova && window.kestrova.setDensityCap) window.kestrova.setDensityCap(density);
});
#endif

namespace engine {
namespace {

struct State {
    Vec3 sky{0.55f, 0.6f, 0.7f};
    Vec3 ground{0.3f, 0.28f, 0.25f};
    Fog fog;
    int quality = RenderSettings::DEFAULT_QUALITY;
    float renderScale = 1.0f;
    float densityCap = 0.0f;
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
    int pixelBudget = RenderSettings::PHONE_PIXEL_BUDGET;
#else
    int pixelBudget = 0;
#endif
};

// KESTROVA_QUALITY=0..5 in the environment pins the quality level (for
// checking the low levels by screenshot).
int QualityOverride() {
    const char* text = std::getenv("KESTROVA_QUALITY");
    // Exactly one digit is accepted: "3" gives 3, while "10" fails the test on text[1] and gives
    // -1, meaning not pinned.
    return text && *text >= '0' && *text <= '5' && text[1] == 0 ? *text - '0' : -1;
}

// KESTROVA_RENDER_SCALE=0.25..1 pins the render scale likewise (for
// screenshots and frame-time measurements at a given scale).
float RenderScaleOverride() {
    const char* text = std::getenv("KESTROVA_RENDER_SCALE");
    if (!text || !*text) return -1.0f;
    char* end = nullptr;
    const float scale = std::strtof(text, &end);
    // The end check rejects trailing text such as "0.5x"; a parsed NaN fails the range test.
    if (*end == 0 && scale >= RenderSettings::MIN_RENDER_SCALE && scale <= 1.0f) return scale;
    Log::Warning(Str("KESTROVA_RENDER_SCALE=", text, " is not a number from ", RenderSettings::MIN_RENDER_SCALE,
                     " to 1; ignored"));
    return -1.0f;
}

float ClampScale(float scale) {
    // NaN fails this comparison and so lands on the floor; std::clamp would hand it back
    // unchanged.
    return scale >= RenderSettings::MIN_RENDER_SCALE ? std::min(scale, 1.0f) : RenderSettings::MIN_RENDER_SCALE;
}

State& Current() {
    // Built on the first call, so other static initialisers can use the settings whatever the
    // initialisation order.
    static State state;
    return state;
}

int PinnedQuality() {
    static const int pinned = QualityOverride();
    return pinned;
}

float PinnedRenderScale() {
    // Read once, so later changes to the environment are not seen and a bad value is warned about
    // once.
    static const float pinned = RenderScaleOverride();
    return pinned;
}

}  // namespace

Vec3 RenderSettings::AmbientSky() { return Current().sky; }
Vec3 RenderSettings::AmbientGround() { return Current().ground; }
void RenderSettings::SetAmbient(const Vec3& sky, const Vec3& ground) {
    Current().sky = sky;
    Current().ground = ground;
}
const Fog& RenderSettings::GetFog() { return Current().fog; }
void RenderSettings::SetFog(const Fog& fog) { Current().fog = fog; }
int RenderSettings::QualityLevel() {
    const int pinned = PinnedQuality();
    return pinned >= 0 ? pinned : Current().quality;
}
void RenderSettings::SetQualityLevel(int level) { Current().quality = std::clamp(level, 0, 5); }
float RenderSettings::RenderScale() {
    const float pinned = PinnedRenderScale();
    return pinned > 0.0f ? pinned : Current().renderScale;
}
// NaN and anything below the floor become the floor.
void RenderSettings::SetRenderScale(float scale) { Current().renderScale = ClampScale(scale); }
int RenderSettings::PixelBudget() { return Current().pixelBudget; }
void RenderSettings::SetPixelBudget(int pixels) { Current().pixelBudget = std::max(pixels, 0); }
float RenderSettings::DensityCap() { return Current().densityCap; }
void RenderSettings::SetDensityCap(float density) {
    const float cap = density > 0.0f ? density : 0.0f;  // NaN and below: none
    // Compared after cleaning, so repeated NaN or negative input counts as no change and does not
    // call the page again.
    if (cap == Current().densityCap) return;
    Current().densityCap = cap;
#ifdef __EMSCRIPTEN__
    kestrova_page_density_cap(cap);
#endif
}
float RenderSettings::SceneScale(int width, int height) {
    // Widened to double before multiplying, because the product of two large ints could overflow.
    const double pixels = static_cast<double>(std::max(width, 1)) * std::max(height, 1);
    const int budget = Current().pixelBudget;
    // The root turns a ratio of areas into a scale per side: 1080 x 1920 with a budget of 518400
    // has ratio 0.25, so each side is halved to 540 x 960.
    const double share = budget > 0 && pixels > budget ? std::sqrt(budget / pixels) : 1.0;
    return RenderScale() * static_cast<float>(share);
}
bool RenderSettings::QualityPinned() { return PinnedQuality() >= 0; }
bool RenderSettings::RenderScalePinned() { return PinnedRenderScale() > 0.0f; }
void RenderSettings::Reset() {
    // The quality, the scale, the budget and the density are the player's and the device's, not part of a scene.
    const State kept = Current();
    Current() = State{};
    Current().quality = kept.quality;
    Current().renderScale = kept.renderScale;
    // Copied directly, not through SetDensityCap: the cap has not changed, so the page needs no
    // call.
    Current().densityCap = kept.densityCap;
    Current().pixelBudget = kept.pixelBudget;
}

}  // namespace engine
