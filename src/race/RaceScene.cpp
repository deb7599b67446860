#include "race/RaceScene.h"

#include <algorithm>
#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/LookPresets.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"
#include "engine/ui/UI.h"
#include "foundation/GameConsts.h"
#include "progression/TemplateLoader.h"
#include "progression/TemplateManager.h"
#include "race/Game.h"
#include "race/CarPaint.h"
#include "race/Destroyer.h"
#include "race/EndPoint.h"
#include "race/Gem.h"
#include "race/RaceLayers.h"
#include "race/RewardLabel.h"
#include "race/Spinner.h"
#include "road/TrackLoader.h"
#include "ui/race/CameraFollow.h"
#include "ui/race/GameUI.h"
#include "ui/race/RaceHud.h"
#include "ui/race/SpeedReadout.h"
#include "ui/race/SpeedStreaks.h"
#include "ui/race/StartCountdown.h"
#include "vehicles/CarTemplateLoader.h"

using namespace engine;

namespace {

constexpr float EFFECT_LIFETIME = 2.0f;
const Vec3 CAMERA_START{5.0f, 6.0f, -9.0f};  // straight behind the player car's start at (5, 0.2, 0)

GameObject* EffectTemplate(const std::string& name, const ParticleSettings& settings) {
    GameObject* tpl = GameObject::CreateTemplate(name);
    auto* particles = tpl->AddComponent<ParticleSystem>(settings);
    particles->playOnStart = false;
    return tpl;
}

// A pick-up burst that plays once and goes.
GameObject* BurstTemplate(const std::string& name) {
    GameObject* tpl = GameObject::CreateTemplate(name);
    tpl->AddComponent<ParticleSystem>(ParticlePresets::PickupBurst());
    tpl->AddComponent<Destroyer>();
    auto* destroyer = tpl->GetComponent<Destroyer>();
    destroyer->destroyOnAwake = true;
    destroyer->awakeDestroyDelay = EFFECT_LIFETIME;
    return tpl;
}

GameObject* GemTemplate() {
    std::shared_ptr<const Model> model = LoadContentModel("models/gem.obj");
    GameObject* tpl = model ? ModelInstance::CreateTemplate(*model, "Gem") : GameObject::CreateTemplate("Gem");
    tpl->SetLayer(RaceLayers::GEM);
    for (GameObject* part : tpl->Children()) part->AddComponent<Spinner>();  // the trigger stays still
    auto* trigger = tpl->AddComponent<BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize(Vec3(1.6f, 1.6f, 1.6f));
    auto* gem = tpl->AddComponent<Gem>();
    gem->effPrefab = BurstTemplate("GemPickup");
    gem->effDiamondPrefab = BurstTemplate("GemOnCar");
    return tpl;
}

// "+14" in bold gold beside the player car: a world-anchored canvas whose
// RewardLabel raises and fades it. It stands off to the car's left, over
// the road's middle, because the overtake sign and its captions fill the
// screen's right-hand side just above a car in its own lane.
GameObject* CloseOvertakeTemplate() {
    Canvas* canvas = ui::CreateCanvas("CloseOvertakeReward", CanvasMode::WorldAnchored, nullptr, true);
    GameObject* tpl = &canvas->Object();
    tpl->GetTransform().SetLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
    tpl->GetComponent<UIElement>()->SetSizeOffset(Vec2(180.0f, 70.0f));
    tpl->AddComponent<UIGroup>();
    UIText* text = ui::CreateText(tpl, "Text", "+0", 50.0f, Vec2(180.0f, 70.0f), Vec4(1.0f, 0.82f, 0.2f, 1.0f));
    text->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(-90.0f, 0.0f));
    text->outlineWidth = 5.0f;
    text->outlineColour = Vec4(0.35f, 0.12f, 0.02f, 1.0f);
    text->shadow = true;
    tpl->AddComponent<RewardLabel>()->riseHeight = 1.8f;  // clear of the sign's captions at its highest
    return tpl;
}

void SetUpLayers() {
    PhysicsModule& physics = PhysicsModule::Get();
    for (int layer = 0; layer < 32; ++layer) {
        physics.SetLayerCollision(RaceLayers::GEM, layer, layer == RaceLayers::PLAYER);
    }
}

// The head lamps' pools of light on the road read as grey smears in
// daylight: by day the cars keep their lamps but cast no pools.
void FitLightsToLook(GameObject& tpl, RoadLook look) {
    if (look != RoadLook::Day) return;
    if (GameObject* beam = tpl.FindChild("HeadLightsFake/Beam")) beam->SetActive(false);
}

void FillCarTemplates(Game& game, RoadLook look) {
    const auto& rows = TemplateManager::Instance().carPrefabTpls.dataArray;
    for (const CarPrefabTplData& row : rows) {
        GameObject* tpl = CarTemplateLoader::Load(std::string(CarTemplateLoader::FOLDER) + "/" + row.Template + ".json");
        if (tpl) {
            tpl->SetLayer(RaceLayers::CARS);
            if (row.Paint.size() == 3) CarPaint::Apply(*tpl, Vec3(row.Paint[0], row.Paint[1], row.Paint[2]));
            FitLightsToLook(*tpl, look);
        }
        game.CarPrefabs.emplace_back(tpl);
    }
    if (GameObject* police = CarTemplateLoader::Load("cars/police.json")) {
        police->SetLayer(RaceLayers::CARS);
        FitLightsToLook(*police, look);
        game.gameSetting.policeCars.emplace_back(police);
    }
}

void FillEffects(GameSetting& setting) {
    setting.contactSparkle = EffectTemplate("ContactSparks", ParticlePresets::ContactSparks());
    setting.smokeEff = EffectTemplate("Smoke", ParticlePresets::Smoke());
    setting.SkidmarksController = GameObject::Create("Skidmarks")->AddComponent<SkidMarks>();
    setting.GemPrefab = GemTemplate();
    setting.CloseOvertakePrefab = CloseOvertakeTemplate();
}

// Guard rails along both verges keep cars that a crash throws about on the
// road's width: the road models draw rails there, and without them a wreck
// could wander off across the fields for good.
void PlaceRails(float length) {
    constexpr float RAIL_X = 8.0f;
    constexpr float LEAD_IN = 100.0f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* rail = GameObject::Create(side < 0.0f ? "RailLeft" : "RailRight");
        rail->SetLayer(RaceLayers::GROUND);
        rail->GetTransform().SetPosition(Vec3(side * RAIL_X, 0.5f, length * 0.5f));
        rail->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f, 1.0f, length + 2.0f * LEAD_IN));
    }
}

// The finish line's win effect: bursts over the line, hidden until the race is won.
void AddFinish(GameObject* end) {
    if (!end) return;
    GameObject* effect = GameObject::Create("WinEffect", end);
    effect->SetActive(false);
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        GameObject* burst = GameObject::Create("Burst", effect);
        burst->GetTransform().SetLocalPosition(Vec3(x, 3.0f, 0.0f));
        burst->AddComponent<ParticleSystem>(ParticlePresets::PickupBurst());
    }
    end->AddComponent<EndPoint>()->WinEffect = effect;
}

// Behind the player car: the start screen's car starts in its lane, a race's on the verge.
void PlaceCamera(RoadLook look, bool loginScene) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(Camera::MAIN_TAG);
    Vec3 at = CAMERA_START;
    if (loginScene) at.x = GameConsts::ROAD_RIGHT_X;
    camera->GetTransform().SetPosition(at);
    camera->GetTransform().SetEulerAngles(Vec3(20.0f, 0.0f, 0.0f));
    camera->AddComponent<Camera>()->clearColour = LookPresets::Get(look).clearColour;
    camera->AddComponent<AudioListener>();
    camera->AddComponent<CameraFollow>();
}

}  // namespace

std::string RaceScene::SceneName(int resid) { return "Track" + std::to_string(resid); }

std::vector<int> RaceScene::Resids() {
    std::set<int> resids;
    for (const LevelTplData& row : TemplateLoader::Shipped().levelTpls.dataArray) {
        if (row.Resid > 0) resids.insert(row.Resid);
    }
    return {resids.begin(), resids.end()};
}

void RaceScene::RegisterAll() {
    for (int resid : Resids()) SceneManager::Register(SceneName(resid), [resid] { Build(resid); });
}

void RaceScene::Build(int resid, bool loginScene) {
    TrackData track;
    if (!TrackLoader::Read(TrackLoader::TrackFile(resid), track)) {
        Log::Error(Str("race scene ", SceneName(resid), ": no usable track file"));
        return;
    }
    const RoadLook look = TrackLoader::Look(track);
    LookPresets::Apply(look);
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(RaceLayers::GROUND);
    ground->AddComponent<GroundPlane>();
    SetUpLayers();
    GameObject* road = TrackLoader::Build(track);
    if (road && !track.endless) AddFinish(road->FindChild("EndPoint"));
    PlaceRails(track.endless ? 100000.0f : TrackLoader::TotalLength(track));
    PlaceCamera(look, loginScene);
    // Filled while inactive: the controller's creation step, when it becomes
    // active, sets the race up and finds everything it reads.
    GameObject* controller = GameObject::Create("Game");
    controller->SetActive(false);
    Game* game = controller->AddComponent<Game>();
    game->IsLoginScene = loginScene;
    FillCarTemplates(*game, look);
    FillEffects(game->gameSetting);
    controller->SetActive(true);
    GameObject& hud = RaceHud::Build()->Object();
    StartCountdown::Build(hud, loginScene);
    SpeedStreaks::Build(hud, loginScene);
    SpeedReadout::Build(hud, loginScene);
}
