/*
 * Turns the first trigger contact into a single pick-up: a flag blocks repeats, the gem's object
 * is destroyed, and the race is credited through the controller held by GameManager.
 */
#include "race/Gem.h"

#include "engine/core/GameObject.h"
#include "race/RaceView.h"
#include "race/GameManager.h"
#include "vehicles/CarPlayer.h"

using engine::GameObject;

void Gem::OnTriggerEnter(engine::Collider& other) {
    (void)other;
    if (m_collected) return;  // two bodies in one step: pay once
    m_collected = true;
    if (const GameObject* effect = effPrefab.Get()) {
        // Spawned under the gem's parent, not the gem, so it outlasts the gem.
        GameObject::Instantiate(*effect, GetTransform().Position(), effect->GetTransform().LocalRotation(),
                                Object().Parent());
    }
    GameObject::Destroy(&Object());
    GameManager::VibrateForRace();
    RaceView* game = GameManager::Instance()->GetGame();
    // With no race set, the gem still disappears but pays nothing.
    if (!game) return;
    game->CollectOneGem();
    CarPlayer* player = game->Player();
    if (const GameObject* effect = effDiamondPrefab.Get(); effect && player) {
        GameObject* attached = GameObject::Instantiate(*effect, &player->Object());
        attached->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    }
}
