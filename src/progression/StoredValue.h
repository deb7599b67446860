#pragma once
// Values of the profile read from the key-value store, with what a player
// would want when one is damaged. A key that holds a value of another kind
// than the game reads there (diamonds stored as text, a garage stored as a
// BLOB: written by another tool, or damaged), or a value the game cannot use
// (a level past the int range, a flag of "maybe", an empty nickname), is not
// taken for absent: its value is copied unchanged to "<key>.corrupt" (or
// ".corrupt2", ".corrupt3" ... when older, different damage is kept there
// already), one warning names both keys, and the default takes its place.
#include <string>
#include <string_view>

class StoredValue {
public:
    // The int under `key`; `defaultValue` when absent; a value of another
    // kind is kept aside and `defaultValue` is stored in its place.
    static int GetInt(std::string_view key, int defaultValue);
    // The same, and a value outside [low, high] (or outside the int range
    // altogether) is kept aside and replaced by `defaultValue` too.
    static int GetInt(std::string_view key, int defaultValue, int low, int high);
    // The same for a string key.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // True when `key` holds something that is not a string (a document's
    // key): kept aside, with one warning; nothing is written to `key`.
    static bool KeepAsideIfNotString(std::string_view key);

    // Copies the value under `key` to CorruptKeyFor(key) and returns that key.
    static std::string KeepAside(std::string_view key);
    // Keeps the value under `key` aside with one warning: the saved value
    // `problem` ("is empty"), so `replacement` (as the log shows it) is used.
    // The caller stores the replacement.
    static void Repair(std::string_view key, std::string_view problem, std::string_view replacement);
    // `key`.corrupt, or the first of `key`.corrupt2, 3 ... that is free or
    // already holds the same value.
    static std::string CorruptKeyFor(std::string_view key);
};
