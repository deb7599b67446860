// Damage visuals: the spark pool and the body denting.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "vehicles/CarDamage.h"
#include "vehicles/CarTrigger.h"
#include "vehicles/CarWorld.h"

using namespace vehicles_test;
using engine::Vec3;

namespace {

// A player car with its spark pool filled, and a bare object to be hit by. The spark template has
// to be in the game settings before the first frame, because the pool is made when the car starts.
struct Damage : ::testing::Test {
    CarWorld w;
    CarPlayer* p = nullptr;
    CarDamage* damage = nullptr;
    engine::GameObject* other = nullptr;

    Damage() {
        engine::GameObject* spark = engine::GameObject::CreateTemplate("Spark");
        // Sparks that played from the start would look busy, and the first contact could not be
        // told from later ones.
        spark->AddComponent<engine::ParticleSystem>()->playOnStart = false;
        w.game->gameSetting.contactSparkle = spark;
        p = w.Player(Row(), Vec3(2, 0.2f, 0));
        p->Undying = true;
        damage = p->GetComponent<CarDamage>();
        other = engine::GameObject::Create("Other");
        w.engine.RunFrames(1);  // start: the pool and the triggers
    }

    // Builds a contact by hand, with the other object coming against the car's nose along -z at
    // the given speed, so no physics step is needed.
    engine::Contact Hit(float speed, const Vec3& point) const {
        engine::Contact c;
        c.other = other;
        c.relativeVelocity = Vec3(0, 0, -speed);
        c.points.push_back({point, Vec3(0, 0, -1)});
        return c;
    }

    // World positions of every vertex of the deformable meshes.
    std::vector<Vec3> Vertices() const {
        std::vector<Vec3> out;
        for (const auto& m : damage->meshfilters) {
            if (!m || !m->Mesh()) continue;
            const engine::Transform& t = m->GetTransform();
            for (const Vec3& v : m->Mesh()->positions) out.push_back(t.Position() + t.Rotation() * v);
        }
        return out;
    }
};

}  // namespace

TEST_F(Damage, FirstStrongContactPlaysAllFiveSparksAndNoneWhileTheyPlay) {
    ASSERT_EQ(damage->contactSparkeList.size(), 5u);
    const Vec3 at = p->GetTransform().Position() + Vec3(0, 0.5f, 2.2f);
    damage->OnContactBegin(Hit(12.0f, at));
    for (const auto& s : damage->contactSparkeList) {
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(s->GetTransform().Position(), at);
    }
    // A second hit one metre to the side comes while all five still play, so none may move to the
    // new point.
    damage->OnContactBegin(Hit(12.0f, at + Vec3(1, 0, 0)));
    for (const auto& s : damage->contactSparkeList) EXPECT_EQ(s->GetTransform().Position(), at);
}

TEST_F(Damage, DentsStayWithinRangeAndMaximumAndNeedStrengthOver30) {
    CarTrigger* front = nullptr;
    for (CarTrigger* t : damage->carTriggers) {
        if (t->IsHead) front = t;
    }
    ASSERT_NE(front, nullptr);
    const Vec3 at = p->GetTransform().Position() + Vec3(0, 0.5f, 2.2f);
    const std::vector<Vec3> before = Vertices();
    // Set by hand, as nothing really overlaps the front volume. It is on for both hits, so only
    // the strength of the blow separates them.
    front->IsTriggered = true;
    damage->OnContactBegin(Hit(30.0f, at));  // exactly 30: no dent
    EXPECT_EQ(Vertices(), before);

    damage->OnContactBegin(Hit(80.0f, at));
    const std::vector<Vec3> after = Vertices();
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // No frame runs between the two snapshots and the vertex order is fixed, so a difference
        // at index i is that vertex's dent and not the car's movement.
        const float d = glm::length(after[i] - before[i]);
        if (d < 1e-6f) continue;
        ++moved;
        EXPECT_LE(d, damage->maxMoveDelta + 1e-4f);
        // Range is measured from where the vertex was before the hit, to the centre of the front
        // volume.
        EXPECT_LT(glm::length(before[i] - front->GetTransform().Position()), damage->demolutionRange);
    }
    EXPECT_GT(moved, 0);
    // With 400 vertices, for example, fewer than 100 may move.
    EXPECT_LT(moved, static_cast<int>(after.size()) / 4);  // only around the front volume
}
