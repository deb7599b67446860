/*
 * Ties the device's lifetime to the module and drives it once per frame. Source positions and the
 * listener pose go in before Advance, so the backend's end-of-frame work sees this frame's poses.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

AudioModule::AudioModule(bool headless) {
    // The previous device goes first, so that only one sound device is open.
    AudioDevice::Install(nullptr);
    AudioDevice::Install(AudioDevice::Open(headless));
}

// Destroys the device, stopping its voices and making channel ids stale.
AudioModule::~AudioModule() { AudioDevice::Install(nullptr); }

void AudioModule::EndOfFrame() {
    AudioDevice& device = AudioDevice::Get();
    AudioSource::SyncPositions();
    if (const AudioListener* listener = AudioListener::Active()) {
        const Transform& t = listener->GetTransform();
        device.SetListener(t.Position(), t.Forward(), t.Up());
    }
    device.Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace engine
