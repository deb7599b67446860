#pragma once
// A read-only view of a parsed JSON document, for content tables and other
// documents read by shape rather than into a record.
//
// The parser behind it stays inside the store's sources: this header names
// no library type, so code that reads JSON compiles against ours alone.
//
// A JsonValue is cheap to copy: all views into one document share it, and
// the document lives as long as any view does. Looking up what is not there
// (an index past the end, a missing key, a key of a non-object) gives a null
// view rather than an error, so lookups chain: rows[3].Get("floatparams")[1].
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The outcome of a JSON read. `error` says what went wrong and where: the
// line and column of malformed text, or the path of a field of the wrong
// type ("cars[1].Locked").
struct [[nodiscard]] JsonResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static JsonResult Fail(std::string message) { return {false, std::move(message)}; }
};

class JsonValue {
public:
    // A null value.
    JsonValue() = default;

    // Parses `text` into `out`. On malformed text `out` becomes null and the
    // error gives the line and column.
    static JsonResult Parse(std::string_view text, JsonValue& out);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;  // a number written without fraction or exponent
    bool IsInt64() const;    // an integer within the range of std::int64_t
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    // "null", "a bool", "a number", "a string", "an array" or "an object".
    const char* TypeName() const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // The element at `index` of an array; null past the end or for a non-array.
    JsonValue operator[](std::size_t index) const;
    // The member `key` of an object; null if absent or for a non-object.
    JsonValue Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Member names of an object in document order; empty for anything else.
    std::vector<std::string> Keys() const;

    // The value if it has that type (and, for integers, fits), else `defaultValue`.
    // AsFloat and AsDouble take any number; AsInt and AsInt64 only integers.
    bool AsBool(bool defaultValue = false) const;
    int AsInt(int defaultValue = 0) const;
    std::int64_t AsInt64(std::int64_t defaultValue = 0) const;
    float AsFloat(float defaultValue = 0.0f) const;
    double AsDouble(double defaultValue = 0.0) const;
    std::string AsString(std::string_view defaultValue = {}) const;

    // Compact text of this value.
    std::string Dump() const;

private:
    struct Document;  // the parsed tree, defined with the parser in JsonValue.cpp

    JsonValue(std::shared_ptr<const Document> document, const void* node);

    std::shared_ptr<const Document> m_document;
    const void* m_node = nullptr;  // a node of *m_document's tree; null for a null view
};

}  // namespace engine
