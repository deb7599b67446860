/*
 * Connects the settings window's controls to the values kept in SetModel. A handler vibrates,
 * changes the stored value (through SoundManager for sound and music) and then sets the control's
 * look to match. A quality choice also goes on to the renderer through ApplyQuality, which reads
 * the stored value and therefore has to run after it is set. Quality and speed are rows of
 * buttons, tied by index to the QUALITIES and SPEEDS tables.
 */
#include "ui/menus/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/AutoQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIToggle.h"
#include "foundation/SoundManager.h"
#include "race/GameManager.h"
#include "ui/menus/MainSceneUI.h"

using namespace engine;

namespace {
// The order must match that of qualityBtns: button i both selects and displays entry i. SPEEDS and
// speedBtns are tied in the same way.
constexpr SetModel::GraphicsQuality QUALITIES[] = {SetModel::GraphicsQuality::Auto, SetModel::GraphicsQuality::Low,
                                                   SetModel::GraphicsQuality::Medium, SetModel::GraphicsQuality::High};
constexpr SetModel::SpeedReadout SPEEDS[] = {SetModel::SpeedReadout::Off, SetModel::SpeedReadout::Kmh,
                                             SetModel::SpeedReadout::Mph};
}

void SettingPanel::OnCreate() {
    if (closeBtn) closeBtn->onClick.AddListener(this, [this] { Object().SetActive(false); });
    // Runs before the toggles get their listeners below, so filling in the stored values here
    // cannot set off a handler that would flip them.
    ShowStored();
    if (nameSettingBtn) {
        nameSettingBtn->onClick.AddListener(this, [this] {
            GameManager::Vibrate();
            // Tested at the press and not when wiring, so mainSceneUI may be set after this method
            // has run.
            if (mainSceneUI) mainSceneUI->ShowNicknamePanel();
        });
    }
    if (soundToggle) soundToggle->onValueChanged.AddListener(this, [this](bool) { OnSoundClick(); });
    if (musicToggle) musicToggle->onValueChanged.AddListener(this, [this](bool) { OnMusicClick(); });
    if (vibrateToggle) vibrateToggle->onValueChanged.AddListener(this, [this](bool) { OnVibrateClick(); });
    if (overtakeToggle) overtakeToggle->onValueChanged.AddListener(this, [this](bool) { OnOvertakeClick(); });
    // Stops at the shorter of the two lists, so a missing or surplus button is harmless to the
    // indexing. The value is copied into each listener, as the loop variable is gone by the time
    // of a press.
    for (std::size_t i = 0; i < qualityBtns.size() && i < std::size(QUALITIES); ++i) {
        const SetModel::GraphicsQuality q = QUALITIES[i];
        if (qualityBtns[i]) qualityBtns[i]->onClick.AddListener(this, [this, q] { OnQualityClick(q); });
    }
    for (std::size_t i = 0; i < speedBtns.size() && i < std::size(SPEEDS); ++i) {
        const SetModel::SpeedReadout r = SPEEDS[i];
        if (speedBtns[i]) speedBtns[i]->onClick.AddListener(this, [this, r] { OnSpeedClick(r); });
    }
}

void SettingPanel::ShowStored() {
    const SetModel& set = SetModel::Instance();
    if (soundToggle) soundToggle->SetIsOn(set.SoundMute(), false);
    if (musicToggle) musicToggle->SetIsOn(set.MusicMute(), false);
    if (vibrateToggle) vibrateToggle->SetIsOn(set.Vibrate(), false);
    if (overtakeToggle) overtakeToggle->SetIsOn(set.Overtake() == SetModel::OvertakeControl::Toggle, false);
    ShowQuality();
    ShowSpeed();
}

// The toggle's new value is not used: the setting is flipped from what SoundManager reports, and
// the toggle is then set from SetModel. With no SoundManager nothing is flipped and the toggle
// returns to the stored value. OnMusicClick works the same way.
void SettingPanel::OnSoundClick() {
    GameManager::Vibrate();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSound(!sound->Sound());
    if (soundToggle) soundToggle->SetIsOn(SetModel::Instance().SoundMute(), false);
}

void SettingPanel::OnMusicClick() {
    GameManager::Vibrate();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusic(!sound->Music());
    if (musicToggle) musicToggle->SetIsOn(SetModel::Instance().MusicMute(), false);
}

// The vibration of this press follows the old value: Vibrate() runs first.
void SettingPanel::OnVibrateClick() {
    GameManager::Vibrate();
    SetModel& set = SetModel::Instance();
    set.SetVibrate(!set.Vibrate());
    if (vibrateToggle) vibrateToggle->SetIsOn(set.Vibrate(), false);
}

void SettingPanel::OnOvertakeClick() {
    GameManager::Vibrate();
    SetModel& set = SetModel::Instance();
    // Whatever is stored other than Toggle becomes Toggle, and Toggle becomes Hold; the toggle
    // control is on for Toggle.
    const bool toggle = set.Overtake() != SetModel::OvertakeControl::Toggle;
    set.SetOvertake(toggle ? SetModel::OvertakeControl::Toggle : SetModel::OvertakeControl::Hold);
    if (overtakeToggle) overtakeToggle->SetIsOn(toggle, false);
}

void SettingPanel::OnQualityClick(SetModel::GraphicsQuality quality) {
    GameManager::Vibrate();
    SetModel::Instance().SetQuality(quality);
    ApplyQuality();
    ShowQuality();
}

void SettingPanel::OnSpeedClick(SetModel::SpeedReadout readout) {
    GameManager::Vibrate();
    SetModel::Instance().SetSpeedShown(readout);
    ShowSpeed();
}

// Auto leaves the switch and shares the final return with a value outside the enum, so both give
// the default level. Leaving out a default case lets a compiler warn when a new quality is added
// without a level.
int SettingPanel::RenderLevel(SetModel::GraphicsQuality quality) {
    switch (quality) {
        case SetModel::GraphicsQuality::Low: return 1;
        case SetModel::GraphicsQuality::Medium: return 3;
        case SetModel::GraphicsQuality::High: return 5;
        case SetModel::GraphicsQuality::Auto: break;
    }
    return RenderSettings::DEFAULT_QUALITY;
}

// A fixed choice pins its level; "auto" starts at the default level and lets
// the frame-time governor step down (and back up to it) to hold the frame rate.
void SettingPanel::ApplyQuality() {
    const SetModel::GraphicsQuality quality = SetModel::Instance().Quality();
    // The governor is switched off first so that it is not running while the level is set. It
    // comes back on only for Auto, once the starting level is in place; after a fixed choice it
    // stays off.
    AutoQuality::SetEnabled(false);
    RenderSettings::SetQualityLevel(RenderLevel(quality));
    if (quality == SetModel::GraphicsQuality::Auto) AutoQuality::SetEnabled(true);
}

// Marks the choice by outline alone: width 3 on the chosen button and 0 on the others. Every
// button is written each time, so the previous choice loses its outline without being remembered.
void SettingPanel::ShowSpeed() {
    const SetModel::SpeedReadout chosen = SetModel::Instance().SpeedShown();
    for (std::size_t i = 0; i < speedBtns.size() && i < std::size(SPEEDS); ++i) {
        if (!speedBtns[i]) continue;
        if (UIImage* look = speedBtns[i]->GetComponent<UIImage>()) look->outlineWidth = SPEEDS[i] == chosen ? 3.0f : 0.0f;
    }
}

// The chosen quality's button is lit; the others are dimmed.
void SettingPanel::ShowQuality() {
    // Shows the stored choice and not the level in use, so Auto stays marked whatever level the
    // governor has moved to.
    const SetModel::GraphicsQuality chosen = SetModel::Instance().Quality();
    for (std::size_t i = 0; i < qualityBtns.size() && i < std::size(QUALITIES); ++i) {
        if (!qualityBtns[i]) continue;
        if (UIImage* look = qualityBtns[i]->GetComponent<UIImage>()) look->outlineWidth = QUALITIES[i] == chosen ? 3.0f : 0.0f;
    }
}
