#pragma once
// What makes sound out of the device's channels. The device (AudioDevice)
// owns all playback state on game time; a backend only renders voices it is
// told to start, change, pause and stop, so a backend that renders nothing
// (SilentBackend) leaves game logic exactly as it is with a sound card.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;  // playback rate, already multiplied by the time scale for spatial voices
    Vec3 position{0.0f};  // world position, used when spatial
    bool spatial = false;  // false: heard at the listener, no attenuation
    bool loop = false;
};

class AudioBackend {
public:
    using VoiceId = std::uint32_t;  // 0: no voice
    static constexpr VoiceId NO_VOICE = 0;

    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual bool IsSilent() const = 0;

    // Starts `clip` from its beginning. Returns NO_VOICE when nothing can be
    // rendered (silent backend, voices exhausted); the device keeps the
    // channel's state either way.
    virtual VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    virtual void UpdateVoice(VoiceId voice, const VoiceParams& params) = 0;
    // Paused voices keep their place (time scale 0 freezes spatial sounds).
    virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
    // Ends a voice; its id is not used again by the caller.
    virtual void StopVoice(VoiceId voice) = 0;
    // The listener's world pose; forward and up are unit vectors.
    virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
    // Once per frame after the device has advanced: housekeeping.
    virtual void EndFrame() {}
};

}  // namespace engine
