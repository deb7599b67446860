#pragma once
// Owns and advances the tweens of one engine, in step 6 of the frame
// (AdvanceTweens). It registers itself with the current engine on first use.
//
// Storage: records live in a deque (stable addresses, so a callback may
// create tweens while others run) and are reused through a free list. A
// record that ends stays in place until the sweep at the end of the next
// advance, so no callback's function object is ever destroyed while it runs.
// Once the pool has grown, advancing allocates nothing.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// The state of one tween.
struct TweenRecord {
    std::uint64_t id = 0;             // 0: a free slot
    bool alive = false;               // false once completed or killed
    bool started = false;             // start value read, delay over
    bool paused = false;
    bool unscaled = false;
    bool hasTarget = false;
    Ease ease = DEFAULT_EASE;
    LoopType loopType = LoopType::Restart;
    int loops = 1;                    // plays; INFINITE_LOOPS for ever
    float duration = 0.0f;            // seconds per play
    float delay = 0.0f;               // seconds still to wait before starting
    float playTime = 0.0f;            // seconds into the current play
    std::int64_t completedPlays = 0;
    std::weak_ptr<const void> target;
    std::unique_ptr<TweenValue> value;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Bound to a target that has been destroyed since.
    bool TargetLost() const { return hasTarget && target.expired(); }
};

class TweenModule : public EngineModule {
public:
    // The module of the current engine, added on first use.
    static TweenModule& Get();
    // The current engine's module, or null (no engine, or no tween made yet).
    static TweenModule* Existing();

    // Room for the tweens of a busy interface, so that starting one seldom grows a list.
    static constexpr std::size_t RESERVED_TWEENS = 128;

    TweenModule();
    TweenModule(const TweenModule&) = delete;
    TweenModule& operator=(const TweenModule&) = delete;

    void AdvanceTweens(float deltaTime, float unscaledDeltaTime) override;

    // Tweens running or waiting out a delay.
    std::size_t ActiveCount() const;
    // Kills every tween (see Tween::Kill).
    void KillAll(bool complete = false);

    // Used by Tween.
    Tween Add(std::unique_ptr<TweenValue> value, float duration);
    // The live record a handle refers to, or null.
    TweenRecord* Find(const Tween& tween);
    void Kill(TweenRecord& record, bool complete);

private:
    void Advance(TweenRecord& record, float deltaTime);
    void Finish(TweenRecord& record, std::int64_t lastPlay);
    float PlayProgress(const TweenRecord& record) const;
    void Sweep();

    std::deque<TweenRecord> m_records;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_order;  // live and ended records in creation order
};

}  // namespace engine
