#pragma once
// What a tween writes: each kind of animated value reads its start (when the
// tween starts, after its delay) and writes the value for an eased progress.
// Tween's factories make these; game code does not use them directly.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;

class TweenValue {
public:
    virtual ~TweenValue() = default;
    // In recycled memory: the interface starts tweens on every overtake.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Give(p, size); }
    // Reads the start value; called once, when the tween starts.
    virtual void Capture() {}
    // Writes the value at eased progress `e`: exactly the start at 0 and the
    // end at 1, and past them for curves that overshoot.
    virtual void Apply(float e) = 0;
};

// The value types Tween::To and Tween::FromTo interpolate.
template <class T>
inline constexpr bool IS_TWEENABLE = std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
                                     std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>;

template <class T>
T TweenInterpolate(const T& a, const T& b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}
// Rotations turn the shortest way round.
template <>
Quat TweenInterpolate<Quat>(const Quat& a, const Quat& b, float e);

template <class T>
class LerpValue final : public TweenValue {
public:
    // Without a getter the tween starts from `start`.
    LerpValue(TweenGetter<T> getter, TweenSetter<T> setter, const T& start, const T& end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_start(start), m_end(end) {}
    void Capture() override {
        if (m_getter) m_start = m_getter();
    }
    void Apply(float e) override { m_setter(TweenInterpolate(m_start, m_end, e)); }

private:
    TweenGetter<T> m_getter;
    TweenSetter<T> m_setter;
    T m_start;
    T m_end;
};

std::unique_ptr<TweenValue> MakeCountValue(TweenGetter<int> getter, TweenSetter<int> setter, int end);
std::unique_ptr<TweenValue> MakeTextValue(TweenSetter<std::string> setter, std::string text, bool richText);
std::unique_ptr<TweenValue> MakePathValue(TweenSetter<Vec3> setter, std::vector<Vec3> points, int resolution);

// The first `visible` characters (UTF-8 code points) of `text` into `out`.
// With `richText`, markup tags ("<b>", "</color>") take no time to type and
// are all kept, so a half-typed text still closes every tag it opens.
void TypedPrefix(const std::string& text, int visible, bool richText, std::string& out);
// Characters of `text` that take time to type.
int TypedLength(const std::string& text, bool richText);

}  // namespace engine
