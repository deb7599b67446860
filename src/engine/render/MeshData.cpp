/*
 * Keeps a mesh's arrays, its identity and its revision in step. Copying gives the new object a
 * fresh id, while assigning keeps the target's id and raises its revision, so an upload cached by
 * id is seen to be out of date. Append also raises the revision; RecalculateNormals does not, so
 * its caller marks the change.
 */
#include "engine/render/MeshData.h"

#include "engine/core/Log.h"

#include <atomic>
#include <limits>

namespace engine {
namespace {

// The counter is atomic, so meshes made on different threads still get distinct ids; numbering
// starts at 1.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

MeshData::MeshData() : m_id(NextMeshId()) {}

MeshData::MeshData(const MeshData& other)
    : positions(other.positions),
      normals(other.normals),
      colours(other.colours),
      indices(other.indices),
      m_id(NextMeshId()) {}

MeshData& MeshData::operator=(const MeshData& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    colours = other.colours;
    indices = other.indices;
    MarkChanged();
    return *this;
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the triangle's area, so summing it unnormalised lets
        // large triangles weigh more.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // Unused vertices and those with only degenerate triangles have a sum near zero; they get
        // straight up instead of a division by zero.
        n = len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    }
}

Bounds MeshData::CalculateBounds() const {
    if (positions.empty()) return {};
    // Starting inverted makes the first position set both corners, which is why an empty mesh
    // returns earlier.
    Bounds b{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (const Vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

std::string MeshData::Validate() const {
    if (!normals.empty() && normals.size() != positions.size()) {
        return Str(normals.size(), " normals for ", positions.size(), " positions");
    }
    if (!colours.empty() && colours.size() != positions.size()) {
        return Str(colours.size(), " colours for ", positions.size(), " positions");
    }
    if (indices.size() % 3 != 0) return Str(indices.size(), " indices is not a whole number of triangles");
    for (std::uint32_t i : indices) {
        if (i >= positions.size()) return Str("index ", i, " is out of range (", positions.size(), " positions)");
    }
    return {};
}

void MeshData::Append(const MeshData& other, const Mat4& matrix) {
    // Taken before any push: with 4 positions already here, the other mesh's index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 rot(matrix);
    // An empty colour array means white, so existing vertices need explicit white before coloured
    // ones follow; an empty mesh has none to fill.
    const bool hadColours = !colours.empty() || positions.empty();
    if (!hadColours) colours.assign(positions.size(), Vec4(1.0f));
    if (normals.size() != positions.size()) normals.resize(positions.size(), Vec3(0, 1, 0));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(matrix * Vec4(other.positions[i], 1.0f)));
        normals.push_back(i < other.normals.size() ? glm::normalize(rot * other.normals[i]) : Vec3(0, 1, 0));
        colours.push_back(i < other.colours.size() ? other.colours[i] : Vec4(1.0f));
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    MarkChanged();
}

}  // namespace engine
