#include "progression/StoredBool.h"

#include "engine/store/KeyValueStore.h"
#include "progression/StoredValue.h"

namespace {
constexpr std::string_view TRUE_TEXT = "true";
constexpr std::string_view FALSE_TEXT = "false";
}  // namespace

bool StoredBool::Get(std::string_view key, bool defaultValue) {
    return StoredValue::GetString(key, defaultValue ? TRUE_TEXT : FALSE_TEXT) == TRUE_TEXT;
}

void StoredBool::Set(std::string_view key, bool value) {
    engine::KeyValueStore::Current().SetString(key, value ? TRUE_TEXT : FALSE_TEXT);
}
