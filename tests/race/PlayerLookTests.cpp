// The player's car must be told from traffic at a glance: its paint is far
// from every traffic paint, and the marker light goes on once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "progression/TemplateLoader.h"
#include "race/PlayerLook.h"

TEST(PlayerLookTest, NoTrafficRowWearsAPaintNearThePlayers) {
    for (const CarPrefabTplData& row : TemplateLoader::Shipped().carPrefabTpls.dataArray) {
        ASSERT_EQ(row.Paint.size(), 3u) << row.Template;
        const engine::Vec3 paint(row.Paint[0], row.Paint[1], row.Paint[2]);
        EXPECT_GT(glm::distance(paint, PlayerLook::PAINT), 0.35f) << row.Template;
    }
}

TEST(PlayerLookTest, TheMarkerLightIsAddedOnce) {
    engine::Engine engine;
    engine::GameObject* car = engine::GameObject::Create("Car");
    PlayerLook::Apply(*car);
    PlayerLook::Apply(*car);
    int lights = 0;
    for (const engine::GameObject* child : car->Children()) lights += child->GetComponent<engine::Light>() ? 1 : 0;
    EXPECT_EQ(lights, 1);
}
