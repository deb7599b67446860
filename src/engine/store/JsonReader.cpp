/*
 * Checks a parsed value against the type a field wants and copies it out only if it fits. The
 * templates in Json.h surround each nested read with an Enter call and Leave, so the path is
 * current when a check fails and Mismatch or Fail builds the message. Normally the first message
 * stops all later reads; a repairing reader collects messages and goes on.
 */
#include "engine/store/JsonReader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/JsonNumbers.h"

namespace engine {
namespace {

constexpr std::size_t MAX_QUOTED_VALUE = 40;  // characters of an offending value quoted in an error

// The offending value for an error message; nothing for an array or object,
// which may be the whole (large) document.
std::string Quote(const JsonValue& value) {
    if (value.IsArray() || value.IsObject()) return "";
    std::string text = value.Dump();
    if (text.size() > MAX_QUOTED_VALUE) text = text.substr(0, MAX_QUOTED_VALUE) + "...";
    return text;
}

}  // namespace

bool JsonReader::ReadBool(const JsonValue& value, bool& out) {
    if (Failed()) return false;
    if (!value.IsBool()) return Mismatch("a bool", value);
    out = value.AsBool();
    return true;
}

bool JsonReader::ReadInt(const JsonValue& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (Failed()) return false;
    if (!value.IsInteger()) return Mismatch("an integer", value);
    const std::int64_t number = value.AsInt64();
    // AsInt64 returns a default for an integer too large for 64 signed bits, so IsInt64 is needed
    // besides the bounds. For an int8_t field, 300 fails against [-128, 127].
    if (!value.IsInt64() || number < min || number > max) return Fail(Str(Path(), ": ", Quote(value), " is out of range [", min, ", ", max, "]"));
    out = number;
    return true;
}

bool JsonReader::ReadFloat(const JsonValue& value, float& out) {
    double number = 0.0;
    if (!ReadDouble(value, number)) return false;
    // Rounding, not a comparison with FLT_MAX: 3.4028235e+38 is how FLT_MAX is written.
    const float rounded = json_numbers::DoubleToFloat(number);
    // 1e39 is a valid double and gets this far, but becomes infinity as a float. `out` is still
    // untouched at this point.
    if (std::isinf(rounded)) return Fail(Str(Path(), ": ", Quote(value), " is out of range for a float"));
    out = rounded;
    return true;
}

bool JsonReader::ReadDouble(const JsonValue& value, double& out) {
    if (Failed()) return false;
    if (!value.IsNumber()) return Mismatch("a number", value);
    out = value.AsDouble();
    return true;
}

bool JsonReader::ReadString(const JsonValue& value, std::string& out) {
    if (Failed()) return false;
    if (!value.IsString()) return Mismatch("a string", value);
    out = value.AsString();
    return true;
}

bool JsonReader::ExpectArray(const JsonValue& value) {
    if (Failed()) return false;
    // Mismatch returns false, so the result is true only for an array.
    return value.IsArray() || Mismatch("an array", value);
}

bool JsonReader::ExpectObject(const JsonValue& value) {
    if (Failed()) return false;
    return value.IsObject() || Mismatch("an object", value);
}

void JsonReader::EnterField(std::string_view name) { m_path.push_back({std::string(name), 0}); }
void JsonReader::EnterIndex(std::size_t index) { m_path.push_back({std::string(), index}); }
// Must pair with one earlier Enter call: pop_back on an empty path is undefined.
void JsonReader::Leave() { m_path.pop_back(); }

JsonResult JsonReader::Result() const { return Failed() ? JsonResult::Fail(m_error) : JsonResult{}; }

// For 1.5 in an int field SpeedLevel the message reads: field 'SpeedLevel': expected an integer,
// found a number (1.5).
bool JsonReader::Mismatch(const char* expected, const JsonValue& value) {
    const std::string quoted = Quote(value);
    return Fail(Str(Path(), ": expected ", expected, ", found ", value.TypeName(), quoted.empty() ? "" : " (" + quoted + ")"));
}

bool JsonReader::Fail(std::string message) {
    // m_error stays empty in this mode, so Failed() stays false and the following values are still
    // read.
    if (m_repairing) {
        m_replaced.push_back(std::move(message));
    } else if (!Failed()) {
        m_error = std::move(message);
    }
    return false;
}

std::string JsonReader::Path() const {
    // Json::ReadRepairing recognises a wrong shape at the top by this exact prefix, so the two
    // must change together.
    if (m_path.empty()) return "the document";
    std::string path;
    for (const Step& step : m_path) {
        if (step.name.empty()) {
            path += Str("[", step.index, "]");
        } else {
            // The steps cars, 1, Locked join as cars[1].Locked: a dot goes before a name unless
            // the path is still empty.
            if (!path.empty()) path += '.';
            path += step.name;
        }
    }
    return "field '" + path + "'";
}

}  // namespace engine
