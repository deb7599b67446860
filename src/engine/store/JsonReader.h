#pragma once
// Reads typed values out of a parsed document for Json::Read and keeps the
// first error with the path of the value that caused it ("cars[1].Locked").
// After an error every Read* returns false, so a record read stops there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/JsonValue.h"

namespace engine {

class JsonReader {
public:
    JsonReader() = default;
    // A repairing reader records each bad value in Replaced() and goes on
    // with the next one instead of failing: the caller keeps what it had.
    explicit JsonReader(bool repairing) : m_repairing(repairing) {}

    // Each returns true and sets `out` if `value` has the wanted type (and,
    // for numbers, fits), otherwise records an error and leaves `out`.
    bool ReadBool(const JsonValue& value, bool& out);
    bool ReadInt(const JsonValue& value, std::int64_t min, std::int64_t max, std::int64_t& out);
    bool ReadFloat(const JsonValue& value, float& out);  // any number within float's range
    bool ReadDouble(const JsonValue& value, double& out);
    bool ReadString(const JsonValue& value, std::string& out);
    bool ExpectArray(const JsonValue& value);
    bool ExpectObject(const JsonValue& value);

    // The path of the value being read, for error messages.
    void EnterField(std::string_view name);
    void EnterIndex(std::size_t index);
    void Leave();

    bool Failed() const { return !m_error.empty(); }
    JsonResult Result() const;
    // The errors a repairing reader went past, in document order.
    const std::vector<std::string>& Replaced() const { return m_replaced; }

private:
    bool Mismatch(const char* expected, const JsonValue& value);
    bool Fail(std::string message);
    std::string Path() const;

    struct Step {
        std::string name;  // empty for an array index
        std::size_t index = 0;
    };
    std::vector<Step> m_path;
    std::string m_error;
    bool m_repairing = false;
    std::vector<std::string> m_replaced;
};

}  // namespace engine
