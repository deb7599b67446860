#pragma once
// A short notice over the garage when a purchase is tapped that the balance
// cannot pay (an upgrade's "+", a locked car's price): how many diamonds are
// missing, and the currency bar's diamond video beside it. It hides itself
// after a few seconds, or when its video button is pressed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine
class TopPanel;

class ShortfallNotice : public engine::ComponentOf<ShortfallNotice> {
public:
    static constexpr float SHOW_TIME = 3.0f;  // seconds

    engine::Ref<engine::UIText> shortfallTxt;
    engine::Ref<engine::UIButton> shortfallAdBtn;
    engine::Ref<TopPanel> topPanel;

    void OnCreate() override;

    // Shows the notice for a purchase `missing` diamonds short (nothing for none).
    void Show(int missing);
    static std::string Message(int missing);

private:
    engine::Routine HideLater();
    void OnAdClick();
};
