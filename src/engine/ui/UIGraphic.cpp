/*
 * Multiplies a graphic's own alpha, its tint and the groups' inherited alpha into the opacity it
 * is drawn with.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIElement.h"

namespace engine {

float UIGraphic::EffectiveAlpha() const { return colour.a * m_tint.a * UIGroup::InheritedAlpha(Object()); }

UIElement* UIGraphic::Rect() const { return ui::FindExact<UIElement>(Object()); }

}  // namespace engine
