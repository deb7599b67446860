/*
 * Finds the content folder, remembers it, and reads or replaces files whole. Path joins a relative
 * name to the remembered root, and Exists and ReadText build on it; ReadFile adds a folder check
 * and error lines to TryReadFile. Reads report failure as an empty optional, ReplaceFile as a
 * non-empty message.
 */
#include "engine/core/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& RootOverride() {
    static std::string root;
    return root;
}

// The environment variable wins without a look at the folder it names. Otherwise a candidate
// counts only if it holds a tables folder: for /opt/game/bin/run these are /opt/game/bin/content,
// then /opt/game/content. The build-time folder is the last resort.
std::string FindRoot() {
    if (const char* env = std::getenv("KESTROVA_CONTENT"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const auto& candidate : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"}) {
            if (std::filesystem::is_directory(candidate / "tables", ec)) return candidate.string();
        }
    }
    return KESTROVA_CONTENT_DIR;
}

}  // namespace

std::string Resources::ContentRoot() {
    // Empty means not yet decided, so a folder given to SetContentRoot beforehand prevents the
    // search, and setting an empty one makes the next call search again.
    if (RootOverride().empty()) RootOverride() = FindRoot();
    return RootOverride();
}

void Resources::SetContentRoot(const std::string& folder) { RootOverride() = folder; }

std::string Resources::Path(const std::string& relative) {
    return (std::filesystem::path(ContentRoot()) / relative).string();
}

bool Resources::Exists(const std::string& relative) {
    std::error_code ec;
    return std::filesystem::is_regular_file(Path(relative), ec);
}

std::optional<std::string> Resources::ReadText(const std::string& relative) { return ReadFile(Path(relative)); }

std::optional<std::string> Resources::ReadFile(const std::string& path) {
    // A folder opens as an empty stream on Linux; refuse it rather than read nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Log::Error(Str("cannot read ", path, ": it is a folder"));
        return std::nullopt;
    }
    auto text = TryReadFile(path);
    if (!text) Log::Error(Str("cannot read ", path));
    return text;
}

std::optional<std::string> Resources::TryReadFile(const std::string& path) {
    // One read of the whole file into the string, not a stream's copies of 8 KB pieces.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        text.resize(static_cast<std::size_t>(size));
        // Asking for one byte more proves the file ends where ftell said; a file that grew
        // meanwhile fails instead of coming back cut short. An empty file passes and gives an
        // empty string, not nullopt.
        ok = std::fread(text.data(), 1, text.size(), file) == text.size() && std::fgetc(file) == EOF &&
             !std::ferror(file);
    }
    std::fclose(file);
    if (!ok) return std::nullopt;
    return text;
}

std::string Resources::ReplaceFile(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return Str("cannot write ", temporary);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Closing can also report a failed write, so its result counts before the old file is
    // replaced.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) std::filesystem::rename(temporary, path, ec);
    if (written && closed && !ec) return {};
    std::error_code ignored;
    // A separate error code keeps the rename's error in ec for the message below.
    std::filesystem::remove(temporary, ignored);
    return ec ? Str("cannot write ", path, ": ", ec.message()) : Str("cannot write ", temporary);
}

}  // namespace engine
