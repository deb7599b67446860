#include "engine/render/AutoQuality.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// Dearest first; each rung is no dearer than the one above in quality and
// in scale. The scale comes down early, a step at a time between quality
// steps: on a high-density phone screen 85% is hard to see, while each
// quality step takes lights, multisampling or shadows away.
constexpr std::array<QualityRung, 9> LADDER{{
    {5, 1.0f},
    {4, 1.0f},
    {4, 0.85f},
    {3, 0.85f},
    {3, 0.7f},
    {2, 0.7f},
    {1, 0.7f},
    {1, 0.5f},
    {0, 0.5f},
}};

struct State {
    bool enabled = false;
    int targetFps = AutoQuality::DEFAULT_TARGET_FPS;
    std::vector<QualityRung> ladder{{RenderSettings::DEFAULT_QUALITY, 1.0f}};
    std::size_t rung = 0;
    int frames = 0;
    double sum = 0.0;
    float mean = 0.0f;
    int fastWindows = 0;
    int upWindows = AutoQuality::UP_WINDOWS;  // fast windows wanted before a step up
    int settleFrames = 0;                     // frames after a change still to leave out
    bool trialUp = false;                     // the rung was just stepped up to
};

State& S() {
    static State state;
    return state;
}

void StartWindow() {
    S().frames = 0;
    S().sum = 0.0;
}

void Apply(const QualityRung& rung) {
    RenderSettings::SetQualityLevel(rung.quality);
    RenderSettings::SetRenderScale(rung.renderScale);
}

void Step(int delta) {
    State& s = S();
    const auto last = static_cast<std::ptrdiff_t>(s.ladder.size()) - 1;
    const auto next = std::clamp(static_cast<std::ptrdiff_t>(s.rung) - delta, std::ptrdiff_t{0}, last);
    if (next == static_cast<std::ptrdiff_t>(s.rung)) return;
    s.rung = static_cast<std::size_t>(next);
    const QualityRung& rung = s.ladder[s.rung];
    Apply(rung);
    Log::Info(Str("auto quality: level ", rung.quality, ", render scale ", rung.renderScale, " (frames took ",
                  s.mean * 1000.0f, " ms)"));
    s.fastWindows = 0;
    s.settleFrames = AutoQuality::SETTLE_FRAMES;
    s.trialUp = delta > 0;
}

void Judge() {
    State& s = S();
    const float budget = 1.0f / static_cast<float>(s.targetFps);
    const bool trial = s.trialUp;
    s.trialUp = false;
    if (s.mean > budget * AutoQuality::SLOW_MARGIN) {
        // The rung just reached is out of reach: wait longer before the next try.
        if (trial) s.upWindows = std::min(s.upWindows * 2, AutoQuality::MAX_UP_WINDOWS);
        s.fastWindows = 0;
        Step(s.mean > budget * AutoQuality::FAR_MARGIN ? -2 : -1);
        return;
    }
    if (trial) s.upWindows = AutoQuality::UP_WINDOWS;
    if (s.mean < budget * AutoQuality::FAST_MARGIN) {
        if (++s.fastWindows >= s.upWindows) Step(+1);
    } else {
        s.fastWindows = 0;
    }
}

}  // namespace

std::vector<QualityRung> AutoQuality::Ladder(int quality, float renderScale) {
    std::vector<QualityRung> rungs{{quality, renderScale}};
    for (const QualityRung& r : LADDER) {
        const bool cheaper = r.quality < quality || r.renderScale < renderScale;
        if (cheaper && r.quality <= quality && r.renderScale <= renderScale) rungs.push_back(r);
    }
    return rungs;
}

void AutoQuality::SetEnabled(bool enabled) {
    State& s = S();
    if (s.enabled == enabled) return;
    s.enabled = enabled;
    if (enabled) {
        s.ladder = Ladder(RenderSettings::QualityLevel(), RenderSettings::RenderScale());
    } else {
        Apply(s.ladder.front());
    }
    s.rung = 0;
    s.fastWindows = 0;
    s.upWindows = UP_WINDOWS;
    s.settleFrames = 0;
    s.trialUp = false;
    StartWindow();
}

bool AutoQuality::Enabled() { return S().enabled; }

void AutoQuality::SetTargetFps(int fps) { S().targetFps = std::clamp(fps, 10, 240); }

int AutoQuality::TargetFps() { return S().targetFps; }

void AutoQuality::FrameDrawn(float seconds) {
    State& s = S();
    if (!(seconds > 0.0f)) return;
    if (s.settleFrames > 0) {
        --s.settleFrames;
        return;
    }
    s.sum += seconds;
    if (++s.frames < WINDOW) return;
    s.mean = static_cast<float>(s.sum / s.frames);
    StartWindow();
    const bool pinned = RenderSettings::QualityPinned() || RenderSettings::RenderScalePinned();
    if (s.enabled && !pinned) Judge();
}

float AutoQuality::MeanFrameTime() { return S().mean; }

}  // namespace engine
