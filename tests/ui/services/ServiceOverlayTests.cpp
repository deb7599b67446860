/*
 * Checks the overlay from its two inputs: events sent through the dispatcher, and the signals of a
 * device screen it was told to listen to. Each test gets its own engine and overlay, raises an
 * event or lets engine time pass, and reads the outcome from the overlay's getters. Buttons are
 * looked up by object path and clicked in code. Toasts and ads need Listen to have been called
 * with the device's screen first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIButton.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/NotNetArgs.h"
#include "services/SDKMgr.h"
#include "services/SimulatedDevice.h"
#include "ui/services/ServiceOverlay.h"
#include "ui/services/SimulatedAdCard.h"

namespace {

struct ServiceOverlayTest : ::testing::Test {
    // The old dispatcher goes before the overlay is created, since the overlay answers events sent
    // through the current instance and would be cut off if that were replaced later.
    ServiceOverlayTest() {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        Dispatcher::DestroyInstance();
        overlay = ServiceOverlay::Create();
        engine.RunFrames(1);
    }
    // Gives null for an unknown path or an object without a button. The tests click the result
    // unchecked, so renaming an object in these paths crashes them.
    static engine::UIButton* Button(const char* path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object ? object->GetComponent<engine::UIButton>() : nullptr;
    }

    engine::Engine engine;
    ServiceOverlay* overlay = nullptr;
};

}  // namespace

TEST_F(ServiceOverlayTest, ShowsTheWaitTheNoNetDialogAndTheDevicesToast) {
    EXPECT_EQ(ServiceOverlay::Find(), overlay);
    Dispatcher::Instance().Notify(EventName::SHOW_OR_HIDE_WAIT, Dispatcher::Param{1});
    EXPECT_TRUE(overlay->IsWaitShown());
    Dispatcher::Instance().Notify(EventName::SHOW_OR_HIDE_WAIT, Dispatcher::Param{0});
    EXPECT_FALSE(overlay->IsWaitShown());

    int retries = 0;
    NotNetArgs args;
    args.action = [&retries] { ++retries; };
    Dispatcher::Instance().Notify(EventName::NO_NET, args);
    EXPECT_TRUE(overlay->IsNoNetShown());
    Button("ServiceOverlay/NoNetDialog/Panel/retryBtn")->Click();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(overlay->IsNoNetShown());

    DeviceScreen screen;
    overlay->Listen(screen);
    screen.OnToast.Raise("Video unavailable. Please try again later.");
    EXPECT_TRUE(overlay->IsToastShown());
    EXPECT_EQ(overlay->ToastText(), "Video unavailable. Please try again later.");
    // Checked at the full display time and again one second later, which brackets the moment of
    // hiding without tying the test to a single frame.
    engine.RunSeconds(ServiceOverlay::TOAST_SECONDS);
    EXPECT_TRUE(overlay->IsToastShown());
    engine.RunSeconds(1.0f);
    EXPECT_FALSE(overlay->IsToastShown());
}

TEST_F(ServiceOverlayTest, DrawsTheSimulatedAdWhoseCloseButtonEndsIt) {
    auto simulated = std::make_unique<SimulatedDevice>(SimulatedAdSettings{1.0f, 1.0f, 2.0f, 0.0f}, LoginAnswerMode::Ok, 5);
    // Taken before the move, which leaves the pointer empty; the device itself lives on in the
    // manager.
    SimulatedDevice& device = *simulated;
    SDKMgr* mgr = SDKMgr::Instance();
    mgr->Install(std::move(simulated), {}, {});
    overlay->Listen(device.Screen());
    engine.RunSeconds(2.0f);  // initialised and loaded
    int paid = 0;
    mgr->ShowRewardedVideo("videoReward", [&paid](const std::string&, int type, bool rewarded) {
        paid += type == AdResult::SHOWN && rewarded;
    });
    ASSERT_NE(overlay->AdCard(), nullptr);
    EXPECT_FALSE(overlay->AdCard()->IsCloseShown());
    engine.RunSeconds(2.1f);
    // The reward arrives while the card is still up, so paying does not wait for the close button.
    EXPECT_EQ(paid, 1);
    ASSERT_NE(overlay->AdCard(), nullptr);
    EXPECT_TRUE(overlay->AdCard()->IsCloseShown());
    Button("SimulatedAd/Card/closeBtn")->Click();
    EXPECT_FALSE(device.IsShowingAd());
    // The device ends the ad within the click, but the card is only expected to be gone after
    // another frame.
    engine.RunFrames(1);
    EXPECT_EQ(overlay->AdCard(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("SimulatedAd"), nullptr);
}
