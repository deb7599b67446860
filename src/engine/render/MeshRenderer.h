#pragma once
// Draws a mesh with a material at its object's transform. Clones of a
// template share the template's mesh until one of them asks for MutableMesh(),
// which gives it a copy of its own (the damage component deforms one car's
// body without denting every car of that shape).
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

#include <memory>

namespace engine {

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<MeshData> mesh, const Material& material) : m_mesh(std::move(mesh)), m_material(material) {}

    const MeshData* Mesh() const { return m_mesh.get(); }
    const std::shared_ptr<MeshData>& SharedMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<MeshData> mesh) { m_mesh = std::move(mesh); }
    // This renderer's own mesh, copied first if others share it. Call
    // MarkChanged() on it after rewriting vertices.
    MeshData* MutableMesh();

    const Material& GetMaterial() const { return m_material; }
    Material& EditMaterial() { return m_material; }
    void SetMaterial(const Material& material) { m_material = material; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<MeshData> m_mesh;
    Material m_material;
};

}  // namespace engine
