/*
 * Loads font files and turns characters into measurements and atlas glyphs. Load copies a file
 * into memory, checks its table directory and hands it to stb_truetype before a Font is built on
 * it. Metrics are stored for a font size of one and multiplied by the size asked for. To be drawn,
 * a codepoint becomes a glyph index, then a distance field found in GlyphFieldCache or made here,
 * then a block in GlyphAtlas. Indices, advances and placed glyphs are remembered on first use,
 * while kerning is looked up afresh.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"
#include "engine/core/Resources.h"
#include "engine/core/SealedFile.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/GlyphFieldCache.h"

#include <stb_truetype.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

struct Font::Impl {
    // The font reader reads these bytes as it goes, for the whole run: a copy, not a mapping, so a font file
    // changed or cut short while the game runs cannot pull pages from under it.
    std::string data;
    // Once initialised, this points into `data`, so the string must not be changed or moved
    // afterwards. Moving the unique_ptr that owns the Impl is fine: the Impl itself stays where it
    // is.
    stbtt_fontinfo info{};
};

namespace {

// Built at the first call, so it does not depend on the order in which static objects start. Its
// shared pointers keep loaded fonts alive after their users let go.
std::map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}

std::string FullPath(const std::string& path) { return !path.empty() && path[0] == '/' ? path : Resources::Path(path); }

// Reads `width` bytes, at most 4, most significant first: 0x01 0x02 gives 258. The caller must
// have checked that they lie inside `bytes`. The cast to unsigned char stops a byte of 0x80 or
// more from being sign-extended over the higher bits.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The font reader trusts the file's table directory; check it first. Empty
// when every table lies inside the file and the tables it reads are there.
std::string CheckTableDirectory(std::string_view bytes) {
    // A record holds its tag in bytes 0 to 3, the table's offset at 8 and its length at 12.
    constexpr std::size_t HEADER = 12, RECORD = 16;
    if (bytes.size() < HEADER) return "too short for a font";
    const std::uint32_t version = BigEndian(bytes, 0, 4);
    if (version != 0x00010000u && version != 0x74727565u /* 'true' */ && version != 0x4F54544Fu /* 'OTTO' */) {
        return "not a single TrueType or OpenType font";
    }
    const std::size_t tables = BigEndian(bytes, 4, 2);
    // Must pass before the loop reads any record. Ten tables, for example, need 12 + 160 = 172
    // bytes.
    if (HEADER + RECORD * tables > bytes.size()) return "the table directory runs past the end of the file";
    std::set<std::string> names;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = HEADER + RECORD * i;
        // Held in 64 bits so that the sum below cannot wrap: 0xFFFFFFF0 + 0x20 would come out as
        // 0x10 in 32 bits and pass the check.
        const std::uint64_t offset = BigEndian(bytes, record + 8, 4);
        const std::uint64_t length = BigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) return "a table runs past the end of the file";
        names.insert(std::string(bytes.substr(record, 4)));
    }
    for (const char* needed : {"cmap", "head", "hhea", "hmtx", "maxp"}) {
        if (!names.count(needed)) return Str("no '", needed, "' table");
    }
    // Tags are four characters long, so the space in 'CFF ' is part of the name.
    if (!names.count("glyf") && !names.count("CFF ")) return "no glyph outlines";
    return {};
}

}  // namespace

// Expects an Impl whose font info is already initialised. The body reads m_impl because the
// parameter is empty after the move. With 2048 font units to the em, an ascent of 1024 is stored
// as 0.5, which makes 12 at size 24.
Font::Font(std::string path, std::unique_ptr<Impl> impl) : m_path(std::move(path)), m_impl(std::move(impl)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&m_impl->info, &ascent, &descent, &lineGap);
    m_emScale = stbtt_ScaleForMappingEmToPixels(&m_impl->info, 1.0f);
    m_ascent = static_cast<float>(ascent) * m_emScale;
    m_descent = static_cast<float>(descent) * m_emScale;
    m_lineGap = static_cast<float>(lineGap) * m_emScale;
}

// Changing one of these constants changes this text, and that is what makes a cache file written
// with the old values stale.
std::string Font::FieldSettings() {
    return Str("em ", FIELD_EM_SIZE, " margin ", FIELD_MARGIN, " edge ", FIELD_EDGE_VALUE, " per texel ",
               FIELD_VALUE_PER_TEXEL);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto& cache = Cache();
    // The entry may be null, left by a load that failed earlier. The key is the path as the caller
    // wrote it, so two spellings of one file are loaded separately.
    if (const auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Font> font;
    const std::string full = FullPath(path);
    if (std::optional<MappedFile> file = MappedFile::Read(full)) {
        auto impl = std::unique_ptr<Impl>(new Impl{std::string(file->Bytes()), {}});
        file.reset();
        // Taken after the bytes have reached their final place inside the Impl, since the font
        // info keeps this pointer.
        const auto* data = reinterpret_cast<const unsigned char*>(impl->data.data());
        const std::string damage = CheckTableDirectory(impl->data);
        // A damaged file gets -1 without stb_truetype being asked, so the reader does not touch a
        // directory that failed the check.
        const int offset = damage.empty() ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
        if (!damage.empty()) {
            Log::Error(Str("not a usable font: ", full, ": ", damage));
        } else if (offset >= 0 && stbtt_InitFont(&impl->info, data, offset)) {
            // The constructor is private, which rules out std::make_shared here.
            font.reset(new Font(path, std::move(impl)));
        } else {
            Log::Error(Str("not a TrueType font: ", full));
        }
    }
    // A failure is cached too, so a missing font is reported once.
    cache[path] = font;
    return font;
}

std::shared_ptr<Font> Font::Regular() { return Load(REGULAR_PATH); }
std::shared_ptr<Font> Font::Bold() { return Load(BOLD_PATH); }

// Zero is the font's missing-glyph entry. It is remembered like any other index, so an absent
// character is searched for once.
int Font::GlyphIndex(char32_t codepoint) const {
    if (const auto it = m_glyphIndex.find(codepoint); it != m_glyphIndex.end()) return it->second;
    const int index = stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint));
    m_glyphIndex[codepoint] = index;
    return index;
}

bool Font::HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

float Font::Advance(char32_t codepoint, float size) const {
    const int glyph = GlyphIndex(codepoint);
    auto it = m_advance.find(glyph);
    // Kept by glyph index rather than codepoint, so characters that share a glyph share the entry.
    // The stored advance is for size one and fits every later size.
    if (it == m_advance.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&m_impl->info, glyph, &advance, &bearing);
        it = m_advance.emplace(glyph, static_cast<float>(advance) * m_emScale).first;
    }
    return it->second * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const int kern = stbtt_GetGlyphKernAdvance(&m_impl->info, GlyphIndex(left), GlyphIndex(right));
    return static_cast<float>(kern) * m_emScale * size;
}

// The glyph's distance field, kept from an earlier run or made now (and
// kept); none for a blank.
std::optional<GlyphField> Font::MakeField(int glyph) const {
    GlyphFieldCache& kept = GlyphFieldCache::Shared();
    // Zero stands for "not hashed yet".
    if (!m_hash) m_hash = HashBytes(m_impl->data);  // at the first glyph: a run without text needs none
    if (const GlyphField* field = kept.Find(m_hash, glyph)) return *field;
    GlyphField made;
    // A value of 128 marks the edge and changes by 128 / 6, about 21.3, per texel. It therefore
    // reaches 0 about 6 texels outside the outline, which is just the margin.
    unsigned char* values =
        stbtt_GetGlyphSDF(&m_impl->info, stbtt_ScaleForMappingEmToPixels(&m_impl->info, FIELD_EM_SIZE), glyph,
                          FIELD_MARGIN, FIELD_EDGE_VALUE, FIELD_VALUE_PER_TEXEL, &made.width, &made.height,
                          &made.offsetX, &made.offsetY);
    // A blank is not put in the kept fields, so a later run asks for it again. Within this run
    // Glyph remembers the result.
    if (!values) return std::nullopt;
    // The values are copied out before the library's own buffer is freed.
    made.values.assign(values, values + static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height));
    stbtt_FreeSDF(values, nullptr);
    kept.Keep(m_hash, glyph, made);
    return made;
}

// The returned reference stays good while the font lives: an unordered_map does not move its
// elements when it grows, and nothing here erases one. A character the font lacks is drawn with
// glyph 0.
const GlyphInfo& Font::Glyph(char32_t codepoint) {
    if (const auto it = m_glyphs.find(codepoint); it != m_glyphs.end()) return it->second;
    GlyphInfo info;
    if (const std::optional<GlyphField> field = MakeField(GlyphIndex(codepoint))) {
        GlyphAtlas& atlas = GlyphAtlas::Shared();
        int x = 0, y = 0;
        // On failure hasBitmap stays false and the entry is still stored below, so the warning
        // comes once per character and font.
        if (atlas.Allocate(field->width, field->height, x, y)) {
            atlas.Write(x, y, field->width, field->height, field->values.data());
            info.hasBitmap = true;
            info.atlasX = x;
            info.atlasY = y;
            info.width = field->width;
            info.height = field->height;
            info.offsetX = static_cast<float>(field->offsetX);
            // The field measures downwards and GlyphInfo upwards, hence the sign: a top edge at
            // -36 becomes 36 above the baseline.
            info.offsetY = static_cast<float>(-field->offsetY);
        } else {
            Log::Warning(Str("glyph atlas full: U+", std::hex, static_cast<std::uint32_t>(codepoint), " not shown"));
        }
    }
    return m_glyphs.emplace(codepoint, info).first->second;
}

}  // namespace engine
