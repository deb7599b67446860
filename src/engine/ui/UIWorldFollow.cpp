/*
 * Projects a world point through the main camera and moves the element to the resulting screen
 * position, or hides it. Enabling registers the component with UIModule and disabling unregisters
 * it.
 */
#include "engine/ui/UIWorldFollow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIModule.h"

namespace engine {

bool UIWorldFollow::Apply() {
    UIElement* rect = ui::FindExact<UIElement>(Object());
    const Camera* camera = Camera::Main();
    // A raw pointer with a dead reference means the target was destroyed; a target never set has
    // no raw pointer and falls back to `worldPoint`.
    const bool targetGone = target.Raw() != nullptr && !target;
    m_shown = false;
    if (rect && camera && !targetGone) {
        const Vec3 world = target ? target->GetTransform().Position() + worldOffset : worldPoint;
        const Vec3 viewport = camera->WorldToViewportPoint(world);
        if (viewport.z > camera->nearClip) {
            const Vec2 screen = UIModule::CurrentScreenSize();
            const Canvas* canvas = rect->GetCanvas();
            const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
            // The viewport's fractions become pixels, and the offset is scaled from canvas units
            // to match: 0.5 of 1920 plus 10 units at scale 2 gives 980.
            rect->SetScreenPosition(Vec2(viewport) * screen + screenOffset * scale);
            m_shown = true;
        }
    }
    if (rect) rect->SetHidden(!m_shown);
    return m_shown;
}

void UIWorldFollow::OnEnable() { UIModule::Get().Register(this); }

void UIWorldFollow::OnDisable() {
    if (UIModule* m = UIModule::Existing()) m->Unregister(this);
}

void UIWorldFollow::OnCloned(const CloneMap& map) { map.Remap(target); }

}  // namespace engine
