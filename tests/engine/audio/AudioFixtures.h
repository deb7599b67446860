#pragma once
// Small helpers shared by the audio tests: WAV bytes written by hand, a
// scratch folder, clips of a given length, and a backend that records what
// the device asks of it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace audio_test {

inline void PutU16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void PutU32(std::string& s, std::uint32_t v) {
    PutU16(s, v & 0xFFFF);
    PutU16(s, v >> 16);
}

// A WAV file's bytes. `dataSize` overrides the data chunk's declared size
// (a file cut short); `extensible` writes the WAVE_FORMAT_EXTENSIBLE layout.
inline std::string WavBytes(unsigned tag, int channels, int rate, int bits, const std::string& data,
                            bool extensible = false, std::int64_t dataSize = -1) {
    std::string fmt;
    PutU16(fmt, extensible ? 0xFFFE : tag);
    PutU16(fmt, static_cast<unsigned>(channels));
    PutU32(fmt, static_cast<std::uint32_t>(rate));
    PutU32(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8));
    PutU16(fmt, static_cast<unsigned>(channels * bits / 8));
    PutU16(fmt, static_cast<unsigned>(bits));
    if (extensible) {
        PutU16(fmt, 22);
        PutU16(fmt, static_cast<unsigned>(bits));
        PutU32(fmt, 0);
        PutU16(fmt, tag);
        fmt += std::string(14, '\0');  // rest of the sub-format GUID
    }
    std::string body = "WAVE";
    body += "LIST";  // an unrelated chunk of odd size, padded, before the format
    PutU32(body, 3);
    body += std::string("abc") + '\0';
    body += "fmt ";
    PutU32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    PutU32(body, static_cast<std::uint32_t>(dataSize >= 0 ? dataSize : static_cast<std::int64_t>(data.size())));
    body += data;
    std::string file = "RIFF";
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

inline std::string Pcm16(const std::vector<std::int16_t>& samples) {
    std::string s;
    for (std::int16_t v : samples) PutU16(s, static_cast<std::uint16_t>(v));
    return s;
}

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / ("kestrova_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() { std::filesystem::remove_all(m_path); }
    std::string Write(const std::string& file, const std::string& bytes) const {
        const auto p = m_path / file;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string Path(const std::string& file) const { return (m_path / file).string(); }

private:
    std::filesystem::path m_path;
};

// A mono clip of `seconds` at 1000 Hz sample rate (whole milliseconds).
inline std::shared_ptr<engine::AudioClip> ClipOfLength(float seconds, const std::string& name = "clip") {
    const auto frames = static_cast<std::size_t>(seconds * 1000.0f + 0.5f);
    return engine::AudioClip::FromSamples(name, std::vector<std::int16_t>(frames, 1000), 1, 1000);
}

// Keeps the calls a device makes, and which voices are sounding.
class RecordingBackend final : public engine::AudioBackend {
public:
    struct Voice {
        std::string clip;
        engine::VoiceParams params;
        bool paused = false;
        bool stopped = false;
    };
    struct Listener {
        engine::Vec3 position{0.0f};
        engine::Vec3 forward{0.0f};
    };

    explicit RecordingBackend(std::vector<Voice>* voices, Listener* listener = nullptr)
        : m_voices(voices), m_listener(listener) {}
    const char* Name() const override { return "recording"; }
    bool IsSilent() const override { return false; }
    VoiceId StartVoice(const std::shared_ptr<const engine::AudioClip>& clip,
                       const engine::VoiceParams& params) override {
        m_voices->push_back({clip->Name(), params});
        return static_cast<VoiceId>(m_voices->size());
    }
    void UpdateVoice(VoiceId v, const engine::VoiceParams& params) override { At(v).params = params; }
    void SetVoicePaused(VoiceId v, bool paused) override { At(v).paused = paused; }
    void StopVoice(VoiceId v) override { At(v).stopped = true; }
    void SetListener(const engine::Vec3& position, const engine::Vec3& forward, const engine::Vec3&) override {
        if (m_listener) *m_listener = {position, forward};
    }

private:
    Voice& At(VoiceId v) { return (*m_voices)[v - 1]; }
    std::vector<Voice>* m_voices;
    Listener* m_listener;
};

}  // namespace audio_test
