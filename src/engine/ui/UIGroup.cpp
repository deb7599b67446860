/*
 * Multiplies the alphas of the enabled groups from an object up through its parents, ending after
 * one that ignores the groups above it.
 */
#include "engine/ui/UIGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITypes.h"

namespace engine {

float UIGroup::InheritedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const UIGroup* group = ui::FindExact<UIGroup>(*o);
        if (!group || !group->Enabled()) continue;
        alpha *= group->alpha;
        if (group->ignoreGroupsAbove) break;
    }
    return alpha;
}

}  // namespace engine
