/*
 * Keeps a fixed set of quads, one per ring slot, and rewrites only vertices as marks are laid. Add
 * takes the next slot, cuts any strip that ran on from it, links the new section to `lastIndex`,
 * then either writes the quad between the two or hides it. The trail does not track which strips
 * are open: a caller continues one by passing back the index it was given.
 */
#include "engine/render/SkidMarkTrail.h"

#include <algorithm>

namespace engine {

SkidMarkTrail::SkidMarkTrail() {
    m_mesh.positions.assign(MAX_SECTIONS * 4, Vec3(0.0f));
    m_mesh.normals.assign(MAX_SECTIONS * 4, Vec3(0, 1, 0));
    m_mesh.colours.assign(MAX_SECTIONS * 4, Vec4(0.0f));
    m_mesh.indices.reserve(MAX_SECTIONS * 6);
    for (std::uint32_t i = 0; i < MAX_SECTIONS; ++i) {
        const std::uint32_t b = i * 4;  // previous left, previous right, left, right
        // These indices stay as they are for the trail's life. Both triangles wind
        // counter-clockwise seen from the side the normal points to.
        m_mesh.indices.insert(m_mesh.indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
}

int SkidMarkTrail::Add(const Vec3& position, const Vec3& normal, float intensity, int lastIndex) {
    if (lastIndex >= MAX_SECTIONS) lastIndex = -1;
    const Vec3 raised = position + normal * GROUND_OFFSET;
    if (lastIndex >= 0 && glm::distance(m_sections[lastIndex].position, raised) < MIN_DISTANCE) return lastIndex;

    const int index = m_next;
    m_next = (m_next + 1) % MAX_SECTIONS;
    m_count = std::min(m_count + 1, MAX_SECTIONS);
    // Sections that continued the one being reused lose their joint.
    for (int i = 0; i < MAX_SECTIONS; ++i) {
        if (m_sections[i].last == index) {
            m_sections[i].last = -1;
            HideQuad(i);
        }
    }
    // The strip's end can itself be the slot being reused, for instance after 1,023 other sections
    // were laid since; joining it would link the section to itself.
    if (lastIndex == index) lastIndex = -1;

    Section& s = m_sections[index];
    s.position = raised;
    s.normal = normal;
    s.intensity = std::clamp(intensity, 0.0f, 1.0f);
    s.last = lastIndex;
    if (lastIndex >= 0) {
        Section& prev = m_sections[lastIndex];
        const Vec3 along = raised - prev.position;
        // With normal (0, 1, 0) and travel along (0, 0, 1) this gives (1, 0, 0), so the stored
        // side is (0.15, 0, 0). Travel straight along the normal gives zero, which cannot be
        // normalised, so the previous side is kept.
        const Vec3 side = glm::cross(normal, along);
        s.side = glm::length(side) > 1e-6f ? glm::normalize(side) * (WIDTH * 0.5f) : prev.side;
        if (prev.last < 0) prev.side = s.side;  // a strip's first section takes its direction
        WriteQuad(index);
    } else {
        s.side = Vec3(WIDTH * 0.5f, 0, 0);
        HideQuad(index);
    }
    m_mesh.MarkChanged();
    return index;
}

void SkidMarkTrail::WriteQuad(int index) {
    const Section& s = m_sections[index];
    const Section& p = m_sections[s.last];
    const std::size_t b = static_cast<std::size_t>(index) * 4;
    m_mesh.positions[b + 0] = p.position - p.side;
    m_mesh.positions[b + 1] = p.position + p.side;
    m_mesh.positions[b + 2] = s.position - s.side;
    m_mesh.positions[b + 3] = s.position + s.side;
    m_mesh.colours[b + 0] = m_mesh.colours[b + 1] = Vec4(1, 1, 1, p.intensity);
    m_mesh.colours[b + 2] = m_mesh.colours[b + 3] = Vec4(1, 1, 1, s.intensity);
    for (int k = 0; k < 2; ++k) m_mesh.normals[b + k] = p.normal;
    for (int k = 2; k < 4; ++k) m_mesh.normals[b + k] = s.normal;
}

// Collapses the four corners to one point, so the slot's triangles cover nothing while the index
// list stays unchanged. Reads the section's position, which must be set first.
void SkidMarkTrail::HideQuad(int index) {
    const std::size_t b = static_cast<std::size_t>(index) * 4;
    for (int k = 0; k < 4; ++k) {
        m_mesh.positions[b + k] = m_sections[index].position;
        m_mesh.colours[b + k] = Vec4(0.0f);
    }
}

void SkidMarkTrail::Clear() {
    m_sections.fill(Section{});
    for (int i = 0; i < MAX_SECTIONS; ++i) HideQuad(i);
    m_next = 0;
    m_count = 0;
    m_mesh.MarkChanged();
}

Material SkidMarkTrail::MarkMaterial() const {
    Material m;
    m.baseColour = Vec4(0.08f, 0.08f, 0.09f, 0.75f);
    m.blend = BlendMode::Alpha;
    m.lit = false;
    m.castsShadow = false;
    m.queue = -90;
    return m;
}

}  // namespace engine
