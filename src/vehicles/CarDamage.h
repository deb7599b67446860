#pragma once
// Makes hits visible and forwards every contact to the car's damage rule.
//
// On every contact with at least one point: the hit's strength along the
// car's forward axis is measured; a strong one throws sparks (when on); the
// contact goes to Car::TakeDamageByHit; a very strong one away from the
// car's centre dents the body around each trigger volume that was hit (and
// adds smoke once, for a head volume).
//
// Denting (OnMeshForce): every vertex within `demolutionRange` of the hit
// volume moves by up to `maxMoveDelta`, less the farther it is, in a
// direction between the push and the way to the car's centre.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

class Car;
class CarTrigger;

class CarDamage : public engine::ComponentOf<CarDamage> {
public:
    static constexpr int SPARK_COUNT = 5;
    static constexpr float SPARK_STRENGTH = 10.0f;
    static constexpr float DENT_STRENGTH = 30.0f;
    static constexpr float DENT_MIN_DISTANCE = 1.0f;  // from the car's centre

    float maxMoveDelta = 1.0f;
    float YforceDamp = 0.1f;
    float demolutionRange = 0.6f;
    float impactDirManipulator = 0.5f;
    bool CanDamage = true;
    bool IsShowContactSparke = false;
    bool IsShowSmoke = false;
    std::vector<engine::Ref<engine::ParticleSystem>> contactSparkeList;
    engine::Ref<engine::GameObject> allContactParticles;
    std::vector<engine::Ref<engine::MeshRenderer>> optionalMeshList;
    std::vector<engine::Ref<engine::MeshRenderer>> meshfilters;
    float sqrDemRange = 0.0f;
    engine::Vec3 colPointToMe{0.0f};
    float colStrength = 0.0f;
    engine::Ref<engine::GameObject> smokeEff;
    std::vector<CarTrigger*> carTriggers;

    void OnStart() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnCloned(const engine::CloneMap& map) override;

    void CollisionParticles(const engine::Vec3& point);
    void AddSmoke();
    void OnMeshForce(const engine::Vec3& originPos, float force);

private:
    void CreateSparkPool();
    void DentAtTriggers();

    Car* m_car = nullptr;
};
