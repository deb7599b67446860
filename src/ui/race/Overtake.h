#pragma once
// The overtake sign of general levels: a dial whose ring drains over the
// streak time, an "Overtake!" caption, a "+N" label with the diamonds the
// overtake paid, and a "Combo x2" / "Combo x3" label on the 2nd and 3rd
// overtake of a streak's cycle of three.
//
// The widget is parked out of sight (anchored x = 100, beyond the right edge)
// until the first scored overtake; each scored overtake slides it in, jumps
// its parts and restarts the drain; a streak's time-out fades it and parks
// it again; a broken streak drops the broken-streak effect and parks it at
// once. The "+N" label slides away a second after each overtake.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "race/OvertakeResult.h"
#include "foundation/Signal.h"

namespace engine {
class GameObject;
class UIElement;
class UIImage;
class UIText;
}  // namespace engine
class RaceView;

class Overtake : public engine::ComponentOf<Overtake> {
public:
    static constexpr float OUT_X = 100.0f;        // parked anchored x
    static constexpr float GEMS_OUT_X = 200.0f;   // the "+N" label's x when it has slid away
    static constexpr float MOVE_IN_TIME = 0.3f;
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float GEMS_SLIDE_TIME = 0.2f;
    static constexpr float GEMS_SHOW_TIME = 1.0f;  // before the "+N" label slides away
    static constexpr float JUMP_SCALE = 1.1f;
    static constexpr float JUMP_TIME = 0.05f;

    engine::Ref<engine::GameObject> BrokenEffPrefab;  // dropped under the widget's parent at a break
    engine::Ref<engine::GameObject> ComboItem;        // holds the combo label
    engine::Ref<engine::UIImage> SignCover;           // the draining ring
    engine::Ref<engine::UIElement> SignContent;       // the sign, with an image
    engine::Ref<engine::UIElement> OvertakeContent;   // the caption, with a text
    engine::Ref<engine::UIElement> ComboContent;      // the combo caption, with a text
    engine::Ref<engine::UIElement> GemsContent;       // holds the "+N" label
    engine::Ref<engine::UIText> ComboTxt;
    engine::Ref<engine::UIText> GemsTxt;
    engine::Tween SignTween;
    engine::Tween OvertakeTween;
    engine::Tween ComboTween;
    engine::Tween GemsTween;

    // Once, when the widget is created: remembers its resting places.
    void OnCreate() override;
    // Each time it is shown: listens to the race's overtakes and parks.
    void OnEnable() override;
    void OnDisable() override;

    void OnOvertakeHandler(OvertakeResult result, int value);
    // The pay's multiplier for the streak's overtake count: 1, 2, 3, then 1 again.
    static int ComboMultiplier(int streak) { return ((streak - 1) % 3 + 3) % 3 + 1; }

    engine::Vec2 DefaultPt() const { return m_defaultPt; }
    bool IsCountingDown() const { return m_countDown.IsActive(); }

private:
    void OnSuccess(int value);
    void OnTimeout();
    void OnBroken();
    void MoveOut();
    void MoveIn();
    void RestartCountDown();
    void Jump(engine::UIElement* rect, engine::Tween& jump);
    engine::UIImage* SignImage() const;
    engine::UIText* Caption(const engine::Ref<engine::UIElement>& content) const;

    engine::Ref<engine::UIElement> rt;
    engine::Vec2 m_defaultPt{0.0f};
    engine::Vec2 m_gemsPt{0.0f};
    engine::Tween m_moveInTween;
    engine::Tween m_countDown;
    engine::Tween m_signJump;
    engine::Tween m_captionJump;
    engine::Tween m_comboJump;
    engine::Tween m_gemsJump;
    RaceView* m_game = nullptr;
    Signal<OvertakeResult, int>::Connection m_onOvertake;
};
