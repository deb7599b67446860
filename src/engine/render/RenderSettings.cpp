#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

struct State {
    Vec3 sky{0.55f, 0.6f, 0.7f};
    Vec3 ground{0.3f, 0.28f, 0.25f};
    Fog fog;
    int quality = RenderSettings::DEFAULT_QUALITY;
};

// KESTROVA_QUALITY=0..5 in the environment pins the quality level (for
// checking the low levels by screenshot).
int QualityOverride() {
    const char* text = std::getenv("KESTROVA_QUALITY");
    return text && *text >= '0' && *text <= '5' && text[1] == 0 ? *text - '0' : -1;
}

State& Current() {
    static State state;
    return state;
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
    static const int pinned = QualityOverride();
    return pinned >= 0 ? pinned : Current().quality;
}
void RenderSettings::SetQualityLevel(int level) { Current().quality = std::clamp(level, 0, 5); }
void RenderSettings::Reset() {
    const int quality = Current().quality;  // a player setting, not part of a scene
    Current() = State{};
    Current().quality = quality;
}

}  // namespace engine
