#pragma once
// A content model: named parts, each with an optional mesh, its pivot and
// material. Read from OBJ text with per-vertex colours ("v x y z r g b [a]");
// each "o Name" starts a part, and a slash in the name nests it ("Lights/Head").
// Lines starting "#@" (comments to other OBJ readers) give a part's extras:
//   #@ origin x y z      pivot, in model space (the part's mesh is made relative to it)
//   #@ colour r g b [a]  base colour multiplying the vertex colours
//   #@ emissive r g b    glow (lights)
//   #@ blend alpha|additive
//   #@ unlit
//   #@ box sx sy sz      a box volume of that size centred on the pivot (trigger volumes)
//   #@ light point r g b intensity range
//   #@ light spot r g b intensity range angle dx dy dz   (cone angle in degrees, model-space direction)
//   #@ shadow sx sz      a blob shadow of that footprint under the pivot
// Parts whose meshes are identical (the four wheels) share one mesh, so they
// batch into one draw.
// Faces without normals are flat-shaded; faces with "v//vn" keep theirs.
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ModelLight {
    LocalLightType type = LocalLightType::Point;
    Vec3 colour{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 50.0f;
    Vec3 direction{0, 0, 1};  // model space
};

struct ModelPart {
    std::string path;       // "Body", "Wheel_FL", "Triggers/Front"
    Vec3 origin{0.0f};      // pivot in model space
    std::shared_ptr<MeshData> mesh;  // none for empty nodes (markers, sound and light holders)
    Material material;
    std::optional<Vec3> box;  // size of a box volume centred on the pivot
    std::optional<ModelLight> light;
    std::optional<Vec2> shadow;  // blob shadow footprint (x, z)

    std::string_view Name() const;        // last path element
    std::string_view ParentPath() const;  // "" for top-level parts
};

struct Model {
    std::string source;
    std::vector<ModelPart> parts;  // parents before their children

    const ModelPart* Find(std::string_view path) const;
};

// Parses OBJ text; on malformed input returns none and sets `error` to the
// source name, line and reason.
std::shared_ptr<Model> ParseObjModel(std::string_view text, const std::string& sourceName, std::string* error);

// Reads a file; a missing, unreadable or malformed file gives none and one
// log line naming the path.
std::shared_ptr<Model> LoadObjModel(const std::string& path);

// Loads a model from the content folder ("models/car_sedan.obj") once and
// keeps it; a failed load is remembered and not tried again. The build's
// cache of the parsed OBJ (ModelCache) stands in for parsing when it is a
// cache of exactly that file; a missing one is passed over quietly, a stale
// or broken one with a warning.
std::shared_ptr<const Model> LoadContentModel(const std::string& relativePath);

}  // namespace engine
