/*
 * Builds a car template with a small hand-coloured mesh, repaints it and checks which vertex
 * colours changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "race/CarPaint.h"

using namespace engine;

TEST(CarPaintTest, RepaintsTheBodyColourAndKeepsTrimAndGlass) {
    Engine engine;
    GameObject* car = GameObject::CreateTemplate("Car");
    GameObject* body = GameObject::Create("Body", car);
    auto mesh = std::make_shared<MeshData>();
    const Vec4 paint(0.93f, 0.32f, 0.6f, 1.0f), glass(0.1f, 0.15f, 0.2f, 1.0f), trim(0.2f, 0.2f, 0.2f, 1.0f);
    const Vec4 light(1.0f, 0.2f, 0.1f, 1.0f);  // strongly coloured, but rarer than the paint
    // Vertices 0 to 2 carry the paint, 3 the glass, 4 the trim and 5 the light; the checks below
    // use these indices. Paint must stay the most frequent strong colour.
    for (const Vec4& c : {paint, paint, paint, glass, trim, light}) {
        mesh->positions.push_back(Vec3(0.0f));
        mesh->colours.push_back(c);
    }
    body->AddComponent<MeshRenderer>(mesh, Material{});
    ASSERT_TRUE(CarPaint::Apply(*car, Vec3(0.2f, 0.45f, 0.8f)));
    // Fetched again after the repaint, because the renderer now holds a different mesh from the
    // one passed in.
    const MeshData* painted = body->GetComponent<MeshRenderer>()->Mesh();
    EXPECT_NEAR(painted->colours[0].b, 0.8f, 1e-5f);
    EXPECT_NEAR(painted->colours[2].r, 0.2f, 1e-5f);
    EXPECT_EQ(painted->colours[3], glass);
    EXPECT_EQ(painted->colours[4], trim);
    EXPECT_EQ(painted->colours[5], light);
    EXPECT_EQ(mesh->colours[0], paint) << "the shared mesh is copied, not changed";
    // Without a Body child there is nothing to paint, which is reported as false.
    EXPECT_FALSE(CarPaint::Apply(*GameObject::CreateTemplate("NoBody"), Vec3(1.0f)));
}
