#include "engine/render/AutoQuality.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

struct State {
    bool enabled = false;
    int targetFps = AutoQuality::DEFAULT_TARGET_FPS;
    int ceiling = RenderSettings::DEFAULT_QUALITY;  // the level it started from
    int frames = 0;
    double sum = 0.0;
    float mean = 0.0f;
    int fastWindows = 0;
    bool settling = false;  // the window after a change is not judged
};

State& S() {
    static State state;
    return state;
}

void StartWindow() {
    S().frames = 0;
    S().sum = 0.0;
}

void Step(int delta) {
    State& s = S();
    const int level = std::clamp(RenderSettings::QualityLevel() + delta, 0, s.ceiling);
    if (level == RenderSettings::QualityLevel()) return;
    RenderSettings::SetQualityLevel(level);
    Log::Info(Str("auto quality: level ", level, " (frames took ", s.mean * 1000.0f, " ms)"));
    s.fastWindows = 0;
    s.settling = true;
}

void Judge() {
    State& s = S();
    const float budget = 1.0f / static_cast<float>(s.targetFps);
    if (s.settling) {
        s.settling = false;
        return;
    }
    if (s.mean > budget * AutoQuality::SLOW_MARGIN) {
        s.fastWindows = 0;
        Step(-1);
    } else if (s.mean < budget * AutoQuality::FAST_MARGIN) {
        if (++s.fastWindows >= AutoQuality::UP_WINDOWS) Step(+1);
    } else {
        s.fastWindows = 0;
    }
}

}  // namespace

void AutoQuality::SetEnabled(bool enabled) {
    State& s = S();
    if (s.enabled == enabled) return;
    s.enabled = enabled;
    s.ceiling = RenderSettings::QualityLevel();
    s.fastWindows = 0;
    s.settling = false;
    StartWindow();
}

bool AutoQuality::Enabled() { return S().enabled; }

void AutoQuality::SetTargetFps(int fps) { S().targetFps = std::clamp(fps, 10, 240); }

int AutoQuality::TargetFps() { return S().targetFps; }

void AutoQuality::FrameDrawn(float seconds) {
    State& s = S();
    if (!(seconds > 0.0f)) return;
    s.sum += seconds;
    if (++s.frames < WINDOW) return;
    s.mean = static_cast<float>(s.sum / s.frames);
    StartWindow();
    if (s.enabled) Judge();
}

float AutoQuality::MeanFrameTime() { return S().mean; }

}  // namespace engine
