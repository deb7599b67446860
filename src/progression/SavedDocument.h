#pragma once
// A JSON document kept as a string in the key-value store (the garage, the
// missions). Reading tells an absent or empty key from a readable document,
// from one read with repairs, and from a value that does not read as the
// document at all. Whenever something of the saved value is not used as it
// is, the value is first copied, unchanged, to the key with ".corrupt"
// appended (StoredValue), so that no damaged save is ever lost:
// - Repaired: values of the wrong type or out of range in some fields (a
//   text for a level, 1.5 for an int) take their defaults; every other
//   record and field is kept. One warning lists the fields replaced.
// - Corrupt: malformed text, a document of another shape, or a value that
//   is not a string; the caller starts over with a fresh document.
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Json.h"
#include "engine/store/KeyValueStore.h"
#include "progression/StoredValue.h"

class SavedDocument {
public:
    enum class State { Absent, Loaded, Repaired, Corrupt };

    // At most this many replaced fields are named in the warning.
    static constexpr std::size_t MAX_NAMED_FIELDS = 5;

    // Reads the document under `key` into `out`; `out` is untouched unless
    // Loaded or Repaired.
    template <class T>
    static State Read(std::string_view key, T& out) {
        if (StoredValue::KeepAsideIfNotString(key)) return State::Corrupt;
        const std::string text = engine::KeyValueStore::Current().GetString(key);
        if (text.empty()) return State::Absent;
        const engine::JsonResult read = engine::Json::Read(text, out);
        if (read) return State::Loaded;
        std::vector<std::string> replaced;
        if (engine::Json::ReadRepairing(text, out, replaced)) {
            WarnRepaired(key, StoredValue::KeepAside(key), replaced);
            return State::Repaired;
        }
        WarnCorrupt(key, StoredValue::KeepAside(key), read.error);
        return State::Corrupt;
    }

    template <class T>
    static void Write(std::string_view key, const T& document) {
        engine::KeyValueStore::Current().SetString(key, engine::Json::Write(document, Writer()));
    }

private:
    // One writer for every save (the store is used from one thread), so that
    // saving again reuses its text buffer.
    static engine::JsonWriter& Writer();
    static void WarnRepaired(std::string_view key, const std::string& aside, const std::vector<std::string>& replaced);
    static void WarnCorrupt(std::string_view key, const std::string& aside, const std::string& error);
};
