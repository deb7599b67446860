#pragma once
// The skid marks of a race, shared by every car: a ring of up to 1,024 mark
// sections, each 0.3 wide and laid 0.02 above the ground, joined into strips.
// When the ring is full the oldest section is reused. One mesh, one draw.
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

#include <array>

namespace engine {

class SkidMarkTrail {
public:
    static constexpr int MAX_SECTIONS = 1024;
    static constexpr float WIDTH = 0.3f;
    static constexpr float GROUND_OFFSET = 0.02f;
    // A new section closer than this to the one it continues is not laid.
    static constexpr float MIN_DISTANCE = 0.1f;

    SkidMarkTrail();

    // Lays a section at `position` on ground with `normal`, with opacity
    // `intensity` (clamped to [0, 1]), continuing the strip that ended at
    // `lastIndex` (-1 starts a new strip). Returns the index to pass next
    // time: the new section's, or `lastIndex` when the point was too close.
    int Add(const Vec3& position, const Vec3& normal, float intensity, int lastIndex);
    void Clear();

    int SectionCount() const { return m_count; }
    const MeshData& Mesh() const { return m_mesh; }
    Material MarkMaterial() const;

private:
    struct Section {
        Vec3 position{0.0f};
        Vec3 normal{0, 1, 0};
        Vec3 side{1, 0, 0};  // half width towards the strip's right
        float intensity = 0.0f;
        int last = -1;
    };
    void WriteQuad(int index);
    void HideQuad(int index);

    std::array<Section, MAX_SECTIONS> m_sections;
    MeshData m_mesh;
    int m_next = 0;
    int m_count = 0;
};

}  // namespace engine
