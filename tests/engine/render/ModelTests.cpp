/*
 * Feeds OBJ text with "#@" extras to the model parser and checks the parts, meshes, lights and
 * boxes that come out, then checks that images survive a PNG round trip and are halved correctly.
 * Parser tests use text held in memory and read failures from an error string, whereas the file
 * loaders report failures through the log, which is why those tests reset its counters first. The
 * last test loads the real content and looks parts up by path, so it depends on the content root
 * being set up.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

// Covers the forms a part can take: four or three corners, vertices with and without a colour, a
// pivot, and markers with no geometry. The wheel's face counts backwards, so -3 -2 -1 names the
// three vertices read just before it.
constexpr const char* CAR_LIKE = R"(# two parts, a nested marker and extras
o Body
#@ origin 0 0 0
v 0 0 0 1 0 0
v 1 0 0 1 0 0
v 1 1 0 1 0 0
v 0 1 0 1 0 0
f 1 2 3 4
o Wheel_FL
#@ origin -1 0.5 2
v -1 0 2 0.1 0.1 0.1
v -1 1 2
v -1 1 3
f -3 -2 -1
o Lights/Head
#@ origin 0.5 1 3
#@ light spot 1 0.9 0.8 2 20 40 0 0 1
o Triggers/Front
#@ origin 0 0.5 2
#@ box 1.5 1 0.5
o Glow
#@ emissive 1 0.5 0
#@ blend additive
v 0 0 0
v 0 1 0
v 1 0 0
f 1 2 3
)";

TEST(ModelTest, PartsKeepNamesPivotsNestingAndExtras) {
    std::string error;
    auto model = ParseObjModel(CAR_LIKE, "car.obj", &error);
    ASSERT_TRUE(model) << error;

    const ModelPart* body = model->Find("Body");
    ASSERT_TRUE(body && body->mesh);
    EXPECT_EQ(body->mesh->TriangleCount(), 2u);  // the quad is split in two
    EXPECT_EQ(body->mesh->colours[0], Vec4(1, 0, 0, 1));
    // No normals are given, so one is worked out from the corners in order: (1,0,0) cross (1,1,0)
    // is (0,0,1). Listing the corners the other way round would turn it to face -z.
    EXPECT_EQ(body->mesh->normals[0], Vec3(0, 0, 1));  // flat, from the winding

    const ModelPart* wheel = model->Find("Wheel_FL");
    ASSERT_TRUE(wheel && wheel->mesh);
    EXPECT_EQ(wheel->origin, Vec3(-1, 0.5f, 2));
    // File positions are absolute and the part's origin is subtracted: (-1, 0, 2) - (-1, 0.5, 2) =
    // (0, -0.5, 0).
    EXPECT_EQ(wheel->mesh->positions[0], Vec3(0, -0.5f, 0));  // relative to its pivot
    EXPECT_EQ(wheel->mesh->colours[1], Vec4(1.0f));            // no colour given: white

    // "Lights" and "Triggers" were never named but exist as parents, before their children.
    const ModelPart* lights = model->Find("Lights");
    ASSERT_TRUE(lights);
    EXPECT_FALSE(lights->mesh);
    // Both pointers point into the parts array, so subtracting its start gives their indices. With
    // parents first, one pass in order can build the hierarchy.
    EXPECT_LT(lights - model->parts.data(), model->Find("Lights/Head") - model->parts.data());
    const ModelPart* head = model->Find("Lights/Head");
    EXPECT_EQ(head->Name(), "Head");
    EXPECT_EQ(head->ParentPath(), "Lights");
    ASSERT_TRUE(head->light);
    EXPECT_EQ(head->light->type, LocalLightType::Spot);
    // Of the numbers after "spot", 40 is the angle and the last three are the direction.
    EXPECT_FLOAT_EQ(head->light->spotAngle, 40.0f);
    EXPECT_EQ(head->light->direction, Vec3(0, 0, 1));
    ASSERT_TRUE(model->Find("Triggers/Front")->box);
    EXPECT_EQ(*model->Find("Triggers/Front")->box, Vec3(1.5f, 1, 0.5f));

    const ModelPart* glow = model->Find("Glow");
    EXPECT_EQ(glow->material.emissive, Vec3(1, 0.5f, 0));
    EXPECT_EQ(glow->material.blend, BlendMode::Additive);
}

TEST(ModelTest, IdenticalPartMeshesAreShared) {
    // A and B lie at different places but have equal vertices once their origins are subtracted:
    // (0,0,0), (0,1,0), (1,0,0). C has (0,2,0) in the middle and must get a mesh of its own. The
    // faces count on to 4 and 7 because OBJ numbers vertices across the whole file, not for each
    // part.
    const char* text =
        "o A\n#@ origin 1 0 0\nv 1 0 0\nv 1 1 0\nv 2 0 0\nf 1 2 3\n"
        "o B\n#@ origin 5 0 0\nv 5 0 0\nv 5 1 0\nv 6 0 0\nf 4 5 6\n"
        "o C\n#@ origin 5 0 0\nv 5 0 0\nv 5 2 0\nv 6 0 0\nf 7 8 9\n";
    std::string error;
    auto model = ParseObjModel(text, "wheels.obj", &error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->Find("A")->mesh, model->Find("B")->mesh);
    EXPECT_NE(model->Find("A")->mesh, model->Find("C")->mesh);
}

TEST(ModelTest, MalformedTextNamesTheSourceAndLine) {
    // Lines are counted from 1, and a faulty corner is quoted as written. In the third case corner
    // 1 does exist, so the message has to name corner 2, the first one without a vertex.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"v 1 2\n", "m.obj:1: a vertex needs x y z"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "m.obj:3: a face needs three corners"},
        {"v 0 0 0\nf 1 2 3\n", "m.obj:2: face corner '2' names no vertex"},
        {"v 0 0 0 1 1\n", "m.obj:1: a vertex colour needs r g b [a]"},
        {"v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1//4 2 3\n", "m.obj:4: face corner '1//4' names no normal"},
        {"o A\n#@ light flood 1 1 1 1 1\n", "m.obj:2: light is point or spot"},
        {"o A\n#@ blend glass\n", "m.obj:2: blend is alpha or additive"},
        {"f x y z\n", "m.obj:1: bad face corner 'x'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseObjModel(c.text, "m.obj", &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(ModelTest, MissingOrBrokenFilesGiveNoneAndOneLogLineNamingThePath) {
    const std::string dir = testing::TempDir();
    const std::string broken = dir + "/broken_model.obj";
    {
        // The file is closed before it is loaded, since buffered text might otherwise not be on
        // disk yet.
        std::FILE* f = std::fopen(broken.c_str(), "w");
        std::fputs("v 1 2\n", f);
        std::fclose(f);
    }
    // One path doesn't exist and the other holds a vertex with only two numbers. Resetting the
    // counts in each round makes the expected single error apply to each path by itself.
    for (const std::string& path : {dir + "/no_such_model.obj", broken}) {
        Log::ResetCounts();
        EXPECT_FALSE(LoadObjModel(path));
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        EXPECT_NE(Log::Ring().back().text.find(path), std::string::npos);
    }
    std::filesystem::remove(broken);
}

TEST(ImageTest, PngRoundTripsAndAMissingPictureIsReportedOnce) {
    Image image;
    image.width = 3;
    image.height = 2;
    // Red differs in every pixel, from 0 to 200 in steps of 40, and the other channels differ from
    // one another, so a mix-up of pixels or of channels would show.
    for (int i = 0; i < 6; ++i) image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 40), 7, 200, 255});
    const std::string path = testing::TempDir() + "/roundtrip.png";
    ASSERT_TRUE(WritePng(path, image));
    const auto back = LoadImageFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->rgba, image.rgba);
    std::filesystem::remove(path);

    Log::ResetCounts();
    EXPECT_FALSE(LoadImageFile(testing::TempDir() + "/no_such_picture.png"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    // The folder in this path doesn't exist, so the write fails. The counts were not reset in
    // between, hence a total of 2.
    EXPECT_FALSE(WritePng(testing::TempDir() + "/no_such_dir/x.png", image));
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
}

// Mipmap halving: each pixel averages the 2x2 block under it (rounded), an
// odd edge reuses its last row or column, and a line stays one pixel wide.
TEST(ImageTest, HalfSizeAveragesEachTwoByTwoBlock) {
    const auto grey = [](int w, int h, std::initializer_list<int> values) {
        Image image;
        image.width = w;
        image.height = h;
        for (int v : values) image.rgba.insert(image.rgba.end(), {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 255});
        return image;
    };
    struct Case {
        Image in;
        int width, height;
        std::vector<int> out;  // the red channel of each pixel
    };
    // In the first image the left block gives (0 + 10 + 20 + 30) / 4 = 15 and the right one 602 /
    // 4 = 150.5, rounded up to 151. In the 3x3 image only 0, 4, 8 and 12 count, giving 6, and the
    // 250s along the edges play no part. In the 1x5 column the pairs give 15 and 35.5, rounded to
    // 36, and the trailing 99 is left over.
    const Case cases[] = {
        {grey(4, 2, {0, 10, 100, 101, 20, 30, 200, 201}), 2, 1, {15, 151}},
        {grey(3, 3, {0, 4, 250, 8, 12, 250, 250, 250, 250}), 1, 1, {6}},
        {grey(1, 5, {10, 20, 30, 41, 99}), 1, 2, {15, 36}},
        {grey(1, 1, {77}), 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const Image half = HalfSize(c.in);
        ASSERT_EQ(half.width, c.width);
        ASSERT_EQ(half.height, c.height);
        // Four bytes per pixel; this must hold before the loop below indexes the pixels.
        ASSERT_EQ(half.rgba.size(), c.out.size() * 4);
        for (std::size_t i = 0; i < c.out.size(); ++i) {
            EXPECT_EQ(half.rgba[i * 4], c.out[i]) << c.in.width << "x" << c.in.height << " pixel " << i;
            EXPECT_EQ(half.rgba[i * 4 + 3], 255);
        }
    }
}

// The generated content: every car has what the car code looks up by name.
TEST(ContentModelsTest, CarsCarryTheNamedPartsTheGameExpects) {
    const char* cars[] = {"hatchback", "sedan", "sports", "suv", "pickup", "van", "truck", "bus", "police"};
    const char* parts[] = {"Body",        "Wheel_FL",     "Wheel_FR",   "Wheel_RL",     "Wheel_RR",
                           "HeadLightsFake", "BrakeLightsFake", "HeadLights", "Lights",   "Triggers",
                           "Smoke",       "BrakeSound",   "WhistleSound", "FrontWheelPos", "Shadow"};
    for (const char* car : cars) {
        const auto model = LoadContentModel(std::string("models/car_") + car + ".obj");
        ASSERT_TRUE(model) << car;
        for (const char* part : parts) EXPECT_TRUE(model->Find(part)) << car << " lacks " << part;
        // Four separate wheels at the corners, sharing one mesh so they batch.
        const ModelPart* fl = model->Find("Wheel_FL");
        const ModelPart* rr = model->Find("Wheel_RR");
        // Left is negative x and the front is positive z, so these four checks place the front
        // left and rear right wheels at opposite corners.
        EXPECT_LT(fl->origin.x, 0.0f);
        EXPECT_GT(fl->origin.z, 0.0f);
        EXPECT_GT(rr->origin.x, 0.0f);
        EXPECT_LT(rr->origin.z, 0.0f);
        // Sharing works only if each wheel's vertices are identical relative to its own origin, so
        // a wheel mirrored in the content would fail here.
        EXPECT_EQ(fl->mesh, rr->mesh) << car;
        EXPECT_GT(model->Find("Triggers/Front")->origin.z, 0.0f);  // a head trigger
        EXPECT_TRUE(model->Find("HeadLights/Left")->light);
    }
    const auto police = LoadContentModel("models/car_police.obj");
    EXPECT_TRUE(police->Find("SpecialLights/Red")->light);
    EXPECT_TRUE(police->Find("SpecialLights/Blue")->light);
    for (const char* other : {"road_day", "road_dusk", "road_night", "gem", "finish_line"}) {
        EXPECT_TRUE(LoadContentModel(std::string("models/") + other + ".obj")) << other;
    }
    // A nested path is looked up whole, with its parents' names in front.
    EXPECT_TRUE(LoadContentModel("models/road_night.obj")->Find("Waypoints/Up/P1"));
}

}  // namespace
}  // namespace engine
