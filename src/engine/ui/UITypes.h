#pragma once
// Small value types shared by the UI toolkit.
//
// Units and frames: a canvas lays its elements out in canvas units, x to the
// right and y up; the screen is in pixels with the origin at the bottom-left
// (Input's pointer, which starts at the top-left, is flipped on the way in).
// An element's local frame has its origin at its pivot.
#include <glm/mat3x3.hpp>

#include <typeinfo>

#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// 2D affine transform in homogeneous form (column-major, as GLM).
using Mat3 = glm::mat3;

struct UIRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool operator==(const UIRect&) const = default;
};

struct UIPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

enum class UIAlign { Start, Center, End };  // left/bottom... see each use
enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

namespace ui {

inline Vec2 Apply(const Mat3& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1.0f)); }
inline Mat3 Translation(Vec2 t) {
    Mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
inline Mat3 Scaling(Vec2 s) {
    Mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}
// Screen pixels per local unit along the transform's x and y axes.
inline Vec2 AxisScale(const Mat3& m) { return Vec2(glm::length(Vec2(m[0])), glm::length(Vec2(m[1]))); }

// The object's component of exactly type T (a final class): the layout
// passes look these up on every element each frame, and comparing types is
// much cheaper than GetComponent's casts.
template <class T>
T* FindExact(const GameObject& object) {
    static_assert(std::is_final_v<T>, "FindExact is for final component classes");
    for (const auto& c : object.Components()) {
        if (typeid(*c) == typeid(T) && !c->IsDestroyed()) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace ui
}  // namespace engine
