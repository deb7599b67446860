/*
 * Fills one mission row from its MissionInfo and turns a press into the OnAward signal. SetInfo
 * decides the row's look from the mission's type and CanAward, and starts or stops the scale tween
 * to match. OnPress asks CanAward again and hands the row itself to the listeners. Rows are made
 * by cloning, so the copy constructor and OnCloned work as a pair: one carries the references
 * over, the other points them into the clone.
 */
#include "ui/menus/MissionItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "progression/MissionInfo.h"
#include "progression/MissionTpye.h"
#include "race/GameManager.h"

using namespace engine;

// Copies keep the look and references, never the listeners or the mission.
MissionItem::MissionItem(const MissionItem& other)
    : ComponentOf<MissionItem>(other),
      awardBtn(other.awardBtn),
      awardTxt(other.awardTxt),
      adBtn(other.adBtn),
      adTxt(other.adTxt),
      descTxt(other.descTxt),
      progressTxt(other.progressTxt),
      btnSkins(other.btnSkins) {}

void MissionItem::OnCloned(const CloneMap& map) {
    map.Remap(awardBtn);
    map.Remap(awardTxt);
    map.Remap(adBtn);
    map.Remap(adTxt);
    map.Remap(descTxt);
    map.Remap(progressTxt);
}

void MissionItem::OnCreate() {
    if (awardBtn) awardBtn->onClick.AddListener(this, [this] { OnPress(); });
    if (adBtn) adBtn->onClick.AddListener(this, [this] { OnPress(); });
    StartPulse();
}

// Killing the running tween first keeps a repeated SetInfo on a ready row from stacking a second
// pulse on the same button.
void MissionItem::StartPulse() {
    m_tween.Kill();
    if (!awardBtn) return;
    m_tween = Tween::Scale(awardBtn->GetTransform(), PULSE_SCALE, PULSE_TIME).SetLoops(PULSE_LOOPS, LoopType::Yoyo);
}

// The scale is put back to 1 because a killed tween can leave the button part of the way to
// PULSE_SCALE.
void MissionItem::StopPulse() {
    m_tween.Kill();
    if (awardBtn) awardBtn->GetTransform().SetLocalScale(Vec3(1.0f));
}

void MissionItem::SetInfo(std::shared_ptr<MissionInfo> info) {
    m_missionInfo = std::move(info);
    // A null mission is still stored: the texts and buttons keep what they last showed, and
    // OnPress ignores presses.
    if (!m_missionInfo) return;
    const MissionConfigTplData& config = m_missionInfo->ConfigTpl();
    if (awardTxt) awardTxt->SetText(std::to_string(config.Reward));
    if (adTxt) adTxt->SetText(std::to_string(config.Reward));
    if (descTxt) descTxt->SetText(config.Desc);
    if (progressTxt) {
        progressTxt->SetText(std::to_string(m_missionInfo->progress()) + "/" + std::to_string(m_missionInfo->condition()));
    }
    const bool ad = config.Type == static_cast<int>(MissionTpye::WatchAD);
    if (adBtn) adBtn->Object().SetActive(ad);
    if (awardBtn) awardBtn->Object().SetActive(!ad);
    if (progressTxt) progressTxt->Object().SetActive(!ad);
    const bool ready = m_missionInfo->CanAward();
    if (awardBtn) awardBtn->SetInteractable(ready);
    if (adBtn) adBtn->SetInteractable(ready);
    // Only the award button changes its skin with readiness; the advertisement button just stops
    // being interactable.
    if (UIImage* skin = awardBtn ? awardBtn->GetComponent<UIImage>() : nullptr) {
        const ButtonSkin& look = btnSkins[ready ? 0 : 1];
        skin->colour = look.top;
        skin->gradient = true;
        skin->gradientBottom = look.bottom;
    }
    if (ready) {
        StartPulse();
    } else {
        StopPulse();
    }
}

void MissionItem::OnPress() {
    if (!m_missionInfo || !m_missionInfo->CanAward()) return;
    GameManager::Vibrate();
    // Raised last, because a listener may retire this row, as MissionPanel::Award does.
    OnAward.Raise(this);
}
