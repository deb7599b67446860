#pragma once
// A picture for UI images: RGBA pixels, shared by every image that shows
// it, uploaded to the GPU by the UI renderer when first drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

struct UIPicture {
    std::uint64_t id = 0;  // never 0 or 1 (those keys mean no texture and the glyph atlas)
    Image image;

    // A PNG from the content folder (or an absolute path), cached by path;
    // none, with one error line, when it cannot be read.
    static std::shared_ptr<const UIPicture> Load(const std::string& path);
    static std::shared_ptr<const UIPicture> FromImage(Image image);
};

}  // namespace engine
