#pragma once
// Json: records to and from compact JSON text.
//
// A record declares its fields once, in the order they are written:
//
//     struct DBCarInfo {
//         int SpeedLevel = 0;
//         bool Locked = true;
//         std::vector<int> Levels;
//         template <class V> void Fields(V& v) {
//             v("SpeedLevel", SpeedLevel);
//             v("Locked", Locked);
//             v("Levels", Levels);
//         }
//     };
//
//     std::string text = engine::Json::Write(info);   // {"SpeedLevel":0,"Locked":true,"Levels":[]}
//     engine::JsonResult r = engine::Json::Read(text, info);
//     if (!r) engine::Log::Warning(r.error);
//
// Field types: bool; signed integers up to 64 bits and unsigned ones up to
// 32; enums (as their number); float; double; std::string; records (types
// with Fields); std::vector of any of these, nested to any depth. Fields()
// must only hand its members to `v`: writing calls it on a const record
// through const_cast.
//
// Writing: see JsonWriter.h for the exact text (no white space, declaration
// order, floats in their shortest round-trip form with integral values as
// "1.0").
//
// Reading matches fields by name:
// - members the record does not declare are ignored;
// - a declared field that is absent, or null, keeps the value it had (for a
//   freshly built record: its default);
// - a field of the wrong JSON type (a string for an int, 1.5 for an int, a
//   number out of the field's range, an object for an array ...) fails the
//   whole read: a half-read record would be a silent mix of saved values and
//   defaults. The error names the field's path ("cars[1].Locked").
//   ReadRepairing instead keeps every other value and lists the bad ones;
// - malformed text fails with the line and column;
// - on failure the target is left exactly as it was. Nothing throws.
// A vector is replaced by the array read; each element starts from its
// type's default. Reading ints accepts only integers; reading floats accepts
// any number.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/store/JsonReader.h"
#include "engine/store/JsonValue.h"
#include "engine/store/JsonWriter.h"

namespace engine {

namespace json_detail {

class FieldWriter;
class FieldReader;

template <class T>
concept Record = requires(T& record, FieldWriter& writer, FieldReader& reader) {
    record.Fields(writer);
    record.Fields(reader);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool IS_INTEGER = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
void WriteValue(JsonWriter& writer, const T& value);
template <class T>
void ReadValue(JsonReader& reader, const JsonValue& json, T& out);

// The visitor a record's Fields() receives when it is written.
class FieldWriter {
public:
    explicit FieldWriter(JsonWriter& writer) : m_writer(writer) {}

    template <class T>
    void operator()(std::string_view name, const T& value) {
        m_writer.Key(name);
        WriteValue(m_writer, value);
    }

private:
    JsonWriter& m_writer;
};

// The visitor a record's Fields() receives when it is read.
class FieldReader {
public:
    FieldReader(JsonReader& reader, const JsonValue& object) : m_reader(reader), m_object(object) {}

    template <class T>
    void operator()(std::string_view name, T& value) {
        if (m_reader.Failed()) return;
        m_reader.EnterField(name);
        ReadValue(m_reader, m_object.Get(name), value);
        m_reader.Leave();
    }

private:
    JsonReader& m_reader;
    const JsonValue& m_object;
};

template <class I>
bool ReadInteger(JsonReader& reader, const JsonValue& json, I& out) {
    static_assert(std::is_signed_v<I> || sizeof(I) < sizeof(std::int64_t), "Json: unsigned 64-bit fields are not supported");
    std::int64_t value = 0;
    if (!reader.ReadInt(json, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), value)) return false;
    out = static_cast<I>(value);
    return true;
}

template <class T>
void WriteValue(JsonWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IS_INTEGER<T>) {
        static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t), "Json: unsigned 64-bit fields are not supported");
        writer.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const typename T::value_type& element : value) WriteValue(writer, element);
        writer.EndArray();
    } else if constexpr (Record<T>) {
        writer.BeginObject();
        FieldWriter fields(writer);
        const_cast<T&>(value).Fields(fields);
        writer.EndObject();
    } else {
        static_assert(!sizeof(T), "Json: unsupported field type (see Json.h for the supported ones)");
    }
}

template <class T>
void ReadValue(JsonReader& reader, const JsonValue& json, T& out) {
    if (json.IsNull()) return;  // absent or null: keep the current value
    if constexpr (std::is_same_v<T, bool>) {
        reader.ReadBool(json, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (ReadInteger(reader, json, number)) out = static_cast<T>(number);
    } else if constexpr (IS_INTEGER<T>) {
        ReadInteger(reader, json, out);
    } else if constexpr (std::is_same_v<T, float>) {
        reader.ReadFloat(json, out);
    } else if constexpr (std::is_same_v<T, double>) {
        reader.ReadDouble(json, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        reader.ReadString(json, out);
    } else if constexpr (IsVector<T>::value) {
        if (!reader.ExpectArray(json)) return;
        T elements;
        elements.reserve(json.Size());
        for (std::size_t i = 0; i < json.Size(); ++i) {
            typename T::value_type element{};
            reader.EnterIndex(i);
            ReadValue(reader, json[i], element);
            reader.Leave();
            if (reader.Failed()) return;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else if constexpr (Record<T>) {
        if (!reader.ExpectObject(json)) return;
        FieldReader fields(reader, json);
        out.Fields(fields);
    } else {
        static_assert(!sizeof(T), "Json: unsupported field type (see Json.h for the supported ones)");
    }
}

}  // namespace json_detail

class Json {
public:
    // Compact text of a record, a vector or a single value.
    template <class T>
    static std::string Write(const T& value) {
        JsonWriter writer;
        json_detail::WriteValue(writer, value);
        return writer.Text();
    }

    // The same text written into `writer`, emptied first; valid until the
    // writer is next used. A writer kept for documents written again and
    // again (saves) keeps its buffers between them.
    template <class T>
    static std::string_view Write(const T& value, JsonWriter& writer) {
        writer.Clear();
        json_detail::WriteValue(writer, value);
        return writer.View();
    }

    // Reads `text` into `out` (see the rules above); `out` is unchanged on failure.
    template <class T>
    static JsonResult Read(std::string_view text, T& out) {
        JsonValue document;
        JsonResult parsed = JsonValue::Parse(text, document);
        if (!parsed) return parsed;
        return Read(document, out);
    }

    // The same from an already parsed value, e.g. one row of a content table.
    template <class T>
    static JsonResult Read(const JsonValue& value, T& out) {
        T result = out;
        JsonReader reader;
        json_detail::ReadValue(reader, value, result);
        if (reader.Failed()) return reader.Result();
        out = std::move(result);
        return {};
    }

    // Reads like Read, but a value of the wrong type or out of range keeps
    // what the target held there (a fresh record's default) instead of
    // failing the whole read, and each is listed in `replaced` with its path:
    // one bad cell costs that cell only. Malformed text, or a document that
    // is not of the target's shape at the top, still fails and leaves `out`.
    template <class T>
    static JsonResult ReadRepairing(std::string_view text, T& out, std::vector<std::string>& replaced) {
        JsonValue document;
        JsonResult parsed = JsonValue::Parse(text, document);
        if (!parsed) return parsed;
        T result = out;
        JsonReader reader(true);
        json_detail::ReadValue(reader, document, result);
        for (const std::string& problem : reader.Replaced()) {
            if (problem.rfind("the document", 0) == 0) return JsonResult::Fail(problem);
        }
        replaced = reader.Replaced();
        out = std::move(result);
        return {};
    }

    // Parses a whole file. Errors name the path: a missing or unreadable
    // file, or malformed text with its line and column.
    static JsonResult ReadFile(const std::string& path, JsonValue& out);

    // Reads a whole file into a record or a vector of them.
    template <class T>
    static JsonResult ReadFile(const std::string& path, T& out) {
        JsonValue document;
        JsonResult parsed = ReadFile(path, document);
        if (!parsed) return parsed;
        JsonResult read = Read(document, out);
        if (!read) read.error = path + ": " + read.error;
        return read;
    }
};

}  // namespace engine
