/*
 * Creates tweens and changes them afterwards through a handle. Count, Text and Path check their
 * arguments and pass a value object to Start, which registers it with the TweenModule; the
 * Transform shortcuts wrap a getter and setter, or just a setter for paths, and bind the tween to
 * the owning object. Settings and controls look the record up again on each call and do nothing
 * when there is none, while setters return the handle so calls can be chained.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenModule.h"

namespace engine {
namespace {

// A module that does not exist counts the same as a tween that is not found, so callers need one
// null check.
TweenRecord* Lookup(const Tween& tween) {
    TweenModule* module = TweenModule::Existing();
    return module ? module->Find(tween) : nullptr;
}

// The comparison is false for NaN too, so NaN and negative durations are both logged and become 0.
float CheckedDuration(float duration) {
    if (duration >= 0.0f) return duration;
    Log::Error(Str("tween: duration ", duration, " is not a number of seconds >= 0; it completes at once"));
    return 0.0f;
}

}  // namespace

Tween Tween::Start(std::unique_ptr<TweenValue> value, float duration) {
    return TweenModule::Get().Add(std::move(value), CheckedDuration(duration));
}

Tween Tween::Reject(const char* what) {
    Log::Error(Str("tween: ", what, "; no tween was made"));
    return Tween();
}

Tween Tween::Count(TweenGetter<int> getter, TweenSetter<int> setter, int end, float duration) {
    // Empty callables are refused here, before any record exists, since calling one later would
    // throw.
    if (!getter || !setter) return Reject("Tween::Count needs a getter and a setter");
    return Start(MakeCountValue(std::move(getter), std::move(setter), end), duration);
}

Tween Tween::Text(TweenSetter<std::string> setter, std::string text, float duration, bool richText) {
    if (!setter) return Reject("Tween::Text needs a setter");
    return Start(MakeTextValue(std::move(setter), std::move(text), richText), duration);
}

Tween Tween::Path(TweenSetter<Vec3> setter, std::vector<Vec3> points, float duration, int resolution) {
    if (!setter) return Reject("Tween::Path needs a setter");
    if (points.empty()) return Reject("Tween::Path needs at least one point");
    return Start(MakePathValue(std::move(setter), std::move(points), resolution), duration);
}

Tween Tween::Move(Transform& transform, const Vec3& end, float duration) {
    // The lambdas keep a raw pointer to the transform. Binding the tween to the owning object lets
    // TargetLost tell when that object is gone; a caller who later sets a null target removes this
    // tie.
    Transform* t = &transform;
    return To<Vec3>([t] { return t->Position(); }, [t](const Vec3& p) { t->SetPosition(p); }, end, duration)
        .SetTarget(&transform.Object());
}

Tween Tween::LocalMove(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return To<Vec3>([t] { return t->LocalPosition(); }, [t](const Vec3& p) { t->SetLocalPosition(p); }, end, duration)
        .SetTarget(&transform.Object());
}

Tween Tween::Scale(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return To<Vec3>([t] { return t->LocalScale(); }, [t](const Vec3& s) { t->SetLocalScale(s); }, end, duration)
        .SetTarget(&transform.Object());
}

Tween Tween::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vec3(end), duration);
}

// The angles become one quaternion up front, so only the final orientation is kept: 370 degrees
// about an axis names the same end as 10.
Tween Tween::Rotate(Transform& transform, const Vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return To<Quat>([t] { return t->Rotation(); }, [t](const Quat& q) { t->SetRotation(q); },
                    math::FromEuler(eulerDegrees), duration)
        .SetTarget(&transform.Object());
}

Tween Tween::LocalRotate(Transform& transform, const Vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return To<Quat>([t] { return t->LocalRotation(); }, [t](const Quat& q) { t->SetLocalRotation(q); },
                    math::FromEuler(eulerDegrees), duration)
        .SetTarget(&transform.Object());
}

// No getter is passed, so the transform's current position plays no part; include it as the first
// point to start from there.
Tween Tween::MovePath(Transform& transform, std::vector<Vec3> points, float duration, int resolution) {
    Transform* t = &transform;
    return Path([t](const Vec3& p) { t->SetPosition(p); }, std::move(points), duration, resolution)
        .SetTarget(&transform.Object());
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Lookup(*this)) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenRecord* r = Lookup(*this);
    // Ignored once the tween has started. Negative and NaN delays become 0.
    if (r && !r->started) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Lookup(*this)) {
        // For example, -3 loops forever, 0 becomes 1 and 4 stays 4.
        r->loops = count < 0 ? INFINITE_LOOPS : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenRecord* r = Lookup(*this)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    // weak_from_this also gives an empty token for an object that no shared_ptr owns yet, which
    // leaves the tween unbound just as null does.
    return SetTargetToken(target ? std::weak_ptr<const void>(target->weak_from_this()) : std::weak_ptr<const void>());
}

Tween& Tween::SetTarget(Component* target) {
    return SetTargetToken(target ? std::weak_ptr<const void>(target->weak_from_this()) : std::weak_ptr<const void>());
}

Tween& Tween::SetTargetToken(std::weak_ptr<const void> token) {
    if (TweenRecord* r = Lookup(*this)) {
        // A null target unbinds; one already destroyed ends the tween at once.
        const std::weak_ptr<const void> none;
        // An expired token and an empty one both report expired(), but only the empty one shares
        // its ownership order with `none`. This must be worked out before the token is moved from.
        r->hasTarget = token.owner_before(none) || none.owner_before(token);
        r->target = std::move(token);
        if (r->TargetLost()) r->alive = false;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Lookup(*this)) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Lookup(*this)) r->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return Lookup(*this) != nullptr; }

bool Tween::IsPaused() const {
    // False for a running tween and for a missing one alike; IsActive tells them apart.
    const TweenRecord* r = Lookup(*this);
    return r && r->paused;
}

void Tween::Pause() {
    if (TweenRecord* r = Lookup(*this)) r->paused = true;
}

void Tween::Resume() {
    if (TweenRecord* r = Lookup(*this)) r->paused = false;
}

void Tween::Kill(bool complete) {
    // Get is called only after the lookup has found a record, so the module already exists here.
    if (TweenRecord* r = Lookup(*this)) TweenModule::Get().Kill(*r, complete);
}

}  // namespace engine

