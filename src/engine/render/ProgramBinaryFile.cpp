#include "engine/render/ProgramBinaryFile.h"

#include "engine/render/ModelCache.h"

#include <cstring>

namespace engine {
namespace {

constexpr char MAGIC[4] = {'K', 'P', 'R', 'G'};
// No driver string or binary comes near this; a larger size is damage.
constexpr std::uint32_t MAX_PART = 64u << 20;

void PutU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
void PutU64(std::string& out, std::uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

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
    bool Bytes(std::uint32_t size, std::string_view& out) {
        if (size > MAX_PART || m_data.size() - m_at < size) return false;
        out = m_data.substr(m_at, size);
        m_at += size;
        return true;
    }
    std::size_t Left() const { return m_data.size() - m_at; }

private:
    std::string_view m_data;
    std::size_t m_at = 0;
};

}  // namespace

std::string ProgramBinaryFile::Encode(std::string_view driver, const Entries& entries) {
    std::string out(MAGIC, sizeof MAGIC);
    PutU32(out, VERSION);
    PutU32(out, static_cast<std::uint32_t>(driver.size()));
    out.append(driver);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [hash, binary] : entries) {
        PutU64(out, hash);
        PutU32(out, binary.format);
        PutU32(out, static_cast<std::uint32_t>(binary.bytes.size()));
        out.append(reinterpret_cast<const char*>(binary.bytes.data()), binary.bytes.size());
    }
    PutU64(out, ModelCache::Hash(out));
    return out;
}

ProgramBinaryFile::Status ProgramBinaryFile::Decode(std::string_view file, std::string_view driver, Entries& out) {
    std::uint64_t checksum = 0;
    if (file.size() < sizeof MAGIC + sizeof checksum || std::memcmp(file.data(), MAGIC, sizeof MAGIC) != 0) {
        return Status::Corrupt;
    }
    const std::string_view body = file.substr(0, file.size() - sizeof checksum);
    std::memcpy(&checksum, file.data() + body.size(), sizeof checksum);
    if (checksum != ModelCache::Hash(body)) return Status::Corrupt;

    Reader r(body.substr(sizeof MAGIC));
    std::uint32_t version = 0, driverSize = 0, count = 0;
    std::string_view writtenBy;
    if (!r.Get(version) || !r.Get(driverSize) || !r.Bytes(driverSize, writtenBy)) return Status::Corrupt;
    // An older layout is as useless as another driver's binaries: both are rewritten.
    if (version != VERSION || writtenBy != driver) return Status::OtherDriver;
    if (!r.Get(count)) return Status::Corrupt;
    Entries entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t hash = 0;
        ProgramBinary binary;
        std::uint32_t size = 0;
        std::string_view bytes;
        if (!r.Get(hash) || !r.Get(binary.format) || !r.Get(size) || !r.Bytes(size, bytes)) return Status::Corrupt;
        binary.bytes.assign(bytes.begin(), bytes.end());
        entries[hash] = std::move(binary);
    }
    if (r.Left() != 0) return Status::Corrupt;
    out = std::move(entries);
    return Status::Ok;
}

std::uint64_t ProgramBinaryFile::SourceHash(std::string_view vertex, std::string_view fragment) {
    std::string both;
    both.reserve(vertex.size() + fragment.size() + 1);
    both.append(vertex).push_back('\0');  // "ab"+"c" and "a"+"bc" differ
    both.append(fragment);
    return ModelCache::Hash(both);
}

}  // namespace engine
