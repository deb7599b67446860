/*
 * Checks which road picture the loading screen picks, and that the switch from garage to race
 * waits for the minimum time. The second test steps the real scenes frame by frame with a fixed
 * frame time, so it does not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIImage.h"
#include "foundation/Dispatcher.h"
#include "progression/CarsModel.h"
#include "progression/LevelStarsModel.h"
#include "progression/MissionModel.h"
#include "progression/SetModel.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "race/LevelLoading.h"
#include "ui/menus/MainSceneUI.h"

// Id 0 would give -1, so it is held at index 0. For id 8 of 3 pictures, 7 modulo 3 gives 1.
TEST(LevelLoadingTest, RoadPictureIsTheRowIdLessOneModuloTheCount) {
    const struct {
        int id, count, index;
    } cases[] = {{0, 3, 0}, {1, 3, 0}, {7, 3, 0}, {8, 3, 1}, {9, 3, 2}, {5, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(LevelLoading::RoadIndex(c.id, c.count), c.index) << c.id << " of " << c.count;
}

// The race scene loads well within the three seconds; the garage stays up,
// with the bar following the clock, until they have passed.
TEST(LevelLoadingTest, RaceReplacesTheGarageOnlyAfterThreeSeconds) {
    // The empty store comes first and the models are dropped after it, so those created later
    // start from a blank profile.
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
    CarsModel::DestroyInstance();
    MissionModel::DestroyInstance();
    LevelStarsModel::DestroyInstance();
    UserModel::DestroyInstance();
    SetModel::DestroyInstance();
    Dispatcher::DestroyInstance();
    GameScenes::RegisterAll();
    engine::Engine engine;
    constexpr float FRAME = 1.0f / 60.0f;
    engine.Scenes().LoadNow(GameManager::MAIN_SCENE);
    engine.RunFrame(FRAME);
    engine::GameObject::FindObjectOfType<MainSceneUI>()->StartLevel();
    LevelLoading* loading = engine::GameObject::FindObjectOfType<LevelLoading>();
    ASSERT_TRUE(loading);
    auto* bar = loading->progressImg.Get();
    // Runs on through all three loops, counting from the start of the level.
    float t = 0.0f;
    for (; t < 1.5f; t += FRAME) engine.RunFrame(FRAME);
    // Half of the three seconds has passed.
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.05f);
    // The bar may lag behind the clock but not lead it; the small margin absorbs float rounding.
    EXPECT_LE(bar->FillAmount(), loading->ElapsedTime() / LevelLoading::MIN_TIME + 1e-4f);
    for (; t < 2.95f; t += FRAME) engine.RunFrame(FRAME);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameManager::MAIN_SCENE);
    for (; t < 3.2f; t += FRAME) engine.RunFrame(FRAME);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Track1");
    engine::KeyValueStore::SetCurrent(nullptr);
}
