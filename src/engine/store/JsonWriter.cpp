#include "engine/store/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/store/JsonNumbers.h"

namespace engine {

// Text is produced as the values come, without building a document. Numbers
// are laid out here rather than by nlohmann, whose printer does not always
// find the shortest form (it gives 1.1009700000000001e-40 for 1.10097e-40f).
struct JsonWriter::Impl {
    struct Container {
        bool object;
        bool empty = true;
    };

    std::string text;
    std::vector<Container> open;  // innermost last
    bool keyPending = false;

    // Separator before a value: a comma between array elements (object
    // members got theirs at Key()).
    void BeginValue() {
        if (open.empty()) {
            assert(text.empty() && "JsonWriter: a second top-level value");
            return;
        }
        Container& parent = open.back();
        if (parent.object) {
            assert(keyPending && "JsonWriter: a value inside an object needs Key() first");
            keyPending = false;
            return;
        }
        if (!parent.empty) text += ',';
        parent.empty = false;
    }

    void Open(bool object) {
        BeginValue();
        text += object ? '{' : '[';
        open.push_back({object});
    }

    void Close([[maybe_unused]] bool object) {
        assert(!open.empty() && open.back().object == object && !keyPending && "JsonWriter: End does not match Begin");
        open.pop_back();
        text += object ? '}' : ']';
    }

    // Plain printable ASCII (keys, most values) needs no escaping and is
    // copied as is; anything else is escaped by nlohmann, which also replaces
    // invalid UTF-8 by U+FFFD. Both give the same text for plain ASCII.
    void AppendQuoted(std::string_view value) {
        if (std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; })) {
            text += '"';
            text += value;
            text += '"';
            return;
        }
        text += nlohmann::ordered_json(std::string(value)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
};

JsonWriter::JsonWriter() : m_impl(std::make_unique<Impl>()) {}

JsonWriter::~JsonWriter() = default;

void JsonWriter::BeginObject() { m_impl->Open(true); }
void JsonWriter::EndObject() { m_impl->Close(true); }
void JsonWriter::BeginArray() { m_impl->Open(false); }
void JsonWriter::EndArray() { m_impl->Close(false); }

void JsonWriter::Key(std::string_view name) {
    assert(!m_impl->open.empty() && m_impl->open.back().object && !m_impl->keyPending && "JsonWriter: Key() outside an object");
    Impl::Container& object = m_impl->open.back();
    if (!object.empty) m_impl->text += ',';
    object.empty = false;
    m_impl->AppendQuoted(name);
    m_impl->text += ':';
    m_impl->keyPending = true;
}

void JsonWriter::Null() {
    m_impl->BeginValue();
    m_impl->text += "null";
}

void JsonWriter::Bool(bool value) {
    m_impl->BeginValue();
    m_impl->text += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value) {
    m_impl->BeginValue();
    char digits[24];
    const auto printed = std::to_chars(digits, digits + sizeof digits, value);
    m_impl->text.append(digits, printed.ptr);
}

void JsonWriter::Float(float value) {
    if (!std::isfinite(value)) return Null();
    m_impl->BeginValue();
    json_numbers::AppendShortest(m_impl->text, value);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    m_impl->BeginValue();
    json_numbers::AppendShortest(m_impl->text, value);
}

void JsonWriter::String(std::string_view value) {
    m_impl->BeginValue();
    m_impl->AppendQuoted(value);
}

std::string JsonWriter::Text() const {
    assert(m_impl->open.empty() && "JsonWriter: Text() with an object or array still open");
    return m_impl->text.empty() ? "null" : m_impl->text;
}

}  // namespace engine
