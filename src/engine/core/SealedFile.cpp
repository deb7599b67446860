/*
 * Wraps a body of bytes so that damage or a mismatch shows when it is read back. Seal writes
 * magic, version, name size, name and body, then a hash of all of it; Open checks the hash before
 * it reads the fields.
 */
#include "engine/core/SealedFile.h"

namespace engine {
namespace {

// No name text comes near this; a larger size is damage.
constexpr std::uint32_t MAX_NAME = 1u << 20;

}  // namespace

// Mixes eight bytes at a time, then the rest singly: 11 bytes make one word and three single
// steps. Words are taken in the machine's byte order, so the result depends on it.
std::uint64_t HashBytes(std::string_view bytes) {
    constexpr std::uint64_t K = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0x6A09E667F3BCC909ull ^ (bytes.size() * K);
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (((h << 27) | (h >> 37)) ^ w) * K;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * K;
    h ^= h >> 32;
    h *= K;
    return h ^ (h >> 29);
}

std::string SealedFile::Seal(std::string_view magic, std::uint32_t version, std::string_view name,
                             std::string_view body) {
    std::string out(magic);
    AppendBytes(out, version);
    AppendBytes(out, static_cast<std::uint32_t>(name.size()));
    out.append(name);
    out.append(body);
    AppendBytes(out, HashBytes(out));
    return out;
}

// Corrupt means the bytes fail a check; Stale means they are intact but written for another
// version or name. body is set only on Ok and points into file, so it lasts no longer than that
// buffer.
SealedFile::Status SealedFile::Open(std::string_view file, std::string_view magic, std::uint32_t version,
                                    std::string_view name, std::string_view& body) {
    std::uint64_t checksum = 0;
    // The size test comes first, or the subtraction below could wrap on a short file.
    if (file.size() < magic.size() + sizeof checksum || file.substr(0, magic.size()) != magic) return Status::Corrupt;
    const std::string_view sealed = file.substr(0, file.size() - sizeof checksum);
    std::memcpy(&checksum, file.data() + sealed.size(), sizeof checksum);
    if (checksum != HashBytes(sealed)) return Status::Corrupt;

    ByteReader r(sealed.substr(magic.size()));
    std::uint32_t writtenVersion = 0, nameSize = 0;
    std::string_view writtenName;
    if (!r.Get(writtenVersion) || !r.Get(nameSize) || nameSize > MAX_NAME || !r.Bytes(nameSize, writtenName)) {
        return Status::Corrupt;
    }
    if (writtenVersion != version || writtenName != name) return Status::Stale;
    // What the reader has left after the name is the body, which may be empty.
    body = sealed.substr(sealed.size() - r.Left());
    return Status::Ok;
}

}  // namespace engine
