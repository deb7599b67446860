/*
 * Converts WAV and OGG Vorbis bytes in memory to interleaved signed 16-bit samples. The WAV path
 * walks the chunks, lets ParseFormat validate the format chunk, then reads the first data chunk
 * through ReadSample, which relies on that validation. The OGG path hands the whole stream to
 * stb_vorbis and copies its result. Both return an empty string on success and leave limits on
 * channels and rate to the caller.
 */
#include "engine/audio/AudioDecode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio_decode {
namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Assembled byte by byte, so neither the alignment of p nor the machine's byte order matters.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t U32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift; a top byte of 128 or more shifted by 24
    // as an int would reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int16_t FromFloat(double v) {
    // Clamping first keeps overdriven samples from wrapping. 1.0 gives 32767, -1.0 gives -32767
    // and 0.5 gives 16384.
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// One sample of `fmt` at `p`, as signed 16 bit; integer formats keep their
// top 16 bits.
std::int16_t ReadSample(const WavFormat& fmt, const std::uint8_t* p) {
    if (fmt.tag == FORMAT_FLOAT) {
        if (fmt.bits == 32) {
            float f;
            // Copied rather than cast, since samples in the file need not be aligned for a float.
            std::memcpy(&f, p, 4);
            return FromFloat(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        return FromFloat(d);
    }
    switch (fmt.bits) {
        // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        case 8: return static_cast<std::int16_t>((p[0] - 128) * 256);
        case 16: return static_cast<std::int16_t>(U16(p));
        // Little-endian, so skipping the lowest byte leaves the top 16 bits; the 32-bit case below
        // skips two.
        case 24: return static_cast<std::int16_t>(U16(p + 1));
        default: return static_cast<std::int16_t>(U16(p + 2));
    }
}

std::string ParseFormat(const std::uint8_t* p, std::uint32_t size, WavFormat& fmt) {
    if (size < 16) return "format chunk too short";
    fmt.tag = U16(p);
    fmt.channels = U16(p + 2);
    // A rate too large for int turns negative here, and AudioClip's range check then refuses it.
    fmt.sampleRate = static_cast<int>(U32(p + 4));
    fmt.bits = U16(p + 14);
    if (fmt.tag == FORMAT_EXTENSIBLE) {
        // The sub-format tag occupies bytes 24 and 25, hence at least 26 bytes.
        if (size < 26) return "extensible format chunk too short";
        fmt.tag = U16(p + 24);  // first two bytes of the sub-format GUID
    }
    if (fmt.tag == FORMAT_PCM) {
        if (fmt.bits != 8 && fmt.bits != 16 && fmt.bits != 24 && fmt.bits != 32) {
            return "unsupported PCM sample size of " + std::to_string(fmt.bits) + " bits";
        }
    } else if (fmt.tag == FORMAT_FLOAT) {
        if (fmt.bits != 32 && fmt.bits != 64) return "unsupported float sample size";
    } else {
        return "unsupported WAV encoding " + std::to_string(fmt.tag) + " (only PCM and float)";
    }
    return {};
}

}  // namespace

std::string DecodeWav(std::span<const std::uint8_t> bytes, PcmData& out, bool samples) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return "not a RIFF/WAVE file";
    }
    WavFormat fmt;
    bool haveFormat = false;
    // The first chunk follows the 12-byte RIFF header.
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        // Cannot underflow: the loop condition guarantees the 8 header bytes are present.
        const std::size_t available = bytes.size() - pos - 8;
        const std::uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available) return "format chunk runs past the end of the file";
            if (std::string err = ParseFormat(chunk + 8, size, fmt); !err.empty()) return err;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without a parsed format the sample size is unknown, so the order of the two chunks
            // matters.
            if (!haveFormat) return "data chunk before the format chunk";
            const std::size_t frameBytes = static_cast<std::size_t>(fmt.bits / 8) * fmt.channels;
            if (fmt.channels == 0 || fmt.sampleRate == 0) return "format chunk gives no channels or no rate";
            // Rounds down to whole frames: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
            // frames and drop the last 2 bytes. The divisor is nonzero, as ParseFormat admits no
            // size under 8 bits and zero channels returned above.
            const std::size_t frames = std::min<std::size_t>(size, available) / frameBytes;
            out.channels = fmt.channels;
            out.sampleRate = fmt.sampleRate;
            out.frames = frames;
            if (!samples) return {};
            out.samples.resize(frames * fmt.channels);
            const std::uint8_t* src = chunk + 8;
            for (std::size_t i = 0; i < out.samples.size(); ++i) {
                out.samples[i] = ReadSample(fmt, src + i * (fmt.bits / 8));
            }
            return {};
        }
        // A chunk of 5 bytes advances by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
    }
    return haveFormat ? "no data chunk" : "no format chunk";
}

std::string DecodeOgg(std::span<const std::uint8_t> bytes, PcmData& out) {
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate,
                                                &decoded);
    if (frames < 0 || !decoded) {
        // The output buffer is malloc memory owned by this function; freeing a null pointer does
        // nothing.
        std::free(decoded);
        return "not a readable OGG Vorbis stream";
    }
    out.channels = channels;
    out.sampleRate = rate;
    out.frames = static_cast<std::size_t>(frames);
    // The frame count is per channel, so the buffer holds frames times channels values.
    out.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * channels);
    std::free(decoded);
    return {};
}

}  // namespace engine::audio_decode
