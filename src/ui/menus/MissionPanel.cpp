/*
 * Keeps the list of mission rows in step with the mission model and carries an award from the
 * button press to the replaced row. A press reaches OnTakeAward through the row's signal; it calls
 * Award at once, or from the advertisement's callback for an advertisement mission. Award starts
 * the diamonds, has the model pay, and then refills or removes the row's slot. m_missionItems and
 * m_awards are parallel vectors, so each change to one needs the same change at the same index of
 * the other.
 */
#include "ui/menus/MissionPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITween.h"
#include "foundation/GameConsts.h"
#include "progression/MissionInfo.h"
#include "progression/MissionModel.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "ui/menus/MenuServices.h"

using namespace engine;

void MissionPanel::OnCreate() {
    if (closeBtn) closeBtn->onClick.AddListener(this, [this] { OnCloseClick(); });
    for (const std::shared_ptr<MissionInfo>& mission : MissionModel::Instance().Missions()) {
        MissionItem::TakeAwardEvent::Connection award;
        // A row that could not be made is left out of both vectors, so their indices still match.
        if (MissionItem* item = CreateItem(mission, award)) {
            m_missionItems.emplace_back(item);
            m_awards.push_back(std::move(award));
        }
    }
}

void MissionPanel::OnDestroy() { m_awards.clear(); }

// Returns null without a prefab, a container or a MissionItem on the prefab. `award` is written
// only once the row's component is found, so on failure the caller's connection is unchanged.
MissionItem* MissionPanel::CreateItem(std::shared_ptr<MissionInfo> info, MissionItem::TakeAwardEvent::Connection& award) {
    if (!missionItemPrefab || !itemContainer) return nullptr;
    GameObject* row = GameObject::Instantiate(*missionItemPrefab, itemContainer.Get());
    row->SetActive(true);
    MissionItem* item = row->GetComponent<MissionItem>();
    if (!item) return nullptr;
    award = item->OnAward.Subscribe([this](MissionItem* i) { OnTakeAward(i); });
    item->SetInfo(std::move(info));
    return item;
}

void MissionPanel::OnCloseClick() {
    GameManager::Vibrate();
    Object().SetActive(false);
}

// The row raises this from OnPress, which has already checked that its mission is set and ready.
void MissionPanel::OnTakeAward(MissionItem* item) {
    GameManager::Vibrate();
    if (!item->GetMissionInfo()->IsAdMission()) {
        Award(item);
        return;
    }
    MenuServices::ShowRewardedVideo(GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT,
                                    MenuServices::OnRewarded([self = Ref<MissionPanel>(this), row = Ref<MissionItem>(item)] {
                                        // The callback may run after the window or the row has
                                        // gone, so both are held as Refs and tested here.
                                        if (self && row) self->Award(row.Get());
                                    }));
}

void MissionPanel::Award(MissionItem* item) {
    const auto at = std::find(m_missionItems.begin(), m_missionItems.end(), item);
    if (at == m_missionItems.end() || !item->GetMissionInfo()) return;
    // Asked again because time may have passed since the press: a mission already collected while
    // the advertisement ran must not pay twice.
    if (!item->GetMissionInfo()->CanAward()) return;
    // Paid and saved as the diamonds set off: the flight is only a show.
    FlyDiamonds(*item);
    std::shared_ptr<MissionInfo> next;
    // When the model refuses, the row and its connection stay as they are.
    if (!MissionModel::Instance().AwardMission(item->GetMissionInfo().get(), &next)) return;
    // Read before the row is destroyed, so that the replacement can take the same place in the
    // layout.
    const std::size_t layoutIndex = item->Object().SiblingIndex();
    // Hidden at once so the layout closes up (or takes the new row) this frame.
    item->Object().SetActive(false);
    GameObject::Destroy(&item->Object());
    const std::size_t p = static_cast<std::size_t>(at - m_missionItems.begin());
    // With rows A, B, C and B collected, p is 1: a next mission D takes slot 1 of both vectors,
    // while with none both erase slot 1 and C moves down to it. A replacement that cannot be made
    // is treated like no next mission.
    MissionItem* replacement = next ? CreateItem(std::move(next), m_awards[p]) : nullptr;
    if (replacement) {
        m_missionItems[p] = replacement;
        replacement->Object().SetSiblingIndex(layoutIndex);
    } else {
        m_missionItems.erase(at);
        m_awards.erase(m_awards.begin() + static_cast<std::ptrdiff_t>(p));
    }
}

// From (0,0,0) to (100,0,0) with r 0.2 and side 1, the normal is (0,-1,0) and bend is 0.5, so the
// point is (20,-25,0). With r 0.5, bend is 0.2 and the point is (50,-4,0): the later the point,
// the flatter the curve.
Vec3 MissionPanel::MidPoint(Vec3 start, Vec3 target, float r, float side) {
    const Vec3 d = target - start;
    const float length = glm::length(d);
    Vec3 n = glm::cross(d, Vec3(0.0f, 0.0f, 1.0f));
    const float nLength = glm::length(n);
    // Equal ends give a zero normal; the test avoids dividing by zero and the result is then the
    // start itself.
    n = nLength > 0.0f ? n / nLength * side : Vec3(0.0f);
    const float bend = 0.7f - r;
    return start + d * r + n * length * bend * bend;
}

// Must run while the row still exists, since it reads the button's place on screen. The award
// button serves for advertisement missions too, as the builder puts both buttons in the same spot.
// A missing piece skips the show and leaves the payment alone.
void MissionPanel::FlyDiamonds(const MissionItem& item) {
    if (!diamondPrefab || !targetDiamond || !item.awardBtn) return;
    const UIElement* from = item.awardBtn->GetComponent<UIElement>();
    if (!from) return;
    const Vec3 start(from->ScreenPosition(), 0.0f);
    const Vec3 target(targetDiamond->ScreenPosition(), 0.0f);
    for (int i = 0; i < FLYING_DIAMONDS; ++i) FlyDiamond(start, target);
}

// Flights run in screen pixels: the diamonds and both ends share the screen.
void MissionPanel::FlyDiamond(Vec3 start, Vec3 target) {
    GameObject* diamond = GameObject::Instantiate(*diamondPrefab, &Object());
    diamond->SetActive(true);
    UIElement* rect = diamond->GetComponent<UIElement>();
    if (!rect) return;
    rect->SetScreenPosition(Vec2(start));
    const float r = Random::Range(0.2f, 0.5f);
    const float side = Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
    const Vec3 mid = MidPoint(start, target, r, side);
    // The path and the fade share this delay, so a diamond stays invisible until it moves; the
    // last one lands at most 0.9 seconds after the start.
    const float delay = Random::Range(0.0f, MAX_FLIGHT_DELAY);
    Ref<UIElement> moving(rect);
    Tween::Path([moving](Vec3 p) {
        if (moving) moving->SetScreenPosition(Vec2(p));
    },
                {start, mid, target}, FLIGHT_TIME, PATH_RESOLUTION)
        .SetEase(Ease::InSine)
        .SetDelay(delay)
        .SetTarget(diamond)
        .OnComplete([diamond] { GameObject::Destroy(diamond); });
    if (UIImage* image = diamond->GetComponent<UIImage>()) {
        image->colour = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
        UITween::Fade(*image, 1.0f, FLIGHT_TIME).SetDelay(delay);
    }
}
