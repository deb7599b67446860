#pragma once
// What a frame shows, written down as plain bytes: everything the renderer
// and the interface are given for it (the camera, the light, each draw with
// its mesh, revision, material and matrix, the interface's quads). Two frames
// with equal signatures draw the same picture, so a window whose last shown
// frame has the signature of the next one need not draw it again.
//
// The bytes are compared exactly (no hash that could collide). A signature
// keeps its storage when cleared, so steady frames allocate nothing.
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class FrameSignature {
public:
    void Clear() { m_bytes.clear(); }
    // Appends `size` bytes. Callers pass values without padding bytes (floats,
    // integers, arrays of them), whose contents are fully defined.
    void AddBytes(const void* data, std::size_t size);
    template <class T>
    void Add(const T& value) {
        static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T> ||
                          IsFloatVector<T>,
                      "only values whose every byte is defined");
        AddBytes(&value, sizeof value);
    }
    void Add(bool value) { Add(static_cast<std::uint8_t>(value)); }

    std::size_t Size() const { return m_bytes.size(); }
    bool operator==(const FrameSignature& other) const { return m_bytes == other.m_bytes; }
    void Swap(FrameSignature& other) noexcept { m_bytes.swap(other.m_bytes); }

private:
    template <class T>
    static constexpr bool IsFloatVector = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                                          std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> ||
                                          std::is_same_v<T, Mat4>;

    std::vector<std::byte> m_bytes;
};

}  // namespace engine
