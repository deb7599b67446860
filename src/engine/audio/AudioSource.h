#pragma once
// A sound emitter on a scene object: a clip, a loop flag, volume, pitch, and
// whether it plays when created. Spatial sources sound from their object's
// world position, follow it, and run on scaled time (they freeze while the
// time scale is 0); flat sources (the default: music, interface, effects
// heard the same everywhere) run on unscaled time.
//
// Lifecycle: plays its clip at OnEnable when PlayOnCreate is set (so at
// creation, and again each time it is re-enabled); stops at OnDisable; its
// sounds end with it. A clone copies the settings, never what is playing.
// Playback advances only while an AudioModule runs (AudioDevice::Advance).
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioClip;

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    // A new clip stops what the source's own clip was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);  // playback rate, clamped to [0.01, 4]
    bool PlayOnCreate() const { return m_playOnCreate; }
    void SetPlayOnCreate(bool play) { m_playOnCreate = play; }
    bool Spatial() const { return m_spatial; }
    void SetSpatial(bool spatial);

    // Plays the clip from the start (restarting it if it plays). Does nothing
    // without a clip, or while the source is disabled or its object inactive.
    void Play();
    // Plays `clip` once over whatever the source plays, at Volume() times
    // `volumeScale`; leaves Clip() as it is.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot of this source.
    void Stop();
    // The clip or a one-shot is sounding.
    bool IsPlaying() const;
    // Seconds into the clip (0 when stopped).
    float PlaybackTime() const;

    // Plays `clip` once at a world point, spatial, on no object (an impact
    // that outlives the car that made it).
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vec3& position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the audio module each frame: every spatial source with a
    // channel takes its object's world position.
    static void SyncPositions();

private:
    // The channel on the current device, made on first need with the source's
    // settings; a channel on a device that has since been replaced is dropped.
    AudioDevice::ChannelId Channel();
    // The channel when it lives on the current device, else NO_CHANNEL.
    AudioDevice::ChannelId LiveChannel() const;
    void Release();

    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_playOnCreate = true;
    bool m_spatial = false;
    AudioDevice::ChannelId m_channel = AudioDevice::NO_CHANNEL;
    std::uint64_t m_deviceSerial = 0;
};

}  // namespace engine
