#pragma once
// Base of the scene components reached through a static Instance (the game
// manager, the sound manager). The first access while the engine runs makes
// a scene object named after the type, adds the component and marks the
// object to survive scene loads; an instance whose object was destroyed is
// replaced by a fresh one on the next access. Without a running engine the
// slot is returned unchanged and nothing is created. The executable creates
// them at start-up (app/Singletons.cpp), so no frame meets a first access.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/TypeName.h"

template <class T>
class SingletonMono : public engine::ComponentOf<T> {
public:
    static T* Instance() {
        if (engine::Engine::HasCurrent() && !instacne) {
            engine::GameObject* object = engine::GameObject::Create(TypeName());
            object->SetSurvivesSceneLoad(true);
            instacne = object->AddComponent<T>();
        }
        return instacne.Get();
    }

    static std::string TypeName() { return ::TypeName<T>(); }

private:
    static inline engine::Ref<T> instacne;  // the name is kept as the saved design spells it
};
