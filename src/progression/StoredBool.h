#pragma once
// Bools in the key-value store: kept as the text "true" or "false". An
// absent key reads as the default; any other value ("maybe", "True", a
// number) is kept aside as damage (StoredValue) and the default is used and
// stored.
#include <string_view>

class StoredBool {
public:
    static bool Get(std::string_view key, bool defaultValue);
    static void Set(std::string_view key, bool value);
};
