// Model caches: any bytes after a valid header (a cache of a known OBJ, so
// the stale check passes) are refused with a reason, or give parts whose
// meshes index only their own vertices.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/render/Model.h"
#include "engine/render/ModelCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::World world;
    static const std::string obj = "o A\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    static const std::string header = [] {
        std::string e;
        return engine::ModelCache::Encode(*engine::ParseObjModel(obj, "fuzz.obj", &e), obj).substr(0, 24);
    }();
    std::string why;
    const auto model = engine::ModelCache::Decode(header + fuzz::Text(data, size), obj, "fuzz.obj", &why);
    if (!model) {
        fuzz::Expect(!why.empty(), "a refused cache says why");
        return 0;
    }
    for (const engine::ModelPart& part : model->parts) {
        fuzz::Expect(model->Find(part.path) != nullptr, "every part is found by its path");
        if (!part.mesh) continue;
        for (std::uint32_t index : part.mesh->indices) fuzz::Expect(index < part.mesh->positions.size(), "indices name vertices");
        fuzz::Expect(part.mesh->normals.size() == part.mesh->positions.size(), "a normal per vertex");
    }
    return 0;
}
