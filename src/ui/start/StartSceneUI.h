#pragma once
// The start screen: keeps the screen awake, plays the login music, and on
// the login button asks the platform for a login, then opens the garage
// whatever the answer (a success is remembered for the profile).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIButton;
}

class StartSceneUI : public engine::ComponentOf<StartSceneUI> {
public:
    static constexpr const char* MUSIC = "login";

    engine::Ref<engine::UIButton> loginBtn;

    void OnStart() override;
    void OnLoginClick();
    // The login's answer.
    static void OnLoginResult(bool result);
};
