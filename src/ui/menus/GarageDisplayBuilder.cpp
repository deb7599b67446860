/*
 * Lays out the garage's 3D scene from the template tables. Build applies the night look, lays the
 * road, places one car per table row and sets up the camera, collecting the cars in MainScene in
 * id order. SwipeArea is called separately, once a canvas exists, and links that canvas to the
 * same MainScene. A model that fails to load never stops the build: the floor ends early, a
 * padlock is left out, and a car is replaced by an empty object.
 */
#include "ui/menus/GarageDisplayBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LookPresets.h"
#include "engine/render/ModelInstance.h"
#include "engine/ui/UI.h"
#include "progression/TemplateManager.h"
#include "race/CarPaint.h"
#include "race/Spinner.h"
#include "ui/menus/SpinWhileActive.h"
#include "ui/menus/GarageCar.h"
#include "ui/menus/MainScene.h"
#include "ui/menus/MainSceneInteractive.h"

using namespace engine;

namespace {

constexpr float CAR_YAW = 145.0f;           // front three-quarters towards the camera
const Vec3 CAMERA_OFFSET{0.0f, 6.5f, -17.0f};  // from the first car
constexpr float CAMERA_PITCH = 27.0f;      // the car stands above the upgrade panel
constexpr RoadLook LOOK = RoadLook::Night;
constexpr float ROAD_Z = 4.0f;  // the cars stand on the near lane
constexpr float FIELD_OF_VIEW = 40.0f;  // vertical, degrees
constexpr float DESIGN_ASPECT = 540.0f / 960.0f;
constexpr float LOCK_HEIGHT = 2.35f;  // the padlock above the car's origin, metres: clear of the currency bar
constexpr float LOCK_SCALE = 0.8f;
constexpr float LOCK_SPIN = 60.0f;   // degrees a second
constexpr float CAR_LIFT = 0.14f;    // the car on its turntable
constexpr float FLOOR_STEP = 50.0f;  // the road model's length
constexpr float FLOOR_OVERHANG = 40.0f;

// Returns the first row with this id, or null when there is none; the pointer leads into the
// template table itself, so it is not to be kept across a reload.
const CarPrefabTplData* PrefabOf(int carId) {
    for (const CarPrefabTplData& row : TemplateManager::Instance().carPrefabTpls.dataArray) {
        if (row.ID == carId) return &row;
    }
    return nullptr;
}

}  // namespace

// The road turned to run along the row, with the cars parked on it.
void GarageDisplayBuilder::PlaceFloor(float length) {
    const std::string name = std::string("road_") + LookPresets::Name(LOOK);
    // Starts 40 before the first car and goes on until 40 past the row's length. Five cars make a
    // length of 35, so segments are placed at -40, 10 and 60, and the next, 110, is beyond the
    // limit of 75.
    for (float x = -FLOOR_OVERHANG; x < length + FLOOR_OVERHANG; x += FLOOR_STEP) {
        GameObject* segment = ModelInstance::CreateFromContent("models/" + name + ".obj", name);
        // Every segment uses the same model, so if one cannot be loaded the rest are not tried.
        if (!segment) break;
        segment->GetTransform().SetPosition(Vec3(x, -0.02f, ROAD_Z));
        segment->GetTransform().SetRotation(math::AngleAxis(90.0f, Vec3(0, 1, 0)));
        // Trees and rocks on the verge would stand between the camera and the cars.
        if (GameObject* props = segment->FindChild("Props")) props->SetActive(false);
    }
}

GarageCar* GarageDisplayBuilder::PlaceCar(int carId, float x) {
    GameObject* stand = ModelInstance::CreateFromContent("models/turntable.obj", "Stand");
    if (stand) stand->GetTransform().SetPosition(Vec3(x, 0.0f, 0.0f));
    const CarPrefabTplData* prefab = PrefabOf(carId);
    // A car without a prefab row still gets a body, the sedan, but no paint.
    const std::string model = prefab ? prefab->Model : "car_sedan";
    GameObject* car = ModelInstance::CreateFromContent("models/" + model + ".obj", "GarageCar" + std::to_string(carId));
    if (!car) car = GameObject::Create("GarageCar" + std::to_string(carId));
    car->GetTransform().SetPosition(Vec3(x, CAR_LIFT, 0.0f));
    car->GetTransform().SetRotation(math::AngleAxis(CAR_YAW, Vec3(0, 1, 0)));
    // Paint is applied only when the row has exactly three components; otherwise the model keeps
    // its own colours.
    if (prefab && prefab->Paint.size() == 3) CarPaint::Apply(*car, Vec3(prefab->Paint[0], prefab->Paint[1], prefab->Paint[2]));
    if (GameObject* headlights = car->FindChild("HeadLights")) headlights->SetActive(false);
    if (GameObject* brake = car->FindChild("BrakeLightsFake")) brake->SetActive(false);
    // The name has to be GarageCar::LOCK, because GarageCar finds the padlock by it in OnStart and
    // shows or hides it there. As a child of the car it takes its height from the car's origin,
    // not from the floor.
    if (GameObject* lock = ModelInstance::CreateFromContent("models/lock.obj", GarageCar::LOCK, car)) {
        lock->GetTransform().SetLocalPosition(Vec3(0.0f, LOCK_HEIGHT, 0.0f));
        lock->GetTransform().SetLocalScale(Vec3(LOCK_SCALE));
        lock->AddComponent<Spinner>()->degreesPerSecond = LOCK_SPIN;
        lock->AddComponent<SpinWhileActive>();
    }
    return car->AddComponent<GarageCar>();
}

void GarageDisplayBuilder::PlaceCamera(MainScene* display) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_TAG);
    cameraObject->GetTransform().SetPosition(CAMERA_OFFSET);
    cameraObject->GetTransform().SetRotation(math::FromEuler(CAMERA_PITCH, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = FIELD_OF_VIEW;
    // Converts the vertical angle to the horizontal one at the 540 by 960 design shape: tan 20° is
    // 0.364, times 0.5625 is 0.205, whose arctangent is about 11.6°, so the full angle is about
    // 23.1°.
    display->horizontalFieldOfView =
        2.0f * glm::degrees(std::atan(std::tan(glm::radians(FIELD_OF_VIEW * 0.5f)) * DESIGN_ASPECT));
    camera->clearColour = LookPresets::Get(LOOK).clearColour;
}

MainScene* GarageDisplayBuilder::Build() {
    LookPresets::Apply(LOOK);
    const int cars = static_cast<int>(TemplateManager::Instance().carTpls.dataArray.size());
    // One spacing per car, so the length reaches 7 metres past the last car, before the overhang
    // is added.
    PlaceFloor(SPACING * static_cast<float>(cars));
    GameObject* displayObject = GameObject::Create("MainScene");
    auto* display = displayObject->AddComponent<MainScene>();
    // Ids are taken to run from 1 without gaps, in step with the row count: the third car has id 3
    // and stands at x = 14.
    for (int i = 0; i < cars; ++i) display->Cars.emplace_back(PlaceCar(i + 1, SPACING * static_cast<float>(i)));
    PlaceCamera(display);
    return display;
}

void GarageDisplayBuilder::SwipeArea(GameObject* canvas, MainScene* display) {
    // Fully clear, yet still there to receive drags: unlike the decorative images elsewhere, it
    // does not turn catchesPointer off.
    UIImage* area = ui::CreateImage(canvas, "SwipeArea", Vec2(0.0f), Vec4(0.0f));
    area->GetComponent<UIElement>()->StretchToParent();
    area->Object().AddComponent<MainSceneInteractive>()->mainScene = display;
}
