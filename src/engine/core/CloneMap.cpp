#include "engine/core/CloneMap.h"

namespace engine {

GameObject* CloneMap::Map(GameObject* original) const {
    auto it = m_objects.find(original);
    return it == m_objects.end() ? original : it->second;
}

Component* CloneMap::Map(Component* original) const {
    auto it = m_components.find(original);
    return it == m_components.end() ? original : it->second;
}

}  // namespace engine
