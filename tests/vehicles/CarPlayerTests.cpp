// The player car: damage from hits, scrapping, revive, the return to the own
// lane, overtakes and the engine sound.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "foundation/ResManager.h"
#include "progression/CarsModel.h"
#include "progression/TemplateManager.h"
#include "vehicles/CarWorld.h"

using namespace vehicles_test;
using engine::Vec3;

namespace {

// Checks the player car mostly by calling its methods directly on a car in a small test world,
// with contacts and positions made by hand instead of simulated. The fixture supplies the car, its
// armour and one tagged object to be hit by; events are counted through subscriptions, so a test
// can tell "raised once" from "raised again". Engine time runs only where a timer or the car's
// start is the subject. Tests that move the car by hand refresh the roster order before the car's
// next fixed update.
constexpr float HIGHEST_ARMOR = 10.0f;

struct PlayerCar : ::testing::Test {
    CarWorld w;
    CarPlayer* p = nullptr;
    engine::GameObject* other = nullptr;

    PlayerCar() {
        // The table holds this one row, so 10 is the highest armour in it, and the "full armour"
        // of the cases below.
        TemplateManager::Instance().carTpls.dataArray = {Row(80.0f, 2500.0f, 0.3f, HIGHEST_ARMOR)};
        // Dropped before the car is made and again in the destructor, so no test sees a model left
        // by another.
        CarsModel::DestroyInstance();
        p = w.Bare<CarPlayer>(Vec3(2, 0, 0));
        other = engine::GameObject::Create("Other");
        other->SetTag(GameConsts::TAG_NPC);
    }
    ~PlayerCar() override { CarsModel::DestroyInstance(); }

    // The world owns the info and the car is handed a plain pointer, so SetInfo has to follow each
    // replacement.
    void SetArmor(float armor) {
        w.info = std::make_unique<CarInfo>(Row(80.0f, 2500.0f, 0.3f, armor));
        w.info->CopyFromDB(DBCarInfo{});
        p->SetInfo(w.info.get());
    }

    // The relative velocity lies along z only, so the normal decides how much of it counts: (0, 0,
    // -1) takes it all, (1, 0, 0) none.
    engine::Contact Hit(float speed, const Vec3& normal, const Vec3& point) const {
        engine::Contact c;
        c.other = other;
        c.relativeVelocity = Vec3(0, 0, -speed);
        c.points.push_back({point, normal});
        return c;
    }
};

// The sign of the point's z tells a front hit from a rear one, as the car stands at z = 0. The
// damage is the health lost from full.
struct HitCase {
    const char* name;
    float armor;
    float speed;
    Vec3 normal;
    Vec3 point;
    bool undying;
    float damage;
};

}  // namespace

// The 5000 of the head-on case is the base for the others: full armour halves it to 2500, and a
// rear hit takes 0.3 of it, 1500. Speeds of 5 without armour and 15 with full armour sit exactly
// on their thresholds and still cost nothing.
TEST_F(PlayerCar, DamageFromHitsFollowsImpactArmourAndSide) {
    const Vec3 back(0, 0, -1), side(1, 0, 0), front(0, 0.5f, 2.0f), rear(0, 0.5f, -2.0f);
    const HitCase cases[] = {
        {"head-on at 30", 0.0f, 30.0f, back, front, false, 5000.0f},
        {"side-on does nothing", 0.0f, 30.0f, side, front, false, 0.0f},
        {"below the threshold of 5", 0.0f, 5.0f, back, front, false, 0.0f},
        {"full armour: threshold 15", HIGHEST_ARMOR, 15.0f, back, front, false, 0.0f},
        {"full armour halves", HIGHEST_ARMOR, 30.0f, back, front, false, 2500.0f},
        {"rear hit deals 0.3", 0.0f, 30.0f, back, rear, false, 1500.0f},
        {"undying", 0.0f, 30.0f, back, front, true, 0.0f},
    };
    for (const HitCase& c : cases) {
        SetArmor(c.armor);
        p->Undying = c.undying;
        // Restores full health, so each case measures its own hit alone.
        p->Revive(Vec3(2, 0, 0));
        p->TakeDamageByHit(Hit(c.speed, c.normal, c.point), {});
        EXPECT_NEAR(Car::FULL_HEALTH - p->Health(), c.damage, 0.5f) << c.name;
    }
    // The same head-on contact at 50, faster than the one that cost 5000, is ignored once the
    // other object counts as ground.
    other->SetTag(GameConsts::TAG_GROUND);
    p->Revive(Vec3(2, 0, 0));
    p->TakeDamageByHit(Hit(50.0f, back, front), {});
    EXPECT_FLOAT_EQ(p->Health(), Car::FULL_HEALTH);
}

TEST_F(PlayerCar, ScrappingFailsTheRaceAndReviveStartsOffAgain) {
    int failed = 0, revived = 0;
    auto f = p->OnFailed.Subscribe([&] { ++failed; });
    auto r = p->OnRevive.Subscribe([&] { ++revived; });
    p->TakeDamageByHit(Hit(200.0f, Vec3(0, 0, -1), Vec3(0, 0.5f, 2)), {});
    EXPECT_TRUE(p->Scrapped());
    EXPECT_EQ(failed, 1);
    EXPECT_FLOAT_EQ(p->BrakeTorque(), CarPlayer::SCRAPPED_BRAKE);

    // The car is put at exactly the given point, x = 5, while its lane line is set to x = 2, so
    // the two differ right after a revive.
    p->Revive(Vec3(5, 0.3f, 120));
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(p->Scrapped());
    EXPECT_FLOAT_EQ(p->Health(), Car::FULL_HEALTH);
    EXPECT_EQ(p->DrivingLine, DrivingLineType::Left);
    EXPECT_FLOAT_EQ(p->LineX(), 2.0f);
    EXPECT_EQ(p->GetTransform().Position(), Vec3(5, 0.3f, 120));
    // Stops the test here if the list is empty, since front() on the next line needs an element.
    ASSERT_EQ(p->GetActionMgr()->Size(), 1);
    EXPECT_EQ(p->GetActionMgr()->GetActions().front()->Type(), "PlayerStartOffAction");
}

TEST_F(PlayerCar, PassingTheEndSucceedsOnceAndLaterScrappingRaisesNothing) {
    int success = 0, failed = 0;
    auto s = p->OnSuccess.Subscribe([&] { ++success; });
    auto f = p->OnFailed.Subscribe([&] { ++failed; });
    // The car stands at z = 0, so an end at -1 is already passed at the first update.
    w.game->SetEndPositionZ(-1.0f);
    p->OnCarUpdate();
    p->OnCarUpdate();
    EXPECT_EQ(success, 1);
    EXPECT_TRUE(p->Reached());
    // The race is already won, so neither losing all health nor a direct OnScrapped may raise the
    // failure.
    p->TakeDamage(Car::FULL_HEALTH);
    p->OnScrapped();
    EXPECT_EQ(failed, 0);
}

TEST_F(PlayerCar, ReturningWithAnOncomingCarCloserThan55IsDangerFor02Seconds) {
    for (const float distance : {54.0f, 55.0f}) {
        // Each distance gets its own world, so neither the oncoming car nor the time run carries
        // over.
        CarWorld fresh;
        auto* player = fresh.Bare<CarPlayer>(Vec3(-2, 0, 0));
        fresh.Bare<CruiseCar>(Vec3(-2, 0, distance), DriveDirection::Down);
        player->DriveToRight();
        EXPECT_TRUE(player->IsBusy());
        EXPECT_EQ(player->IsInDanger(), distance < 55.0f) << distance;
        // At 0.15 s the lane change is over but the danger still holds; the next 0.1 s brings the
        // total to 0.25 s, past the 0.2.
        fresh.engine.RunSeconds(0.15f);
        EXPECT_FALSE(player->IsBusy());
        EXPECT_EQ(player->IsInDanger(), distance < 55.0f) << distance;
        fresh.engine.RunSeconds(0.1f);
        EXPECT_FALSE(player->IsInDanger());
    }
}

TEST_F(PlayerCar, PassingAPulledOverTargetRaisesNoOvertakeButMovesOn) {
    auto* first = w.Bare<CruiseCar>(Vec3(2, 0, 10));
    auto* second = w.Bare<CruiseCar>(Vec3(2, 0, 30));
    int overtakes = 0;
    auto o = p->OnOvertake.Subscribe([&] { ++overtakes; });
    p->TrySetOvertakeTarget();
    ASSERT_EQ(p->OvertakeTarget(), first);
    // Pulled over only after it became the target, because the searches for a car ahead skip cars
    // that are pulling over.
    first->PullOver();
    p->GetTransform().SetPosition(Vec3(2, 0, 12.6f));
    // Moving the transform leaves the roster as it was. Sorting and then renumbering lets the
    // search for the next target start from the car's new place.
    w.game->SortCars();
    w.game->UpdateCarsZIndex();
    p->OnFixedUpdate();
    EXPECT_EQ(overtakes, 0);
    EXPECT_EQ(p->OvertakeTarget(), second);
    p->GetTransform().SetPosition(Vec3(2, 0, 32.6f));
    w.game->SortCars();
    w.game->UpdateCarsZIndex();
    p->OnFixedUpdate();
    EXPECT_EQ(overtakes, 1);
}

TEST_F(PlayerCar, EngineVolumeStaysUnder08AndPitchWithin08To11) {
    auto* source = p->Object().AddComponent<engine::AudioSource>();
    p->CarEngineAudioSource = source;
    struct Case {
        float real;
        float speed;
        float volume;
        float pitch;
    };
    const float max = p->MaxMotorTorque;
    // Torque and speed count together: full torque at 40, half of 80, gives the middle of both
    // ranges, 0.4 and 0.95. No torque means silence even at 40, and triple torque at 200 stays at
    // the upper limits.
    for (const Case& c : {Case{0.0f, 40.0f, 0.0f, 0.8f}, Case{max, 80.0f, 0.8f, 1.1f}, Case{max * 3, 200.0f, 0.8f, 1.1f},
                          Case{max, 40.0f, 0.4f, 0.95f}}) {
        p->UpdatePlayerMotorTorque(c.real, c.real);
        CarWorld::SetSpeed(p, c.speed);
        p->UpdateEngineSound();
        EXPECT_NEAR(source->Volume(), c.volume, 0.01f) << c.real << " " << c.speed;
        EXPECT_NEAR(source->Pitch(), c.pitch, 0.01f) << c.real << " " << c.speed;
    }
}

// A crash mid-race plays a clip already loaded: the nine are read as the car starts.
TEST_F(PlayerCar, ImpactSoundsAreLoadedWhenTheCarStartsNotAtTheFirstCrash) {
    // The fixture has already made the car, so emptying the cache here leaves the first frame, in
    // which the car starts, as the only chance to load the clips.
    ResManager::DestroyInstance();
    w.engine.RunFrames(1);
    ResManager& resources = ResManager::Instance();
    const std::size_t loaded = resources.CachedCount();
    // A clip missing from the cache would be loaded by this look-up and raise the count compared
    // below.
    for (int n = CarPlayer::FIRST_IMPACT_SOUND; n <= CarPlayer::LAST_IMPACT_SOUND; ++n) {
        EXPECT_TRUE(resources.LoadResource<engine::AudioClip>("Audio/impact" + std::to_string(n))) << n;
    }
    EXPECT_EQ(resources.CachedCount(), loaded) << "none was loaded by the look-ups";
    for (int i = 0; i < 20; ++i) p->PlayImpactSound();
    EXPECT_EQ(resources.CachedCount(), loaded);
}
