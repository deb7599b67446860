#pragma once
// The framing of the binary files kept between runs (program binaries,
// glyph fields): a four-byte magic, the layout's version, a name text that
// says what the contents are good for (the driver that made them, the
// settings they were made with), the body, and a checksum of everything
// before it.
//
// Open() tells a truncated or damaged file ("corrupt") from a whole one of
// another version or name ("stale"): the caller ignores either and writes
// the file afresh. ByteReader reads a body with a size check at every step.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

// A 64-bit hash of the bytes, eight at a time: cheap enough for a font or a
// model file at every start, and changed by any change of theirs.
std::uint64_t HashBytes(std::string_view bytes);

class SealedFile {
public:
    enum class Status { Ok, Corrupt, Stale };

    // `magic` is four bytes.
    static std::string Seal(std::string_view magic, std::uint32_t version, std::string_view name,
                            std::string_view body);
    // On Ok, `body` views the body inside `file`.
    static Status Open(std::string_view file, std::string_view magic, std::uint32_t version, std::string_view name,
                       std::string_view& body);
};

template <class T>
void AppendBytes(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : m_data(data) {}

    template <class T>
    bool Get(T& value) {
        if (m_data.size() - m_at < sizeof value) return false;
        std::memcpy(&value, m_data.data() + m_at, sizeof value);
        m_at += sizeof value;
        return true;
    }
    bool Bytes(std::size_t size, std::string_view& out) {
        if (m_data.size() - m_at < size) return false;
        out = m_data.substr(m_at, size);
        m_at += size;
        return true;
    }
    std::size_t Left() const { return m_data.size() - m_at; }

private:
    std::string_view m_data;
    std::size_t m_at = 0;
};

}  // namespace engine
