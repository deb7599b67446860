#pragma once
// An 8-bit RGBA picture, rows top to bottom; PNG reading and writing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    // Pixel at (x, y) from the top-left, as 0xRRGGBBAA-ordered bytes.
    const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// Reads a PNG (or any picture stb_image knows); a missing or unreadable file
// gives none and one log line naming the path.
std::optional<Image> LoadImageFile(const std::string& path);

// The next smaller mipmap level: half the size (at least 1) in each direction,
// each pixel the average of the 2x2 block under it, as a GPU's mipmap
// generation makes it; an odd last row or column folds into its neighbour's.
Image HalfSize(const Image& image);

// Writes a PNG; false, with one log line naming the path, when it cannot.
bool WritePng(const std::string& path, const Image& image);

}  // namespace engine
