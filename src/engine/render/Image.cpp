#include "engine/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

#include <stb_image.h>

#ifdef __EMSCRIPTEN__
#include <stb_image_write.h>  // compiled in StbImageWeb.cpp, with stb's own compressor
#else
#include <zlib.h>

namespace {

// stb's PNG writer with zlib's fastest level as its compressor: a seventh of
// the instructions of stb's own for a screenshot, for a few per cent more bytes.
// Returns a zlib stream in memory the writer frees, or null.
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop
#endif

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

Image HalfSize(const Image& image) {
    Image half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    if (image.width <= 0 || image.height <= 0) return half;
    std::uint8_t* out = half.rgba.data();
    for (int y = 0; y < half.height; ++y) {
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
            const std::uint8_t *a = image.At(x0, y0), *b = image.At(x1, y0), *c = image.At(x0, y1), *d = image.At(x1, y1);
            for (int i = 0; i < 4; ++i) *out++ = static_cast<std::uint8_t>((a[i] + b[i] + c[i] + d[i] + 2) / 4);
        }
    }
    return half;
}

// A screenshot is written for a person or a test to look at, often many per
// run: one filter for every row (the encoder otherwise tries all five per
// row) and a light compression.
bool WritePng(const std::string& path, const Image& image) {
    const bool sized = image.width > 0 && image.height > 0 &&
                       image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;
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
