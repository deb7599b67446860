/*
 * Wraps nlohmann's ordered JSON tree in read-only views. Parse checks the nesting depth, builds
 * the tree in a shared Document and returns a view of its root; operator[] and Get hand out
 * further views that share the same Document, so a child stays valid after its parent view is
 * gone. A view without a node behaves as null, which lets lookups be chained through absent
 * members. The As* getters return the caller's default when the type does not match.
 */
#include "engine/store/JsonValue.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/JsonNumbers.h"

namespace engine {
namespace {

using Node = nlohmann::ordered_json;

const Node* AsNode(const void* node) { return static_cast<const Node*>(node); }

// "[json.exception.parse_error.101] parse error at line 1, column 4: ..." without the tag.
std::string WithoutExceptionTag(const char* what) {
    std::string message(what);
    if (message.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

// nlohmann parses nested documents without recursion but prints and compares
// them recursively: a bound on the depth keeps every parsed view usable.
// Content and saved documents nest a few levels.
constexpr int MAX_DEPTH = 512;

// An error in the parser's style if brackets nest deeper than MAX_DEPTH.
std::string CheckNesting(std::string_view text) {
    // Tracks only strings and brackets and leaves validation to the parser. Surplus closing
    // brackets can push the depth below zero, but such text is malformed and fails in the parse
    // that follows.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    std::size_t line = 1;
    std::size_t column = 0;
    for (const char c : text) {
        // Counted before the newline test, so the first character of each line is column 1.
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 512 open brackets pass; the 513th is reported at its own position.
            if (++depth > MAX_DEPTH) {
                return Str("parse error at line ", line, ", column ", column, ": nesting deeper than ", MAX_DEPTH, " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return "";
}

}  // namespace

struct JsonValue::Document {
    Node root;
};

// `node` must lie inside `document`: the shared pointer is what keeps the raw node pointer valid.
JsonValue::JsonValue(std::shared_ptr<const Document> document, const void* node)
    : m_document(std::move(document)), m_node(node) {}

JsonResult JsonValue::Parse(std::string_view text, JsonValue& out) {
    // Cleared first, so a failed parse leaves a null view and not the previous document.
    out = JsonValue();
    std::string tooDeep = CheckNesting(text);
    if (!tooDeep.empty()) return JsonResult::Fail(std::move(tooDeep));
    try {
        auto document = std::make_shared<const Document>(Document{Node::parse(text.data(), text.data() + text.size())});
        // Taken before the move below, which empties `document`. The tree itself stays where it is
        // on the heap, so the address remains good.
        const Node* root = &document->root;
        out = JsonValue(std::move(document), root);
        return {};
    } catch (const Node::exception& e) {
        return JsonResult::Fail(WithoutExceptionTag(e.what()));
    }
}

// A missing node and an explicit null look the same here; Json.h relies on this to keep a field's
// current value in both cases.
bool JsonValue::IsNull() const { return !m_node || AsNode(m_node)->is_null(); }
bool JsonValue::IsBool() const { return m_node && AsNode(m_node)->is_boolean(); }
bool JsonValue::IsNumber() const { return m_node && AsNode(m_node)->is_number(); }
// Goes by how the number was written: 1 is an integer, 1.0 is a float and is not.
bool JsonValue::IsInteger() const { return m_node && AsNode(m_node)->is_number_integer(); }
bool JsonValue::IsString() const { return m_node && AsNode(m_node)->is_string(); }
bool JsonValue::IsArray() const { return m_node && AsNode(m_node)->is_array(); }
bool JsonValue::IsObject() const { return m_node && AsNode(m_node)->is_object(); }

const char* JsonValue::TypeName() const {
    if (IsBool()) return "a bool";
    if (IsNumber()) return "a number";
    if (IsString()) return "a string";
    if (IsArray()) return "an array";
    if (IsObject()) return "an object";
    return "null";
}

// nlohmann reports size 1 for a string or a number, hence the test for a container.
std::size_t JsonValue::Size() const { return IsArray() || IsObject() ? AsNode(m_node)->size() : 0; }

JsonValue JsonValue::operator[](std::size_t index) const {
    // nlohmann does not check the index of a const array access, so it is checked here.
    if (!IsArray() || index >= AsNode(m_node)->size()) return {};
    return JsonValue(m_document, &(*AsNode(m_node))[index]);
}

JsonValue JsonValue::Get(std::string_view key) const {
    if (!IsObject()) return {};
    // ordered_json searches its members one after another, so the cost of a lookup grows with the
    // object.
    const auto it = AsNode(m_node)->find(key);
    if (it == AsNode(m_node)->end()) return {};
    return JsonValue(m_document, &*it);
}

// True for a member whose value is null, which Get alone cannot tell from an absent one.
bool JsonValue::Has(std::string_view key) const { return IsObject() && AsNode(m_node)->contains(key); }

// Keys come in document order, because ordered_json keeps insertion order.
std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    keys.reserve(AsNode(m_node)->size());
    for (const auto& item : AsNode(m_node)->items()) keys.push_back(item.key());
    return keys;
}

bool JsonValue::AsBool(bool defaultValue) const { return IsBool() ? AsNode(m_node)->get<bool>() : defaultValue; }

int JsonValue::AsInt(int defaultValue) const {
    const std::int64_t value = AsInt64(std::int64_t(defaultValue));
    // 3000000000 fits 64 bits but not a 32-bit int, so it yields the default instead of a wrapped
    // number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

// The parser stores non-negative integers as unsigned, so only those can exceed the signed
// maximum: 9223372036854775808 is an integer but fails here.
bool JsonValue::IsInt64() const {
    if (!IsInteger()) return false;
    return !AsNode(m_node)->is_number_unsigned() ||
           AsNode(m_node)->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

std::int64_t JsonValue::AsInt64(std::int64_t defaultValue) const {
    if (!IsInteger()) return defaultValue;
    if (AsNode(m_node)->is_number_unsigned()) {
        const std::uint64_t value = AsNode(m_node)->get<std::uint64_t>();
        // Converting such a value would turn it negative; the default is returned instead.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return defaultValue;
        return static_cast<std::int64_t>(value);
    }
    return AsNode(m_node)->get<std::int64_t>();
}

float JsonValue::AsFloat(float defaultValue) const {
    // DoubleToFloat instead of a cast, which can land on the float next to the one that was
    // written.
    return IsNumber() ? json_numbers::DoubleToFloat(AsNode(m_node)->get<double>()) : defaultValue;
}

double JsonValue::AsDouble(double defaultValue) const { return IsNumber() ? AsNode(m_node)->get<double>() : defaultValue; }

std::string JsonValue::AsString(std::string_view defaultValue) const {
    return IsString() ? AsNode(m_node)->get<std::string>() : std::string(defaultValue);
}

std::string JsonValue::Dump() const {
    // Compact output. The replace handler substitutes invalid UTF-8, where nlohmann's default
    // handler would throw.
    return m_node ? AsNode(m_node)->dump(-1, ' ', false, Node::error_handler_t::replace) : "null";
}

}  // namespace engine
