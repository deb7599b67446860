/*
 * Runs one race: it creates the cars, road and traffic, steers the player from pointer input and
 * keeps the score. The player car's events drive the scoring: an overtake pays by streak, restarts
 * the streak's timer and may arm a close pass, which OnUpdate pays later. The roster m_allCars is
 * shared by all of this; it is sorted by z, and each car's ZIndex is its place in it. OnSuccess
 * fixes the totals in m_result, while OnFailed leaves them open so that Revive can carry on.
 */
#include "race/Game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UIModule.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/SoundManager.h"
#include "progression/CarsModel.h"
#include "progression/LevelKind.h"
#include "progression/MissionModel.h"
#include "progression/Objectives.h"
#include "progression/SetModel.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "race/PlayerLook.h"
#include "race/RaceLayers.h"
#include "race/RewardLabel.h"
#include "road/CarNpcSpawner.h"
#include "road/Road.h"
#include "vehicles/CarCop.h"
#include "vehicles/CarPlayer.h"

using engine::EventLine;
using engine::EventLog;
using engine::GameObject;
using engine::Vec3;

namespace {

// Strictly less, never equal: cars at one z keep no particular order.
bool CompareCarsByZ(const Car* a, const Car* b) { return a->GetTransform().Position().z < b->GetTransform().Position().z; }

// Positive z is the player's way forward and positive x the right-hand side, so the cop starts 100
// units ahead on the left.
const Vec3 PLAYER_START{5.0f, 0.2f, 0.0f};
const Vec3 COP_START{-6.0f, 0.1f, 100.0f};
constexpr float REVIVE_X = 5.0f;
constexpr float REVIVE_Y = 0.3f;
constexpr float REVIVE_STEP = 3.0f;
constexpr float RIGHT_CAR_RANGE = 4.0f;

}  // namespace

Game::Game() = default;

// A copy keeps the settings; the road and the spawner belong to one race.
Game::Game(const Game& other) : ComponentOf(other), m_levelTpl(other.m_levelTpl) {}

Game::~Game() = default;

Game* Game::Current() {
    GameManager* manager = GameManager::Instance();
    // Null also when the manager's current game is of another class.
    return manager ? dynamic_cast<Game*>(manager->GetGame()) : nullptr;
}

// ---- creation ------------------------------------------------------------------

void Game::OnCreate() {
    if (CarPrefabs.empty()) return;  // a bare roster: test and demo scenes place their own cars
    GameManager* manager = GameManager::Instance();
    manager->SetGame(this);
    // Kind() reads m_levelTpl, so the level must be known before any step below that asks for the
    // kind.
    m_levelTpl = manager->CurrentLevelTpl();
    m_importantCars.clear();
    m_allCars.clear();
    // The player comes first: CreateCopCar and SubscribePlayerEvents both give up without one.
    CreatePlayerCar();
    BuildRoad();
    if (Kind().police) CreateCopCar();
    // These diamonds enter m_diamondGot but no field of m_pay. Every later payout adds the same
    // amount to both, so keep the two in step when adding a new reward.
    m_diamondGot = Kind().startDiamonds;
    StartTraffic();
    if (Kind().hasOutcome) SubscribePlayerEvents();
}

void Game::CreatePlayerCar() {
    CarInfo* info = CarsModel::Instance().SelectedCarInfo();
    if (!info) {
        engine::Log::Error("race: the garage has no selected car");
        return;
    }
    // Car ids count from 1 and templates from 0, so id 1 uses CarPrefabs[0], and id 0 gives -1,
    // which the next test rejects before the cast to an unsigned index.
    const int index = info->Tpl().ID - 1;
    if (index < 0 || index >= static_cast<int>(CarPrefabs.size()) || !CarPrefabs[static_cast<std::size_t>(index)]) {
        engine::Log::Error(engine::Str("race: no player car template for car id ", index + 1));
        return;
    }
    GameObject* object = GameObject::Instantiate(*CarPrefabs[static_cast<std::size_t>(index)]);
    object->SetLayer(RaceLayers::PLAYER);
    PlayerLook::Apply(*object, CarPrefabs, static_cast<std::size_t>(index));
    auto* player = object->AddComponent<CarPlayer>();
    player->SetInfo(info);
    player->Init(this, PLAYER_START, DriveDirection::Up);
    player->Undying = !Kind().hasOutcome;
    player->IsAiDriving = !Kind().hasOutcome;
    SetPlayer(player);
}

void Game::CreateCopCar() {
    if (gameSetting.policeCars.empty() || !m_player) {
        engine::Log::Error("race: a chase level without a police car template");
        return;
    }
    const int r = engine::Random::Range(0, static_cast<int>(gameSetting.policeCars.size()));
    const GameObject* tpl = gameSetting.policeCars[static_cast<std::size_t>(r)].Get();
    if (!tpl) return;
    m_carCop = GameObject::Instantiate(*tpl)->AddComponent<CarCop>();
    m_carCop->ChaseTarget = m_player;
    m_carCop->Init(this, COP_START, DriveDirection::Up);
    AddCars({m_carCop});
}

void Game::SubscribePlayerEvents() {
    if (!m_player) return;
    // The handlers capture `this`; their connections are held in m_playerConnections so that
    // OnDestroy can drop them with the race.
    m_playerConnections.push_back(m_player->OnSuccess.Subscribe([this] { OnSuccess(); }));
    m_playerConnections.push_back(m_player->OnFailed.Subscribe([this] { OnFailed(); }));
    m_playerConnections.push_back(m_player->OnOvertake.Subscribe([this] { OnOvertakeHandler(); }));
    m_playerConnections.push_back(m_player->OnImpactOppositeCar.Subscribe([this] { OnImpactOppositeCarHandler(); }));
    m_playerConnections.push_back(m_player->OnDamage.Subscribe([this] {
        if (m_player) EventLog::Write(EventLine("damage").Float("health", m_player->Health()));
    }));
}

void Game::OnStart() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(std::string(Kind().music));
    StartRoutine(UpdateCarsDetailLevel());
    // The missions overtakes count are read from the store now, not at the first overtake.
    if (Kind().countsMissions) MissionModel::Instance();
}

void Game::BuildRoad() {
    m_road = GameObject::FindObjectOfType<Road>();
    if (!m_road) {
        engine::Log::Error("race: the scene has no road");
        return;
    }
    m_road->BuildRoad(this);
    SetEndPositionZ(m_road->Length());
}

void Game::StartTraffic() {
    // Clears any earlier traffic first, so a second call replaces the cars instead of adding to
    // them.
    EndTraffic();
    m_carNpcSpawner = std::make_unique<CarNpcSpawner>(
        this, [this](const std::vector<Car*>& cars, DriveDirection direction) { OnCarNpcSpawned(cars, direction); });
    m_carNpcSpawner->Init();
    AddCars(m_carNpcSpawner->UpCars());
    AddCars(m_carNpcSpawner->DownCars());
}

void Game::EndTraffic() {
    if (!m_carNpcSpawner) return;
    for (DriveDirection dir : {DriveDirection::Up, DriveDirection::Down}) {
        // A copy, because destroying a car may take it out of the spawner's own list through
        // DestroyNpcCar, which would break a loop over the original.
        const std::vector<Car*> cars = GetNpcCarsByDirection(dir);
        for (Car* car : cars) car->Destroy();
    }
    // The spawner goes last: until then GetNpcCarsByDirection still needs it for the second
    // direction.
    m_carNpcSpawner.reset();
}

void Game::OnDestroy() {
    m_playerConnections.clear();
    m_carNpcSpawner.reset();
}

// ---- each frame and step ----------------------------------------------------

void Game::OnUpdate() {
    m_overtakePastTime += engine::Time::DeltaTime();
    StartClockOnStartOff();
    const engine::Input& input = engine::InputModule::Current();
    // With the "toggle" overtake control a tap swings out and the next tap
    // brings the car back, for players who cannot hold a finger down. A
    // press that a HUD button takes (pause, a panel) never also steers.
    const bool toggle = SetModel::Instance().Overtake() == SetModel::OvertakeControl::Toggle;
    // Before the car sets off (the count-down) a press steers nothing and
    // leaves the toggle as it was.
    const bool ready = !m_player || m_player->Started();
    const bool pressed = ready && input.PointerWentDown() && !engine::UIModule::IsPointerOverUI();
    // In toggle mode the first tap gives swingOut and sets m_swungOut; the second finds it set and
    // gives comeBack instead. In hold mode every accepted press swings out.
    const bool swingOut = pressed && !(toggle && m_swungOut);
    // In hold mode the release is not tested against the UI, so a finger lifted over a button
    // still brings the car back.
    const bool comeBack = toggle ? pressed && m_swungOut : ready && input.PointerWentUp();
    if (swingOut) DriveToLeft();
    if (comeBack) {
        DriveToRight();
        // A check made while the car is in the left line is refused, so it is repeated here once
        // the car has been told to return.
        CheckIsCloseOvertake();
    }
    // Frames without an action keep the state. A press and release within one frame runs both
    // moves, left then right, and ends with false.
    if (swingOut || comeBack) m_swungOut = swingOut && !comeBack;
    PayCloseOvertake();
    if (m_carNpcSpawner) m_carNpcSpawner->Update();
}

void Game::OnPhysicsStep() {
    // Sorting must come first, as the indices are simply the places in the sorted roster.
    SortCars();
    UpdateCarsZIndex();
}

engine::Routine Game::UpdateCarsDetailLevel() {
    for (;;) {
        if (m_player) {
            const float playerZ = m_player->Position().z;
            for (Car* car : m_allCars) {
                const float d = car->GetTransform().Position().z - playerZ;
                // The distance is signed, so only cars ahead lose detail: 201 ahead gives level 2,
                // 120 gives 1, and both 50 ahead and 300 behind give 0.
                car->SetDetailLevel(d > 200.0f ? 2 : (d > 50.0f ? 1 : 0));
            }
        }
        // The wait stands outside the player test; otherwise a race without a player car would
        // loop here without ever yielding.
        co_await engine::WaitForSeconds{DETAIL_INTERVAL};
    }
}

// ---- roster -----------------------------------------------------------------

const std::vector<Car*>& Game::GetNpcCarsByDirection(DriveDirection direction) const {
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<Car*> none;
    if (!m_carNpcSpawner) return none;
    return direction == DriveDirection::Down ? m_carNpcSpawner->DownCars() : m_carNpcSpawner->UpCars();
}

void Game::SetPlayer(CarPlayer* player) {
    m_player = player;
    m_importantCars.push_back(player);
    AddCars({player});
}

void Game::AddCars(const std::vector<Car*>& cars) {
    m_allCars.insert(m_allCars.end(), cars.begin(), cars.end());
    SortCars();
    UpdateCarsZIndex();
}

void Game::OnCarNpcSpawned(const std::vector<Car*>& cars, DriveDirection driveDirection) {
    (void)driveDirection;
    AddCars(cars);
}

void Game::DestroyNpcCar(Car* npc) {
    // Dropped first, so that no close pass is measured against a car on its way out.
    if (m_nearstOppositeCar.Get() == npc) m_nearstOppositeCar.Reset();
    if (m_carNpcSpawner) m_carNpcSpawner->DestroyNpcCar(npc);
    Remove(npc);
    UpdateCarsZIndex();
    // Last, since the steps above still use npc. If the destruction then reaches OnCarDestroyed,
    // the car is already off the roster and that method returns early.
    GameObject::Destroy(&npc->Object());
}

void Game::OnCarDestroyed(Car* car) {
    // The plain pointers are cleared before the roster test, so they never keep pointing at a
    // destroyed car, even one that had left the roster.
    if (car == m_player) m_player = nullptr;
    if (car == m_carCop) m_carCop = nullptr;
    std::erase(m_importantCars, car);
    if (std::find(m_allCars.begin(), m_allCars.end(), car) == m_allCars.end()) return;
    Remove(car);
    UpdateCarsZIndex();
}

// Insertion sort: the roster is re-sorted every step and is nearly in order
// already, so this is linear in practice and never allocates.
void Game::SortCars() {
    for (std::size_t i = 1; i < m_allCars.size(); ++i) {
        Car* car = m_allCars[i];
        // The car is held aside while those with a greater z move up a slot: for z 10, 30, 20 the
        // 30 moves up and the 20 takes its place.
        std::size_t j = i;
        for (; j > 0 && CompareCarsByZ(car, m_allCars[j - 1]); --j) m_allCars[j] = m_allCars[j - 1];
        m_allCars[j] = car;
    }
}

void Game::UpdateCarsZIndex() {
    for (std::size_t i = 0; i < m_allCars.size(); ++i) m_allCars[i]->ZIndex = static_cast<int>(i);
}

void Game::Remove(Car* car) {
    std::erase(m_allCars, car);
    // Marks a car outside the roster, whose places start at 0. The cars behind the gap keep their
    // old indices until the caller runs UpdateCarsZIndex.
    car->ZIndex = -1;
}

// ---- the race -----------------------------------------------------------------

const LevelKind& Game::Kind() const { return LevelKind::OfRace(m_levelTpl, IsLoginScene); }

// False without a player car, so callers that go on to use the car must test m_player as well.
bool Game::IsGameOver() const { return m_player && (m_player->Reached() || m_player->Scrapped()); }

void Game::DriveToLeft() {
    if (IsLoginScene || IsGameOver() || m_paused || !m_player) return;
    m_player->DriveToLeft();
}

void Game::DriveToRight() {
    if (IsLoginScene || IsGameOver() || m_paused || !m_player) return;
    m_player->DriveToRight();
}

void Game::Pause() {
    // Kept beside the time scale because DriveToLeft and DriveToRight read it to ignore steering
    // during a pause.
    m_paused = true;
    engine::Time::SetTimeScale(0.0f);
}

void Game::Resume() {
    m_paused = false;
    engine::Time::SetTimeScale(1.0f);
}

void Game::CollectOneGem() {
    // A gem is worth 10 diamonds, but the summary counts pieces: three gems add 30 here and 3
    // there.
    m_diamondGot += 10;
    m_pay.gems += 10;
    m_summary.gems += 1;
    EventLog::Write(EventLine("gem").Int("diamonds", m_diamondGot));
    OnGemCollect.Raise();
}

bool Game::CheckExistRightCar(float z) const {
    for (const Car* car : m_allCars) {
        if (car == m_player) continue;
        const Vec3 p = car->GetTransform().Position();
        // Looks at the right-hand side only, and exactly 4 units away already counts as free.
        if (p.x > 0.0f && std::fabs(p.z - z) < RIGHT_CAR_RANGE) return true;
    }
    return false;
}

// Starts from the z that OnFailed noted and steps back until the right side is free. With a car at
// z 200 and a crash at 201, the tries are 201, 198 and 195; the last is 5 units clear and is used.
void Game::Revive() {
    m_reviveTime += 1;
    while (CheckExistRightCar(m_scrappedZ)) m_scrappedZ -= REVIVE_STEP;
    if (m_player) m_player->Revive(Vec3(REVIVE_X, REVIVE_Y, m_scrappedZ));
    EventLog::Write(EventLine("revive").Float("z", m_scrappedZ).Int("count", m_reviveTime));
    OnRevive.Raise();
}

// ---- scoring ------------------------------------------------------------------

void Game::OnOvertakeHandler() {
    // Overtakes made shortly after an impact earn nothing, until BreakingCountDown lifts the flag.
    if (IsGameOver() || m_isBreakingOvertake) return;
    GameManager::VibrateForRace();
    // The pass has changed the order of the cars, and the next physics step would be too late for
    // the code below to see it.
    SortCars();
    UpdateCarsZIndex();
    if (Kind().countsMissions) MissionModel::Instance().Overtake(m_levelTpl);
    // Uses the streak before it is raised, so successive overtakes pay 5, 10, 15 and then 5 again.
    const int pay = (m_continuousOvertake % 3) * 5 + 5;
    m_continuousOvertake += 1;
    m_diamondGot += pay;
    m_pay.overtakes += OVERTAKE_PAY;
    // Splits the pay into a base and a streak part, which together equal what m_diamondGot
    // received.
    m_pay.streaks += pay - OVERTAKE_PAY;
    m_summary.overtakes += 1;
    m_summary.bestStreak = std::max(m_summary.bestStreak, m_continuousOvertake);
    OnGemCollect.Raise();
    RaiseOvertake(OvertakeResult::Success, pay);
    // The earlier countdown has to stop, or it would run out and end a streak that this overtake
    // has just prolonged.
    if (m_overtakeCoroutine) StopRoutine(m_overtakeCoroutine);
    m_overtakeCoroutine = StartRoutine(OvertakeCountDown());
    // The time and the oncoming car must both be fresh before CheckIsCloseOvertake, which reads
    // them.
    m_overtakePastTime = 0.0f;
    m_nearstOppositeCar = m_player ? m_player->FindNearstDownCar() : nullptr;
    CheckIsCloseOvertake();
}

engine::Routine Game::OvertakeCountDown() {
    co_await engine::WaitForSeconds{TIME_CONTINUOUS_OVERTAKE};
    m_continuousOvertake = 0;
    // Forgets the finished routine, so the next overtake does not try to stop it.
    m_overtakeCoroutine = {};
    RaiseOvertake(OvertakeResult::Timeout, 0);
}

void Game::OnImpactOppositeCarHandler() {
    EventLog::Write(EventLine("impact"));
    // A further impact during the break starts the full waiting time again.
    if (m_breakingCoroutine) StopRoutine(m_breakingCoroutine);
    m_isBreakingOvertake = true;
    m_breakingCoroutine = StartRoutine(BreakingCountDown());
    // Only a running streak is reported as broken, but the break above applies even without one.
    if (m_continuousOvertake < 1) return;
    m_continuousOvertake = 0;
    if (m_overtakeCoroutine) StopRoutine(m_overtakeCoroutine);
    m_overtakeCoroutine = {};
    RaiseOvertake(OvertakeResult::Broken, 0);
}

engine::Routine Game::BreakingCountDown() {
    co_await engine::WaitForSeconds{BREAKING_TIME};
    m_isBreakingOvertake = false;
    m_breakingCoroutine = {};
}

void Game::RaiseOvertake(OvertakeResult result, int value) {
    EventLog::Write(EventLine("overtake").Str("result", OvertakeResultName(result)).Int("value", value));
    OnOvertake.Raise(result, value);
}

void Game::CheckIsCloseOvertake() {
    if (!m_player || m_player->DrivingLine == DrivingLineType::Left) return;
    Car* opposite = m_nearstOppositeCar.Get();
    if (!opposite || m_continuousOvertake < 1 || m_checkingIsCloseOvertake) return;
    if (m_overtakePastTime >= CLOSE_PASS_WINDOW) return;
    // The gap is noted when the pass is armed, since by the time PayCloseOvertake pays it has
    // changed. A car level with the player or already behind does not arm it.
    m_cacheOppositeDis = opposite->GetTransform().Position().z - m_player->Position().z;
    if (m_cacheOppositeDis > 0.0f && m_cacheOppositeDis < MAX_CLOSE_OVERTAKE_DIS) m_checkingIsCloseOvertake = true;
}

// Nothing is paid once the race is over: the result panel has taken the
// count (a pass armed before the finish would otherwise be paid after it,
// and the panel would pay more than it shows).
void Game::PayCloseOvertake() {
    Car* opposite = m_nearstOppositeCar.Get();
    if (IsGameOver()) return;
    if (!m_checkingIsCloseOvertake || m_continuousOvertake < 1 || !opposite || !m_player) return;
    const bool passed = m_player->Position().z - opposite->GetTransform().Position().z > 0.0f;
    // Pays as soon as the oncoming car is behind or the player is back beyond x 1.5 on the right,
    // whichever comes first.
    if (!passed && !(m_player->Position().x > 1.5f)) return;
    // The tighter the gap, the higher the pay, from 5 up to 23. A gap 15 units below the maximum
    // gives 15 / 30 * 18 = 9, plus 5 makes 14; from 30 units below, the cap of 18 holds.
    const int d = static_cast<int>((MAX_CLOSE_OVERTAKE_DIS - m_cacheOppositeDis) / 30.0f * 18.0f);
    const int pay = std::min(d, 18) + 5;
    m_diamondGot += pay;
    m_pay.closePasses += pay;
    m_summary.closePasses += 1;
    EventLog::Write(EventLine("closePass").Int("pay", pay));
    if (Kind().closePassLabel) AddCloseOvertakeReward(pay);
    // Disarmed and without a car, the pass is paid once, and only another overtake can pick the
    // next oncoming car.
    m_checkingIsCloseOvertake = false;
    m_nearstOppositeCar.Reset();
}

void Game::AddCloseOvertakeReward(int diamond) {
    const GameObject* tpl = gameSetting.CloseOvertakePrefab.Get();
    // The diamonds are already counted by now, so a missing template costs only the label.
    if (!tpl || !m_player) return;
    GameObject* label = GameObject::Instantiate(*tpl, &m_player->Object());
    if (auto* text = label->GetComponentInChildren<RewardLabel>(true)) text->SetText("+" + std::to_string(diamond));
}

void Game::OnSuccess() {
    // Must be taken before m_result is set, because from then on Summary returns the stored copy
    // with its time and health fixed.
    RaceSummary race = Summary();
    race.won = true;
    m_summary = race;
    m_result = RaceResult::Won(Kind(), m_levelTpl, UserModel::Instance().CurrentLevel(), m_diamondGot, race, m_pay);
    const std::vector<bool>& met = m_result->ObjectivesMet();
    std::string metList = "[";
    // The comma goes before every entry but the first, giving for example [true,false,true].
    for (std::size_t i = 0; i < met.size(); ++i) metList += (i ? "," : "") + std::string(met[i] ? "true" : "false");
    EventLog::Write(EventLine("success")
                        .Int("diamonds", m_diamondGot)
                        .Int("stars", m_result->Stars())
                        .Raw("objectives", metList + "]")
                        .Int("starBonus", m_result->StarBonus()));
    // The result is complete before anyone is told, so observers can already read it.
    Dispatcher::Instance().Notify(EventName::GAME_OVER, Dispatcher::Param{1});
    OnRaceOver.Raise(true);
}

// The race's clock runs from the moment the player car sets off, so a
// count-down before the start never counts against a par time.
void Game::StartClockOnStartOff() {
    // m_startTime is set once and then kept, so a revive does not restart the clock.
    if (m_startTime || !m_player || !m_player->Started()) return;
    m_startTime = engine::Time::TimeSinceStart();
}

RaceSummary Game::Summary() const {
    if (m_result) return m_summary;  // taken at the finish
    RaceSummary race = m_summary;
    race.gemsTotal = Kind().GemCount(m_levelTpl);
    // Zero until the car has set off.
    race.seconds = m_startTime ? engine::Time::TimeSinceStart() - *m_startTime : 0.0f;
    race.health = m_player ? m_player->Health() / Car::FULL_HEALTH : 1.0f;
    return race;
}

void Game::OnFailed() {
    // Noted now for Revive, which searches for a free place from here. No m_result is made, so the
    // score and clock go on if the race is resumed.
    m_scrappedZ = m_player ? m_player->Position().z : 0.0f;
    EventLog::Write(EventLine("failure").Float("z", m_scrappedZ));
    Dispatcher::Instance().Notify(EventName::GAME_OVER, Dispatcher::Param{0});
    OnRaceOver.Raise(false);
}
