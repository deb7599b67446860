/*
 * Turns a map of program binaries into one sealed byte string and back. Encode writes a count and
 * then the entries, and SealedFile wraps that body with the magic, the version and the driver;
 * Decode opens the seal first and only then parses the body. SourceHash makes the keys under which
 * entries are stored.
 */
#include "engine/render/ProgramBinaryFile.h"

#include "engine/core/SealedFile.h"

namespace engine {
namespace {

constexpr std::string_view MAGIC = "KPRG";
// No binary comes near this; a larger size is damage.
constexpr std::uint32_t MAX_PART = 64u << 20;

}  // namespace

// Field order and widths must match the reads in Decode; a change to them needs a new VERSION. The
// map iterates in key order, so equal entries give equal bodies.
std::string ProgramBinaryFile::Encode(std::string_view driver, const Entries& entries) {
    std::string body;
    AppendBytes(body, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [hash, binary] : entries) {
        AppendBytes(body, hash);
        AppendBytes(body, binary.format);
        AppendBytes(body, static_cast<std::uint32_t>(binary.bytes.size()));
        body.append(reinterpret_cast<const char*>(binary.bytes.data()), binary.bytes.size());
    }
    return SealedFile::Seal(MAGIC, VERSION, driver, body);
}

ProgramBinaryFile::Status ProgramBinaryFile::Decode(std::string_view file, std::string_view driver, Entries& out) {
    std::string_view body;
    switch (SealedFile::Open(file, MAGIC, VERSION, driver, body)) {
    case SealedFile::Status::Ok:
        break;
    case SealedFile::Status::Stale:  // an older layout is as useless as another driver's binaries
        return Status::OtherDriver;
    case SealedFile::Status::Corrupt:
        return Status::Corrupt;
    }
    ByteReader r(body);
    std::uint32_t count = 0;
    if (!r.Get(count)) return Status::Corrupt;
    // Parsed into a local map, so a failure at a later entry leaves `out` as it was.
    Entries entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t hash = 0;
        ProgramBinary binary;
        std::uint32_t size = 0;
        std::string_view bytes;
        if (!r.Get(hash) || !r.Get(binary.format) || !r.Get(size) || size > MAX_PART || !r.Bytes(size, bytes)) {
            return Status::Corrupt;
        }
        binary.bytes.assign(bytes.begin(), bytes.end());
        entries[hash] = std::move(binary);
    }
    // Bytes left after the last counted entry mean the count and the body disagree.
    if (r.Left() != 0) return Status::Corrupt;
    out = std::move(entries);
    return Status::Ok;
}

std::uint64_t ProgramBinaryFile::SourceHash(std::string_view vertex, std::string_view fragment) {
    std::string both;
    both.reserve(vertex.size() + fragment.size() + 1);
    both.append(vertex).push_back('\0');  // "ab"+"c" and "a"+"bc" differ
    both.append(fragment);
    return HashBytes(both);
}

}  // namespace engine
