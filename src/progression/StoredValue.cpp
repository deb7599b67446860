/*
 * Asks the store for a value's kind before reading it, which is how damage is told from absence.
 * Damaged values take one path: KeepAside picks a key through CorruptKeyFor and copies the value
 * there, a warning names both keys, and only then may the default overwrite the original. The
 * getters store that default themselves, whereas KeepAsideIfNotString and Repair leave the key as
 * it is for their caller to write.
 */
#include "progression/StoredValue.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

using engine::KeyValueStore;
using engine::Str;

namespace {

const char* KindName(KeyValueStore::Kind kind) {
    switch (kind) {
        case KeyValueStore::Kind::Int: return "an integer";
        case KeyValueStore::Kind::Float: return "a float";
        case KeyValueStore::Kind::String: return "a text";
        default: return "a value no reader takes (a blob, a null, or a damaged row)";
    }
}

void WarnKeptAside(std::string_view key, KeyValueStore::Kind kind, const char* wanted, const std::string& aside,
                   const std::string& replacement) {
    engine::Log::Warning(Str("saved \"", key, "\" holds ", KindName(kind), " where ", wanted, " belongs; it is kept under \"",
                             aside, "\" and ", replacement, " is used"));
}

}  // namespace

int StoredValue::GetInt(std::string_view key, int defaultValue) {
    KeyValueStore& store = KeyValueStore::Current();
    const KeyValueStore::Kind kind = store.KindOf(key);
    if (kind == KeyValueStore::Kind::Absent || kind == KeyValueStore::Kind::Int) return store.GetInt(key, defaultValue);
    // KeepAside runs while the arguments are evaluated, so the copy exists before SetInt replaces
    // the damaged value.
    WarnKeptAside(key, kind, "an integer", KeepAside(key), Str(defaultValue));
    store.SetInt(key, defaultValue);
    return defaultValue;
}

int StoredValue::GetInt(std::string_view key, int defaultValue, int low, int high) {
    KeyValueStore& store = KeyValueStore::Current();
    // An absent key or a value of another kind goes to the overload without a range, so the
    // default comes back without being checked against low and high.
    if (store.KindOf(key) != KeyValueStore::Kind::Int) return GetInt(key, defaultValue);
    // GetInt gives its default for an integer past the int range: two
    // defaults that disagree tell such a value.
    const int value = store.GetInt(key, INT_MIN);
    // A stored 3000000000 reads as INT_MIN here and as INT_MAX there, so the two differ; a stored
    // 7 reads as 7 both times. A genuine INT_MIN also agrees with itself and goes on to the range
    // check.
    if (value != store.GetInt(key, INT_MAX)) {
        Repair(key, "an integer past the int range", Str(defaultValue));
    } else if (value < low || value > high) {
        Repair(key, Str(value, ", outside ", low, " to ", high), Str(defaultValue));
    } else {
        return value;
    }
    store.SetInt(key, defaultValue);
    return defaultValue;
}

std::string StoredValue::GetString(std::string_view key, std::string_view defaultValue) {
    KeyValueStore& store = KeyValueStore::Current();
    const KeyValueStore::Kind kind = store.KindOf(key);
    if (kind == KeyValueStore::Kind::Absent || kind == KeyValueStore::Kind::String) {
        return store.GetString(key, defaultValue);
    }
    WarnKeptAside(key, kind, "a text", KeepAside(key), Str("\"", defaultValue, "\""));
    store.SetString(key, defaultValue);
    return std::string(defaultValue);
}

bool StoredValue::KeepAsideIfNotString(std::string_view key) {
    const KeyValueStore::Kind kind = KeyValueStore::Current().KindOf(key);
    // An absent key also gives false, so the caller still has to tell absent from present.
    if (kind == KeyValueStore::Kind::Absent || kind == KeyValueStore::Kind::String) return false;
    WarnKeptAside(key, kind, "a document", KeepAside(key), "a fresh document");
    return true;
}

std::string StoredValue::KeepAside(std::string_view key) {
    const std::string aside = CorruptKeyFor(key);
    KeyValueStore::Current().CopyValue(key, aside);
    return aside;
}

void StoredValue::Repair(std::string_view key, std::string_view problem, std::string_view replacement) {
    const std::string aside = KeepAside(key);
    engine::Log::Warning(Str("saved \"", key, "\" is ", problem, "; it is kept under \"", aside, "\" and ", replacement,
                             " is used"));
}

std::string StoredValue::CorruptKeyFor(std::string_view key) {
    const KeyValueStore& store = KeyValueStore::Current();
    const std::string base = std::string(key) + ".corrupt";
    // Suppose ".corrupt" holds "maybe" and the key now holds "yes": n = 1 is taken by a different
    // value, so n = 2 tries ".corrupt2". Accepting a key that already holds the same value keeps
    // repeated reads of one unrepaired value from piling up copies.
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : Str(base, n);
        if (!store.HasKey(candidate) || store.SameValue(candidate, key)) return candidate;
    }
}
