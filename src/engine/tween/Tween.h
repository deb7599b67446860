#pragma once
// Tweens: a value animated from its current value (or a given start) to an
// end over a duration, for presentation (HUD fills, fades, slides, the
// camera's turns). Timed game rules are routines, not tweens.
//
//   m_fade = Tween::To<float>([this] { return m_alpha; }, [this](float a) { SetAlpha(a); }, 0.0f, 0.2f)
//                .SetEase(Ease::OutSine)
//                .SetDelay(0.5f)
//                .SetTarget(this)          // dies with this component
//                .OnComplete([this] { MoveOut(); });
//
// Units: durations and delays are seconds of scaled game time, or of real
// time with SetUnscaledTime(). Loops count plays: SetLoops(2, Yoyo) goes there
// and back once; INFINITE_LOOPS (-1) never ends.
//
// Timing and ordering:
// - Tweens advance in step 6 of the frame, in creation order. A tween created
//   before step 6 of a frame advances by that frame's time in that frame; one
//   created during step 6 (in a tween callback) first advances next frame.
// - The start value is read when the tween starts: at its first advance, or
//   once its delay has run out. Nothing is written before then.
// - Each advance writes the value, then calls OnUpdate. On the final advance
//   the exact end value is written, then OnUpdate, then OnComplete, once; the
//   tween is no longer active inside OnComplete.
// - Restart loops jump back to the start value; Yoyo loops play the way back
//   with the curve mirrored in time. The final value is that of the last
//   play: the end, or the start after an even number of Yoyo plays.
// - A tween with a duration of 0 completes at its first advance.
// - Kill() stops the tween and calls nothing. Kill(true) writes the final
//   value, then calls OnUpdate and OnComplete right away, inside the call.
// - A tween bound with SetTarget dies with its target: once the target has
//   been destroyed the tween stops without writing or calling anything. The
//   transform shortcuts bind to their object. Unbound tweens outlive scene
//   loads, so bind whatever animates a scene's objects.
// - While its time does not move (time scale 0 for a scaled tween) a tween
//   writes and calls nothing.
// Creating, killing or changing tweens inside any tween callback is safe.
//
// Tween is a small handle: copies refer to the same tween; a handle whose
// tween has ended (or a default one) is inactive and ignores every call.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Component;
class GameObject;
class Transform;

enum class LoopType {
    Restart,  // each play runs from the start to the end
    Yoyo,     // plays alternate there and back
};

class Tween {
public:
    static constexpr int INFINITE_LOOPS = -1;

    // `getter` gives the start value when the tween starts; `setter` receives
    // each new value. T is float, Vec2, Vec3, Vec4 or Quat (a Quat turns the
    // shortest way); integers count with Count.
    template <class T>
    static Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter,
                    const T& end, float duration);
    // From a given start value instead of the current one.
    template <class T>
    static Tween FromTo(std::type_identity_t<TweenSetter<T>> setter, const T& start, const T& end, float duration);
    // An integer counted from its current value to `end`, rounded to the nearest at each step.
    static Tween Count(TweenGetter<int> getter, TweenSetter<int> setter, int end, float duration);
    // `text` typed out one character (UTF-8 code point) at a time from empty;
    // the setter is called whenever another character shows. With `richText`,
    // markup tags ("<color=#fff>") appear at once and are never cut.
    static Tween Text(TweenSetter<std::string> setter, std::string text, float duration, bool richText = false);
    // Along a Catmull-Rom path through `points` (the first is the start) at
    // constant speed; `resolution` samples per segment measure its length.
    static Tween Path(TweenSetter<Vec3> setter, std::vector<Vec3> points, float duration,
                      int resolution = CatmullRomPath::DEFAULT_RESOLUTION);

    // Transform shortcuts, bound to the transform's object.
    static Tween Move(Transform& transform, const Vec3& end, float duration);
    static Tween LocalMove(Transform& transform, const Vec3& end, float duration);
    static Tween Scale(Transform& transform, const Vec3& end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    // To Euler angles (degrees), turning the shortest way.
    static Tween Rotate(Transform& transform, const Vec3& eulerDegrees, float duration);
    static Tween LocalRotate(Transform& transform, const Vec3& eulerDegrees, float duration);
    static Tween MovePath(Transform& transform, std::vector<Vec3> points, float duration,
                          int resolution = CatmullRomPath::DEFAULT_RESOLUTION);

    Tween() = default;

    // Settings. Ease, loops, time and target may change at any time; a delay
    // only counts if set before the tween starts.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `count` plays in all: 0 and 1 play once, a negative count (INFINITE_LOOPS) never ends.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Real time: runs while the time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetTarget(GameObject* target);
    Tween& SetTarget(Component* target);
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTargetToken(target.Token());
    }
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Running or waiting out its delay (paused counts as active).
    bool IsActive() const;
    bool IsPaused() const;
    void Pause();
    void Resume();
    // Stops the tween; with `complete` it first jumps to its final value and
    // calls OnUpdate and OnComplete (an endless tween ends its current play).
    void Kill(bool complete = false);

    bool operator==(const Tween& other) const = default;

private:
    friend class TweenModule;
    Tween(std::uint32_t slot, std::uint64_t id) : m_slot(slot), m_id(id) {}

    static Tween Start(std::unique_ptr<TweenValue> value, float duration);
    static Tween Reject(const char* what);
    Tween& SetTargetToken(std::weak_ptr<const void> token);

    std::uint32_t m_slot = 0;
    std::uint64_t m_id = 0;  // 0: no tween; ids are never reused
};

template <class T>
Tween Tween::To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter, const T& end,
                float duration) {
    static_assert(IS_TWEENABLE<T>, "Tween::To animates float, Vec2, Vec3, Vec4 or Quat; integers use Tween::Count");
    if (!getter || !setter) return Reject("Tween::To needs a getter and a setter");
    return Start(std::make_unique<LerpValue<T>>(std::move(getter), std::move(setter), end, end), duration);
}

template <class T>
Tween Tween::FromTo(std::type_identity_t<TweenSetter<T>> setter, const T& start, const T& end, float duration) {
    static_assert(IS_TWEENABLE<T>, "Tween::FromTo animates float, Vec2, Vec3, Vec4 or Quat");
    if (!setter) return Reject("Tween::FromTo needs a setter");
    return Start(std::make_unique<LerpValue<T>>(nullptr, std::move(setter), start, end), duration);
}

}  // namespace engine
