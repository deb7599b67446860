#pragma once
// The file of glyph distance fields kept between runs (see GlyphFieldCache).
//
// A field is keyed by its font (a hash of the font file's bytes) and its
// glyph index, so an edited font simply misses. The file names the field
// settings it was made with (em size, margin, edge value, value per texel):
// fields made with others are stale as a whole. A checksum over everything
// before it, and a size check of every part, turn a truncated or damaged
// file into "corrupt"; the caller then starts empty and writes it afresh.
#include "engine/core/SealedFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct GlyphField {
    int width = 0;
    int height = 0;
    int offsetX = 0;  // from the pen to the field's left edge, texels
    int offsetY = 0;  // from the baseline down to the field's top edge, texels (negative above)
    std::vector<std::uint8_t> values;  // width x height, rows top to bottom

    bool operator==(const GlyphField&) const = default;
};

class GlyphFieldFile {
public:
    static constexpr std::uint32_t VERSION = 1;  // raised whenever the layout changes
    using Key = std::pair<std::uint64_t, int>;   // font hash, glyph index
    using Entries = std::map<Key, GlyphField>;

    using Status = SealedFile::Status;  // Ok, Corrupt, Stale

    // `settings` names how the fields were made; a file of other settings is stale.
    static std::string Encode(std::string_view settings, const Entries& entries);
    // Fills `out` only when the file is whole and of `settings`.
    static Status Decode(std::string_view file, std::string_view settings, Entries& out);
};

}  // namespace engine
