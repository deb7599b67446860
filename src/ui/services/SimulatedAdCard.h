#pragma once
// The simulated ad network's advertisement: a plain card over the whole
// screen (above every other canvas) with "Advertisement", the seconds left
// ("Countdown") and, once they have run out, a close button ("closeBtn").
// It takes every tap while it shows. Runs on unscaled time.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIText;
class GameObject;
}  // namespace engine

class SimulatedAdCard final : public engine::ComponentOf<SimulatedAdCard> {
public:
    static constexpr const char* OBJECT_NAME = "SimulatedAd";
    static constexpr int SORT_ORDER = 1000;

    // Makes the card's canvas (it survives scene loads); `onClose` runs when
    // the close button is pressed. The caller destroys the object.
    static SimulatedAdCard* Show(float lengthSeconds, float startTime, std::function<void()> onClose);

    float SecondsLeft() const;
    bool IsCloseShown() const;

    // Every frame: the countdown, then the close button.
    void OnUpdate() override;

private:
    void Build();

    float m_length = 0.0f;
    float m_start = 0.0f;
    std::function<void()> m_onClose;
    engine::Ref<engine::UIText> m_countdown;
    engine::Ref<engine::GameObject> m_close;
};
