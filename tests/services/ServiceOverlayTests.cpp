/*
 * Drives the overlay by dispatcher events and the static toast call, then asks it what is shown.
 * One frame runs after its creation before the first event is sent.
 */
#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "foundation/EventName.h"
#include "foundation/NotNetArgs.h"
#include "services/ServiceOverlay.h"
#include "engine/ui/UIButton.h"

TEST_F(ServicesTest, OverlayShowsTheWaitTheNoNetDialogAndTheToast) {
    ServiceOverlay* overlay = ServiceOverlay::Create();
    engine.RunFrames(1);
    Dispatcher::Instance().Notify(EventName::SHOW_OR_HIDE_WAIT, Dispatcher::Param{1});
    EXPECT_TRUE(overlay->IsWaitShown());
    Dispatcher::Instance().Notify(EventName::SHOW_OR_HIDE_WAIT, Dispatcher::Param{0});
    EXPECT_FALSE(overlay->IsWaitShown());

    int retries = 0;
    NotNetArgs args;
    // The counter is captured by reference, so the click below must both run this action once and
    // close the dialog.
    args.action = [&retries] { ++retries; };
    Dispatcher::Instance().Notify(EventName::NO_NET, args);
    EXPECT_TRUE(overlay->IsNoNetShown());
    engine::GameObject::Find("ServiceOverlay/NoNetDialog/Panel/retryBtn")->GetComponent<engine::UIButton>()->Click();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(overlay->IsNoNetShown());

    ServiceOverlay::ShowToast("Video unavailable. Please try again later.");
    EXPECT_TRUE(overlay->IsToastShown());
    EXPECT_EQ(overlay->ToastText(), "Video unavailable. Please try again later.");
    engine.RunSeconds(ServiceOverlay::TOAST_SECONDS);
    EXPECT_TRUE(overlay->IsToastShown());
    // The toast is still up after TOAST_SECONDS exactly; the extra second leaves room for it to
    // go.
    engine.RunSeconds(1.0f);
    EXPECT_FALSE(overlay->IsToastShown());
}
