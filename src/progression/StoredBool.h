#pragma once
// Bools in the key-value store: kept as the text "true" or "false". Any other
// stored text reads as false; an absent key reads as the default.
#include <string_view>

class StoredBool {
public:
    static bool Get(std::string_view key, bool defaultValue);
    static void Set(std::string_view key, bool value);
};
