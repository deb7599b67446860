/*
 * Runs every content file through the loader or parser for its kind and gathers what goes wrong in
 * one problem list. Check calls the five folder checks in turn; each takes its names from FilesOf
 * and passes them to ForEach, which stops a missing or oversized file before it is parsed. Tracks
 * and models are judged by the error text their parsers return, while car templates, sounds and
 * fonts are judged by the errors they add to the engine's log. That log is shared state, so the
 * checks have to run one after another.
 */
#include "app/ContentFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Model.h"
#include "engine/store/Json.h"
#include "engine/ui/Font.h"
#include "race/RaceScene.h"
#include "road/TrackLoader.h"
#include "vehicles/CarTemplateLoader.h"

using engine::Str;
namespace fs = std::filesystem;

namespace {

// Named as a required file, so a folder without it yields a problem instead of just a shorter
// list.
constexpr const char* POLICE_TEMPLATE = "cars/police.json";

void Report(std::vector<ContentProblem>& out, const std::string& file, std::string text) {
    out.push_back({file, -1, "", std::move(text), true});
}

// Files of one content folder with one of `extensions`, as paths relative to
// the content folder, sorted; `required` files are listed even when absent.
std::vector<std::string> FilesOf(const std::string& folder, std::initializer_list<const char*> extensions,
                                 const std::vector<std::string>& required = {}) {
    // The set sorts the names and also merges a required file with its own directory entry, as
    // long as both spell the path alike.
    std::set<std::string> files(required.begin(), required.end());
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty walk, not an exception.
    // Only the required names are then left, and ForEach reports them as missing.
    for (const auto& entry : fs::directory_iterator(engine::Resources::Path(folder), ec)) {
        const std::string ext = entry.path().extension().string();
        // The match is exact and case-sensitive: a file ending in .OBJ is not listed for .obj.
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
            files.insert(folder + "/" + entry.path().filename().string());
        }
    }
    return {files.begin(), files.end()};
}

// Empty when the file exists, is a regular file and is not too large to read.
std::string CheckSize(const std::string& relative) {
    const std::string path = engine::Resources::Path(relative);
    std::error_code ec;
    // A directory that bears a content file's name also fails this test, so it is reported as
    // missing too.
    if (!fs::is_regular_file(path, ec)) return "missing";
    const std::uintmax_t bytes = fs::file_size(path, ec);
    if (ec) return ec.message();
    // The limit itself passes: 64u << 20 is 67108864 bytes, and one byte more is refused.
    if (bytes > ContentFiles::MAX_FILE_BYTES) return Str(bytes, " bytes; content files are at most ", ContentFiles::MAX_FILE_BYTES);
    return {};
}

// Runs `load` and reports each error line it logged. The loaders of models,
// sounds, fonts and car templates say what is wrong in the log.
void ReportLoggedErrors(std::vector<ContentProblem>& out, const std::string& file, const std::function<bool()>& load) {
    // The count is taken before and after the load, so errors logged for earlier files are not
    // blamed on this one.
    const std::size_t before = engine::Log::Count(engine::LogLevel::Error);
    const bool loaded = load();
    const std::size_t logged = engine::Log::Count(engine::LogLevel::Error) - before;
    const auto& ring = engine::Log::Ring();
    std::vector<std::string> lines;
    // Walks back from the newest line until as many errors are found as were just logged, skipping
    // other levels. Inserting at the front restores the order: with two errors logged and a ring
    // ending E1, warning, E2, it takes E2, then E1, and lines becomes E1, E2.
    for (auto it = ring.rbegin(); it != ring.rend() && lines.size() < logged; ++it) {
        if (it->level == engine::LogLevel::Error) lines.insert(lines.begin(), it->text);
    }
    for (std::string& line : lines) Report(out, file, std::move(line));
    // Covers a loader that fails without a word. The opposite case counts as well: a load that
    // succeeds but logged errors has had them reported above.
    if (!loaded && lines.empty()) Report(out, file, "cannot be loaded");
}

// Runs `check` on each file that passes the size check.
void ForEach(std::vector<ContentProblem>& out, const std::vector<std::string>& files,
             const std::function<void(const std::string&)>& check) {
    for (const std::string& file : files) {
        if (std::string e = CheckSize(file); !e.empty()) {
            Report(out, file, e);
        } else {
            check(file);
        }
    }
}

}  // namespace

std::string ContentFiles::Check(std::vector<ContentProblem>& out) {
    // Car templates are scene objects; they are built in an engine of their own.
    engine::Engine engine;
    engine::Log::SetConsole(false);  // the loaders' errors are reported as problems
    CheckTracks(out);
    CheckCarTemplates(out);
    CheckModels(out);
    CheckSounds(out);
    CheckFonts(out);
    // Switches the console on whatever its state was before the call.
    engine::Log::SetConsole(true);
    // The folders are listed again without the required names, so an absent required file is a
    // problem but is not counted. Files with faults are counted.
    return Str(FilesOf(TrackLoader::FOLDER, {".json"}).size(), " tracks, ",
               FilesOf(CarTemplateLoader::FOLDER, {".json"}).size(), " car templates, ",
               FilesOf("models", {".obj"}).size(), " models, ", FilesOf("sounds", {".wav", ".ogg"}).size(), " sounds, ",
               FilesOf("fonts", {".ttf"}).size(), " fonts");
}

void ContentFiles::CheckTracks(std::vector<ContentProblem>& out) {
    std::vector<std::string> required;
    // Each resid the race scene can ask for must have its track file, even if the folder lacks it.
    for (int resid : RaceScene::Resids()) required.push_back(TrackLoader::TrackFile(resid));
    ForEach(out, FilesOf(TrackLoader::FOLDER, {".json"}, required), [&out](const std::string& file) {
        TrackData data;
        // Each step needs the result of the one before, so a track gives at most one problem:
        // unreadable, not parsed, or parsed but not valid.
        const std::optional<std::string> text = engine::Resources::ReadText(file);
        if (!text) return Report(out, file, "cannot be read");
        if (engine::JsonResult r = engine::Json::Read(*text, data); !r) return Report(out, file, r.error);
        if (std::string e = TrackLoader::Validate(data); !e.empty()) Report(out, file, e);
    });
}

void ContentFiles::CheckCarTemplates(std::vector<ContentProblem>& out) {
    ForEach(out, FilesOf(CarTemplateLoader::FOLDER, {".json"}, {POLICE_TEMPLATE}), [&out](const std::string& file) {
        ReportLoggedErrors(out, file, [&file] { return CarTemplateLoader::Load(file) != nullptr; });
    });
}

void ContentFiles::CheckModels(std::vector<ContentProblem>& out) {
    ForEach(out, FilesOf("models", {".obj"}), [&out](const std::string& file) {
        const std::optional<std::string> text = engine::Resources::ReadText(file);
        if (!text) return Report(out, file, "cannot be read");
        std::string error;
        const std::shared_ptr<engine::Model> model = engine::ParseObjModel(*text, file, &error);
        if (!model) return Report(out, file, error);
        std::size_t vertices = 0;
        // A part without a mesh adds no vertices here but still counts towards the limit on parts.
        // The two limits are tested separately, so one model can give two problems.
        for (const engine::ModelPart& part : model->parts) vertices += part.mesh ? part.mesh->positions.size() : 0;
        if (model->parts.size() > MAX_MODEL_PARTS) Report(out, file, Str(model->parts.size(), " parts; at most ", MAX_MODEL_PARTS));
        if (vertices > MAX_MODEL_VERTICES) Report(out, file, Str(vertices, " vertices; at most ", MAX_MODEL_VERTICES));
    });
}

void ContentFiles::CheckSounds(std::vector<ContentProblem>& out) {
    ForEach(out, FilesOf("sounds", {".wav", ".ogg"}), [&out](const std::string& file) {
        // Lives outside the lambda because the length is checked after the load. A null clip has
        // already been reported by then, so the check below just skips it.
        std::shared_ptr<engine::AudioClip> clip;
        ReportLoggedErrors(out, file, [&] {
            clip = engine::AudioClip::Load(engine::Resources::Path(file));
            return clip != nullptr;
        });
        if (clip && clip->Length() > MAX_SOUND_SECONDS) {
            Report(out, file, Str(clip->Length(), " seconds long; sounds are at most ", MAX_SOUND_SECONDS));
        }
    });
}

void ContentFiles::CheckFonts(std::vector<ContentProblem>& out) {
    ForEach(out, FilesOf("fonts", {".ttf"}, {engine::Font::REGULAR_PATH, engine::Font::BOLD_PATH}),
            [&out](const std::string& file) {
                ReportLoggedErrors(out, file, [&file] { return engine::Font::Load(file) != nullptr; });
            });
}
