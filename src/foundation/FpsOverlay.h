#pragma once
// The frame-rate display: a small line at the top-left of the screen with
// frames per second and the mean frame time, over the last half second of
// real time, the quality level in use ("A" when it is chosen automatically)
// and the render scale of the 3D scene, e.g. "28 fps  35.2 ms  q3A  85%".
// F3 shows and hides it; --fps starts with it shown. It lives on an object
// kept across scene loads (Create).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIText;
}

class FpsOverlay : public engine::ComponentOf<FpsOverlay> {
public:
    static constexpr float REFRESH_SECONDS = 0.5f;

    // The overlay's object, made once and kept across scene loads.
    static FpsOverlay* Create(bool shown);

    void OnUpdate() override;
    void SetShown(bool shown);
    bool Shown() const { return m_shown; }
    const std::string& Line() const { return m_line; }

private:
    engine::Ref<engine::GameObject> m_canvas;
    engine::Ref<engine::UIText> m_text;
    bool m_shown = false;
    int m_frames = 0;
    float m_seconds = 0.0f;
    std::string m_line;
};
