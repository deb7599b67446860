/*
 * Loads a file into memory in full and then parses it, so that a failure of either step comes back
 * as a JsonResult naming the path.
 */
#include "engine/store/Json.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, or false with `error` set.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = Str("cannot read '", path, "': ", std::strerror(errno));
        return false;
    }
    char buffer[1 << 14];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, count);
    // fread returns 0 both at the end of the file and on an error; only ferror tells a broken read
    // from a complete one.
    if (std::ferror(file.get())) {
        error = Str("cannot read '", path, "': ", std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

JsonResult Json::ReadFile(const std::string& path, JsonValue& out) {
    out = JsonValue();
    std::string text;
    std::string error;
    if (!ReadWholeFile(path, text, error)) return JsonResult::Fail(error);
    JsonResult parsed = JsonValue::Parse(text, out);
    // The parser sees only the text, so the path is added here; ReadWholeFile's errors already
    // carry it.
    if (!parsed) parsed.error = Str(path, ": ", parsed.error);
    return parsed;
}

}  // namespace engine
