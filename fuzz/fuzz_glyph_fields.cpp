// Glyph field caches: any entries after a valid header, under a valid
// checksum (so the parser itself is reached), are refused, or give fields
// whose texels fill their size and that encode back to the same file.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/core/SealedFile.h"
#include "engine/ui/GlyphFieldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string settings = "em 48";
    static const std::string header = [] {
        const std::string empty = engine::GlyphFieldFile::Encode(settings, {});
        return empty.substr(0, empty.size() - sizeof(std::uint32_t) - sizeof(std::uint64_t));  // no count, no checksum
    }();
    std::string file = header + fuzz::Text(data, size);
    const std::uint64_t checksum = engine::HashBytes(file);
    file.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    engine::GlyphFieldFile::Entries entries;
    if (engine::GlyphFieldFile::Decode(file, settings, entries) != engine::GlyphFieldFile::Status::Ok) {
        fuzz::Expect(entries.empty(), "a refused file fills nothing");
        return 0;
    }
    for (const auto& [key, field] : entries) {
        fuzz::Expect(field.width > 0 && field.height > 0, "a field has texels");
        fuzz::Expect(field.values.size() == static_cast<std::size_t>(field.width) * static_cast<std::size_t>(field.height),
                     "a field's texels fill its size");
    }
    // Entries stored twice keep the last: only a file without repeats encodes back to itself.
    const std::string again = engine::GlyphFieldFile::Encode(settings, entries);
    engine::GlyphFieldFile::Entries reread;
    fuzz::Expect(engine::GlyphFieldFile::Decode(again, settings, reread) == engine::GlyphFieldFile::Status::Ok &&
                     reread == entries,
                 "what was read encodes and reads back the same");
    return 0;
}
