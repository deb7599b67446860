#pragma once
// A JSON document kept as a string in the key-value store (the garage, the
// missions). Reading tells an absent or empty key from a readable document
// and from text that does not read as the document: such text is copied,
// unchanged, to the key with ".corrupt" appended before the caller starts
// over, so that a damaged save is never lost.
#include <string>
#include <string_view>

#include "engine/store/Json.h"
#include "engine/store/KeyValueStore.h"

class SavedDocument {
public:
    enum class State { Absent, Loaded, Corrupt };

    // Reads the document under `key` into `out`; `out` is untouched unless Loaded.
    template <class T>
    static State Read(std::string_view key, T& out) {
        const std::string text = engine::KeyValueStore::Current().GetString(key);
        if (text.empty()) return State::Absent;
        const engine::JsonResult read = engine::Json::Read(text, out);
        if (read) return State::Loaded;
        KeepCorruptText(key, text, read.error);
        return State::Corrupt;
    }

    template <class T>
    static void Write(std::string_view key, const T& document) {
        engine::KeyValueStore::Current().SetString(key, engine::Json::Write(document));
    }

    // The key the unreadable text of `key` goes to: `key`.corrupt, or
    // `key`.corrupt2, 3 ... when earlier, different text is already kept there.
    static std::string CorruptKeyFor(std::string_view key, std::string_view text);

private:
    static void KeepCorruptText(std::string_view key, const std::string& text, const std::string& error);
};
