#pragma once
// A picture for UI images: RGBA pixels, shared by every image that shows
// it, uploaded to the GPU by the UI renderer when first drawn. A deferred
// picture makes its pixels only then, so a run that draws nothing (headless)
// never pays for painting them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

struct UIPicture {
    std::uint64_t id = 0;  // never 0 or 1 (those keys mean no texture and the glyph atlas)

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The pixels, made on the first call for a deferred picture.
    const Image& Pixels() const;

    // A PNG from the content folder (or an absolute path), cached by path;
    // none, with one error line, when it cannot be read.
    static std::shared_ptr<const UIPicture> Load(const std::string& path);
    static std::shared_ptr<const UIPicture> FromImage(Image image);
    // A `width` x `height` picture whose pixels `paint` makes when they are
    // first needed. A painting of another size is logged and left transparent.
    static std::shared_ptr<const UIPicture> Deferred(int width, int height, std::function<Image()> paint);

private:
    int m_width = 0;
    int m_height = 0;
    mutable Image m_image;
    mutable std::function<Image()> m_paint;  // empty once painted
};

}  // namespace engine
