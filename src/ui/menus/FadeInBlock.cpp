/*
 * Remembers the image's alpha at creation, before OnEnable first clears it, and fades back up to
 * that value on each enable.
 */
#include "ui/menus/FadeInBlock.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITween.h"

using namespace engine;

void FadeInBlock::OnCreate() {
    if (const UIImage* image = Object().GetComponent<UIImage>()) m_opacity = image->colour.a;
}

void FadeInBlock::OnEnable() {
    UIImage* image = Object().GetComponent<UIImage>();
    if (!image) return;
    // Stops a fade left over from an earlier showing, so two never drive the same alpha.
    m_fade.Kill();
    image->colour.a = 0.0f;
    m_fade = UITween::Fade(*image, m_opacity, FADE_TIME).SetUnscaledTime();
}
