#pragma once
// The diamond counter of bonus levels: shows the race's diamonds and counts
// up to the new total over half a second at each gem.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/Signal.h"

namespace engine {
class UIText;
}
class RaceView;

class GemsView : public engine::ComponentOf<GemsView> {
public:
    static constexpr float COUNT_TIME = 0.5f;

    engine::Ref<engine::UIText> numTxt;

    // Each time it is shown: takes the race's count and listens for gems.
    void OnEnable() override;
    void OnDisable() override;
    void OnGemCollect();

    int Count() const { return m_count; }

private:
    void Show();

    RaceView* m_game = nullptr;
    int m_count = 0;
    engine::Tween m_tween;
    Signal<>::Connection m_onGem;
};
