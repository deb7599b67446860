#pragma once
// The audio device: every sounding channel and its playback state, kept on
// game time, in front of a backend that renders it (OpenAL) or not (silent).
//
// A channel is what an audio source owns: a clip, a loop flag, volume, pitch,
// a position, and whether it is spatial. Playback state (playing, the cursor
// into the clip) advances only in Advance(), once per frame, by game time:
//   - spatial (3D) channels by scaled time times their pitch, so a paused
//     race (time scale 0) freezes car sounds where they are;
//   - flat (2D) channels, such as music and interface sounds, by unscaled
//     time times their pitch, so they go on while the game is paused.
// A non-looping channel stops when its cursor reaches the clip's length; a
// looping one wraps. IsPlaying() answers from this state, never from the
// backend, so a headless run and a run with a sound card behave the same.
//
// One-shots (PlayOneShot) are extra channels that belong to a channel: they
// follow its volume, pitch and position, count as it playing, stop with it
// and go when they end. Sounds at a point (PlayAt) belong to no channel.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/BlockPool.h"

namespace engine {

class AudioDevice {
public:
    using ChannelId = std::uint32_t;
    static constexpr ChannelId NO_CHANNEL = 0;
    static constexpr float MIN_PITCH = 0.01f;
    static constexpr float MAX_PITCH = 4.0f;

    explicit AudioDevice(std::unique_ptr<AudioBackend> backend);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // With `headless`, the silent backend. Otherwise OpenAL, falling back to
    // the silent backend with one warning line when no device opens.
    static std::unique_ptr<AudioDevice> Open(bool headless);

    // The process's device. Get() makes a silent one on first use when none
    // was installed, so sources work in tests without any set-up.
    static AudioDevice& Get();
    static AudioDevice* Current();
    // Makes `device` the process's device (nullptr: none); the previous one
    // is destroyed and handles into it go stale.
    static void Install(std::unique_ptr<AudioDevice> device);

    // Tells this device from any earlier one, so a holder of a channel id
    // can see the id belongs to a device that is gone.
    std::uint64_t Serial() const { return m_serial; }
    const char* BackendName() const { return m_backend->Name(); }
    bool IsSilent() const { return m_backend->IsSilent(); }

    ChannelId CreateChannel();
    // Stops and removes a channel with its one-shots. Unknown ids are ignored,
    // as they are by every call below.
    void DestroyChannel(ChannelId id);
    bool Exists(ChannelId id) const { return m_channels.count(id) != 0; }

    // Changing the clip stops the channel (not its one-shots).
    void SetClip(ChannelId id, std::shared_ptr<const AudioClip> clip);
    void SetLoop(ChannelId id, bool loop);
    void SetVolume(ChannelId id, float volume);  // clamped to [0, 1]
    void SetPitch(ChannelId id, float pitch);    // clamped to [MIN_PITCH, MAX_PITCH]
    void SetPosition(ChannelId id, const Vec3& position);
    void SetSpatial(ChannelId id, bool spatial);

    // Plays the channel's clip from the beginning, also when it was already
    // playing. Without a clip nothing happens.
    void Play(ChannelId id);
    // Stops the channel and its one-shots.
    void Stop(ChannelId id);
    // The channel's own clip or any of its one-shots is sounding.
    bool IsPlaying(ChannelId id) const;
    // Seconds into the channel's own clip (0 when stopped).
    float PlaybackTime(ChannelId id) const;

    // Plays `clip` once on top of whatever the channel plays, at the
    // channel's volume times `volumeScale`.
    void PlayOneShot(ChannelId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Plays `clip` once, spatial, at a fixed world point.
    void PlayAt(std::shared_ptr<const AudioClip> clip, const Vec3& position, float volume = 1.0f);

    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);

    // Advances every playing channel (see the class comment) and removes the
    // one-shots and point sounds that ended. Once per frame.
    void Advance(float scaledDt, float unscaledDt);

    // Channels that exist, one-shots and point sounds included.
    std::size_t ChannelCount() const { return m_channels.size(); }

private:
    struct Channel {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;
        float volumeScale = 1.0f;  // one-shots: their share of the owner's volume
        float pitch = 1.0f;
        Vec3 position{0.0f};
        bool spatial = false;
        bool playing = false;
        bool paused = false;  // frozen by time scale 0
        double cursor = 0.0;
        bool transient = false;  // a one-shot or point sound, removed when it ends
        ChannelId owner = NO_CHANNEL;
        std::vector<ChannelId> oneShots;
        AudioBackend::VoiceId voice = AudioBackend::NO_VOICE;
    };

    Channel* Find(ChannelId id);
    const Channel* Find(ChannelId id) const;
    ChannelId Add(Channel channel);
    VoiceParams ParamsOf(const Channel& c) const;
    void Start(Channel& c);
    void Halt(Channel& c);
    void Push(Channel& c);
    void ForEachOneShot(Channel& owner, void (*apply)(const Channel& owner, Channel& shot));
    void Remove(ChannelId id);
    void Step(Channel& c, double dt, bool frozen);

    std::unique_ptr<AudioBackend> m_backend;
    // Nodes in recycled memory: one-shots make and drop channels all race long.
    std::map<ChannelId, Channel, std::less<ChannelId>, BlockPool::Allocator<std::pair<const ChannelId, Channel>>>
        m_channels;
    std::vector<ChannelId> m_ended;  // Advance's list of finished one-shots, reused
    ChannelId m_nextId = 1;
    float m_timeRatio = 1.0f;  // scaled over unscaled time of the last frame
    std::uint64_t m_serial;
};

}  // namespace engine
