/*
 * Hands out a file's bytes from a private read-only mapping where mmap works, and otherwise from a
 * string held in the object. Either way m_data and m_size describe the bytes, while m_mapped
 * records whether Release must unmap them. Moves transfer that duty, so a mapping is released
 * once.
 */
#include "engine/core/MappedFile.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <utility>

namespace engine {

std::optional<MappedFile> MappedFile::Open(const std::string& path) {
    MappedFile file;
#ifndef __EMSCRIPTEN__
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && info.st_size > 0) {
        // The mapping stays valid after the descriptor is closed below.
        void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            file.m_data = static_cast<const char*>(data);
            file.m_size = static_cast<std::size_t>(info.st_size);
            file.m_mapped = true;
        }
    }
    ::close(fd);
    if (!regular) return std::nullopt;
    // An empty regular file succeeds with the default empty view, since mmap rejects a length of
    // zero.
    if (file.m_mapped || info.st_size == 0) return file;
#endif
    // Nothing mapped (the browser, or a file mmap refuses): read it.
    auto text = Resources::TryReadFile(path);
    if (!text) return std::nullopt;
    file.m_copy = std::move(*text);
    file.m_data = file.m_copy.data();
    file.m_size = file.m_copy.size();
    return file;
}

std::optional<MappedFile> MappedFile::Read(const std::string& path) {
    auto file = Open(path);
    if (!file) {
        std::error_code ec;
        const bool folder = std::filesystem::is_directory(path, ec);
        Log::Error(Str("cannot read ", path, folder ? ": it is a folder" : ""));
    }
    return file;
}

// Default member initialisers run first, so the assignment's Release finds nothing mapped.
MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this == &other) return *this;
    Release();
    m_mapped = std::exchange(other.m_mapped, false);
    m_size = std::exchange(other.m_size, 0);
    m_copy = std::move(other.m_copy);
    // A short string may keep its bytes inside the object, so the pointer must come from this
    // m_copy, not from other.
    m_data = m_mapped ? other.m_data : m_copy.data();
    other.m_data = "";
    return *this;
}

MappedFile::~MappedFile() { Release(); }

void MappedFile::Release() {
#ifndef __EMSCRIPTEN__
    if (m_mapped) ::munmap(const_cast<char*>(m_data), m_size);
#endif
    m_mapped = false;
    m_data = "";
    m_size = 0;
}

}  // namespace engine
