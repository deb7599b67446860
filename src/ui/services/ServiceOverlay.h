#pragma once
// What the player sees of the services, on a screen canvas above every scene
// (it survives scene loads):
//   "Toast"          a short notice near the bottom that fades in, stays for
//                    the long duration and fades out
//   "WaitIndicator"  a small spinner shown between "showOrHideWait" 1 and 0;
//                    while it shows, a transparent cover takes every tap
//   "NoNetDialog"    the "noNet" dialog; its "retryBtn" hides it and runs the
//                    payload's retry action
//   "SimulatedAd"    the simulated network's advertisement (SimulatedAdCard),
//                    while the device it listens to shows one
// The toast and the advertisement come from the device's screen signals
// (Listen), the rest from the dispatcher. Timers run on unscaled time, so all
// of it works over a paused race.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/DeviceScreen.h"

class SimulatedAdCard;

namespace engine {
class UIGroup;
class UIText;
class UIButton;
class GameObject;
}  // namespace engine

class ServiceOverlay final : public engine::ComponentOf<ServiceOverlay> {
public:
    static constexpr const char* OBJECT_NAME = "ServiceOverlay";
    static constexpr int SORT_ORDER = 900;
    static constexpr float TOAST_SECONDS = 3.5f;  // the phone's long toast duration
    static constexpr float TOAST_FADE_SECONDS = 0.3f;

    // Makes the overlay's canvas object; it survives scene loads.
    static ServiceOverlay* Create();
    // The overlay of the running game, or null (found by its object's name).
    static ServiceOverlay* Find();

    // Draws what `screen` shows from now on, in place of any screen before.
    void Listen(DeviceScreen& screen);
    void Toast(const std::string& text);
    // The advertisement on show, or null.
    SimulatedAdCard* AdCard() const;
    bool IsWaitShown() const;
    bool IsNoNetShown() const;
    bool IsToastShown() const;
    std::string ToastText() const;
    // Presses the dialog's retry button.
    void Retry();

    // Once, when added: builds the elements (all hidden).
    void OnCreate() override;
    // Once, before the first frame step: registers for "showOrHideWait" and "noNet".
    void OnStart() override;
    // Every frame: the toast's fade and the spinner.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BuildToast(engine::GameObject& canvas);
    void BuildWait(engine::GameObject& canvas);
    void BuildNoNet(engine::GameObject& canvas);
    void OnWait(int show);
    void OnNoNet(std::function<void()> retry);
    void ShowAd(const AdOnScreen& ad);
    void HideAd();

    engine::Ref<engine::UIGroup> m_toast;
    engine::Ref<engine::UIText> m_toastText;
    engine::Ref<engine::GameObject> m_wait;
    engine::Ref<engine::GameObject> m_spinner;
    engine::Ref<engine::GameObject> m_noNet;
    float m_toastStart = -1.0f;  // unscaled time the toast appeared; < 0: none
    std::function<void()> m_retry;
    engine::Ref<SimulatedAdCard> m_card;
    Signal<const std::string&>::Connection m_toastConnection;
    Signal<const AdOnScreen&>::Connection m_adShownConnection;
    Signal<>::Connection m_adHiddenConnection;
};
