/*
 * Paints a vignette in code and flashes it when the player car is damaged. OnStart subscribes only
 * in a race with race widgets, and each damage signal restarts one linear tween of m_progress from
 * 0 to 1. Show turns that progress into a strength, which sets both the image's alpha and whether
 * the flash object is active.
 */
#include "ui/race/HitFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPicture.h"
#include "race/GameManager.h"
#include "race/RaceView.h"
#include "vehicles/CarPlayer.h"

namespace {

constexpr int BORDER = 64;               // picture pixels from each edge to the clear middle
constexpr int SIZE = 2 * BORDER + 2;     // a 2-pixel clear middle that the slices stretch
constexpr float FALLOFF = 2.2f;          // > 1 keeps the red close to the edge

// 1 at the picture's edge, 0 at the clear middle, with rounded corners.
float EdgeCloseness(int x, int y) {
    const float centre = SIZE * 0.5f;
    // Distance from the centre, less half the clear middle, over the border: with SIZE 130, x = 0
    // gives (64.5 - 1) / 64, about 0.99, and x = 64 gives -0.5 / 64, clamped to 0.
    const float ex = std::clamp((std::abs(x + 0.5f - centre) - 1.0f) / BORDER, 0.0f, 1.0f);
    const float ey = std::clamp((std::abs(y + 0.5f - centre) - 1.0f) / BORDER, 0.0f, 1.0f);
    // The fourth-power norm rounds the corners; at the very corner it would reach about 1.18,
    // hence the cap at 1.
    return std::min(1.0f, std::pow(std::pow(ex, 4.0f) + std::pow(ey, 4.0f), 0.25f));
}

engine::Image PaintVignette() {
    engine::Image image{SIZE, SIZE, std::vector<std::uint8_t>(static_cast<std::size_t>(SIZE) * SIZE * 4, 255)};
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float a = std::pow(EdgeCloseness(x, y), FALLOFF);
            image.rgba[(static_cast<std::size_t>(y) * SIZE + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    }
    return image;
}

}  // namespace

std::shared_ptr<const engine::UIPicture> HitFlash::Vignette() {
    static const auto picture = engine::UIPicture::Deferred(SIZE, SIZE, PaintVignette);
    return picture;
}

int HitFlash::Border() { return BORDER; }

void HitFlash::OnStart() {
    RaceView* game = GameManager::Instance()->GetGame();
    CarPlayer* car = game && game->Kind().hudRaceWidgets ? game->Player() : nullptr;
    if (car) m_onDamage = car->OnDamage.Subscribe([this] { OnPlayerDamage(); });
}

void HitFlash::OnDestroy() { m_onDamage.Disconnect(); }

void HitFlash::OnPlayerDamage() {
    m_tween.Kill();
    m_progress = 0.0f;
    Show(0.0f);
    m_tween = engine::Tween::To<float>([this] { return m_progress; }, [this](float p) { Show(p); }, 1.0f, FLASH_TIME)
                  .SetEase(engine::Ease::Linear)
                  .SetTarget(this)
                  .OnComplete([this] { m_tween = engine::Tween(); });
}

// Quick in, slower out (out-quad on the way down).
void HitFlash::Show(float progress) {
    m_progress = progress;
    // IN is 0.1875, so progress 0.59375 gives out = 0.5 and a strength of 0.25.
    constexpr float IN = FLASH_IN / FLASH_TIME;
    const float out = (progress - IN) / (1.0f - IN);
    m_strength = progress < IN ? progress / IN : (1.0f - out) * (1.0f - out);
    if (FlashImg) FlashImg->SetAlpha(PEAK_ALPHA * m_strength);
    // Strength is 0 at progress 0 and at 1, so the finished tween leaves the object inactive.
    if (Flash) Flash->SetActive(m_strength > 0.0f);
}
