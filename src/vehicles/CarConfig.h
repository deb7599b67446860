#pragma once
// The authored parts of a car template: the body, the centre-of-mass marker,
// the axles, the markers and light holders, and the sound sources. Filled by
// the template loader; cloned with the template (references are remapped
// onto the clone's own parts).
//
// OnCreate (when the car enters the scene): takes the rigid body of its
// object into `rigid` and puts the body's centre of mass at COM's local
// position.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/AxleInfo.h"

class CarConfig : public engine::ComponentOf<CarConfig> {
public:
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<engine::GameObject> COM;
    std::vector<AxleInfo> axleInfos;
    engine::Ref<engine::GameObject> FrontWheelPos;  // its world x is the car's HeadX
    engine::Ref<engine::GameObject> PaintableBody;  // holds the body's box collider
    engine::Ref<engine::GameObject> HeadLights;
    engine::Ref<engine::AudioSource> EngineSound;
    std::vector<engine::Ref<engine::AudioSource>> CopStartSounds;
    engine::Ref<engine::AudioSource> CopEndSound;
    engine::Ref<engine::GameObject> SpecialLights;
    engine::Ref<engine::AudioSource> SpecialSound;
    engine::Ref<engine::GameObject> SpecialEffects;  // spare; nothing reads it
    engine::Ref<engine::AudioSource> RunningSoundIdle;
    engine::Ref<engine::AudioSource> RunningSoundLow;
    engine::Ref<engine::AudioSource> RunningSoundHigh;

    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override;
};
