#include "engine/ui/GlyphFieldFile.h"

#include "engine/render/ModelCache.h"

#include <cstring>

namespace engine {
namespace {

constexpr char MAGIC[4] = {'K', 'G', 'L', 'F'};
// No glyph at the field size comes near this; a larger one is damage.
constexpr std::int32_t MAX_SIDE = 1024;

template <class T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

class Reader {
public:
    explicit Reader(std::string_view data) : m_data(data) {}

    template <class T>
    bool Get(T& v) {
        if (m_data.size() - m_at < sizeof v) return false;
        std::memcpy(&v, m_data.data() + m_at, sizeof v);
        m_at += sizeof v;
        return true;
    }
    bool Bytes(std::size_t size, std::string_view& out) {
        if (m_data.size() - m_at < size) return false;
        out = m_data.substr(m_at, size);
        m_at += size;
        return true;
    }
    std::size_t Left() const { return m_data.size() - m_at; }

private:
    std::string_view m_data;
    std::size_t m_at = 0;
};

bool ReadField(Reader& r, GlyphFieldFile::Key& key, GlyphField& field) {
    std::int32_t glyph = 0, width = 0, height = 0, offsetX = 0, offsetY = 0;
    if (!r.Get(key.first) || !r.Get(glyph) || !r.Get(width) || !r.Get(height) || !r.Get(offsetX) ||
        !r.Get(offsetY)) {
        return false;
    }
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
    std::string out(MAGIC, sizeof MAGIC);
    Put(out, VERSION);
    Put(out, static_cast<std::uint32_t>(settings.size()));
    out.append(settings);
    Put(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, field] : entries) {
        Put(out, key.first);
        for (int v : {key.second, field.width, field.height, field.offsetX, field.offsetY}) {
            Put(out, static_cast<std::int32_t>(v));
        }
        out.append(reinterpret_cast<const char*>(field.values.data()), field.values.size());
    }
    Put(out, ModelCache::Hash(out));
    return out;
}

GlyphFieldFile::Status GlyphFieldFile::Decode(std::string_view file, std::string_view settings, Entries& out) {
    std::uint64_t checksum = 0;
    if (file.size() < sizeof MAGIC + sizeof checksum || std::memcmp(file.data(), MAGIC, sizeof MAGIC) != 0) {
        return Status::Corrupt;
    }
    const std::string_view body = file.substr(0, file.size() - sizeof checksum);
    std::memcpy(&checksum, file.data() + body.size(), sizeof checksum);
    if (checksum != ModelCache::Hash(body)) return Status::Corrupt;

    Reader r(body.substr(sizeof MAGIC));
    std::uint32_t version = 0, settingsSize = 0, count = 0;
    std::string_view madeWith;
    if (!r.Get(version) || !r.Get(settingsSize) || !r.Bytes(settingsSize, madeWith)) return Status::Corrupt;
    if (version != VERSION || madeWith != settings) return Status::Stale;
    if (!r.Get(count)) return Status::Corrupt;
    Entries entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        Key key;
        GlyphField field;
        if (!ReadField(r, key, field)) return Status::Corrupt;
        entries[key] = std::move(field);
    }
    if (r.Left() != 0) return Status::Corrupt;
    out = std::move(entries);
    return Status::Ok;
}

}  // namespace engine
