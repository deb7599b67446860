/*
 * Counts frames and real seconds in OnUpdate and, each time half a second has built up, formats a
 * line from the totals and starts again. Create builds a root object holding this component, with
 * a canvas and text beneath it. Counting goes on while the display is hidden, so the line is
 * current when it reappears.
 */
#include "foundation/FpsOverlay.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/AutoQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIText.h"

using engine::Vec2;

namespace {
constexpr int SORT_ORDER = 1000;  // above every screen of the game
constexpr float FONT_SIZE = 22.0f;
}  // namespace

FpsOverlay* FpsOverlay::Create(bool shown) {
    engine::GameObject* root = engine::GameObject::Create("FpsOverlay");
    root->SetSurvivesSceneLoad(true);
    auto* overlay = root->AddComponent<FpsOverlay>();
    engine::Canvas* canvas = engine::ui::CreateCanvas("FpsCanvas", engine::CanvasMode::Screen, root);
    canvas->sortOrder = SORT_ORDER;
    engine::UIText* text = engine::ui::CreateText(&canvas->Object(), "FpsText", "", FONT_SIZE, Vec2(420, 30),
                                                  engine::Vec4(1.0f, 1.0f, 0.4f, 1.0f));
    if (auto* rect = text->GetComponent<engine::UIElement>()) {
        // Anchor and pivot are both the top-left corner, with y pointing up, so (8, -8) puts the
        // text 8 units in from the left and 8 down from the top.
        rect->SetAnchor(Vec2(0.0f, 1.0f));
        rect->SetPivot(Vec2(0.0f, 1.0f));
        rect->SetAnchoredPosition(Vec2(8.0f, -8.0f));
    }
    // Only the canvas is switched on and off, not the root: this component sits on the root and
    // must keep updating to see F3.
    overlay->m_canvas = &canvas->Object();
    overlay->m_text = text;
    // Comes after `m_canvas` is set, as SetShown acts through it.
    overlay->SetShown(shown);
    return overlay;
}

void FpsOverlay::SetShown(bool shown) {
    m_shown = shown;
    if (engine::GameObject* canvas = m_canvas.Get()) canvas->SetActive(shown);
}

void FpsOverlay::OnUpdate() {
    // Read before the early returns, so the key works on every update.
    if (engine::InputModule::Current().KeyWentDown(engine::Key::F3)) SetShown(!m_shown);
    // Frames shown over real time: a run stepping fixed frames (a recording)
    // may run several per frame it shows.
    const float real = engine::Time::RealDeltaTime();
    if (real <= 0.0f) return;
    ++m_frames;
    m_seconds += real;
    if (m_seconds < REFRESH_SECONDS) return;
    char line[96];
    // Both figures come from the window's totals: 15 frames in 0.5 seconds give 30 fps and 33.3
    // ms. The frame count is at least 1 here, so the division is defined.
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  q%d%s  %.0f%%", m_frames / m_seconds,
                  1000.0f * m_seconds / m_frames, engine::RenderSettings::QualityLevel(),
                  engine::AutoQuality::Enabled() ? "A" : "", 100.0f * engine::RenderSettings::RenderScale());
    m_line = line;
    m_frames = 0;
    m_seconds = 0.0f;
    if (engine::UIText* text = m_text.Get()) text->SetText(m_line);
}
