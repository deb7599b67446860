#pragma once
// A red flash of the screen's edges when the player car takes damage: a
// vignette over the whole HUD that fades in over FLASH_IN seconds and out
// again by FLASH_TIME, never catching the pointer, so a press during it still
// steers the car or reaches a button. The health pill flashes on its own as
// well. (The hit's haptic pulse comes with the contact itself, CarPlayer.)
//
// The vignette is shown only while it flashes; a hit during a flash starts
// it again. Only a race with the race widgets flashes, not the start
// screen's background race.
//
// Lifecycle:
//   OnStart    listens to the player car's damage.
//   OnDestroy  stops listening.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/Signal.h"

namespace engine {
class GameObject;
class UIImage;
struct UIPicture;
}  // namespace engine

class HitFlash : public engine::ComponentOf<HitFlash> {
public:
    static constexpr float FLASH_IN = 0.06f;    // seconds to full strength
    static constexpr float FLASH_TIME = 0.32f;  // seconds, in and out
    static constexpr float EDGE = 100.0f;       // canvas units of red band at each edge
    static constexpr float PEAK_ALPHA = 0.8f;   // at the very edge, at the flash's height

    engine::Ref<engine::GameObject> Flash;  // over the whole screen, shown only while it flashes
    engine::Ref<engine::UIImage> FlashImg;  // in it, sliced from Vignette()

    void OnStart() override;
    void OnDestroy() override;

    void OnPlayerDamage();
    // 0 when clear, 1 at the flash's height.
    float Strength() const { return m_strength; }

    // A white nine-slice picture whose alpha rises towards its edges and is
    // clear in the middle; its border is `Border()` pixels on each side.
    static std::shared_ptr<const engine::UIPicture> Vignette();
    static int Border();

private:
    void Show(float progress);

    float m_progress = 1.0f;
    float m_strength = 0.0f;
    engine::Tween m_tween;
    Signal<>::Connection m_onDamage;
};
