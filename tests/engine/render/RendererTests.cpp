/*
 * Draws small scenes through the fixture's Frame, reads the pixels back and compares them with
 * colours worked out by hand or with another frame. Where pixels cannot tell, as with batching and
 * culling, the tests read Stats, which describe the frame drawn last, so those reads must follow
 * the frame they are about. Most expectations hold a margin for 8-bit rounding and filtering,
 * while the checks on Prepare compare whole images byte for byte. Quality levels 0, 4 and 5 recur
 * because they switch local lights, multisampling and the shadow map.
 */
#include "RenderFixture.h"

#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace engine::test {
namespace {

// Builds translate * yaw * scale, so a vertex is scaled first, then turned about its own origin,
// then moved. The offset p is therefore not scaled: a unit cube at x = -3 with scale 4 spans x
// from -5 to -1.
Mat4 At(const Vec3& p, float yawDegrees = 0.0f, float scale = 1.0f) {
    Mat4 m = glm::translate(Mat4(1.0f), p);
    m = m * glm::mat4_cast(math::AngleAxis(yawDegrees, Vec3(0, 1, 0)));
    return glm::scale(m, Vec3(scale));
}

// An unlit material shows its colour without sun or ambient, so it stays visible in
// DarkEnvironment, where a lit one would be black.
Material Unlit(const Vec4& colour = Vec4(1.0f)) {
    Material m;
    m.lit = false;
    m.baseColour = colour;
    return m;
}

// The default tolerance of 0.02 is about five steps of an 8-bit channel. EXPECT rather than ASSERT
// lets all three channels report in one run.
void ExpectColour(const Vec3& actual, const Vec3& expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

using RendererTest = RenderFixture;

TEST_F(RendererTest, LitCubeShowsSunnyAndShadedSidesOverTheClearColour) {
    const MeshData cube = MakeCube(Vec4(0.9f, 0.2f, 0.1f, 1.0f));
    Environment env = DarkEnvironment();
    env.sunIntensity = 1.0f;
    env.sunColour = Vec3(1.0f);
    // Of the two faces the camera sees, only the right one has a normal with a +x part. The left
    // one is turned from the sun and keeps the ambient share alone: 0.9 x 0.25 = 0.225 in red.
    env.sunDirection = Vec3(-1.0f, 0.0f, 0.0f);  // travels towards -x: lights faces that look to +x
    env.ambientSky = env.ambientGround = Vec3(0.25f);
    CameraView camera = ForwardCamera();
    camera.clearColour = Vec4(0.0f, 0.0f, 1.0f, 1.0f);

    // Turned 45 degrees, the cube shows one face to the left of centre and one to the right.
    const Image image = Frame(camera, env, [&](Renderer& r) { r.Draw(cube, Material{}, At({0, 0, 3}, 45.0f)); });
    const Vec3 right = PixelAt(image, WIDTH / 2 + 12, HEIGHT / 2);
    const Vec3 left = PixelAt(image, WIDTH / 2 - 12, HEIGHT / 2);
    const Vec3 corner = PixelAt(image, 2, 2);

    ExpectColour(corner, Vec3(0, 0, 1));
    ExpectColour(left, Vec3(0.9f, 0.2f, 0.1f) * 0.25f, 0.03f);  // ambient only
    // The sun's share alone would be 0.9 x 0.707, about 0.64, so 0.6 can be passed only with the
    // sun's light and not by ambient, which gives 0.225.
    EXPECT_GT(right.r, 0.6f);                                   // facing the sun: about cos 45 of it
    EXPECT_GT(right.r, left.r * 2.0f);
    EXPECT_GT(right.r, right.g * 2.0f);  // still the cube's own hue
}

// One fog setting to check. The name serves both as the suffix of the test's name and as the text
// printed for the parameter.
struct FogCase {
    const char* name;
    FogMode mode;
    float distance;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FogCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FogCase& c, std::ostream* out) { *out << c.name; }

class FogTest : public RenderFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, SurfaceFadesIntoTheFogColourWithDistance) {
    const FogCase& c = GetParam();
    Environment env = DarkEnvironment();
    // The linear cases sit around the range 10 to 50: 5 lies before it, 30 is its midpoint and 120
    // lies past its end. The last value, 0.03, is the density for the exponential modes.
    env.fog = Fog{c.mode, Vec3(0.6f, 0.7f, 0.8f), 10.0f, 50.0f, 0.03f};
    const Vec3 surface(0.9f, 0.1f, 0.1f);
    // A square large enough to fill the centre of the view at any distance.
    const MeshData quad = MakeQuadFacingMinusZ(c.distance);
    const Image image = Frame(ForwardCamera(), env, [&](Renderer& r) {
        r.Draw(quad, Unlit(Vec4(surface, 1.0f)), At({0, 0, c.distance}));
    });
    // The expected colour comes from Fog::Visibility on the CPU, so the test holds the drawn fog
    // to the same curve. At a visibility of 0.5 the mix of fog and surface is (0.75, 0.4, 0.45).
    const float visibility = env.fog.Visibility(c.distance);
    ExpectColour(PixelAt(image, WIDTH / 2, HEIGHT / 2), glm::mix(env.fog.colour, surface, visibility));
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, FogTest,
                         ::testing::Values(FogCase{"LinearBeforeStart", FogMode::Linear, 5.0f},
                                           FogCase{"LinearHalfWay", FogMode::Linear, 30.0f},
                                           FogCase{"LinearBeyondEnd", FogMode::Linear, 120.0f},
                                           FogCase{"Exponential", FogMode::Exponential, 30.0f},
                                           FogCase{"ExponentialSquared", FogMode::ExponentialSquared, 30.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RendererTest, EmissiveGlowsInTheDarkAndThroughFog) {
    // Black vertex colours leave nothing for light to reflect, so whatever shows is the emissive
    // term. This also requires that emission is not multiplied by the vertex colour.
    const MeshData cube = MakeCube(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    Material light;
    light.emissive = Vec3(1.0f, 0.8f, 0.2f);

    const Image dark = Frame(ForwardCamera(), DarkEnvironment(), [&](Renderer& r) { r.Draw(cube, light, At({0, 0, 3})); });
    ExpectColour(PixelAt(dark, WIDTH / 2, HEIGHT / 2), light.emissive);

    Environment foggy = DarkEnvironment();
    // Linear fog from 1 to 20 is complete long before the cubes, whose near faces are at z = 58.
    // The plain cube must therefore show pure fog colour, while the glowing one has to stay at
    // least 0.3 above the fog's 0.2 in red.
    foggy.fog = Fog{FogMode::Linear, Vec3(0.2f, 0.2f, 0.3f), 1.0f, 20.0f, 0.0f};
    const MeshData plain = MakeCube(Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    const Image far = Frame(ForwardCamera(), foggy, [&](Renderer& r) {
        r.Draw(plain, Material{}, At({-3, 0, 60}, 0.0f, 4.0f));
        r.Draw(cube, light, At({3, 0, 60}, 0.0f, 4.0f));
    });
    const Vec3 fogged = PixelAt(far, WIDTH / 2 - 4, HEIGHT / 2);
    const Vec3 glowing = PixelAt(far, WIDTH / 2 + 4, HEIGHT / 2);
    ExpectColour(fogged, foggy.fog.colour);  // an unlit surface is swallowed
    EXPECT_GT(glowing.r, fogged.r + 0.3f);   // a light still shows
}

// Lit, unlit and blended draws use different programs; each must get the
// frame's camera, fog and sun whatever order the frame binds them in.
TEST_F(RendererTest, DrawsOfEveryProgramLookAsInAFrameOfTheirOwn) {
    Environment env;
    env.sunDirection = glm::normalize(Vec3(0.3f, -1.0f, 0.6f));
    env.sunIntensity = 1.0f;
    env.fog = Fog{FogMode::Linear, Vec3(0.3f, 0.2f, 0.4f), 2.0f, 30.0f, 0.0f};
    const MeshData cube = MakeCube(Vec4(0.8f, 0.6f, 0.4f, 1.0f));
    Material glow = Unlit(Vec4(0.2f, 0.5f, 0.3f, 0.6f));
    glow.blend = BlendMode::Additive;
    // Each entry pairs a draw with the pixel column where it is sampled. The turned cubes stay
    // apart, spanning about -4.28 to -1.72, -1.39 to 1.39 and 1.84 to 4.16 in x, so a sampled
    // pixel depends on one draw and the additive cube has only the background behind it.
    const struct {
        Material material;
        Mat4 world;
        int x;
    } draws[] = {{Unlit(Vec4(0.1f, 0.7f, 0.9f, 1.0f)), At({-3, 0, 12}, 20.0f, 2.0f), WIDTH / 2 - 30},
                 {Material{}, At({0, 0, 12}, 35.0f, 2.0f), WIDTH / 2},
                 {glow, At({3, 0, 12}, 10.0f, 2.0f), WIDTH / 2 + 30}};
    const Image together = Frame(ForwardCamera(), env, [&](Renderer& r) {
        for (const auto& d : draws) r.Draw(cube, d.material, d.world);
    });
    for (const auto& d : draws) {
        const Image alone = Frame(ForwardCamera(), env, [&](Renderer& r) { r.Draw(cube, d.material, d.world); });
        // The tolerance admits one 8-bit step (1/255, about 0.0039) but not two, so a program left
        // with stale camera, fog or sun values shows up.
        ExpectColour(PixelAt(together, d.x, HEIGHT / 2), PixelAt(alone, d.x, HEIGHT / 2), 0.005f);
    }
    // Two blank frames would match each other as well. Requiring the middle cube to be redder than
    // the blended one rules that out.
    EXPECT_GT(PixelAt(together, WIDTH / 2, HEIGHT / 2).r, PixelAt(together, WIDTH / 2 + 30, HEIGHT / 2).r);
}

// Readying the drawing (on a loading screen) touches no pixel of the frame
// on screen and leaves nothing behind that changes the next frame.
TEST_F(RendererTest, PrepareChangesNeitherThisFrameNorTheNext) {
    Environment env;
    env.sunIntensity = 1.0f;
    const MeshData cube = MakeCube(Vec4(0.8f, 0.6f, 0.4f, 1.0f));
    Material glow = Unlit(Vec4(0.2f, 0.5f, 0.3f, 0.6f));
    glow.blend = BlendMode::Additive;
    // One lit, one additive and one billboard draw, submitted identically for every frame below,
    // so any difference between images comes from Prepare.
    auto draw = [&](Renderer& r) {
        r.Draw(cube, Material{}, At({-1, 0, 6}, 30.0f));
        r.Draw(cube, glow, At({1, 0, 5}, 10.0f));
        r.DrawBillboard({.position = Vec3(0, 1, 4), .size = 1.0f, .colour = Vec4(1, 0.5f, 0.2f, 1)});
    };
    for (int quality : {0, 4, 5}) {  // straight into the back buffer, multisampled, with the shadow map
        m_renderer->SetQualityLevel(quality);
        const Image before = Frame(ForwardCamera(), env, draw);
        const int drawCalls = m_renderer->Stats().drawCalls;
        // The frame is spelled out instead of calling Frame, because Frame swaps before it
        // returns. The image has to be read both before and after Prepare while it is still in the
        // back buffer, whose content is undefined after a swap.
        m_renderer->BeginFrame(ForwardCamera(), env, m_window->Width(), m_window->Height());
        draw(*m_renderer);
        m_renderer->EndFrame();
        const Image shown = m_window->ReadFrame();
        m_renderer->Prepare();
        EXPECT_EQ(m_window->ReadFrame().rgba, shown.rgba) << "quality " << quality;
        // The count was taken from the reference frame of the same scene, so work done by Prepare
        // must not be added to the frame's statistics.
        EXPECT_EQ(m_renderer->Stats().drawCalls, drawCalls);
        m_window->Swap();
        EXPECT_EQ(Frame(ForwardCamera(), env, draw).rgba, before.rgba) << "quality " << quality;
    }
}

TEST_F(RendererTest, LeftHandedFrameShowsPlusXOnTheRightAndPlusYAtTheTop) {
    const MeshData cube = MakeCube();
    const Material white = Unlit();
    // Returns the mean position of pixels whose red exceeds 128, in image coordinates, or (-1, -1)
    // when there are none. An empty image cannot pass unnoticed: -1 fails the x checks of both
    // cubes below.
    auto centroid = [](const Image& image) {
        Vec2 sum(0.0f);
        int n = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y)[0] > 128) {
                    sum += Vec2(static_cast<float>(x), static_cast<float>(y));
                    ++n;
                }
            }
        }
        return n ? sum / static_cast<float>(n) : Vec2(-1.0f);
    };
    const Vec2 atPlusX =
        centroid(Frame(ForwardCamera(), DarkEnvironment(), [&](Renderer& r) { r.Draw(cube, white, At({2, 0, 8})); }));
    const Vec2 atPlusY =
        centroid(Frame(ForwardCamera(), DarkEnvironment(), [&](Renderer& r) { r.Draw(cube, white, At({0, 2, 8})); }));
    // The limits leave a clear gap from the centre: x must pass 96 of 160, and for the raised cube
    // y must stay under 48 of 120.
    EXPECT_GT(atPlusX.x, WIDTH * 0.6f);
    EXPECT_NEAR(atPlusX.y, HEIGHT / 2.0f, 2.0f);
    EXPECT_LT(atPlusY.y, HEIGHT * 0.4f);  // image rows run top to bottom
    EXPECT_NEAR(atPlusY.x, WIDTH / 2.0f, 2.0f);
}

TEST_F(RendererTest, FacesTurnedAwayAreCulled) {
    const MeshData quad = MakeQuadFacingMinusZ(1.0f);
    // Yaw turns the square about its own centre, so at 180 degrees it still covers the sampled
    // pixel but shows its back. A culled back leaves the black clear colour there.
    auto centre = [&](float yaw) {
        const Image image = Frame(ForwardCamera(), DarkEnvironment(),
                                  [&](Renderer& r) { r.Draw(quad, Unlit(), At({0, 0, 4}, yaw)); });
        return PixelAt(image, WIDTH / 2, HEIGHT / 2).r;
    };
    EXPECT_GT(centre(0.0f), 0.9f);
    EXPECT_LT(centre(180.0f), 0.1f);
}

TEST_F(RendererTest, RewrittenMeshIsUploadedAgain) {
    MeshData quad = MakeQuadFacingMinusZ(1.0f, Vec4(1, 0, 0, 1));
    // The lambda holds the mesh by reference, so the three calls draw the same MeshData object
    // with whatever its arrays contain at that moment.
    auto draw = [&] {
        return PixelAt(Frame(ForwardCamera(), DarkEnvironment(),
                             [&](Renderer& r) { r.Draw(quad, Unlit(), At({0, 0, 4})); }),
                       WIDTH / 2, HEIGHT / 2);
    };
    ExpectColour(draw(), Vec3(1, 0, 0));
    quad.colours.assign(quad.colours.size(), Vec4(0, 1, 0, 1));
    // Edits to the arrays are not noticed by themselves. Code that rewrites a mesh must call
    // MarkChanged, or the picture keeps showing the old data.
    ExpectColour(draw(), Vec3(1, 0, 0));  // not marked: the old upload stays
    quad.MarkChanged();
    ExpectColour(draw(), Vec3(0, 1, 0));
}

TEST_F(RendererTest, RaceSizedSceneBatchesIntoOneCallPerMesh) {
    // 60 cars of 9 shapes, each car 10 parts (body, 4 wheels sharing a mesh,
    // lights, windows, shadow...), and 20 road segments of 3 looks.
    std::vector<MeshData> parts;
    // Six meshes for each of nine shapes take indices 0 to 53, and the three road looks take 54 to
    // 56. All are made before the first draw, so the vector does not move them while the frame is
    // submitted.
    for (int i = 0; i < 9 * 6 + 3; ++i) parts.push_back(MakeCube());
    Environment env = DarkEnvironment();
    RenderStats stats;
    Frame(ForwardCamera(), env, [&](Renderer& r) {
        for (int car = 0; car < 60; ++car) {
            const int shape = car % 9;
            for (int part = 0; part < 10; ++part) {
                Material m;
                m.baseColour = Vec4(static_cast<float>(car) / 60.0f, 0.5f, 0.5f, 1.0f);  // a colour per car
                // Parts 5 to 9 all use the shape's sixth mesh. Car 17 has shape 8 and so uses
                // meshes 48 to 53. Shape 0 is used by seven cars, which puts 7 instances in its
                // first mesh and 35 in its sixth.
                r.Draw(parts[shape * 6 + std::min(part, 5)], m, At({car % 6 - 3.0f, 0, 10.0f + car}));
            }
        }
        for (int segment = 0; segment < 20; ++segment) {
            r.Draw(parts[54 + segment % 3], Material{}, At({0, -2, 10.0f + segment * 10.0f}));
        }
    });
    stats = m_renderer->Stats();
    EXPECT_EQ(stats.culled, 0);  // everything stands in view
    // 60 cars x 10 parts + 20 segments = 620 instances, drawn in 9 x 6 + 3 = 57 calls. The count
    // holds only if materials differing in base colour alone still share a batch.
    EXPECT_EQ(stats.instances, 620);
    EXPECT_EQ(stats.drawCalls, 57);
    EXPECT_LE(stats.drawCalls, 200);
}

TEST_F(RendererTest, MeshesOutsideTheViewAreNotDrawn) {
    const MeshData cube = MakeCube();
    Frame(ForwardCamera(), DarkEnvironment(), [&](Renderer& r) {
        r.Draw(cube, Material{}, At({0, 0, 5}));    // ahead
        r.Draw(cube, Material{}, At({0, 0, -5}));   // behind
        r.Draw(cube, Material{}, At({40, 0, 5}));   // far to the side
        r.Draw(cube, Material{}, At({0, 0, 600}));  // beyond the far plane
        // This cube spans x from 2.8 to 3.8 and z from 4.5 to 5.5. Culling has to keep a mesh as
        // long as part of it is in view, or pieces would vanish at the screen's border.
        r.Draw(cube, Material{}, At({3.3f, 0, 5}));  // just over the edge, its corner still shows
    });
    EXPECT_EQ(m_renderer->Stats().instances, 2);
    EXPECT_EQ(m_renderer->Stats().culled, 3);
}

TEST_F(RendererTest, LocalLightsFollowTheQualityLevel) {
    const MeshData quad = MakeQuadFacingMinusZ(3.0f, Vec4(1.0f));
    LocalLight lamp;
    lamp.position = Vec3(0, 0, 2);
    lamp.colour = Vec3(1.0f, 1.0f, 1.0f);
    lamp.range = 10.0f;
    // The lamp is added after the square it lights, so the order of submissions within a frame
    // must not matter. With no sun or ambient, the lamp is the only source of brightness.
    auto brightness = [&](int quality) {
        m_renderer->SetQualityLevel(quality);
        const Image image = Frame(ForwardCamera(), DarkEnvironment(), [&](Renderer& r) {
            r.Draw(quad, Material{}, At({0, 0, 4}));
            r.AddLight(lamp);
        });
        return PixelAt(image, WIDTH / 2, HEIGHT / 2).r;
    };
    EXPECT_LT(brightness(0), 0.02f);
    EXPECT_GT(brightness(4), 0.4f);
    // Statistics belong to the last frame, here the one at quality 4. Swapping the two checks
    // above would make this read the frame at quality 0.
    EXPECT_EQ(m_renderer->Stats().localLights, 1);
}

TEST_F(RendererTest, SpotLightLightsOnlyInsideItsCone) {
    const MeshData quad = MakeQuadFacingMinusZ(6.0f, Vec4(1.0f));
    LocalLight spot;
    spot.type = LocalLightType::Spot;
    spot.position = Vec3(0, 0, 1);
    spot.direction = Vec3(0, 0, 1);
    spot.range = 20.0f;
    spot.spotAngle = 30.0f;
    m_renderer->SetQualityLevel(4);
    const Image image = Frame(ForwardCamera(), DarkEnvironment(), [&](Renderer& r) {
        r.Draw(quad, Material{}, At({0, 0, 5}));
        r.AddLight(spot);
    });
    EXPECT_GT(PixelAt(image, WIDTH / 2, HEIGHT / 2).r, 0.3f);
    // This pixel lies three quarters of the way from the centre to the right edge and is still on
    // the square, which reaches 6 units to each side at a distance of 5. It is dark for want of
    // light, not of surface.
    EXPECT_LT(PixelAt(image, WIDTH / 2 + 60, HEIGHT / 2).r, 0.02f);
}

TEST_F(RendererTest, ShadowMapDarkensTheGroundUnderABoxOnlyAtTopQuality) {
    const MeshData ground = MakeCube(Vec4(0.8f, 0.8f, 0.8f, 1.0f));
    const MeshData box = MakeCube(Vec4(0.8f, 0.2f, 0.2f, 1.0f));
    Environment env = DarkEnvironment();
    env.sunIntensity = 1.0f;
    env.sunDirection = Vec3(1.0f, -1.0f, 0.0f);  // slanted: a box 3 up and 3 to the left shades the centre
    env.ambientSky = env.ambientGround = Vec3(0.2f);
    CameraView camera = ForwardCamera();
    camera.position = Vec3(0, 8, 0);
    // From 8 units up and 60 degrees down, the centre ray meets the ground at z = 8 / tan 60,
    // about 4.62. The box at (-3, 3, 4.6) casts its shadow 3 right and 3 down, to (0, 0, 4.6), so
    // the two meet.
    camera.rotation = math::FromEuler(60.0f, 0.0f, 0.0f);  // looking down onto the ground ahead
    // The view's centre looks at ground that the box, off to the side, shades.
    auto groundInShadow = [&](int quality) {
        m_renderer->SetQualityLevel(quality);
        const Image image = Frame(camera, env, [&](Renderer& r) {
            // At offers only a uniform scale, so these matrices are built directly. A height of 1
            // centred at y = -0.5 puts the top of the ground at exactly y = 0.
            r.Draw(ground, Material{}, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, -0.5f, 8)), Vec3(40, 1, 40)));
            r.Draw(box, Material{}, glm::scale(glm::translate(Mat4(1.0f), Vec3(-3, 3, 4.6f)), Vec3(2, 0.5f, 2)));
        });
        return PixelAt(image, WIDTH / 2, HEIGHT / 2).r;
    };
    const float without = groundInShadow(4);
    const float with = groundInShadow(5);
    EXPECT_GT(without, 0.6f);
    // In shadow only ambient remains, 0.8 x 0.2 = 0.16 in red, far below 0.6 of the sunlit value.
    // The quality 5 frame is drawn last so that the shadow statistics below belong to it.
    EXPECT_LT(with, without * 0.6f);
    EXPECT_GT(m_renderer->Stats().shadowDrawCalls, 0);
}

// A square whose left edge runs down the middle of the view, orange on blue:
// below full scale the scene is drawn smaller, fills the whole window all the
// same, and the stretched edge is soft where it was hard.
TEST_F(RendererTest, RenderScaleDrawsTheSceneSmallerAndStretchesItOverTheWindow) {
    const MeshData square = MakeQuadFacingMinusZ(1.0f, Vec4(1.0f, 0.5f, 0.0f, 1.0f));
    CameraView camera = ForwardCamera();
    camera.clearColour = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const struct {
        int quality;  // 0 draws straight into the target, 4 resolves a multisampled one
        float scale;
        int sceneWidth, sceneHeight;
    } cases[] = {{0, 1.0f, 160, 120}, {0, 0.5f, 80, 60}, {4, 0.5f, 80, 60}, {0, 0.7f, 112, 84}, {4, 1.0f, 160, 120}};
    for (const auto& c : cases) {
        m_renderer->SetQualityLevel(c.quality);
        m_renderer->SetRenderScale(c.scale);
        const Image image = Frame(camera, DarkEnvironment(), [&](Renderer& r) {
            // Moved right by its half size, the square covers x from 0 to 2, which puts its left
            // edge on the boundary between columns 79 and 80.
            r.Draw(square, Unlit(), At({1.0f, 0.0f, 3.0f}));
        });
        const std::string what = "quality " + std::to_string(c.quality) + ", scale " + std::to_string(c.scale);
        EXPECT_EQ(m_renderer->Stats().sceneWidth, c.sceneWidth) << what;
        EXPECT_EQ(m_renderer->Stats().sceneHeight, c.sceneHeight) << what;
        ASSERT_EQ(image.width, WIDTH) << what;
        // The samples 15 pixels either side lie outside the band of 10 scanned for softness, so
        // filtering at the edge does not disturb them.
        ExpectColour(PixelAt(image, WIDTH / 2 - 15, HEIGHT / 2), Vec3(0, 0, 1));
        ExpectColour(PixelAt(image, WIDTH / 2 + 15, HEIGHT / 2), Vec3(1.0f, 0.5f, 0.0f));
        ExpectColour(PixelAt(image, WIDTH - 2, HEIGHT - 2), Vec3(0, 0, 1));  // the far corner is drawn too
        // Counts the pixels in columns 70 to 90 that mix both colours. Blue is 1 on the background
        // and 0 on the square, so a value in between marks a blended pixel. Full scale at quality
        // 4 is left unchecked, since multisampling may soften an edge too.
        int soft = 0;
        for (int x = WIDTH / 2 - 10; x <= WIDTH / 2 + 10; ++x) {
            const Vec3 p = PixelAt(image, x, HEIGHT / 2);
            soft += p.b > 0.05f && p.b < 0.95f ? 1 : 0;
        }
        if (c.quality == 0 && c.scale == 1.0f) {
            EXPECT_EQ(soft, 0) << "a hard edge at full scale";
        }
        if (c.scale < 1.0f) {
            EXPECT_GE(soft, 1) << what << ": stretched with filtering";
        }
    }
    // Scales out of range are clamped, not rejected: 0 becomes the minimum and 2 becomes 1.
    m_renderer->SetRenderScale(0.0f);
    EXPECT_FLOAT_EQ(m_renderer->RenderScale(), Renderer::MIN_RENDER_SCALE);
    m_renderer->SetRenderScale(2.0f);
    EXPECT_FLOAT_EQ(m_renderer->RenderScale(), 1.0f);
}

TEST_F(RendererTest, BillboardsAndBlendedMeshesDrawOverOpaqueOnes) {
    const MeshData wall = MakeQuadFacingMinusZ(5.0f, Vec4(0.2f, 0.2f, 0.2f, 1.0f));
    Billboard spark;
    spark.position = Vec3(0, 0, 4);
    spark.size = 1.0f;
    spark.colour = Vec4(1.0f, 0.6f, 0.0f, 1.0f);
    const Image image = Frame(ForwardCamera(), DarkEnvironment(), [&](Renderer& r) {
        r.Draw(wall, Unlit(), At({0, 0, 6}));
        r.DrawBillboard(spark);
    });
    const Vec3 centre = PixelAt(image, WIDTH / 2, HEIGHT / 2);
    // The sprite is added to the wall: red 0.2 + 1.0 saturates at 1, green is 0.2 + 0.6 = 0.8 and
    // blue stays 0.2. Plain replacement would leave 0.6 and 0 there.
    ExpectColour(centre, Vec3(1.0f, 0.8f, 0.2f), 0.05f);  // added onto the wall's grey
    ExpectColour(PixelAt(image, 5, 5), Vec3(0.2f));        // outside the sprite
    EXPECT_EQ(m_renderer->Stats().billboards, 1);
}

}  // namespace
}  // namespace engine::test
