#pragma once
// Plugs audio into the frame loop. Created once per engine; it installs the
// process's audio device (silent when headless or when no sound device
// opens) and at the end of every frame moves spatial sources and the
// listener to their objects, then advances playback by the frame's time:
// scaled for spatial sources, unscaled for flat ones (see AudioDevice).
#include "engine/core/EngineModule.h"

namespace engine {

class AudioModule : public EngineModule {
public:
    explicit AudioModule(bool headless);
    ~AudioModule() override;

    void EndOfFrame() override;
};

}  // namespace engine
