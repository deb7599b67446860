/*
 * Destroys its own object or the child found by namedChild, at creation if destroyOnAwake is set,
 * otherwise when a method is called.
 */
#include "race/Destroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Destroyer::OnCreate() {
    if (!destroyOnAwake) return;
    if (findChild) {
        // The delay applies only to the whole object; a named child is destroyed without it.
        DestroyNamedChild();
    } else {
        engine::GameObject::Destroy(&Object(), awakeDestroyDelay);
    }
}

void Destroyer::DestroyNamedChild() {
    if (engine::GameObject* child = Object().FindChild(namedChild)) engine::GameObject::Destroy(child);
}

void Destroyer::HideNamedChild() {
    engine::GameObject* child = Object().FindChild(namedChild);
    if (!child) {
        engine::Log::Error(engine::Str("Destroyer on \"", Object().Name(), "\": no child \"", namedChild, "\""));
        return;
    }
    if (child->ActiveSelf()) child->SetActive(false);
}

void Destroyer::DestroySelf() { engine::GameObject::Destroy(&Object()); }
