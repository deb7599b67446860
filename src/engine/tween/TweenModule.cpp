#include "engine/tween/TweenModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Process-wide, so a handle kept past its engine never matches a later tween.
std::uint64_t g_nextId = 1;

bool Backward(const TweenRecord& r, std::int64_t play) { return r.loopType == LoopType::Yoyo && play % 2 == 1; }

// Calls a callback kept in a record. The function object is moved out for the
// call, so the callback may replace it (or end its tween) safely.
void Invoke(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> callback = std::move(slot);
    slot = nullptr;
    callback();
    if (!slot) slot = std::move(callback);
}

}  // namespace

TweenModule& TweenModule::Get() {
    Engine& engine = Engine::Current();
    if (TweenModule* module = engine.GetModule<TweenModule>()) return *module;
    return *engine.AddModule<TweenModule>();
}

TweenModule* TweenModule::Existing() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<TweenModule>() : nullptr;
}

TweenModule::TweenModule() {
    m_free.reserve(RESERVED_TWEENS);
    m_order.reserve(RESERVED_TWEENS);
}

Tween TweenModule::Add(std::unique_ptr<TweenValue> value, float duration) {
    std::uint32_t slot;
    if (m_free.empty()) {
        slot = static_cast<std::uint32_t>(m_records.size());
        m_records.emplace_back();
    } else {
        slot = m_free.back();
        m_free.pop_back();
    }
    TweenRecord& r = m_records[slot];
    r.id = g_nextId++;
    r.alive = true;
    r.duration = duration;
    r.value = std::move(value);
    m_order.push_back(slot);
    return Tween(slot, r.id);
}

TweenRecord* TweenModule::Find(const Tween& tween) {
    if (tween.m_id == 0 || tween.m_slot >= m_records.size()) return nullptr;
    TweenRecord& r = m_records[tween.m_slot];
    if (r.id != tween.m_id || !r.alive) return nullptr;
    if (r.TargetLost()) {
        r.alive = false;
        return nullptr;
    }
    return &r;
}

std::size_t TweenModule::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(m_order.begin(), m_order.end(), [this](std::uint32_t slot) {
        const TweenRecord& r = m_records[slot];
        return r.alive && !r.TargetLost();
    }));
}

void TweenModule::KillAll(bool complete) {
    // Kill(true) may create tweens in OnComplete; those live on.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) Kill(m_records[m_order[i]], complete);
}

void TweenModule::AdvanceTweens(float deltaTime, float unscaledDeltaTime) {
    // Tweens created by callbacks during this pass start next frame.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = m_records[m_order[i]];
        Advance(r, r.unscaled ? unscaledDeltaTime : deltaTime);
    }
    Sweep();
}

void TweenModule::Advance(TweenRecord& r, float dt) {
    if (!r.alive || r.paused) return;
    if (r.TargetLost()) {
        r.alive = false;
        return;
    }
    if (!(dt > 0.0f)) return;
    if (r.delay > 0.0f) {
        if (dt < r.delay) {
            r.delay -= dt;
            return;
        }
        dt -= r.delay;
        r.delay = 0.0f;
    }
    if (!r.started) {
        r.started = true;
        r.value->Capture();
    }
    if (r.duration <= 0.0f) {
        Finish(r, r.loops < 0 ? 0 : r.loops - 1);
        return;
    }
    r.playTime += dt;
    if (r.playTime >= r.duration) {
        // Whole plays by division: a short play under a long frame never loops per play.
        const double plays = std::floor(static_cast<double>(r.playTime) / r.duration);
        r.completedPlays += static_cast<std::int64_t>(plays);
        r.playTime = std::clamp(static_cast<float>(r.playTime - plays * r.duration), 0.0f, r.duration);
        if (r.loops >= 0 && r.completedPlays >= r.loops) {
            Finish(r, r.loops - 1);
            return;
        }
    }
    r.value->Apply(EaseProgress(r.ease, PlayProgress(r)));
    Invoke(r.onUpdate);
}

float TweenModule::PlayProgress(const TweenRecord& r) const {
    const float p = std::clamp(r.playTime / r.duration, 0.0f, 1.0f);
    return Backward(r, r.completedPlays) ? 1.0f - p : p;
}

void TweenModule::Finish(TweenRecord& r, std::int64_t lastPlay) {
    r.value->Apply(Backward(r, lastPlay) ? 0.0f : 1.0f);
    Invoke(r.onUpdate);
    if (!r.alive) return;  // killed by its own update callback
    r.alive = false;
    std::function<void()> onComplete = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (onComplete) onComplete();
}

void TweenModule::Kill(TweenRecord& r, bool complete) {
    if (!r.alive) return;
    if (!complete || r.TargetLost()) {
        r.alive = false;
        return;
    }
    if (!r.started) {
        r.started = true;
        r.value->Capture();
    }
    // An endless tween ends the play it is in.
    Finish(r, r.loops < 0 ? r.completedPlays : r.loops - 1);
}

void TweenModule::Sweep() {
    std::erase_if(m_order, [this](std::uint32_t slot) {
        TweenRecord& r = m_records[slot];
        if (r.alive) return false;
        r = TweenRecord{};
        m_free.push_back(slot);
        return true;
    });
}

}  // namespace engine
