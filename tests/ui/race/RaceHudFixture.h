#pragma once
// A headless race with its HUD: the car world's controller and a
// wheel-less player car, scripted input for the pointer and keys, the HUD
// and panels built as a race scene builds them, fresh models and
// dispatcher, and a stand-in advertisement network that keeps the requests
// until the test answers them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UI.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "progression/LevelType.h"
#include "progression/LevelStarsModel.h"
#include "progression/MissionModel.h"
#include "progression/SetModel.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "ui/race/FailedPanel.h"
#include "ui/race/GameUI.h"
#include "ui/race/PausePanel.h"
#include "ui/race/RaceAds.h"
#include "ui/race/RaceHud.h"
#include "ui/race/SuccessPanel.h"
#include "vehicles/CarWorld.h"

namespace hud_test {

using vehicles_test::CarWorld;

struct RaceHudTest : ::testing::Test {
    std::unique_ptr<CarWorld> w;
    engine::ScriptedInput* input = nullptr;
    CarPlayer* player = nullptr;
    GameUI* ui = nullptr;
    std::vector<RaceAds::RewardCallback> rewarded;           // pending rewarded requests
    std::vector<RaceAds::ClosedEarlyCallback> closedEarly;   // their early-close callbacks
    std::vector<RaceAds::InterstitialCallback> interstitials;  // pending interstitial requests

    RaceHudTest() {
        Dispatcher::DestroyInstance();
        UserModel::DestroyInstance();
        MissionModel::DestroyInstance();
        LevelStarsModel::DestroyInstance();
        SetModel::DestroyInstance();
        RaceAds::SetHookForTests(
            [this](RaceAds::RewardCallback c, RaceAds::ClosedEarlyCallback early) {
                rewarded.push_back(std::move(c));
                closedEarly.push_back(std::move(early));
            },
                                 [this](RaceAds::InterstitialCallback c) { interstitials.push_back(std::move(c)); });
    }
    ~RaceHudTest() override { RaceAds::ClearHookForTests(); }

    // A race of a level row of `type` (id 0 is the tutorial), its HUD started;
    // with `loginScene`, the start screen's background race.
    void Start(LevelType type, int id = 1, bool loginScene = false, std::vector<LevelObjective> objectives = {}) {
        w.reset();  // the old engine must go before the new one becomes current
        w = std::make_unique<CarWorld>();
        auto source = std::make_unique<engine::ScriptedInput>();
        input = source.get();
        w->engine.AddModule<engine::InputModule>(std::move(source));
        LevelTplData row;
        row.ID = id;
        row.Type = static_cast<int>(type);
        row.Resid = 1;
        row.Objectives = std::move(objectives);
        w->game->SetLevelTpl(row);
        w->game->IsLoginScene = loginScene;
        GameManager::Instance()->SetGame(w->game);
        player = w->Bare<CarPlayer>(engine::Vec3(2.0f, 0.5f, 0.0f));
        ui = RaceHud::Build();
        Frames(2);
    }
    void Frames(int n) { w->engine.RunFrames(n); }
    void Run(float seconds) { w->Run(seconds); }

    // A HUD object by its path from a named object anywhere under the canvas
    // ("Overtake/GemsContent"), shown or not: rows and columns may wrap it.
    engine::GameObject* Find(const char* path) const {
        const std::string_view p(path);
        const std::size_t slash = p.find('/');
        engine::GameObject* first = ui->Object().FindDescendant(p.substr(0, slash));
        if (!first || slash == std::string_view::npos) return first;
        return first->FindChild(p.substr(slash + 1));
    }
    bool Shown(const char* path) const {
        engine::GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    engine::UIButton* Button(const char* path) const {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<engine::UIButton>() : nullptr;
    }
    std::string Text(const char* path) const {
        engine::GameObject* o = Find(path);
        auto* t = o ? o->GetComponent<engine::UIText>() : nullptr;
        return t ? t->Text() : "<none>";
    }
    // Presses and releases the pointer over the element's centre, as a player would.
    void Tap(const char* path) {
        engine::UIElement* rect = Find(path)->GetComponent<engine::UIElement>();
        const engine::Vec2 px = engine::ui::Apply(rect->ToScreen(), rect->Rect().Center());
        const engine::Vec2 pos(px.x, engine::UIModule::CurrentScreenSize().y - px.y);
        input->Add({0.0f, engine::InputCommand::Kind::Press, engine::Key::Escape, pos});
        Frames(1);
        input->Add({0.0f, engine::InputCommand::Kind::Release, engine::Key::Escape, pos});
        Frames(1);
    }
    void Key(engine::Key key) {
        input->Add({0.0f, engine::InputCommand::Kind::KeyDown, key, std::nullopt});
        Frames(1);
        input->Add({0.0f, engine::InputCommand::Kind::KeyUp, key, std::nullopt});
        Frames(1);
    }
    // The race ends as the player car ends it: won (1) or scrapped (0).
    void GameOver(int intValue) {
        if (intValue == 1) {
            w->game->OnSuccess();
        } else {
            w->game->OnFailed();
        }
        Frames(1);
    }
    // The oldest pending rewarded video is closed before its reward: no result comes.
    void CloseRewardedEarly() {
        ASSERT_FALSE(closedEarly.empty()) << "no rewarded advertisement was asked for";
        auto c = std::move(closedEarly.front());
        rewarded.erase(rewarded.begin());
        closedEarly.erase(closedEarly.begin());
        if (c) c();
        Frames(1);
    }
    // Answers the oldest pending advertisement request.
    void AnswerRewarded(int code, bool reward) {
        ASSERT_FALSE(rewarded.empty()) << "no rewarded advertisement was asked for";
        auto c = std::move(rewarded.front());
        rewarded.erase(rewarded.begin());
        closedEarly.erase(closedEarly.begin());
        c("videoReward", code, reward);
        Frames(1);
    }
    void AnswerInterstitial(int code) {
        ASSERT_FALSE(interstitials.empty()) << "no interstitial was asked for";
        auto c = std::move(interstitials.front());
        interstitials.erase(interstitials.begin());
        c("gameOver", code);
        Frames(1);
    }
};

}  // namespace hud_test
