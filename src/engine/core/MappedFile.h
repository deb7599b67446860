#pragma once
// A file's bytes, read-only, mapped into memory rather than copied: a large
// content file (a model and its cache, a megabyte or more) is then neither
// zero-filled nor copied before it is read, and pages nobody reads cost
// nothing. The browser build reads the file into memory instead.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class MappedFile {
public:
    // None when the file cannot be opened or is not a regular file; quietly:
    // callers say what was missing in their own terms.
    static std::optional<MappedFile> Open(const std::string& path);
    // The same, with the one error line Resources::ReadFile writes on failure.
    static std::optional<MappedFile> Read(const std::string& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view Bytes() const { return {m_data, m_size}; }

private:
    MappedFile() = default;
    void Release();

    const char* m_data = "";
    std::size_t m_size = 0;
    bool m_mapped = false;
    std::string m_copy;  // the bytes, where nothing is mapped
};

}  // namespace engine
