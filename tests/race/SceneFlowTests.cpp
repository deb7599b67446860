/*
 * Checks the rules around a race: which table row and scene a level number leads to, whether a
 * vibration is played, when the finish shows its effect, and when a Destroyer removes its object.
 * Events reach the finish through the Dispatcher, while delays pass by running the engine. The
 * fixture replaces the store and drops three singletons before each test, so settings, user and
 * listeners don't carry over. The template tables are not reset there, so the test that needs
 * level rows clears and fills them itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "progression/SetModel.h"
#include "progression/TemplateManager.h"
#include "progression/UserModel.h"
#include "race/Destroyer.h"
#include "race/EndPoint.h"
#include "race/GameManager.h"

using engine::GameObject;

namespace {

// The engine member is built before the constructor body runs. The new store is set before the
// models are dropped, so whichever instance is made next finds the empty store.
struct SceneFlowTest : ::testing::Test {
    SceneFlowTest() {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        SetModel::DestroyInstance();
        UserModel::DestroyInstance();
        Dispatcher::DestroyInstance();
    }
    engine::Engine engine;
};

}  // namespace

// With 30 rows, levels up to 28 use their own row, 29 and 30 use 18 and 19, and from 31 on rows 20
// to 29 repeat every ten levels: 31, 41 and 51 all give 20.
TEST_F(SceneFlowTest, LevelsPastTheTableCycleThroughTheLastTenRows) {
    const struct {
        int level, row;
    } cases[] = {{0, 0}, {28, 28}, {29, 18}, {30, 19}, {31, 20}, {40, 29}, {41, 20}, {51, 20}};
    for (const auto& c : cases) EXPECT_EQ(GameManager::LevelRowIndex(c.level, 30), c.row) << c.level;

    auto& rows = TemplateManager::Instance().levelTpls.dataArray;
    rows.clear();
    for (int i = 0; i < 30; ++i) {
        LevelTplData row;
        row.ID = i;
        // Resid runs 1, 2, 3 over the rows. Row 18 gets 1 + 18 % 3 = 1, hence the scene name
        // Track1 below.
        row.Resid = 1 + i % 3;
        rows.push_back(row);
    }
    UserModel::Instance().SetCurrentLevel(29);
    EXPECT_EQ(GameManager::Instance()->CurrentLevelTpl().ID, 18);
    EXPECT_EQ(GameManager::Instance()->CurrentSceneName(), "Track1");
}

TEST_F(SceneFlowTest, VibrateFollowsTheSetting) {
    const auto before = engine::Haptics::Count();
    GameManager::Vibrate();
    EXPECT_EQ(engine::Haptics::Count(), before + 1);
    SetModel::Instance().SetVibrate(false);
    GameManager::Vibrate();
    EXPECT_EQ(engine::Haptics::Count(), before + 1);
}

// A parameter of 1 is a win and 0 is not. The lost notice comes first, which shows that it doesn't
// use up the one showing. The effect is then hidden by hand, so a second showing would be noticed.
TEST_F(SceneFlowTest, EndPointShowsItsWinEffectOnceAndOnlyForAWin) {
    GameObject* finish = GameObject::Create("Finish");
    GameObject* effect = GameObject::Create("WinEffect", finish);
    effect->SetActive(false);
    finish->AddComponent<EndPoint>()->WinEffect = effect;
    engine.RunFrame(0.0f);
    Dispatcher::Instance().Notify(EventName::GAME_OVER, Dispatcher::Param{0});
    EXPECT_FALSE(effect->ActiveSelf());
    Dispatcher::Instance().Notify(EventName::GAME_OVER, Dispatcher::Param{1});
    EXPECT_TRUE(effect->ActiveSelf());
    effect->SetActive(false);
    Dispatcher::Instance().Notify(EventName::GAME_OVER, Dispatcher::Param{1});
    EXPECT_FALSE(effect->ActiveSelf()) << "fires once per race";
}

// The flags are set on a template and the object is instantiated from it, so they are in place
// when the copy awakes. The 0.5 s object is still there at 0.3 s and gone at 0.6 s. With findChild
// the named child goes without waiting for the 5 s delay, and its parent stays.
TEST_F(SceneFlowTest, DestroyerActsOnlyWhenAskedAtCreation) {
    auto make = [](bool onAwake, bool child, float delay) {
        GameObject* o = GameObject::CreateTemplate("FX");
        GameObject::Create("Spark", o);
        auto* d = o->AddComponent<Destroyer>();
        d->destroyOnAwake = onAwake;
        d->findChild = child;
        d->namedChild = "Spark";
        d->awakeDestroyDelay = delay;
        return engine::Ref<GameObject>(GameObject::Instantiate(*o));
    };
    auto idle = make(false, false, 0.0f);
    auto timed = make(true, false, 0.5f);
    auto child = make(true, true, 5.0f);
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(timed);
    EXPECT_EQ(child->FindChild("Spark"), nullptr) << "the child goes at once";
    engine.RunSeconds(0.3f);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(child);
    engine.RunSeconds(10.0f);
    EXPECT_TRUE(idle);
    EXPECT_NE(idle->FindChild("Spark"), nullptr);
}
