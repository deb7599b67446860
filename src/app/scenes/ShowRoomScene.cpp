#include "app/scenes/ShowRoomScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LookPresets.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

#include <array>

using namespace engine;

namespace {

// Turns its object about y, for the gems.
class Spin : public ComponentOf<Spin> {
public:
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.15f;

    void OnStart() override { m_base = GetTransform().LocalPosition(); }
    void OnUpdate() override {
        const float t = Time::TimeSinceStart();
        GetTransform().SetLocalRotation(math::AngleAxis(t * degreesPerSecond, Vec3(0, 1, 0)));
        GetTransform().SetLocalPosition(m_base + Vec3(0, bobHeight * std::sin(t * 2.5f), 0));
    }

private:
    Vec3 m_base{0.0f};
};

struct Parked {
    const char* model;
    Vec3 position;
    float yaw;  // 0 faces up the road (+z), 180 faces the camera
};

constexpr float SEGMENT_LENGTH = 50.0f;

void PlaceCars() {
    // Oncoming lane (x = -2) faces the camera, the own lane (x = 2) drives away;
    // the police car waits on the left roadside, turned towards the road.
    const std::array<Parked, 9> cars{{
        {"car_hatchback", {-2.0f, 0.0f, 7.0f}, 180.0f},
        {"car_sedan", {2.0f, 0.0f, 5.0f}, 0.0f},
        {"car_sports", {-2.0f, 0.0f, 15.0f}, 180.0f},
        {"car_police", {-5.9f, 0.0f, 12.5f}, 30.0f},
        {"car_suv", {2.0f, 0.0f, 13.0f}, 0.0f},
        {"car_pickup", {-2.0f, 0.0f, 24.0f}, 180.0f},
        {"car_van", {2.0f, 0.0f, 22.0f}, 0.0f},
        {"car_truck", {-2.0f, 0.0f, 35.0f}, 180.0f},
        {"car_bus", {2.0f, 0.0f, 35.0f}, 0.0f},
    }};
    for (const Parked& p : cars) {
        GameObject* car = ModelInstance::CreateFromContent(std::string("models/") + p.model + ".obj", p.model);
        if (!car) continue;
        car->GetTransform().SetPosition(p.position);
        car->GetTransform().SetRotation(math::AngleAxis(p.yaw, Vec3(0, 1, 0)));
        // Brake lights on for the cars seen from behind; the garage's spot lights off.
        if (GameObject* brake = car->FindChild("BrakeLightsFake")) brake->SetActive(p.yaw == 0.0f);
        if (GameObject* garage = car->FindChild("Lights")) garage->SetActive(false);
    }
}

// With `mixed`, the road turns from day to dusk under the parked cars and on
// to night further up; otherwise it keeps the one look.
void PlaceRoad(RoadLook look, bool mixed) {
    const RoadLook order[] = {RoadLook::Day, RoadLook::Dusk, RoadLook::Night, RoadLook::Night, RoadLook::Night};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const std::string name = std::string("road_") + LookPresets::Name(mixed ? order[i] : look);
        GameObject* segment = ModelInstance::CreateFromContent("models/" + name + ".obj", name);
        if (segment) segment->GetTransform().SetPosition(Vec3(0, 0, SEGMENT_LENGTH * static_cast<float>(i) - 40.0f));
    }
    if (GameObject* finish = ModelInstance::CreateFromContent("models/finish_line.obj", "FinishLine")) {
        finish->GetTransform().SetPosition(Vec3(0, 0, 46.0f));
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* gem = ModelInstance::CreateFromContent("models/gem.obj", "Gem");
        if (!gem) continue;
        gem->GetTransform().SetPosition(Vec3(i < 2 ? 2.0f : -2.0f, 1.0f, (i < 2 ? -1.5f : 1.5f) + 2.4f * static_cast<float>(i % 2)));
        if (GameObject* body = gem->FindChild("Gem")) body->AddComponent<Spin>();
    }
    // Sparks flying off the police car's bumper and smoke from the truck, to show the particles.
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->GetTransform().SetPosition(Vec3(-4.2f, 0.4f, 10.5f));
    ParticleSettings s = ParticlePresets::ContactSparks();
    s.looping = true;
    s.burst = 0;
    s.rate = 90.0f;
    sparks->AddComponent<ParticleSystem>(s);
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->GetTransform().SetPosition(Vec3(-2.0f, 2.5f, 33.2f));
    smoke->AddComponent<ParticleSystem>(ParticlePresets::Smoke());
}

void SetTheScene(RoadLook look) {
    RenderSettings::Reset();
    RenderSettings::SetQualityLevel(5);
    LookPresets::Apply(look);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_TAG);
    cameraObject->GetTransform().SetPosition(Vec3(0.5f, 21.0f, -15.0f));
    cameraObject->GetTransform().SetRotation(math::FromEuler(36.0f, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClip = 400.0f;
    camera->clearColour = LookPresets::Get(look).clearColour;
}

}  // namespace

void RegisterShowRoomScene() {
    SceneManager::Register("ShowRoom", [] {
        SetTheScene(RoadLook::Day);
        PlaceRoad(RoadLook::Day, true);
        PlaceCars();
    });
    // The same cars in each look's own light.
    for (RoadLook look : {RoadLook::Dusk, RoadLook::Night}) {
        const std::string name = look == RoadLook::Dusk ? "ShowRoomDusk" : "ShowRoomNight";
        SceneManager::Register(name, [look] {
            SetTheScene(look);
            PlaceRoad(look, false);
            PlaceCars();
        });
    }
}
