#include "progression/SavedDocument.h"

#include "engine/core/Log.h"

std::string SavedDocument::CorruptKeyFor(std::string_view key, std::string_view text) {
    const engine::KeyValueStore& store = engine::KeyValueStore::Current();
    const std::string base = std::string(key) + ".corrupt";
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : engine::Str(base, n);
        if (!store.HasKey(candidate) || store.GetString(candidate) == text) return candidate;
    }
}

void SavedDocument::KeepCorruptText(std::string_view key, const std::string& text, const std::string& error) {
    const std::string corruptKey = CorruptKeyFor(key, text);
    engine::KeyValueStore::Current().SetString(corruptKey, text);
    engine::Log::Warning(engine::Str("saved \"", key, "\" is unreadable (", error, "); its text is kept under \"",
                                     corruptKey, "\" and a fresh document is used"));
}
