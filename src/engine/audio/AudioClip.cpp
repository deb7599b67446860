/*
 * Turns a path or a ready sample buffer into an immutable clip. Load runs in stages: Resolve picks
 * the file, Open maps it, Decode picks a decoder by the first four bytes, and CheckPcm refuses
 * what playback cannot use. The stages after Resolve pass an error string along, empty meaning
 * success, so the first failure skips the rest and is logged once. FromSamples applies the same
 * limits without logging.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioDecode.h"
#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"

namespace engine {
namespace {

constexpr int MAX_SAMPLE_RATE = 384000;

namespace fs = std::filesystem;

// The file Load reads: the path itself, or for a path without extension the
// first of path.ogg and path.wav that exists.
fs::path Resolve(const std::string& path) {
    fs::path p(path);
    std::error_code ec;
    // A path with an extension is returned unchecked; Open reports it if it is missing. The
    // error_code overloads keep a failing lookup from throwing.
    if (p.has_extension() || fs::exists(p, ec)) return p;
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path candidate = p;
        // Appends to the name without a separator: "sfx/hit" becomes "sfx/hit.ogg".
        candidate += ext;
        if (fs::exists(candidate, ec)) return candidate;
    }
    return p;
}

// Shared by the whole process and read at decode time, so changing it leaves clips already loaded
// as they are.
bool g_decodeSamples = true;

// The file's bytes stay mapped while they are decoded: a run that decodes no
// samples (headless) touches only the header's pages.
std::string Open(const fs::path& path, std::optional<MappedFile>& file) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "no such file";
    if (!fs::is_regular_file(path, ec)) return "not a regular file";
    file = MappedFile::Open(path.string());
    return file ? std::string() : "cannot be opened for reading";
}

std::string Decode(std::span<const std::uint8_t> bytes, audio_decode::PcmData& pcm) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        return audio_decode::DecodeOgg(bytes, pcm);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        return audio_decode::DecodeWav(bytes, pcm, g_decodeSamples);
    }
    return bytes.empty() ? "empty file" : "neither a WAV nor an OGG file";
}

std::string CheckPcm(const audio_decode::PcmData& pcm) {
    if (pcm.channels != 1 && pcm.channels != 2) {
        return Str(pcm.channels, " channels; only mono and stereo are supported");
    }
    if (pcm.sampleRate < 1 || pcm.sampleRate > MAX_SAMPLE_RATE) return Str("sample rate ", pcm.sampleRate);
    // Tests the frame count, not the sample buffer, which is rightly empty when only the header
    // was read.
    if (pcm.frames == 0) return "no samples";
    return {};
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, std::vector<std::int16_t> samples, int channels,
                     int sampleRate, std::size_t frames)
    : m_name(std::move(name)),
      m_path(std::move(path)),
      m_samples(std::move(samples)),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_frames(frames) {}

void AudioClip::SetDecodeSamples(bool decode) { g_decodeSamples = decode; }
bool AudioClip::DecodesSamples() { return g_decodeSamples; }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const fs::path file = Resolve(path);
    // Declared out here so the mapping outlives the Decode call; the decoders copy samples into
    // pcm, so nothing points into the file afterwards.
    std::optional<MappedFile> mapped;
    audio_decode::PcmData pcm;
    std::string error = Open(file, mapped);
    if (error.empty()) {
        const std::string_view bytes = mapped->Bytes();
        error = Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, pcm);
    }
    if (error.empty()) error = CheckPcm(pcm);
    if (!error.empty()) {
        Log::Error(Str("audio: cannot load clip '", path, "': ", error));
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(), file.string(), std::move(pcm.samples),
                                                    pcm.channels, pcm.sampleRate, pcm.frames));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int sampleRate) {
    // Whole frames only: 6 stereo samples make 3 frames, 7 are refused. The nonzero rate and size
    // also keep Length() above zero, which the device's loop wrapping divides by.
    if ((channels != 1 && channels != 2) || sampleRate < 1 || sampleRate > MAX_SAMPLE_RATE || samples.empty() ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        return nullptr;
    }
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), {}, std::move(samples), channels, sampleRate, frames));
}

}  // namespace engine
