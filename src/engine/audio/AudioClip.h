#pragma once
// A decoded sound: interleaved signed 16-bit samples, mono or stereo, kept in
// memory for the whole life of the clip. Clips are shared (sources, one-shots
// and the resource cache all hold the same one) and never change once made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Loads a WAV (PCM 8, 16, 24 or 32 bit, or 32-bit float) or an OGG Vorbis
    // file; the format is told by the file's content, not its extension. A
    // path without extension tries ".ogg", then ".wav". A missing, unreadable
    // or malformed file gives nullptr and one error line naming the path.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Off in runs that play nothing (headless, screenshots): WAV clips then
    // read only their format and length, and hold no samples.
    static void SetDecodeSamples(bool decode);
    static bool DecodesSamples();

    // A clip from samples already in memory (generated sounds, tests).
    // Returns nullptr for an empty buffer, a channel count other than 1 or 2,
    // a sample rate outside 1..384000, or a size that is not whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate);

    // The file name without folder and extension ("impact3"); sound names
    // compare against it.
    const std::string& Name() const { return m_name; }
    // The file actually read; empty for clips made from samples.
    const std::string& Path() const { return m_path; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    std::size_t FrameCount() const { return m_frames; }
    // Duration in seconds at pitch 1.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(m_sampleRate); }
    // Empty for a clip loaded without its samples (see SetDecodeSamples).
    const std::vector<std::int16_t>& Samples() const { return m_samples; }

private:
    AudioClip(std::string name, std::string path, std::vector<std::int16_t> samples, int channels, int sampleRate,
              std::size_t frames);

    std::string m_name;
    std::string m_path;
    std::vector<std::int16_t> m_samples;
    int m_channels;
    int m_sampleRate;
    std::size_t m_frames;
};

}  // namespace engine
