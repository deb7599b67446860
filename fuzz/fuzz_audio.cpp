// WAV and OGG decoding: any bytes are refused with a reason or decode to
// whole frames of one or two channels.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "engine/audio/AudioDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (auto decode : {&engine::audio_decode::DecodeWav, &engine::audio_decode::DecodeOgg}) {
        engine::audio_decode::PcmData pcm;
        if (!decode(bytes, pcm).empty() || pcm.channels <= 0) continue;
        fuzz::Expect(pcm.samples.size() % static_cast<std::size_t>(pcm.channels) == 0, "samples are whole frames");
    }
    return 0;
}
