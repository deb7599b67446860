#pragma once
// Content files (tables, tracks, models, sounds) under one content folder:
// $KESTROVA_CONTENT if set, else the content folder next to the executable
// or the source tree's, set at build time.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static std::string ContentRoot();
    static void SetContentRoot(const std::string& folder);
    // Full path of a content file given relative to the content folder.
    static std::string Path(const std::string& relative);
    static bool Exists(const std::string& relative);
    // The file's text, or nothing with one error line naming the path.
    static std::optional<std::string> ReadText(const std::string& relative);
    // Any file by full path; nothing (and one error line) when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
    // The same without the error line, for files that may well be missing.
    static std::optional<std::string> TryReadFile(const std::string& path);
    // Writes `bytes` to a temporary file beside `path` and renames it into
    // place (making the folder if needed), so a run stopped half-way leaves
    // the old file or the new one, never a mixture. Empty on success, else
    // what went wrong.
    static std::string ReplaceFile(const std::string& path, std::string_view bytes);
};

}  // namespace engine
