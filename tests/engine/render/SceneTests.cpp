/*
 * Runs the renderer through the engine: game objects with cameras, lights, meshes and skid marks
 * are created, RunFrame advances the engine, and the results are read from components or from the
 * render module's statistics. The fixture first gets a window from its base, then an engine with a
 * render module on that window, then a main camera. Objects can be made only after that, and no
 * test here may use them once the engine has been reset.
 */
#include "RenderFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkidMarks.h"

#include <filesystem>
#include <functional>


namespace engine::test {
namespace {

// A running engine drawing into the fixture's window.
class SceneTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp returns only from that call, so without this check the module
        // would be built on a null window.
        if (!m_window) return;
        m_engine = std::make_unique<Engine>();
        m_module = m_engine->AddModule<RenderModule>(*m_window);
        std::string error;
        ASSERT_TRUE(m_module->Init(&error)) << error;
        // Quality is set through static calls and would outlive a test, so every test starts from
        // the defaults.
        RenderSettings::Reset();
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag(Camera::MAIN_TAG);
        cam->GetTransform().SetPosition(Vec3(0, 12, -12));
        // From 12 up and 12 back, a pitch of 35 degrees aims at the ground near z = -12 + 12 / tan
        // 35, about 5, so objects around the origin are in view.
        cam->GetTransform().SetRotation(math::FromEuler(35, 0, 0));
        m_camera = cam->AddComponent<Camera>();
    }
    // The module was given a reference to the window, so the engine goes first, while the base
    // still holds it. After a skipped SetUp the pointer is null and reset does nothing.
    void TearDown() override { m_engine.reset(); }

    std::unique_ptr<Engine> m_engine;
    RenderModule* m_module = nullptr;
    Camera* m_camera = nullptr;
};

TEST_F(SceneTest, ModelBecomesANamedHierarchyAtThePartPivots) {
    const auto model = LoadContentModel("models/car_police.obj");
    ASSERT_TRUE(model);
    GameObject* car = ModelInstance::Create(*model, "Police");
    car->GetTransform().SetPosition(Vec3(10, 0, 0));

    GameObject* wheel = car->FindChild("Wheel_FL");
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->GetTransform().LocalPosition(), model->Find("Wheel_FL")->origin);
    EXPECT_EQ(wheel->GetTransform().Position(), model->Find("Wheel_FL")->origin + Vec3(10, 0, 0));
    GameObject* red = car->FindChild("SpecialLights/Red");
    ASSERT_TRUE(red);
    // Part origins are stored in model space, while a child's local position is relative to its
    // parent, hence the difference of the two origins.
    EXPECT_EQ(red->GetTransform().LocalPosition(),
              model->Find("SpecialLights/Red")->origin - model->Find("SpecialLights")->origin);
    EXPECT_TRUE(red->GetComponent<Light>());
    EXPECT_TRUE(red->GetComponent<MeshRenderer>());
    for (const char* name : {"Triggers", "HeadLightsFake", "BrakeLightsFake", "Lights", "Smoke", "BrakeSound",
                             "WhistleSound"}) {
        EXPECT_TRUE(car->FindChild(name)) << name;
    }
    // A spot light shines along its part's direction.
    const Vec3 beam = car->FindChild("HeadLights/Left")->GetTransform().Forward();
    // For unit vectors a dot product within 0.0001 of 1 means an angle of less than about 0.8
    // degrees.
    EXPECT_NEAR(glm::dot(beam, model->Find("HeadLights/Left")->light->direction), 1.0f, 1e-4f);
}

TEST_F(SceneTest, ClonesShareMeshesUntilOneIsRewritten) {
    const auto model = LoadContentModel("models/car_sedan.obj");
    ASSERT_TRUE(model);
    GameObject* prefab = ModelInstance::CreateTemplate(*model, "Sedan");
    GameObject* a = GameObject::Instantiate(*prefab);
    GameObject* b = GameObject::Instantiate(*prefab);
    auto* bodyA = a->FindChild("Body")->GetComponent<MeshRenderer>();
    auto* bodyB = b->FindChild("Body")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(bodyA && bodyB);
    EXPECT_EQ(bodyA->Mesh(), bodyB->Mesh());

    // Asking for a mutable mesh gives this renderer its own copy. The clone and the model keep the
    // shared one, so denting one car must not dent the others.
    MeshData* dented = bodyA->MutableMesh();
    dented->positions[0] += Vec3(0, -0.3f, 0);
    dented->MarkChanged();
    EXPECT_NE(bodyA->Mesh(), bodyB->Mesh());
    EXPECT_EQ(bodyB->Mesh(), model->Find("Body")->mesh.get());
    EXPECT_NE(bodyB->Mesh()->positions[0], dented->positions[0]);
    EXPECT_EQ(bodyA->MutableMesh(), dented);  // already its own: no second copy
}

TEST_F(SceneTest, RaceWithSixtyCarsAndTwentySegmentsStaysWithinTwoHundredDrawCalls) {
    const char* shapes[] = {"hatchback", "sedan", "sports", "suv", "pickup", "van", "truck", "bus", "police"};
    std::vector<GameObject*> prefabs;
    for (const char* s : shapes) {
        const auto model = LoadContentModel(std::string("models/car_") + s + ".obj");
        ASSERT_TRUE(model) << s;
        prefabs.push_back(ModelInstance::CreateTemplate(*model, s));
    }
    for (int i = 0; i < 60; ++i) {
        GameObject* car = GameObject::Instantiate(*prefabs[static_cast<std::size_t>(i) % prefabs.size()]);
        car->GetTransform().SetPosition(Vec3(i % 2 ? 2.0f : -2.0f, 0, 6.0f * i));
        // Every third car, 20 of the 60, has its brake lights on, so the scene mixes active and
        // inactive parts as a race would.
        car->FindChild("BrakeLightsFake")->SetActive(i % 3 == 0);
    }
    const char* looks[] = {"road_day", "road_dusk", "road_night"};
    for (int i = 0; i < 20; ++i) {
        GameObject* road = ModelInstance::CreateFromContent(std::string("models/") + looks[i % 3] + ".obj", "Road");
        ASSERT_TRUE(road);
        road->GetTransform().SetPosition(Vec3(0, 0, 50.0f * i));
    }
    GameObject::Create("Sun")->AddComponent<DirectionalLight>();
    for (int quality : {0, 4, 5}) {
        RenderSettings::SetQualityLevel(quality);
        m_engine->RunFrame(1.0f / 60.0f);
        const RenderStats& stats = m_module->GetRenderer().Stats();
        EXPECT_LE(stats.drawCalls, 200) << "quality " << quality;
        // Drawn and culled meshes together must exceed 420, seven per car, so the limit on draw
        // calls cannot be met by an almost empty scene.
        EXPECT_GT(stats.instances + stats.culled, 60 * 7) << "quality " << quality;
        EXPECT_GT(stats.instances, 100) << "quality " << quality;
    }
}

TEST_F(SceneTest, CameraMapsTheLeftHandedWorldOntoTheViewport) {
    m_camera->GetTransform().SetPosition(Vec3(0.0f));
    m_camera->GetTransform().SetRotation(Quat(1, 0, 0, 0));
    const Vec3 right = m_camera->WorldToViewportPoint(Vec3(3, 0, 10));
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    // The z of a viewport point is the distance along the view direction in world units, not a 0
    // to 1 depth. That is what lets ViewportToWorldPoint recover the original point below, and a
    // negative value means behind the camera.
    EXPECT_NEAR(right.z, 10.0f, 1e-4f);
    EXPECT_GT(m_camera->WorldToViewportPoint(Vec3(0, 3, 10)).y, 0.5f);
    EXPECT_LT(m_camera->WorldToViewportPoint(Vec3(0, 0, -5)).z, 0.0f);  // behind
    const Vec3 back = m_camera->ViewportToWorldPoint(right);
    EXPECT_NEAR(glm::distance(back, Vec3(3, 0, 10)), 0.0f, 1e-3f);
}

TEST_F(SceneTest, SkidSamplerMarksOnlyWhileTheWheelSlides) {
    auto* marks = GameObject::Create("Skids")->AddComponent<SkidMarks>();
    auto* sampler = GameObject::Create("Wheel")->AddComponent<SkidMarkSampler>();
    sampler->marks = marks;
    const Vec3 up(0, 1, 0), velocity(0, 0, 10);
    // Record is fed by hand, so slip and time step are exact. A slip of 0.05 is too small to leave
    // a mark, and -1 means no strip is in progress.
    sampler->Record(true, Vec3(2, 0, 0), up, 0.05f, velocity, 0.02f);  // grip
    EXPECT_EQ(sampler->LastIndex(), -1);
    sampler->Record(true, Vec3(2, 0, 0), up, -0.2f, velocity, 0.02f);  // sliding either way
    EXPECT_EQ(sampler->LastIndex(), 0);
    sampler->Record(true, Vec3(2, 0, 1), up, 0.3f, velocity, 0.02f);
    ASSERT_EQ(sampler->LastIndex(), 1);
    const MeshData& mesh = marks->Trail().Mesh();
    // Laid 2 * v * dt = 0.4 ahead of the hit, opacity 3 x slip.
    EXPECT_NEAR(mesh.positions[4 + 2].z, 1.4f, 1e-5f);
    // Index 4 + 2 skips the four vertices of mark 0 and picks one of mark 1. Its z is 1 + 2 x 10 x
    // 0.02 = 1.4 and its alpha 3 x 0.3 = 0.9.
    EXPECT_NEAR(mesh.colours[4 + 2].a, 0.9f, 1e-5f);
    sampler->Record(false, Vec3(2, 0, 2), up, 0.3f, velocity, 0.02f);  // airborne ends the strip
    EXPECT_EQ(sampler->LastIndex(), -1);
    m_engine->RunFrame(1.0f / 60.0f);
    EXPECT_GE(m_module->GetRenderer().Stats().drawCalls, 1);
}

TEST_F(SceneTest, AStillFrameRestsAndWhatChangesThePictureDrawsAgain) {
    m_module->SetRestWhenUnchanged(true);
    auto cube = [](const char* name, Vec3 at) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetPosition(at);
        return o->AddComponent<MeshRenderer>(std::make_shared<MeshData>(MakeCube()), Material{});
    };
    MeshRenderer* seen = cube("Seen", Vec3(0.0f));
    MeshRenderer* behind = cube("Behind", Vec3(0, 0, -500));  // behind the camera: culled
    const std::string png = (std::filesystem::temp_directory_path() / "kestrova-rest-capture.png").string();
    // A change to make and whether the next frame must draw because of it. The cases share one
    // scene and run in order, so their changes add up.
    struct Case {
        const char* change;
        std::function<void()> make;
        bool draws;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a seen mesh moves", [&] { seen->GetTransform().SetPosition(Vec3(0.5f, 0, 0)); }, true},
        {"its colour", [&] { seen->EditMaterial().baseColour = Vec4(1, 0, 0, 1); }, true},
        {"its mesh is rewritten", [&] { seen->MutableMesh()->MarkChanged(); }, true},
        {"a culled mesh moves", [&] { behind->GetTransform().SetPosition(Vec3(3, 0, -500)); }, false},
        {"the camera turns", [&] { m_camera->GetTransform().SetRotation(math::FromEuler(30, 0, 0)); }, true},
        {"the clear colour", [&] { m_camera->clearColour = Vec4(0, 0, 0, 1); }, true},
        {"the quality", [] { RenderSettings::SetQualityLevel(1); }, true},
        {"a capture", [&] { m_module->CaptureNow(png); }, true},
        {"a redraw request", [&] { m_module->RequestRedraw(); }, true},
    };
    for (const Case& c : cases) {
        // The first frame may still draw because of the previous case. The second has nothing new
        // and must rest, so that a draw after make can be put down to this change alone.
        m_engine->RunFrame(1.0f / 60.0f);
        m_engine->RunFrame(1.0f / 60.0f);
        ASSERT_TRUE(m_module->RestedThisFrame()) << "before " << c.change;
        c.make();
        m_engine->RunFrame(1.0f / 60.0f);
        EXPECT_EQ(m_module->DrawingThisFrame(), c.draws) << c.change;
        EXPECT_EQ(m_module->RestedThisFrame(), !c.draws) << c.change;
    }
    EXPECT_TRUE(std::filesystem::exists(png)) << "the capture of a still screen is drawn and written";
    std::filesystem::remove(png);
    m_module->SetRestWhenUnchanged(false);
    m_engine->RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(m_module->DrawingThisFrame()) << "without resting every frame draws";
}

}  // namespace
}  // namespace engine::test
