/*
 * Turns the map of kept fields into the bytes of a file and back. Encode writes a count, then for
 * each entry its key, sizes, offsets and values, and has SealedFile wrap the result. Decode opens
 * the wrapping first and then reads the same parts in the same order, so the two must be changed
 * together, along with VERSION.
 */
#include "engine/ui/GlyphFieldFile.h"

#include "engine/core/SealedFile.h"

namespace engine {
namespace {

constexpr std::string_view MAGIC = "KGLF";
// No glyph at the field size comes near this; a larger one is damage.
constexpr std::int32_t MAX_SIDE = 1024;

bool ReadField(ByteReader& r, GlyphFieldFile::Key& key, GlyphField& field) {
    std::int32_t glyph = 0, width = 0, height = 0, offsetX = 0, offsetY = 0;
    if (!r.Get(key.first) || !r.Get(glyph) || !r.Get(width) || !r.Get(height) || !r.Get(offsetX) ||
        !r.Get(offsetY)) {
        return false;
    }
    // Checked before the multiplication: negative sides would turn into huge sizes, and the limit
    // holds the product to 1,048,576 bytes.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return false;
    std::string_view values;
    if (!r.Bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), values)) return false;
    key.second = glyph;
    field.width = width;
    field.height = height;
    field.offsetX = offsetX;
    field.offsetY = offsetY;
    field.values.assign(values.begin(), values.end());
    return true;
}

}  // namespace

std::string GlyphFieldFile::Encode(std::string_view settings, const Entries& entries) {
    std::string body;
    AppendBytes(body, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, field] : entries) {
        AppendBytes(body, key.first);
        for (int v : {key.second, field.width, field.height, field.offsetX, field.offsetY}) {
            AppendBytes(body, static_cast<std::int32_t>(v));
        }
        // No length is written, because the reader works it out as width times height; the values
        // must have just that many bytes.
        body.append(reinterpret_cast<const char*>(field.values.data()), field.values.size());
    }
    return SealedFile::Seal(MAGIC, VERSION, settings, body);
}

GlyphFieldFile::Status GlyphFieldFile::Decode(std::string_view file, std::string_view settings, Entries& out) {
    std::string_view body;
    if (const Status framing = SealedFile::Open(file, MAGIC, VERSION, settings, body); framing != Status::Ok) {
        return framing;
    }
    ByteReader r(body);
    std::uint32_t count = 0;
    if (!r.Get(count)) return Status::Corrupt;
    // Filled on the side, so `out` is untouched when a later entry proves damaged.
    Entries entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        Key key;
        GlyphField field;
        if (!ReadField(r, key, field)) return Status::Corrupt;
        entries[key] = std::move(field);
    }
    // Bytes left over mean the count and the contents disagree.
    if (r.Left() != 0) return Status::Corrupt;
    out = std::move(entries);
    return Status::Ok;
}

}  // namespace engine
