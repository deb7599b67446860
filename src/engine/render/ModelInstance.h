#pragma once
// Turns a content model into a scene object hierarchy: a root object with one
// child per named part (nested by the part paths), placed at the part's pivot
// relative to its parent's, so car code finds "Wheel_FL", "Triggers" or
// "HeadLightsFake" by name. A part's mesh becomes a MeshRenderer (sharing the
// model's mesh), its light a Light, its blob shadow a BlobShadow and its box
// a BoxVolume.
#include <string>

namespace engine {

class GameObject;
struct Model;

class ModelInstance {
public:
    // In the scene, under `parent` if given.
    static GameObject* Create(const Model& model, const std::string& name, GameObject* parent = nullptr);
    // As a template, kept out of the scene and cloned with Instantiate.
    static GameObject* CreateTemplate(const Model& model, const std::string& name);
    // Loads "models/<file>" from the content folder; none (with one log line
    // naming the path) when it is missing or malformed.
    static GameObject* CreateFromContent(const std::string& relativePath, const std::string& name,
                                         GameObject* parent = nullptr);

private:
    static void BuildParts(const Model& model, GameObject& root);
};

}  // namespace engine
