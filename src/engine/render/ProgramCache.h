#pragma once
// Linked GL programs kept as the driver's own binaries between runs, so that
// a start after the first skips compiling and linking GLSL.
//
// Where the driver offers program binaries (desktop GL 4.1 or
// GL_ARB_get_program_binary, GLES 3.0, and at least one binary format), a
// program is first looked up by the hash of its sources in the cache file
// and, if the driver takes the binary back, used as it is; otherwise it is
// compiled and linked, and its binary added to the file. A binary the driver
// refuses (its update changed the format) is compiled afresh and replaced.
// Without binary formats (WebGL 2, some drivers) every program is compiled.
//
// The file (programs.bin in the folder given) is read once, at the first
// program; a damaged file or one from another driver is ignored and written
// again. It is written to a temporary name and renamed into place, so a run
// stopped half-way leaves the old file or the new one, never a mixture.
#include "engine/render/ProgramBinaryFile.h"

#include <string>

namespace engine {

class ProgramCache {
public:
    static constexpr const char* FILE_NAME = "programs.bin";

    struct Stats {
        int loaded = 0;    // programs made from a stored binary
        int compiled = 0;  // programs compiled from their sources
        int refused = 0;   // stored binaries the driver would not take
    };

    // The one the renderers use. It keeps nothing between runs until
    // SetFolder() names a folder.
    static ProgramCache& Shared();

    ProgramCache() = default;
    explicit ProgramCache(std::string folder) : m_folder(std::move(folder)) {}

    // The folder of the cache file (made when first written); empty keeps
    // binaries for this run only. Takes effect at the next program built.
    void SetFolder(std::string folder);
    // Off: every program is compiled, as for a driver without binary formats.
    void SetBinariesAllowed(bool allowed) { m_binariesAllowed = allowed; }

    // The program of these full GLSL sources (version line included), ready
    // to use; 0 with `error` set when they do not compile or link. Needs a
    // current GL context.
    unsigned int Build(const std::string& vertexSource, const std::string& fragmentSource, std::string* error);

    const Stats& GetStats() const { return m_stats; }
    // The driver the current context's binaries are good for (its vendor,
    // renderer and version strings).
    static std::string DriverKey();
    // Whether the current context's driver can hand out and take back binaries.
    static bool DriverOffersBinaries();
    std::string FilePath() const;

private:
    void Open(const std::string& driver);
    unsigned int FromBinary(std::uint64_t key);
    void Keep(std::uint64_t key, unsigned int program);
    void Save() const;

    std::string m_folder;
    bool m_binariesAllowed = true;
    bool m_open = false;
    bool m_binaries = false;  // the current driver offers binary formats
    std::string m_driver;
    ProgramBinaryFile::Entries m_entries;
    Stats m_stats;
};

}  // namespace engine
