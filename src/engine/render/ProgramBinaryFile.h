#pragma once
// The file of linked GL program binaries kept between runs (see ProgramCache).
//
// It names the driver it was written by (vendor, renderer and version
// strings): a binary is only good for the driver that made it, so a file
// from another driver, or an older one, is stale as a whole. Each program is
// keyed by a 64-bit hash of its full GLSL sources, so an edited shader
// simply misses. A checksum over everything before it, and a size check of
// every part, turn a truncated or damaged file into "corrupt"; the caller
// then starts empty and writes the file afresh.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ProgramBinary {
    std::uint32_t format = 0;  // the driver's GL_PROGRAM_BINARY_FORMAT
    std::vector<std::uint8_t> bytes;

    bool operator==(const ProgramBinary&) const = default;
};

class ProgramBinaryFile {
public:
    static constexpr std::uint32_t VERSION = 1;  // raised whenever the layout changes
    using Entries = std::map<std::uint64_t, ProgramBinary>;  // by source hash

    enum class Status { Ok, Corrupt, OtherDriver };

    static std::string Encode(std::string_view driver, const Entries& entries);
    // Fills `out` only when the file is whole and from `driver`.
    static Status Decode(std::string_view file, std::string_view driver, Entries& out);

    // The key of a program: its vertex and fragment sources as compiled.
    static std::uint64_t SourceHash(std::string_view vertex, std::string_view fragment);
};

}  // namespace engine
