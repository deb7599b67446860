#pragma once
// A compact binary copy of a parsed OBJ model, so that loading skips the
// text: the build writes one per content model (tools/bake-meshes) into the
// cache folder, and LoadContentModel reads it when it is a cache of exactly
// the OBJ it stands for.
//
// A cache names the OBJ it was made from by size and a 64-bit hash of its
// bytes; an edited OBJ makes it stale. Everything in it is checked on
// reading (sizes, indices, enumerations, the end of the data), so a stale,
// truncated or corrupted cache is refused with a reason and the OBJ is parsed
// instead. Numbers are stored as the machine holds them (little-endian on
// every target we build); a cache from another byte order fails its magic.
// Meshes are stored in the order the parser made them, so they get ids in
// the same order and draw in the same order as parsed ones.
#include "engine/render/Model.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ModelCache {
public:
    static constexpr std::uint32_t VERSION = 2;  // raised whenever what is stored changes

    // The cache of `model`, parsed from `objText`.
    static std::string Encode(const Model& model, std::string_view objText);
    // The model in `cache` if it is a well-formed cache of exactly `objText`
    // (its source set to `sourceName`); else none, and `why` says what is wrong.
    static std::shared_ptr<Model> Decode(std::string_view cache, std::string_view objText,
                                         const std::string& sourceName, std::string* why);
    // The same for a cache shipped in place of its OBJ (the browser's
    // package): every check but the one against the OBJ's bytes.
    static std::shared_ptr<Model> DecodeAlone(std::string_view cache, const std::string& sourceName, std::string* why);

    // Where the cache of a content file ("models/car_sedan.obj") lives:
    // $KESTROVA_MODEL_CACHE if set, else the build's content-cache folder,
    // then the same relative path with ".mesh" added.
    static std::string PathFor(const std::string& relativePath);
    static std::uint64_t Hash(std::string_view bytes);

private:
    static std::shared_ptr<Model> DecodeChecked(std::string_view cache, const std::string_view* objText,
                                                const std::string& sourceName, std::string* why);
};

}  // namespace engine
