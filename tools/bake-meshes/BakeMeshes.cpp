// Writes the model cache of one OBJ file (see engine/render/ModelCache.h):
//   kestrova-bake-meshes MODEL.obj CACHE.mesh
// The build runs it for every content model. A malformed OBJ writes no cache
// (the game then reports the OBJ itself) and fails the step.
#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/render/ModelCache.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

// Written beside the target and renamed over it, so a reader never sees half a cache.
bool WriteAtomically(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kestrova-bake-meshes MODEL.obj CACHE.mesh\n";
        return 2;
    }
    const std::string obj = argv[1];
    const std::string out = argv[2];
    std::string text;
    if (!ReadText(obj, text)) {
        std::cerr << "kestrova-bake-meshes: cannot read " << obj << "\n";
        return 1;
    }
    std::string error;
    const auto model = engine::ParseObjModel(text, obj, &error);
    if (!model) {
        std::cerr << "kestrova-bake-meshes: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
    if (!WriteAtomically(out, engine::ModelCache::Encode(*model, text))) {
        std::cerr << "kestrova-bake-meshes: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
