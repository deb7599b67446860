#pragma once
// Glyph distance fields kept between runs, so that a start after the first
// copies its text's glyphs into the atlas instead of making them again
// (making a field is the dearest part of text: a first screen's glyphs cost
// more than drawing it).
//
// The file (glyphs.bin in the folder given) is read once, at the first
// lookup; a damaged file or one of other field settings is ignored and
// written again. New fields are written once none has been added for
// QUIET_FRAMES frames (a new screen's text comes in a burst), and by Save(),
// through a temporary file renamed into place. At most MAX_FIELDS are kept:
// beyond them, fields are made each run as without the cache.
#include "engine/ui/GlyphFieldFile.h"

#include <functional>
#include <string>

namespace engine {

class GlyphFieldCache {
public:
    static constexpr const char* FILE_NAME = "glyphs.bin";
    static constexpr int QUIET_FRAMES = 30;
    static constexpr std::size_t MAX_FIELDS = 2048;

    // The one fonts use. It keeps nothing between runs until SetFolder()
    // names a folder.
    static GlyphFieldCache& Shared();

    // `settings` names how the fields are made (Font::FieldSettings() for
    // the shared one); a file of other settings is stale.
    explicit GlyphFieldCache(std::string settings) : m_settings(std::move(settings)) {}
    // The folder of the cache file (made when first written); empty keeps
    // fields for this run only. Takes effect at the next lookup.
    void SetFolder(std::string folder);
    // Called after each write of the file: where the folder lives in memory
    // (the browser's profile mount), the platform copies it out then.
    void SetOnWritten(std::function<void()> written) { m_onWritten = std::move(written); }

    // The kept field of this font's glyph, or null.
    const GlyphField* Find(std::uint64_t font, int glyph);
    // A field just made, kept for the next run.
    void Keep(std::uint64_t font, int glyph, GlyphField field);
    // Once a frame: writes the new fields after a quiet spell.
    void FrameEnded();
    // Writes the new fields now, if any.
    void Save();

    std::string FilePath() const;
    std::size_t Size() const { return m_entries.size(); }

private:
    void Open();

    std::string m_folder;
    std::string m_settings;
    bool m_open = false;
    bool m_changed = false;
    int m_quietFrames = 0;
    GlyphFieldFile::Entries m_entries;
    std::function<void()> m_onWritten;
};

}  // namespace engine
