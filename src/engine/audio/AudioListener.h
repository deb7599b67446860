#pragma once
// The ears of the scene, put on the camera's object. Each frame the audio
// module places the device's listener at the pose of the listener enabled
// most recently; with none enabled the listener stays where it last was.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public ComponentOf<AudioListener> {
public:
    AudioListener() = default;
    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;

    // The listener that hears the scene, or nullptr.
    static AudioListener* Active();
};

}  // namespace engine
