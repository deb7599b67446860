#pragma once
// The missions window: one MissionItem per open mission, in the model's
// order, built the first time the window shows. Collecting a ready mission
// (the advertisement mission after a rewarded advertisement) pays the
// reward and retires the mission in one commit, then flies ten diamonds from
// its button to the currency bar as a show, and replaces the row in place
// with the next mission, or removes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/menus/MissionItem.h"

namespace engine {
class GameObject;
class UIButton;
class UIElement;
}  // namespace engine

class MissionPanel : public engine::ComponentOf<MissionPanel> {
public:
    static constexpr int FLYING_DIAMONDS = 10;
    static constexpr float FLIGHT_TIME = 0.7f;     // seconds
    static constexpr float MAX_FLIGHT_DELAY = 0.2f;
    static constexpr int PATH_RESOLUTION = 10;

    engine::Ref<engine::UIButton> closeBtn;
    engine::Ref<engine::GameObject> missionItemPrefab;
    engine::Ref<engine::GameObject> itemContainer;
    engine::Ref<engine::GameObject> diamondPrefab;
    engine::Ref<engine::UIElement> targetDiamond;

    MissionPanel() = default;
    MissionPanel(const MissionPanel&) = delete;  // holds connections; built in code, never cloned

    // Builds the rows (the window's first showing).
    void OnCreate() override;
    void OnDestroy() override;

    void OnCloseClick();
    const std::vector<engine::Ref<MissionItem>>& Items() const { return m_missionItems; }
    // One award connection per row shown: a row's goes with the row.
    std::size_t AwardConnections() const { return m_awards.size(); }
    // Awards a row: the diamond flight, the model's replacement, the payment.
    void Award(MissionItem* item);

    // The flight's middle point for start S, target T, draw r in [0.2, 0.5]
    // and side (+1 or -1): S + D r + n |D| (0.7 - r)^2, n the normal of D.
    static engine::Vec3 MidPoint(engine::Vec3 start, engine::Vec3 target, float r, float side);

private:
    MissionItem* CreateItem(std::shared_ptr<MissionInfo> info, MissionItem::TakeAwardEvent::Connection& award);
    void OnTakeAward(MissionItem* item);
    void FlyDiamonds(const MissionItem& item);
    void FlyDiamond(engine::Vec3 start, engine::Vec3 target);

    std::vector<engine::Ref<MissionItem>> m_missionItems;
    std::vector<MissionItem::TakeAwardEvent::Connection> m_awards;  // in step with m_missionItems
};
