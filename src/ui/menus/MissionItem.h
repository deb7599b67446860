#pragma once
// One row of the missions window: the mission's text, its progress
// ("3/5"), and a collect button with the reward (an advertisement button for
// the advertisement mission). A ready mission's button pulses; a row that
// is not ready has its buttons disabled and the not-ready look.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/Signal.h"
#include "ui/theme/ButtonSkin.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine
class MissionInfo;

class MissionItem : public engine::ComponentOf<MissionItem> {
public:
    static constexpr float PULSE_SCALE = 1.05f;
    static constexpr float PULSE_TIME = 0.4f;      // seconds each way
    static constexpr int PULSE_LOOPS = 100000000;

    using TakeAwardEvent = Signal<MissionItem*>;

    TakeAwardEvent OnAward;
    engine::Ref<engine::UIButton> awardBtn;
    engine::Ref<engine::UIText> awardTxt;
    engine::Ref<engine::UIButton> adBtn;
    engine::Ref<engine::UIText> adTxt;
    engine::Ref<engine::UIText> descTxt;
    engine::Ref<engine::UIText> progressTxt;
    std::array<ButtonSkin, 2> btnSkins{};  // 0 ready, 1 not ready

    MissionItem() = default;
    MissionItem(const MissionItem& other);

    // Wires both buttons to the press handler and starts the pulse.
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override;

    void SetInfo(std::shared_ptr<MissionInfo> info);
    const std::shared_ptr<MissionInfo>& GetMissionInfo() const { return m_missionInfo; }
    bool IsPulsing() const { return m_tween.IsActive(); }
    // Raises OnAward (after a vibration) only for a ready mission.
    void OnPress();

private:
    void StartPulse();
    void StopPulse();

    std::shared_ptr<MissionInfo> m_missionInfo;
    engine::Tween m_tween;
};
