#pragma once
// Builds compact JSON text one token at a time. Json::Write drives it from a
// record's Fields(); it can also be used by hand.
//
// Output: no white space; object members in the order they were written;
// bools as true/false; integers in decimal. A float (or double) is written
// with the fewest digits that read back to exactly the same float (0.1f as
// 0.1, not 0.10000000149011612); integral values keep ".0" (1.0, 100000.0)
// so the text still says it is not an integer; magnitudes needing more than
// 15 digits before the point, or below 0.0001, take an exponent (1e+20,
// 1e-05). NaN and infinities have no JSON form and are written as null,
// which reads back as "absent". Strings are escaped (\" \\ \n, \u0007 for
// other control characters, other UTF-8 as is); invalid UTF-8 bytes are
// replaced by U+FFFD so that the document always parses again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object, names the next value. Each name once per object.
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    // The text of the single top-level value written so far.
    std::string Text() const;
    // The same text, valid until the writer is next changed.
    std::string_view View() const;
    // Forgets everything written, keeping the buffers: a writer used again
    // for a document of about the same size asks the heap for nothing.
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
