/*
 * Hands out linked GL programs, from stored driver binaries where possible and from source
 * otherwise. Build drives everything: it opens the cache when the driver or folder has changed,
 * tries FromBinary, and on a miss links the sources and passes the program to Keep, which stores
 * its binary and saves the file. The entries in memory belong to the driver in m_driver, so they
 * are dropped whenever the cache is opened again.
 */
#include "engine/render/ProgramCache.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Shaders.h"

#include <epoxy/gl.h>

#include <filesystem>

namespace engine {
namespace {

// glGetString returns null on an error, which must not reach std::string.
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

#ifndef __EMSCRIPTEN__
// A refused binary leaves an error behind; later setup checks glGetError.
void DrainErrors() {
    // Bounded, because glGetError can go on reporting errors when the context is unusable, and the
    // loop would then never end.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}
#endif

}  // namespace

// All three strings change with a driver update.
std::string ProgramCache::DriverKey() {
    return GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION);
}

bool ProgramCache::DriverOffersBinaries() {
#ifdef __EMSCRIPTEN__
    return false;  // WebGL 2 has no program binaries
#else
    // epoxy gives the version as ten times the major plus the minor, so 41 is 4.1 and 30 is 3.0.
    const int version = epoxy_gl_version();
    const bool api = epoxy_is_desktop_gl() ? version >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                                           : version >= 30;
    if (!api) return false;
    // A driver may have the calls and still list no formats; starting at 0 also makes a failed
    // query count as none.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
#endif
}

ProgramCache& ProgramCache::Shared() {
    static ProgramCache cache;
    return cache;
}

void ProgramCache::SetFolder(std::string folder) {
    if (folder == m_folder) return;
    m_folder = std::move(folder);
    m_open = false;  // read the new folder's file at the next program
}

std::string ProgramCache::FilePath() const {
    return m_folder.empty() ? std::string() : (std::filesystem::path(m_folder) / FILE_NAME).string();
}

// Marks the cache open before reading, so a missing or damaged file is not tried again for every
// program. m_binariesAllowed is read only here, so a change to it takes effect at the next
// opening.
void ProgramCache::Open(const std::string& driver) {
    m_open = true;
    m_driver = driver;
    m_entries.clear();
    m_binaries = m_binariesAllowed && DriverOffersBinaries();
    if (!m_binaries || m_folder.empty()) return;
    const auto file = Resources::TryReadFile(FilePath());
    if (!file) return;  // the first run: nothing kept yet
    switch (ProgramBinaryFile::Decode(*file, m_driver, m_entries)) {
    case ProgramBinaryFile::Status::Ok:
        break;
    case ProgramBinaryFile::Status::OtherDriver:
        Log::Info("shader programs: the cache was made by another driver; compiling afresh");
        break;
    case ProgramBinaryFile::Status::Corrupt:
        Log::Warning(Str("shader programs: ignoring the damaged cache ", FilePath(), "; it will be written again"));
        break;
    }
}

unsigned int ProgramCache::Build(const std::string& vertexSource, const std::string& fragmentSource,
                                 std::string* error) {
    const std::string driver = DriverKey();
    // The driver is compared on each call, because the current context may have been replaced by
    // one with other strings.
    if (!m_open || driver != m_driver) Open(driver);
    const std::uint64_t key = ProgramBinaryFile::SourceHash(vertexSource, fragmentSource);
    if (m_binaries) {
        if (const GLuint program = FromBinary(key)) return program;
    }
    const GLuint program = shaders::LinkProgram(vertexSource, fragmentSource, m_binaries, error);
    // A failed link is neither counted nor stored.
    if (!program) return 0;
    ++m_stats.compiled;
    if (m_binaries) Keep(key, program);
    return program;
}

#ifdef __EMSCRIPTEN__
unsigned int ProgramCache::FromBinary(std::uint64_t) { return 0; }
void ProgramCache::Keep(std::uint64_t, unsigned int) {}
#else
unsigned int ProgramCache::FromBinary(std::uint64_t key) {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return 0;
    const ProgramBinary& binary = it->second;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, binary.format, binary.bytes.data(), static_cast<GLsizei>(binary.bytes.size()));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) {
        ++m_stats.loaded;
        return program;
    }
    // The entry is erased too, so a refused binary is not offered again even if compiling fails or
    // Keep gets no new binary.
    glDeleteProgram(program);
    DrainErrors();
    ++m_stats.refused;
    m_entries.erase(it);  // replaced by the compiled one
    return 0;
}

void ProgramCache::Keep(std::uint64_t key, unsigned int program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // No binary to be had is no failure: the program works, it is just not kept.
    if (length <= 0) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (written <= 0) {
        DrainErrors();
        return;
    }
    // The driver may write fewer bytes than it announced, so the unused tail is cut off.
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    m_entries[key] = std::move(binary);
    // Rewrites the whole file for each new program: starting empty, three programs cause three
    // writes, of one, two and three entries.
    Save();
}
#endif

void ProgramCache::Save() const {
    if (m_folder.empty()) return;
    const std::string error = Resources::ReplaceFile(FilePath(), ProgramBinaryFile::Encode(m_driver, m_entries));
    if (!error.empty()) Log::Warning(Str("shader programs: ", error, "; the next start compiles again"));
}

}  // namespace engine
