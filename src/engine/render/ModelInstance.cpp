/*
 * Builds a tree of game objects from a loaded model. The public creators differ in how they get
 * the model and the root, and then share BuildParts, which walks the parts once and creates,
 * places and equips one object for each. It remembers every object together with its origin in the
 * model, so that later parts can find their parent and be placed against it.
 */
#include "engine/render/ModelInstance.h"

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BoxVolume.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

#include <map>

namespace engine {

GameObject* ModelInstance::Create(const Model& model, const std::string& name, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    BuildParts(model, *root);
    return root;
}

GameObject* ModelInstance::CreateTemplate(const Model& model, const std::string& name) {
    GameObject* root = GameObject::CreateTemplate(name);
    BuildParts(model, *root);
    return root;
}

GameObject* ModelInstance::CreateFromContent(const std::string& relativePath, const std::string& name,
                                             GameObject* parent) {
    const auto model = LoadContentModel(relativePath);
    return model ? Create(*model, name, parent) : nullptr;
}

void ModelInstance::BuildParts(const Model& model, GameObject& root) {
    // Parts come parents first, so each parent exists when its children are made.
    std::map<std::string, std::pair<GameObject*, Vec3>, std::less<>> made;
    for (const ModelPart& part : model.parts) {
        GameObject* parent = &root;
        Vec3 parentOrigin(0.0f);
        // A part whose parent path is not in the map hangs from the root, with a parent origin of
        // zero, so its own origin is used unchanged.
        if (auto it = made.find(part.ParentPath()); it != made.end()) {
            parent = it->second.first;
            parentOrigin = it->second.second;
        }
        GameObject* object = GameObject::Create(std::string(part.Name()), parent);
        // Origins are relative to the whole model, local positions to the parent: a part at (1, 2,
        // 0) under one at (1, 0, 0) gets (0, 2, 0).
        object->GetTransform().SetLocalPosition(part.origin - parentOrigin);
        if (part.mesh) object->AddComponent<MeshRenderer>(part.mesh, part.material);
        if (part.light) {
            auto* light = object->AddComponent<Light>();
            light->type = part.light->type;
            light->colour = part.light->colour;
            light->intensity = part.light->intensity;
            light->range = part.light->range;
            light->spotAngle = part.light->spotAngle;
            if (part.light->type == LocalLightType::Spot) {
                object->GetTransform().SetLocalRotation(math::LookRotation(part.light->direction));
            }
        }
        if (part.shadow) object->AddComponent<BlobShadow>()->size = *part.shadow;
        if (part.box) object->AddComponent<BoxVolume>()->size = *part.box;
        made.emplace(part.path, std::make_pair(object, part.origin));
    }
}

}  // namespace engine
