#pragma once
// The backend of headless runs and machines without a sound device: it
// renders nothing. Playback state lives in AudioDevice, so sources still
// report playing for their clip's length of game time.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend final : public AudioBackend {
public:
    const char* Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    VoiceId StartVoice(const std::shared_ptr<const AudioClip>&, const VoiceParams&) override { return NO_VOICE; }
    void UpdateVoice(VoiceId, const VoiceParams&) override {}
    void SetVoicePaused(VoiceId, bool) override {}
    void StopVoice(VoiceId) override {}
    void SetListener(const Vec3&, const Vec3&, const Vec3&) override {}
};

}  // namespace engine
