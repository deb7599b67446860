#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& RootOverride() {
    static std::string root;
    return root;
}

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Str("cannot read ", path));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error(Str("cannot read ", path));
        return std::nullopt;
    }
    return text.str();
}

}  // namespace engine
