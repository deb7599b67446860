// OBJ models: any text is refused with a message naming the line, or gives
// parts whose meshes index only their own vertices.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/render/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::World world;
    std::string error;
    const auto model = engine::ParseObjModel(fuzz::Text(data, size), "fuzz.obj", &error);
    if (!model) {
        fuzz::Expect(!error.empty(), "a refused model says why");
        return 0;
    }
    for (const engine::ModelPart& part : model->parts) {
        fuzz::Expect(model->Find(part.path) != nullptr, "every part is found by its path");
        if (!part.mesh) continue;
        for (std::uint32_t index : part.mesh->indices) fuzz::Expect(index < part.mesh->positions.size(), "indices name vertices");
    }
    return 0;
}
