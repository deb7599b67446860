#include "engine/render/AutoQuality.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// Dearest first; each rung is no dearer than the one above in quality and
// in scale. The scale comes down early, a step at a time between quality
// steps: on a high-density phone screen 85% is hard to see, while each
// quality step takes lights, multisampling or shadows away. The last rung
// draws a high-density screen at density 2 (a 3x phone's interface is then
// a little softer, and its frame some 40% cheaper in the browser).
constexpr std::array<QualityRung, 10> LADDER{{
    {5, 1.0f},
    {4, 1.0f},
    {4, 0.85f},
    {3, 0.85f},
    {3, 0.7f},
    {2, 0.7f},
    {1, 0.7f},
    {1, 0.5f},
    {0, 0.5f},
    {0, 0.5f, 2.0f},
}};

// What each quality level costs a frame against level 0, as measured on
// software renderers at one scale (multisampling and shadows dominate).
constexpr std::array<float, 6> QUALITY_COST{1.0f, 1.3f, 2.5f, 3.0f, 3.5f, 4.5f};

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
    double settle = 0.0;                      // seconds after a change still to leave out
    bool settleFrame = false;                 // a frame after a change is still to leave out
    bool trialUp = false;                     // the rung was just stepped up to
    bool firstGuess = false;                  // the next judged window is the first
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
    RenderSettings::SetDensityCap(rung.densityCap);
}

void MoveTo(std::size_t next, bool up) {
    State& s = S();
    s.rung = next;
    const QualityRung& rung = s.ladder[s.rung];
    Apply(rung);
    const std::string density = rung.densityCap > 0.0f ? Str(", density at most ", rung.densityCap) : "";
    Log::Info(Str("auto quality: level ", rung.quality, ", render scale ", rung.renderScale, density, " (frames took ",
                  s.mean * 1000.0f, " ms)"));
    s.fastWindows = 0;
    s.settle = AutoQuality::SETTLE_SECONDS;
    s.settleFrame = true;
    s.trialUp = up;
}

void Step(int delta) {
    State& s = S();
    const auto last = static_cast<std::ptrdiff_t>(s.ladder.size()) - 1;
    const auto next = std::clamp(static_cast<std::ptrdiff_t>(s.rung) - delta, std::ptrdiff_t{0}, last);
    if (next != static_cast<std::ptrdiff_t>(s.rung)) MoveTo(static_cast<std::size_t>(next), delta > 0);
}

// The dearest rung whose expected frame time fits the budget (the floor when
// none does): the part of the frame that no rung changes stays, the rest
// scales with the rung's cost.
std::size_t Guess(float budget) {
    const State& s = S();
    const float now = AutoQuality::Cost(s.ladder[s.rung]);
    for (std::size_t i = s.rung + 1; i < s.ladder.size(); ++i) {
        const float share = AutoQuality::Cost(s.ladder[i]) / now;
        const float expected = s.mean * (AutoQuality::FIXED_SHARE + (1.0f - AutoQuality::FIXED_SHARE) * share);
        if (expected <= budget) return i;
    }
    return s.ladder.size() - 1;
}

void Judge() {
    State& s = S();
    const float budget = 1.0f / static_cast<float>(s.targetFps);
    const bool trial = s.trialUp;
    const bool first = s.firstGuess;
    s.trialUp = false;
    s.firstGuess = false;
    if (s.mean > budget * AutoQuality::SLOW_MARGIN) {
        // The rung just reached is out of reach: wait longer before the next try.
        if (trial) s.upWindows = std::min(s.upWindows * 2, AutoQuality::MAX_UP_WINDOWS);
        s.fastWindows = 0;
        if (first) {
            MoveTo(Guess(budget), false);
        } else {
            Step(s.mean > budget * AutoQuality::FAR_MARGIN ? -2 : -1);
        }
        return;
    }
    if (trial) s.upWindows = AutoQuality::UP_WINDOWS;
    if (s.mean < budget * AutoQuality::FAST_MARGIN) {
        if (++s.fastWindows >= s.upWindows) Step(+1);
    } else {
        s.fastWindows = 0;
    }
}

// Frames right after a change are left out: at least one, and all of the
// settling time.
bool Settling(float seconds) {
    State& s = S();
    if (!s.settleFrame && s.settle <= 0.0) return false;
    s.settleFrame = false;
    s.settle -= seconds;
    return true;
}

}  // namespace

std::vector<QualityRung> AutoQuality::Ladder(int quality, float renderScale) {
    std::vector<QualityRung> rungs{{quality, renderScale}};
    for (const QualityRung& r : LADDER) {
        const bool cheaper = r.quality < quality || r.renderScale < renderScale || r.densityCap > 0.0f;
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
    s.settle = enabled ? SETTLE_SECONDS : 0.0;  // the first frames load and upload
    s.settleFrame = enabled;
    s.trialUp = false;
    s.firstGuess = enabled;
    StartWindow();
}

bool AutoQuality::Enabled() { return S().enabled; }

void AutoQuality::SetTargetFps(int fps) { S().targetFps = std::clamp(fps, 10, 240); }

int AutoQuality::TargetFps() { return S().targetFps; }

void AutoQuality::FrameDrawn(float seconds) {
    State& s = S();
    if (!(seconds > 0.0f)) return;
    if (Settling(seconds)) return;
    s.sum += seconds;
    if (++s.frames < MIN_WINDOW_FRAMES || s.sum < WINDOW_SECONDS - 1e-4) return;  // rounding of the sum
    s.mean = static_cast<float>(s.sum / s.frames);
    StartWindow();
    const bool pinned = RenderSettings::QualityPinned() || RenderSettings::RenderScalePinned();
    if (s.enabled && !pinned) Judge();
}

float AutoQuality::MeanFrameTime() { return S().mean; }

float AutoQuality::Cost(const QualityRung& rung) {
    const auto level = static_cast<std::size_t>(std::clamp(rung.quality, 0, static_cast<int>(QUALITY_COST.size()) - 1));
    return QUALITY_COST[level] * rung.renderScale * rung.renderScale;
}

}  // namespace engine
