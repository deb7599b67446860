/*
 * Turns each contact that has points into sparks, a damage call, smoke and bent body vertices. The
 * start step gathers the trigger volumes, the renderers, the squared dent radius and the spark
 * pool, and contact handling relies on them. A contact then runs in a fixed order: its strength is
 * measured, sparks play, the car's damage rule receives the contact with the trigger list, and
 * denting walks the triggers whose IsTriggered flag is set. Each of those becomes the centre of
 * one deformation, scaled by its own DamageScale.
 */
#include "vehicles/CarDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "race/RaceView.h"
#include "vehicles/Car.h"
#include "vehicles/CarTrigger.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

// Direction part of a spherical blend from `from` to `to` by t, normalised.
Vec3 SlerpDirection(const Vec3& from, const Vec3& to, float t) {
    const float lf = glm::length(from);
    const float lt = glm::length(to);
    // A zero-length input has no direction, so the other one is used alone. Two zero inputs give a
    // zero vector, which leaves a vertex where it is.
    if (lf < 1e-6f) return lt < 1e-6f ? Vec3(0.0f) : to / lt;
    if (lt < 1e-6f) return from / lf;
    const Vec3 a = from / lf;
    const Vec3 b = to / lt;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float cosAngle = math::Clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // For nearly equal directions the division by sin(angle) below would approach zero over zero,
    // and `a` is already the answer.
    if (angle < 1e-4f) return a;
    Vec3 dir = (std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / std::sin(angle);
    const float l = glm::length(dir);
    return l < 1e-6f ? a : dir / l;
}

}  // namespace

void CarDamage::OnStart() {
    m_car = GetComponent<Car>();
    carTriggers.clear();
    if (engine::GameObject* triggers = Object().FindChild("Triggers")) {
        carTriggers = triggers->GetComponentsInChildren<CarTrigger>(true);
    }
    // A hand-picked list wins; only an empty one falls back to the renderers found under the car.
    meshfilters = optionalMeshList;
    if (meshfilters.empty()) {
        const std::vector<engine::MeshRenderer*> renderers = Object().GetComponentsInChildren<engine::MeshRenderer>(true);
        meshfilters.reserve(renderers.size());
        for (engine::MeshRenderer* r : renderers) meshfilters.emplace_back(r);
    }
    // Squared once so that the vertex test needs no square root: 0.6 becomes 0.36. Changing
    // demolutionRange later has no effect until this is computed again.
    sqrDemRange = demolutionRange * demolutionRange;
    // The flag must be set before this runs for a pool to be made; CarPlayer sets it in OnInit.
    if (IsShowContactSparke) CreateSparkPool();
}

// The optional list is configuration and is carried over to the clone's own objects. The other
// lists are emptied because OnStart fills them again.
void CarDamage::OnCloned(const engine::CloneMap& map) {
    for (auto& m : optionalMeshList) map.Remap(m);
    meshfilters.clear();
    contactSparkeList.clear();
    carTriggers.clear();
}

void CarDamage::CreateSparkPool() {
    const RaceView* game = m_car ? m_car->GetGame() : nullptr;
    const engine::GameObject* spark = game ? game->gameSetting.contactSparkle.Get() : nullptr;
    engine::GameObject* pool = engine::GameObject::Create("All Contact Particles", &Object());
    allContactParticles = pool;
    // Without a spark template the holder stays empty and CollisionParticles has nothing to play.
    if (!spark) return;
    for (int i = 0; i < SPARK_COUNT; ++i) {
        engine::GameObject* instance =
            engine::GameObject::Instantiate(*spark, GetTransform().Position(), engine::Quat(1, 0, 0, 0), pool);
        auto* system = instance->GetComponentInChildren<engine::ParticleSystem>(true);
        if (!system) continue;
        system->SetEmission(false);
        contactSparkeList.emplace_back(system);
    }
}

void CarDamage::OnContactBegin(const engine::Contact& contact) {
    if (contact.points.empty()) return;
    const engine::ContactPoint& first = contact.points.front();
    Vec3 v = contact.relativeVelocity;
    // Vertical speed is damped, to a tenth by default, so that bumps and landings hardly count.
    // Only this local copy changes; the damage rule below still gets the full velocity.
    v.y *= YforceDamp;
    colPointToMe = GetTransform().Position() - first.point;
    // A relative speed of 40 with the normal along the car's forward axis gives 40, enough for
    // sparks and dents. The same speed against a normal at right angles to it gives 0.
    colStrength = std::abs(glm::length(v) * glm::dot(first.normal, GetTransform().Forward()));
    if (IsShowContactSparke && colStrength > SPARK_STRENGTH) CollisionParticles(first.point);
    if (m_car) m_car->TakeDamageByHit(contact, carTriggers);
    if (CanDamage && glm::length(colPointToMe) > DENT_MIN_DISTANCE && colStrength > DENT_STRENGTH) DentAtTriggers();
}

void CarDamage::DentAtTriggers() {
    for (CarTrigger* trigger : carTriggers) {
        if (!trigger->IsTriggered) continue;
        if (IsShowSmoke && trigger->IsHead) AddSmoke();
        OnMeshForce(trigger->GetTransform().Position(), trigger->DamageScale);
    }
}

// Plays every idle spark before the first one still playing.
void CarDamage::CollisionParticles(const Vec3& point) {
    for (const auto& ref : contactSparkeList) {
        engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        // While the first spark is still playing, a new hit therefore adds none.
        if (system->IsPlaying()) break;
        system->GetTransform().SetPosition(point);
        system->SetEmission(true);
        system->Play();
    }
}

void CarDamage::AddSmoke() {
    if (smokeEff) return;
    engine::GameObject* holder = Object().FindChild("Smoke");
    const RaceView* game = m_car ? m_car->GetGame() : nullptr;
    const engine::GameObject* smoke = game ? game->gameSetting.smokeEff.Get() : nullptr;
    if (!holder || !smoke) return;
    smokeEff = engine::GameObject::Instantiate(*smoke, holder);
}

void CarDamage::OnMeshForce(const Vec3& originPos, float force) {
    // Keeps a DamageScale above 1 from moving a vertex farther than maxMoveDelta.
    force = math::Clamp01(force);
    const engine::Transform& car = GetTransform();
    const Vec3 carPosition = car.Position();
    const Vec3 carScale = car.LocalScale();
    const engine::Quat toCar = glm::inverse(car.Rotation());
    for (const auto& ref : meshfilters) {
        engine::MeshRenderer* filter = ref.Get();
        if (!filter || !filter->Mesh()) continue;
        engine::MeshData* mesh = filter->MutableMesh();
        const Vec3 filterPosition = filter->GetTransform().Position();
        const engine::Quat filterRotation = filter->GetTransform().Rotation();
        bool changed = false;
        for (Vec3& vertex : mesh->positions) {
            const Vec3 w = filterPosition + filterRotation * (vertex * carScale);
            const Vec3 d = w - originPos;
            const float sqr = glm::dot(d, d);
            if (sqr >= sqrDemRange) continue;
            const float k = math::Clamp01(sqr / sqrDemRange);
            // The push fades with the squared distance. At 0.3 from the centre with a range of
            // 0.6, k is 0.09 / 0.36 = 0.25, so the vertex moves by 0.75 of force times
            // maxMoveDelta.
            const float delta = force * (1.0f - k) * maxMoveDelta;
            // With y at zero, the pull towards the car's centre stays horizontal.
            const Vec3 flat(carPosition.x - w.x, 0.0f, carPosition.z - w.z);
            const Vec3 dir = SlerpDirection(d, flat, impactDirManipulator);
            vertex += toCar * (dir * delta);
            changed = true;
        }
        // Meshes with no vertex in range skip the costly normal pass.
        if (!changed) continue;
        mesh->RecalculateNormals();
        mesh->MarkChanged();
    }
}
