/*
 * The part of SavedDocument that does not depend on the document's type: one writer shared by all
 * saves, and the two warnings, which Read issues only once the damaged value has been copied
 * aside.
 */
#include "progression/SavedDocument.h"

#include "engine/core/Log.h"

engine::JsonWriter& SavedDocument::Writer() {
    static engine::JsonWriter writer;
    return writer;
}

void SavedDocument::WarnRepaired(std::string_view key, const std::string& aside,
                                 const std::vector<std::string>& replaced) {
    std::string fields;
    // With seven replaced fields, the first five are listed with semicolons between them and the
    // tail reads "; and 2 more", while the message still gives the full count of 7.
    for (std::size_t i = 0; i < replaced.size() && i < MAX_NAMED_FIELDS; ++i) fields += (i ? "; " : "") + replaced[i];
    if (replaced.size() > MAX_NAMED_FIELDS) fields += engine::Str("; and ", replaced.size() - MAX_NAMED_FIELDS, " more");
    engine::Log::Warning(engine::Str("saved \"", key, "\" has ", replaced.size(),
                                     " unreadable field(s), replaced by their defaults (", fields,
                                     "); the rest is kept, and the saved text under \"", aside, "\""));
}

void SavedDocument::WarnCorrupt(std::string_view key, const std::string& aside, const std::string& error) {
    engine::Log::Warning(engine::Str("saved \"", key, "\" is unreadable (", error, "); its text is kept under \"", aside,
                                     "\" and a fresh document is used"));
}
