/*
 * Loads the stored nickname into the input on every enable and writes it back only through OK, so
 * an edit abandoned with the close button is overwritten at the next opening.
 */
#include "ui/menus/NicknamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITextInput.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"

using namespace engine;

// For "  Al Bo " first is 2 and last is 6, so five characters are kept: "Al Bo", inner space
// included. Text of white space alone gives an empty string.
std::string NicknamePanel::Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(SPACE);
    return std::string(text.substr(first, last - first + 1));
}

void NicknamePanel::OnStart() {
    if (closeBtn) closeBtn->onClick.AddListener(this, [this] { OnCloseClick(); });
    if (OkBtn) OkBtn->onClick.AddListener(this, [this] { OnOkClick(); });
}

void NicknamePanel::OnEnable() {
    if (nicknameTxt) nicknameTxt->SetText(UserModel::Instance().Nickname());
}

void NicknamePanel::OnOkClick() {
    GameManager::Vibrate();
    // A missing input counts as empty text, which leaves the nickname and the window as they are.
    const std::string name = NicknameText::Clean(nicknameTxt ? nicknameTxt->Text() : std::string());
    if (name.empty()) return;
    UserModel::Instance().SetNickname(name);
    Object().SetActive(false);
}

void NicknamePanel::OnCloseClick() {
    GameManager::Vibrate();
    Object().SetActive(false);
}
