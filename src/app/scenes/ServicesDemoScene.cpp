/*
 * Builds a demo scene from a camera and one component. On start the component lays out four
 * buttons and then runs a timed routine that calls the same four methods as the buttons. These go
 * through SDKMgr, the service overlay or the dispatcher, and the ad callbacks and the retry action
 * report back through Show into one result line. Build runs before the routine because it creates
 * that line.
 */
#include "app/scenes/ServicesDemoScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/GameConsts.h"
#include "foundation/NotNetArgs.h"
#include "services/SDKMgr.h"
#include "ui/services/ServiceOverlay.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

class ServicesDemo final : public ComponentOf<ServicesDemo> {
public:
    void OnStart() override {
        Build();
        StartRoutine(Showcase());
    }

private:
    void Build() {
        Canvas* canvas = ui::CreateCanvas("DemoCanvas", CanvasMode::Screen);
        GameObject* root = &canvas->Object();
        UIText* title = TextBuilder::Title(root, "Title", "Services", Vec2(480.0f, 60.0f));
        Anchoring::Place(title, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -60.0f));
        UIImage* panel = PanelBuilder::Panel(root, "Panel", Vec2(440.0f, 440.0f));
        Anchoring::Place(panel, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 40.0f));
        m_result = TextBuilder::Body(&panel->Object(), "Result", "", Vec2(400.0f, 40.0f));
        Anchoring::Place(m_result.Get(), Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 24.0f));
        // A new button needs just a row here and a method; the loop handles placing and wiring.
        const struct {
            const char* name;
            const char* label;
            void (ServicesDemo::*action)();
        } buttons[] = {{"rewardedBtn", "Rewarded ad", &ServicesDemo::Rewarded},
                       {"interstitialBtn", "Interstitial", &ServicesDemo::Interstitial},
                       {"toastBtn", "Toast", &ServicesDemo::Toast},
                       {"noNetBtn", "No network", &ServicesDemo::NoNet}};
        float y = -30.0f;
        for (const auto& b : buttons) {
            UIButton* button = ButtonBuilder::Secondary(&panel->Object(), b.name, b.label);
            Anchoring::Place(button, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, y));
            // The method pointer is copied into the listener because `b` and the table are gone
            // once Build returns, while clicks come later.
            button->onClick.AddListener(this, [this, action = b.action] { (this->*action)(); });
            y -= 88.0f;
        }
    }

    // The waits add up: 2.5, then 10, 18 and 22 seconds. Changing one moves every later step and
    // the times given in the header.
    Routine Showcase() {
        co_await WaitForSeconds{2.5f};
        Rewarded();
        co_await WaitForSeconds{7.5f};
        Interstitial();
        co_await WaitForSeconds{8.0f};
        Toast();
        // The 1 raises the waiting indicator and the 0 four seconds later takes it down, so the
        // two calls must stay paired.
        Dispatcher::Instance().Notify(EventName::SHOW_OR_HIDE_WAIT, Dispatcher::Param{1});
        co_await WaitForSeconds{4.0f};
        Dispatcher::Instance().Notify(EventName::SHOW_OR_HIDE_WAIT, Dispatcher::Param{0});
        NoNet();
    }

    void Show(const std::string& text) {
        // Without a result line the text is dropped.
        if (m_result) m_result->SetText(text);
    }

    void Rewarded() {
        SDKMgr::Instance()->ShowRewardedVideo(
            GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT, [this](const std::string&, int type, bool rewarded) {
                // The type and the reward are reported separately, for example "Rewarded: 1, not
                // paid" for type 1 without a reward.
                Show("Rewarded: " + std::to_string(type) + (rewarded ? ", paid" : ", not paid"));
            });
    }

    void Interstitial() {
        SDKMgr::Instance()->ShowInterstital(GameConsts::PLACEMENT_INTERSTITIAL_GAMEOVER,
                                            [this](const std::string&, int type) {
                                                Show("Interstitial: " + std::to_string(type));
                                            });
    }

    void Toast() {
        // With no overlay in place the request is skipped silently.
        if (ServiceOverlay* overlay = ServiceOverlay::Find()) overlay->Toast("Notices from the services appear here.");
    }

    void NoNet() {
        NotNetArgs args;
        // The action travels with the event; in this demo it only writes a line and no login is
        // tried.
        args.action = [this] { Show("Retrying the login"); };
        Dispatcher::Instance().Notify(EventName::NO_NET, args);
    }

    Ref<UIText> m_result;
};

void BuildServicesDemo() {
    GameObject::Create("Camera")->AddComponent<Camera>();
    // The canvas and buttons appear only when the component's OnStart runs, not during this call.
    GameObject::Create("ServicesDemo")->AddComponent<ServicesDemo>();
}

}  // namespace

void RegisterServicesDemoScene() { SceneManager::Register("ServicesDemo", BuildServicesDemo); }
