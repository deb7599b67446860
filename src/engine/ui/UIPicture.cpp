#include "engine/ui/UIPicture.h"

#include "engine/core/Resources.h"

#include <atomic>
#include <map>

namespace engine {
namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{2};
    return next++;
}

}  // namespace

std::shared_ptr<const UIPicture> UIPicture::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const UIPicture>> cache;
    if (const auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const UIPicture> picture;
    if (auto image = LoadImageFile(!path.empty() && path[0] == '/' ? path : Resources::Path(path))) {
        picture = FromImage(std::move(*image));
    }
    cache[path] = picture;
    return picture;
}

std::shared_ptr<const UIPicture> UIPicture::FromImage(Image image) {
    auto picture = std::make_shared<UIPicture>();
    picture->id = NextId();
    picture->image = std::move(image);
    return picture;
}

}  // namespace engine
