#pragma once
// Decoders behind AudioClip::Load. Each fills `out` or returns the reason it
// could not, in a few words for the log line.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::audio_decode {

struct PcmData {
    std::vector<std::int16_t> samples;  // interleaved; left empty when only the format is read
    int channels = 0;
    int sampleRate = 0;
    std::size_t frames = 0;
};

// RIFF/WAVE: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, also in
// the extensible layout. A data chunk longer than the file (as left by an
// interrupted writer) is read up to the end of the file.
// With `samples` false only the format and the frame count are read.
std::string DecodeWav(std::span<const std::uint8_t> bytes, PcmData& out, bool samples = true);
std::string DecodeOgg(std::span<const std::uint8_t> bytes, PcmData& out);

}  // namespace engine::audio_decode
