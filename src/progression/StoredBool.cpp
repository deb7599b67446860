/*
 * Maps bools to two fixed texts and back; a value of another kind has already been replaced by the
 * default's text in StoredValue::GetString, so only a wrong text is left to repair here.
 */
#include "progression/StoredBool.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "progression/StoredValue.h"

namespace {
constexpr std::string_view TRUE_TEXT = "true";
constexpr std::string_view FALSE_TEXT = "false";
constexpr std::size_t MAX_QUOTED = 40;  // bytes of a bad value shown in the warning
}  // namespace

bool StoredBool::Get(std::string_view key, bool defaultValue) {
    const std::string_view fallback = defaultValue ? TRUE_TEXT : FALSE_TEXT;
    const std::string text = StoredValue::GetString(key, fallback);
    if (text == TRUE_TEXT || text == FALSE_TEXT) return text == TRUE_TEXT;
    // Repair copies what the key holds now, so it must run before Set overwrites the bad text.
    StoredValue::Repair(key, engine::Str("\"", text.substr(0, MAX_QUOTED), "\", neither \"true\" nor \"false\""),
                        engine::Str("\"", fallback, "\""));
    Set(key, defaultValue);
    return defaultValue;
}

void StoredBool::Set(std::string_view key, bool value) {
    engine::KeyValueStore::Current().SetString(key, value ? TRUE_TEXT : FALSE_TEXT);
}
