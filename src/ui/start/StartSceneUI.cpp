/*
 * Wires the login button to a platform login and moves on to the main scene when the answer comes.
 */
#include "ui/start/StartSceneUI.h"

#include "engine/render/Window.h"
#include "engine/ui/UIButton.h"
#include "foundation/SoundManager.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "ui/menus/MenuServices.h"

void StartSceneUI::OnStart() {
    engine::KeepScreenAwake(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(MUSIC);
    if (loginBtn) loginBtn->onClick.AddListener(this, [this] { OnLoginClick(); });
}

void StartSceneUI::OnLoginClick() {
    GameManager::Vibrate();
    // The callback captures nothing and calls a static method, so the answer does not depend on
    // this component still existing.
    MenuServices::DoLogin([](bool result) { OnLoginResult(result); }, true);
}

void StartSceneUI::OnLoginResult(bool result) {
    UserModel& user = UserModel::Instance();
    if (result) {
        user.SocialLogined = true;
        // The flag is set once, on the first successful login; later ones leave it alone.
        if (!user.IsSocialLoginRewarded()) user.SetIsSocialLoginRewarded(true);
    }
    user.SetHasEnteredGame(true);
    if (GameManager* manager = GameManager::Instance()) manager->LoadMainScene();
}
