#include "engine/render/Image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

std::optional<Image> LoadImageFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error(Str("picture not found or unreadable: ", path, " (", stbi_failure_reason(), ")"));
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

// The whole file or an error text. The encoder's own file writer ignores
// failed writes and a failed close, so a full disk would pass as success.
std::string WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int err = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return {};
    return std::strerror(written ? errno : err);
}

}  // namespace

bool WritePng(const std::string& path, const Image& image) {
    const bool sized = image.width > 0 && image.height > 0 &&
                       image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
    std::vector<unsigned char> png;
    if (!sized || !stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error(Str("could not encode picture: ", path));
        return false;
    }
    if (const std::string error = WriteFile(path, png); !error.empty()) {
        Log::Error(Str("could not write picture: ", path, ": ", error));
        return false;
    }
    return true;
}

}  // namespace engine
