/*
 * Steps a particle emitter and a skid mark trail by hand and reads back the particles and mesh
 * data they hold, so no renderer is needed. The emitter tests set a duration, a burst or a rate,
 * advance time with Simulate and count what is alive. The trail tests chain calls of Add, each
 * passing on the index the last one returned, because that index is what joins a new section to
 * the previous one.
 */
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkidMarkTrail.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Equal minimum and maximum lifetimes make the moment of death exact. With the defaults the cycle
// ends at 0.2 s and a particle lives 0.5 s, which leaves a stretch where only living particles
// keep the emitter playing.
ParticleSettings Burst(int count, float lifetime = 0.5f) {
    ParticleSettings s;
    s.duration = 0.2f;
    s.burst = count;
    s.lifetimeMin = s.lifetimeMax = lifetime;
    return s;
}

TEST(ParticleEmitterTest, PlaysUntilTheCycleEndsAndTheLastParticleDies) {
    ParticleEmitter sparks(Burst(12));
    EXPECT_FALSE(sparks.IsPlaying());
    sparks.Play();
    EXPECT_TRUE(sparks.IsPlaying());
    sparks.Simulate(0.1f, Mat4(1.0f));
    EXPECT_EQ(sparks.Particles().size(), 12u);
    sparks.Simulate(0.3f, Mat4(1.0f));  // past the cycle, particles still alive
    EXPECT_TRUE(sparks.IsPlaying());
    sparks.Simulate(0.2f, Mat4(1.0f));  // all 0.5 s lifetimes over
    EXPECT_TRUE(sparks.Particles().empty());
    EXPECT_FALSE(sparks.IsPlaying());
}

TEST(ParticleEmitterTest, EmissionOffPlaysButEmitsNothing) {
    ParticleEmitter sparks(Burst(12));
    sparks.SetEmission(false);
    sparks.Play();
    sparks.Simulate(0.1f, Mat4(1.0f));
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_TRUE(sparks.Particles().empty());
    sparks.SetEmission(true);
    // Play is called again once emission is on, and the next step then gives the full burst of 12.
    sparks.Play();
    sparks.Simulate(0.1f, Mat4(1.0f));
    EXPECT_EQ(sparks.Particles().size(), 12u);
}

TEST(ParticleEmitterTest, RateEmitsAtTheEmittersPoseAndLoopsForever) {
    ParticleSettings s;
    s.looping = true;
    s.duration = 1.0f;
    s.rate = 100.0f;
    s.maxParticles = 1000;
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    s.gravity = Vec3(0.0f);
    s.speedMin = s.speedMax = 0.0f;
    ParticleEmitter smoke(s);
    smoke.Play();
    Mat4 at(1.0f);
    at[3] = Vec4(5, 1, -3, 1);
    // 150 steps of 0.02 s make 3 s, or three cycles, and 100 particles a second give 300. None has
    // reached its 10 s lifetime and the cap of 1000 is far off, so the count shows the rate alone;
    // the tolerance of 2 allows for rounding in the summed steps.
    for (int i = 0; i < 150; ++i) smoke.Simulate(0.02f, at);
    EXPECT_NEAR(static_cast<float>(smoke.Particles().size()), 300.0f, 2.0f);
    EXPECT_TRUE(smoke.IsPlaying());
    // With no speed and no gravity a particle stays where it was born, so an exact comparison is
    // possible.
    EXPECT_EQ(smoke.Particles().front().position, Vec3(5, 1, -3));
    smoke.Stop(true);
    EXPECT_FALSE(smoke.IsPlaying());
    EXPECT_TRUE(smoke.Particles().empty());
}

TEST(ParticleEmitterTest, DensityThinsTheBurstAndCapsHold) {
    ParticleSettings s = Burst(40);
    s.maxParticles = 30;
    ParticleEmitter full(s);
    full.Play();
    full.Simulate(0.01f, Mat4(1.0f));
    EXPECT_EQ(full.Particles().size(), 30u);
    ParticleEmitter thin(s);
    thin.SetDensity(0.25f);
    thin.Play();
    thin.Simulate(0.01f, Mat4(1.0f));
    // Density scales the burst and not the cap: 40 * 0.25 = 10, whereas a quarter of the cap of 30
    // would give 7 or 8.
    EXPECT_EQ(thin.Particles().size(), 10u);
}

TEST(SkidMarkTrailTest, SectionsAreLaidAboveTheGroundAtTheGivenWidth) {
    SkidMarkTrail trail;
    // An index of -1 means there is no previous section to join.
    int last = trail.Add(Vec3(0, 0, 0), Vec3(0, 1, 0), 0.5f, -1);
    last = trail.Add(Vec3(0, 0, 1), Vec3(0, 1, 0), 2.0f, last);  // intensity clamps to 1
    ASSERT_EQ(last, 1);
    const MeshData& m = trail.Mesh();
    // Section k owns vertices 4k to 4k + 3: first the two edge points of the section it joins,
    // then its own two. The points lie 0.15 to each side and 0.02 up.
    const std::size_t b = 4;  // section 1's quad
    EXPECT_EQ(m.positions[b + 0], Vec3(-0.15f, 0.02f, 0));  // previous section, left
    EXPECT_EQ(m.positions[b + 1], Vec3(0.15f, 0.02f, 0));
    EXPECT_EQ(m.positions[b + 3], Vec3(0.15f, 0.02f, 1));
    EXPECT_FLOAT_EQ(m.colours[b + 0].a, 0.5f);
    EXPECT_FLOAT_EQ(m.colours[b + 2].a, 1.0f);
    // Faces up, so the renderer does not cull the marks seen from above.
    const Vec3 n = glm::cross(m.positions[m.indices[6 + 1]] - m.positions[m.indices[6]],
                              m.positions[m.indices[6 + 2]] - m.positions[m.indices[6]]);
    EXPECT_GT(n.y, 0.0f);
    EXPECT_EQ(m.Validate(), "");
}

TEST(SkidMarkTrailTest, PointsTooCloseAreSkippedAndAChangeIsMarked) {
    SkidMarkTrail trail;
    const int first = trail.Add(Vec3(0.0f), Vec3(0, 1, 0), 1.0f, -1);
    const auto revision = trail.Mesh().Revision();
    // A point only 0.05 away adds nothing and returns the index passed in, so the caller can keep
    // chaining from it.
    EXPECT_EQ(trail.Add(Vec3(0, 0, 0.05f), Vec3(0, 1, 0), 1.0f, first), first);
    EXPECT_EQ(trail.Mesh().Revision(), revision);
    EXPECT_EQ(trail.SectionCount(), 1);
    EXPECT_EQ(trail.Add(Vec3(0, 0, 0.5f), Vec3(0, 1, 0), 1.0f, first), 1);
    EXPECT_GT(trail.Mesh().Revision(), revision);
}

TEST(SkidMarkTrailTest, AFullRingReusesTheOldestSectionAndBreaksItsStrip) {
    SkidMarkTrail trail;
    int last = -1;
    for (int i = 0; i < SkidMarkTrail::MAX_SECTIONS; ++i) last = trail.Add(Vec3(0, 0, 0.5f * i), Vec3(0, 1, 0), 1, last);
    EXPECT_EQ(trail.SectionCount(), SkidMarkTrail::MAX_SECTIONS);
    last = trail.Add(Vec3(0, 0, 600.0f), Vec3(0, 1, 0), 1, last);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(trail.SectionCount(), SkidMarkTrail::MAX_SECTIONS);
    // Section 1 joined section 0, which now lies elsewhere: its quad is hidden.
    const MeshData& m = trail.Mesh();
    // Vertices 4 to 7 belong to section 1; zero alpha hides them while the section count stays the
    // same.
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(m.colours[4 + k].a, 0.0f);
    // And the new section 0 joins the old last one.
    EXPECT_FLOAT_EQ(m.colours[2].a, 1.0f);
    // Vertex 0 is on the joined edge, so it lies at the z of the last section laid by the loop.
    EXPECT_EQ(m.positions[0].z, 0.5f * (SkidMarkTrail::MAX_SECTIONS - 1));
}

}  // namespace
}  // namespace engine
