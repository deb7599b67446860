// WAV and OGG decoding: any bytes are refused with a reason or decode to
// whole frames; reading a WAV's format only (as
// headless runs do) agrees with reading its samples.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "engine/audio/AudioDecode.h"

namespace {

using engine::audio_decode::PcmData;

void ExpectWholeFrames(const PcmData& pcm) {
    fuzz::Expect(pcm.channels > 0, "a decoded clip has channels");
    fuzz::Expect(pcm.samples.size() == pcm.frames * static_cast<std::size_t>(pcm.channels), "samples are whole frames");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    PcmData wav, wavFormat, ogg;
    const bool wavRead = engine::audio_decode::DecodeWav(bytes, wav).empty();
    const bool formatRead = engine::audio_decode::DecodeWav(bytes, wavFormat, false).empty();
    if (wavRead) ExpectWholeFrames(wav);
    if (wavRead && formatRead) {
        fuzz::Expect(wavFormat.frames == wav.frames && wavFormat.channels == wav.channels, "the format read alone agrees");
    }
    if (engine::audio_decode::DecodeOgg(bytes, ogg).empty()) ExpectWholeFrames(ogg);
    return 0;
}
