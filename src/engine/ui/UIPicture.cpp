/*
 * Makes UI pictures from files, from ready images or from a paint function that runs later. Each
 * new picture gets its size and a fresh id at once; its pixels are read through Pixels, which runs
 * a pending paint function once and keeps the result. Pictures loaded from files stay cached by
 * path for the whole run.
 */
#include "engine/ui/UIPicture.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace engine {
namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{2};
    return next++;
}

}  // namespace

const Image& UIPicture::Pixels() const {
    if (!m_paint) return m_image;
    Image painted = m_paint();
    m_paint = nullptr;
    if (painted.width == m_width && painted.height == m_height &&
        painted.rgba.size() == static_cast<std::size_t>(m_width) * m_height * 4) {
        m_image = std::move(painted);
    } else {
        // A picture announced as 64 x 64 but painted 64 x 32 becomes 16384 zero bytes, so callers
        // still get the size they were told.
        Log::Error(Str("a deferred picture painted ", painted.width, "x", painted.height, " pixels, not ", m_width,
                       "x", m_height));
        m_image.width = m_width;
        m_image.height = m_height;
        m_image.rgba.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    }
    return m_image;
}

std::shared_ptr<const UIPicture> UIPicture::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const UIPicture>> cache;
    if (const auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const UIPicture> picture;
    if (auto image = LoadImageFile(!path.empty() && path[0] == '/' ? path : Resources::Path(path))) {
        picture = FromImage(std::move(*image));
    }
    // A failed load is stored too, as null, so a bad path is not tried again.
    cache[path] = picture;
    return picture;
}

std::shared_ptr<const UIPicture> UIPicture::FromImage(Image image) {
    auto picture = std::make_shared<UIPicture>();
    picture->id = NextId();
    picture->m_width = image.width;
    picture->m_height = image.height;
    picture->m_image = std::move(image);
    return picture;
}

std::shared_ptr<const UIPicture> UIPicture::Deferred(int width, int height, std::function<Image()> paint) {
    auto picture = std::make_shared<UIPicture>();
    picture->id = NextId();
    picture->m_width = std::max(width, 0);
    picture->m_height = std::max(height, 0);
    // With an empty function Pixels would take the picture as already painted and return an image
    // that was never filled.
    picture->m_paint = paint ? std::move(paint) : [] { return Image{}; };
    return picture;
}

}  // namespace engine
