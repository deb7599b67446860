#pragma once
// Triangle mesh on the CPU side: positions, normals, colours and indices that
// game code may read and rewrite (the damage component deforms car bodies).
// After rewriting, call MarkChanged(); the renderer uploads a mesh again
// whenever its revision differs from the one it holds.
//
// Winding: cross(b - a, c - a) points out of the surface. Seen from outside in
// the left-handed world this is clockwise on screen, which the renderer culls
// accordingly.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 Centre() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

class MeshData {
public:
    MeshData();
    MeshData(const MeshData& other);
    MeshData& operator=(const MeshData& other);
    MeshData(MeshData&&) noexcept = default;
    MeshData& operator=(MeshData&&) noexcept = default;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;     // one per position
    std::vector<Vec4> colours;     // one per position, linear RGBA; white when empty
    std::vector<std::uint32_t> indices;  // three per triangle

    // Unique per mesh object (a copy gets a new one), so the renderer can
    // cache uploads without confusing a freed mesh with a new one.
    std::uint64_t Id() const { return m_id; }
    std::uint64_t Revision() const { return m_revision; }
    void MarkChanged() { ++m_revision; }

    // Area-weighted vertex normals from the triangles; vertices that no
    // triangle shares stay flat-shaded.
    void RecalculateNormals();
    Bounds CalculateBounds() const;
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Empty when the arrays agree and every index is in range; else what is wrong.
    std::string Validate() const;

    // Appends `other` transformed by `matrix` (normals by its rotation part).
    void Append(const MeshData& other, const Mat4& matrix);

private:
    std::uint64_t m_id;
    std::uint64_t m_revision = 1;
};

}  // namespace engine
