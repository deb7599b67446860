/*
 * Shows how many diamonds are missing and hides its object again after SHOW_TIME or on a press of
 * the video button, which hands over to TopPanel::GetDiamondByAD.
 */
#include "ui/menus/ShortfallNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "ui/menus/TopPanel.h"

using namespace engine;

void ShortfallNotice::OnCreate() {
    if (shortfallAdBtn) shortfallAdBtn->onClick.AddListener(this, [this] { OnAdClick(); });
}

std::string ShortfallNotice::Message(int missing) {
    return std::to_string(missing) + (missing == 1 ? " more diamond needed" : " more diamonds needed");
}

// A second call 2 s into a notice restarts the wait, so it hides at 5 s instead of 3.
void ShortfallNotice::Show(int missing) {
    if (missing <= 0) return;
    if (shortfallTxt) shortfallTxt->SetText(Message(missing));
    Object().SetActive(true);
    StopAllRoutines();  // a second tap shows the notice for the whole time again
    StartRoutine(HideLater());
}

Routine ShortfallNotice::HideLater() {
    co_await WaitForSeconds{SHOW_TIME};
    Object().SetActive(false);
}

void ShortfallNotice::OnAdClick() {
    Object().SetActive(false);
    if (topPanel) topPanel->GetDiamondByAD();
}
