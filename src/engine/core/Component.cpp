/*
 * Passes a component's requests on: its name and transform come from its object, while enabling
 * and routines go to the current engine. The component itself is the key under which its routines
 * are started and stopped together.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Transform& Component::GetTransform() const { return m_object->GetTransform(); }

const std::string& Component::Name() const { return m_object->Name(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_object && m_object->m_registered) Engine::Current().NotifyEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The object's activity decides: a disabled component on an active object may still start
    // routines.
    if (!IsActiveAndEnabled() && !(m_object && m_object->ActiveInHierarchy())) {
        Log::Warning(Str("StartRoutine on inactive object \"", Name(), "\" ignored"));
        return {};
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(this); }

// Reached by types without ComponentOf, and through ComponentOf by types that cannot be copied.
std::shared_ptr<Component> Component::Clone() const {
    Log::Error(Str("component ", typeid(*this).name(), " cannot be cloned: derive it from ComponentOf<T>"));
    return nullptr;
}

}  // namespace engine
