#pragma once
// Shared set-up of the menu tests: a headless engine with a fresh in-memory
// profile, the game's scenes registered, and the real garage screen loaded,
// so that tests press the same elements a player would, found by name.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/haptics/Haptics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UI.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/SoundManager.h"
#include "progression/CarsModel.h"
#include "progression/LevelStarsModel.h"
#include "progression/MissionModel.h"
#include "progression/SetModel.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"

namespace menus_test {

class MenuTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        DestroyModels();
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        engine::Random::Seed(1);
        GameScenes::RegisterAll();
        SoundManager::SetSettings(&SetModel::Instance());
    }
    void TearDown() override {
        m_engine.Scenes().LoadNow("Empty");  // the garage lets go of the models' cars first
        DestroyModels();
        engine::KeyValueStore::SetCurrent(nullptr);
    }
    static void DestroyModels() {
        CarsModel::DestroyInstance();
        MissionModel::DestroyInstance();
        LevelStarsModel::DestroyInstance();
        UserModel::DestroyInstance();
        SetModel::DestroyInstance();
        Dispatcher::DestroyInstance();
    }

    // Loads the garage and runs its first frames (start steps, layout).
    void OpenGarage() {
        m_engine.Scenes().LoadNow(GameManager::MAIN_SCENE);
        Run(0.1f);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) m_engine.RunFrame(FRAME);
    }

    // A scene object by name, active or not (the garage's names are unique).
    static engine::GameObject* Object(const std::string& name) {
        for (engine::GameObject* o : engine::Engine::Current().SceneObjects()) {
            if (o->Name() == name && !o->IsDestroyed()) return o;
        }
        ADD_FAILURE() << "no object named " << name;
        return nullptr;
    }
    template <class T>
    static T* Find(const std::string& name) {
        engine::GameObject* o = Object(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const std::string& name) { return Find<engine::UIText>(name)->Text(); }
    static bool Shown(const std::string& name) { return Object(name)->ActiveInHierarchy(); }
    static void Click(const std::string& name) { Find<engine::UIButton>(name)->Click(); }
    static std::int64_t Vibrations() { return engine::Haptics::Count(); }

    static std::vector<std::unique_ptr<CarInfo>> const& Cars() { return CarsModel::Instance().CarInfoList(); }
    static CarInfo* Car(int id) { return Cars()[static_cast<std::size_t>(id - 1)].get(); }

    engine::Engine m_engine;
};

}  // namespace menus_test
