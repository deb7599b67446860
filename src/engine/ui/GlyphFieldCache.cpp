/*
 * Keeps finished distance fields in a map and mirrors it to one file. The first Find or Keep after
 * a folder is set reads the file; Keep marks the map as changed, and FrameEnded or Save writes it
 * whole. Without a folder nothing is stored.
 */
#include "engine/ui/GlyphFieldCache.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Font.h"

#include <filesystem>

namespace engine {

GlyphFieldCache& GlyphFieldCache::Shared() {
    static GlyphFieldCache cache(Font::FieldSettings());
    return cache;
}

void GlyphFieldCache::SetFolder(std::string folder) {
    if (folder == m_folder) return;
    Save();  // what the old folder has not written yet
    m_folder = std::move(folder);
    m_open = false;  // read the new folder's file at the next lookup
    m_changed = false;
}

std::string GlyphFieldCache::FilePath() const {
    return m_folder.empty() ? std::string() : (std::filesystem::path(m_folder) / FILE_NAME).string();
}

void GlyphFieldCache::Open() {
    // Set before reading, so a missing file is not looked for again at each lookup.
    m_open = true;
    m_entries.clear();
    if (m_folder.empty()) return;
    const auto file = Resources::TryReadFile(FilePath());
    if (!file) return;  // the first run: nothing kept yet
    switch (GlyphFieldFile::Decode(*file, m_settings, m_entries)) {
    case GlyphFieldFile::Status::Ok:
        break;
    case GlyphFieldFile::Status::Stale:
        Log::Info("glyphs: the cache was made with other field settings; making them afresh");
        m_changed = true;  // replace it, even if no glyph is new
        break;
    case GlyphFieldFile::Status::Corrupt:
        Log::Warning(Str("glyphs: ignoring the damaged cache ", FilePath(), "; it will be written again"));
        m_changed = true;
        break;
    }
}

// The pointer leads into the map and is good until the entries are cleared by the next Open, so
// copy what must last.
const GlyphField* GlyphFieldCache::Find(std::uint64_t font, int glyph) {
    if (!m_open) Open();
    const auto it = m_entries.find({font, glyph});
    return it == m_entries.end() ? nullptr : &it->second;
}

void GlyphFieldCache::Keep(std::uint64_t font, int glyph, GlyphField field) {
    if (!m_open) Open();
    if (m_folder.empty() || m_entries.size() >= MAX_FIELDS) return;
    m_entries[{font, glyph}] = std::move(field);
    m_changed = true;
    // Another new field restarts the wait, so a burst of glyphs ends in one write.
    m_quietFrames = 0;
}

void GlyphFieldCache::FrameEnded() {
    if (!m_changed || ++m_quietFrames < QUIET_FRAMES) return;
    Save();
}

void GlyphFieldCache::Save() {
    if (!m_changed || m_folder.empty()) return;
    // Cleared before the write: a failed one is not retried until another field is kept.
    m_changed = false;
    m_quietFrames = 0;
    const std::string error = Resources::ReplaceFile(FilePath(), GlyphFieldFile::Encode(m_settings, m_entries));
    if (!error.empty()) {
        Log::Warning(Str("glyphs: ", error, "; the next start makes them again"));
    } else if (m_onWritten) {
        m_onWritten();
    }
}

}  // namespace engine
