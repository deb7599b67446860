#include "engine/audio/OpenAlBackend.h"

#include <al.h>
#include <alc.h>

#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sources are pooled up to this many sounding at once; OpenAL Soft mixes 255
// mono sources by default, and the game never needs more than a few dozen.
constexpr std::size_t MAX_VOICES = 64;
// Spatial voices: full volume within REFERENCE_DISTANCE, then falling as
// reference / distance (a car 40 m away is at an eighth), flat beyond
// MAX_DISTANCE.
constexpr float REFERENCE_DISTANCE = 5.0f;
constexpr float MAX_DISTANCE = 200.0f;
// Frames between sweeps of the buffers of clips that no longer exist.
constexpr int BUFFER_SWEEP_FRAMES = 120;

// Our world is left-handed (+z forward, +x right); OpenAL's is right-handed
// (-z forward, +x right), so z changes sign on the way in.
void ToAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }

    // Sources and buffers belong to this backend's context, which need not
    // be the current one any more when a newer device was opened meanwhile.
    ~OpenAlBackend() override {
        ALCcontext* previous = alcGetCurrentContext();
        alcMakeContextCurrent(m_context);
        for (ALuint source : m_sources) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        if (!m_sources.empty()) alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
        for (auto& [clip, entry] : m_buffers) alDeleteBuffers(1, &entry.buffer);
        alcMakeContextCurrent(previous == m_context ? nullptr : previous);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    const char* Name() const override { return "openal"; }
    bool IsSilent() const override { return false; }

    VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override {
        const ALuint buffer = BufferFor(clip);
        if (buffer == 0) return NO_VOICE;
        const std::size_t slot = AcquireSource();
        if (slot == m_sources.size()) return NO_VOICE;
        const ALuint source = m_sources[slot];
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        Apply(source, params);
        alSourcePlay(source);
        return static_cast<VoiceId>(slot + 1);
    }

    void UpdateVoice(VoiceId voice, const VoiceParams& params) override {
        if (IsValid(voice)) Apply(m_sources[voice - 1], params);
    }

    void SetVoicePaused(VoiceId voice, bool paused) override {
        if (!IsValid(voice)) return;
        const ALuint source = m_sources[voice - 1];
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(source);
        if (!paused && state == AL_PAUSED) alSourcePlay(source);
    }

    void StopVoice(VoiceId voice) override {
        if (!IsValid(voice)) return;
        const ALuint source = m_sources[voice - 1];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        m_inUse[voice - 1] = false;
    }

    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override {
        ALfloat pos[3];
        ALfloat orientation[6];
        ToAl(position, pos);
        ToAl(forward, orientation);
        ToAl(up, orientation + 3);
        alListenerfv(AL_POSITION, pos);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void EndFrame() override {
        if (++m_framesSinceSweep < BUFFER_SWEEP_FRAMES) return;
        m_framesSinceSweep = 0;
        for (auto it = m_buffers.begin(); it != m_buffers.end();) {
            it = it->second.clip.expired() ? DeleteBuffer(it) : std::next(it);
        }
    }

private:
    struct BufferEntry {
        std::weak_ptr<const AudioClip> clip;  // tells a live clip from a new one at a reused address
        ALuint buffer = 0;
    };
    using BufferMap = std::map<const AudioClip*, BufferEntry>;

    bool IsValid(VoiceId voice) const { return voice != NO_VOICE && voice <= m_sources.size() && m_inUse[voice - 1]; }

    // A clip's buffer is uploaded on its first play and kept while the clip
    // lives. A buffer is detached from its source when the voice stops, so
    // the buffer of a clip that is gone is attached nowhere and can go.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = m_buffers.find(clip.get());
        if (it != m_buffers.end()) {
            if (it->second.clip.lock() == clip) return it->second.buffer;
            DeleteBuffer(it);
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const auto& samples = clip->Samples();
        alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                     clip->SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            if (buffer != 0) alDeleteBuffers(1, &buffer);
            Log::Error(Str("audio: the device refused the samples of clip '", clip->Name(), "'"));
            return 0;
        }
        m_buffers[clip.get()] = BufferEntry{clip, buffer};
        return buffer;
    }

    BufferMap::iterator DeleteBuffer(BufferMap::iterator it) {
        alDeleteBuffers(1, &it->second.buffer);
        return m_buffers.erase(it);
    }

    // Index of a free source, or m_sources.size() when none can be had.
    std::size_t AcquireSource() {
        for (std::size_t i = 0; i < m_sources.size(); ++i) {
            if (!m_inUse[i]) {
                m_inUse[i] = true;
                return i;
            }
        }
        if (m_sources.size() < MAX_VOICES) {
            alGetError();
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                m_sources.push_back(source);
                m_inUse.push_back(true);
                return m_sources.size() - 1;
            }
        }
        if (!m_warnedFull) {
            Log::Warning(Str("audio: more than ", m_sources.size(), " sounds at once; the extra ones are not heard"));
            m_warnedFull = true;
        }
        return m_sources.size();
    }

    static void Apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, p.gain);
        alSourcef(source, AL_PITCH, p.pitch);
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        ALfloat pos[3] = {0.0f, 0.0f, 0.0f};
        if (p.spatial) ToAl(p.position, pos);
        alSourcei(source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        alSourcefv(source, AL_POSITION, pos);
        alSourcef(source, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
        alSourcef(source, AL_REFERENCE_DISTANCE, REFERENCE_DISTANCE);
        alSourcef(source, AL_MAX_DISTANCE, MAX_DISTANCE);
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::vector<ALuint> m_sources;
    std::vector<bool> m_inUse;
    BufferMap m_buffers;
    int m_framesSinceSweep = 0;
    bool m_warnedFull = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenAlBackend(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the output device refused a context";
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine
