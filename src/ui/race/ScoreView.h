#pragma once
// The race's running diamonds at the top of the HUD: shows the race's count
// and counts up to a new total over a short time whenever it grows (an
// overtake, a streak, a close pass, a gem). Hidden on levels whose kind
// shows the diamond counter instead (bonus levels). Feedback that flies to
// the total aims at this element ("ScoreView"): an overtake's pay counts in
// as its pop lands, not before it leaves the car.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/Signal.h"
#include "race/OvertakeResult.h"
#include "ui/race/CarPop.h"

namespace engine {
class UIText;
}
class RaceView;

class ScoreView : public engine::ComponentOf<ScoreView> {
public:
    static constexpr float COUNT_TIME = 0.4f;
    static constexpr float OVERTAKE_DELAY = CarPop::HOLD_TIME + CarPop::FLY_TIME;

    engine::Ref<engine::UIText> scoreTxt;

    // Before the first frame: the race, and whether this level shows it.
    void OnStart() override;
    void OnDestroy() override;
    // Each frame: follows the race's diamonds (read as a number; the text changes only with it).
    void OnUpdate() override;

    int Shown() const { return m_shown; }

private:
    void Show(int value);

    RaceView* m_game = nullptr;
    bool m_overtakePaid = false;  // the next increase is an overtake's: it waits for its pop
    Signal<OvertakeResult, int>::Connection m_onOvertake;
    int m_target = 0;
    int m_shown = 0;
    engine::Tween m_tween;
};
