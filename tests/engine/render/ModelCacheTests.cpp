/*
 * Checks that a parsed OBJ model survives being encoded to cache bytes and decoded again, and that
 * unusable bytes are refused with a reason. Most tests go from ParseObjModel through
 * ModelCache::Encode to ModelCache::Decode, which also takes the OBJ text so that it can tell a
 * cache of different text from a current one. The last two tests go through LoadContentModel with
 * files in a temporary folder. They alter the content root or the environment for the whole
 * process and must put it back before another test loads content.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Model.h"
#include "engine/render/ModelCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// A cross build with no emulator to run its baker writes no model cache.
#ifdef KESTROVA_NO_MODEL_CACHE
constexpr bool BUILD_WROTE_MODEL_CACHE = false;
#else
constexpr bool BUILD_WROTE_MODEL_CACHE = true;
#endif

// Binary mode keeps the bytes as they are on disk, which matters because the text is part of what
// the cache is checked against. A file that can't be opened gives an empty string.
std::string ReadContent(const std::string& relative) {
    std::ifstream in(Resources::Path(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every field the parser fills, compared exactly, and meshes shared between
// the same parts.
void ExpectSameModel(const Model& a, const Model& b) {
    // The sizes must match before the loop indexes both lists by the same i. A failed ASSERT only
    // leaves this helper, so the calling test carries on.
    ASSERT_EQ(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        const ModelPart& p = a.parts[i];
        const ModelPart& q = b.parts[i];
        SCOPED_TRACE(p.path);
        EXPECT_EQ(p.path, q.path);
        EXPECT_EQ(p.origin, q.origin);
        EXPECT_EQ(p.material.baseColour, q.material.baseColour);
        EXPECT_EQ(p.material.emissive, q.material.emissive);
        EXPECT_EQ(p.material.blend, q.material.blend);
        EXPECT_EQ(p.material.lit, q.material.lit);
        EXPECT_EQ(p.material.castsShadow, q.material.castsShadow);
        EXPECT_EQ(p.material.queue, q.material.queue);
        EXPECT_EQ(p.box, q.box);
        EXPECT_EQ(p.shadow, q.shadow);
        // Both lights must be present or absent together, or the comparisons below would
        // dereference an empty optional.
        ASSERT_EQ(p.light.has_value(), q.light.has_value());
        if (p.light) {
            EXPECT_EQ(p.light->type, q.light->type);
            EXPECT_EQ(p.light->colour, q.light->colour);
            EXPECT_EQ(p.light->intensity, q.light->intensity);
            EXPECT_EQ(p.light->range, q.light->range);
            EXPECT_EQ(p.light->spotAngle, q.light->spotAngle);
            EXPECT_EQ(p.light->direction, q.light->direction);
        }
        ASSERT_EQ(p.mesh == nullptr, q.mesh == nullptr);
        if (!p.mesh) continue;
        EXPECT_EQ(p.mesh->positions, q.mesh->positions);
        EXPECT_EQ(p.mesh->normals, q.mesh->normals);
        EXPECT_EQ(p.mesh->colours, q.mesh->colours);
        EXPECT_EQ(p.mesh->indices, q.mesh->indices);
        for (std::size_t j = 0; j < i; ++j) {
            if (!a.parts[j].mesh) continue;
            // The two models hold separate mesh objects, so pointers can't be compared across
            // them. What must agree is the pattern: parts j and i share a mesh in one model
            // exactly when they do in the other.
            EXPECT_EQ(a.parts[j].mesh == p.mesh, b.parts[j].mesh == q.mesh) << "sharing with " << a.parts[j].path;
            // Meshes keep the order they were made in, so they draw in the same order.
            EXPECT_EQ(a.parts[j].mesh->Id() < p.mesh->Id(), b.parts[j].mesh->Id() < q.mesh->Id());
        }
    }
}

TEST(ModelCacheTest, EveryContentModelComesBackAsTheParserMadeIt) {
    for (const auto& entry : std::filesystem::directory_iterator(Resources::Path("models"))) {
        if (entry.path().extension() != ".obj") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string text = ReadContent("models/" + name);
        std::string error;
        const auto parsed = ParseObjModel(text, name, &error);
        ASSERT_TRUE(parsed) << error;
        std::string why;
        // The name given here differs from the one the parser got, which shows that the decoded
        // source comes from the caller and not from the stored bytes.
        const auto cached = ModelCache::Decode(ModelCache::Encode(*parsed, text), text, "here.obj", &why);
        ASSERT_TRUE(cached) << why;
        EXPECT_EQ(cached->source, "here.obj");
        ExpectSameModel(*parsed, *cached);

        // The build wrote the same cache for the game to find.
        if (!BUILD_WROTE_MODEL_CACHE) continue;
        std::ifstream in(ModelCache::PathFor("models/" + name), std::ios::binary);
        std::ostringstream built;
        built << in.rdbuf();
        // Comparing whole files also requires Encode to be deterministic: the same model and text
        // must give the same bytes in the build's run and in this one.
        EXPECT_EQ(built.str(), ModelCache::Encode(*parsed, text)) << ModelCache::PathFor("models/" + name);
    }
}

// One part has a mesh, a colour and a blend mode; the other has no mesh but a light, a shadow and
// a box. The cuts and flips below therefore run through optional fields as well as geometry.
constexpr const char* SMALL = R"(o Body
#@ colour 1 0.5 0.5 0.8
#@ blend alpha
v 0 0 0
v 1 0 0
v 1 1 0
f 1 2 3
o Lights/Head
#@ origin 0 1 0
#@ light spot 1 1 1 2 10 30 0 0 1
#@ shadow 1 2
#@ box 1 1 1
)";

TEST(ModelCacheTest, StaleTruncatedOrCorruptedCachesAreRefusedWithAReason) {
    std::string error;
    const auto model = ParseObjModel(SMALL, "small.obj", &error);
    ASSERT_TRUE(model) << error;
    const std::string good = ModelCache::Encode(*model, SMALL);
    std::string why;
    ASSERT_TRUE(ModelCache::Decode(good, SMALL, "small.obj", &why)) << why;

    std::string edited = SMALL;
    // Turns 0.8 into 9.8. The text keeps its length and still parses, so only a check of its
    // content can notice the edit.
    edited[edited.find("0.8")] = '9';
    EXPECT_FALSE(ModelCache::Decode(good, edited, "small.obj", &why));
    EXPECT_NE(why.find("stale"), std::string::npos) << why;

    // Every shorter cache, and every single flipped byte, is refused or still describes a sound model.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(ModelCache::Decode(good.substr(0, n), SMALL, "small.obj", &why)) << n;
        EXPECT_FALSE(why.empty());
    }
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // XOR with a value other than zero changes the byte whatever it was. A flip inside a
        // colour, say, can still leave a readable model, so success is allowed as long as each
        // mesh validates.
        bad[i] = static_cast<char>(bad[i] ^ 0x5A);
        why.clear();
        const auto decoded = ModelCache::Decode(bad, SMALL, "small.obj", &why);
        if (!decoded) {
            EXPECT_FALSE(why.empty()) << i;
            continue;
        }
        for (const ModelPart& part : decoded->parts) {
            if (part.mesh) {
                EXPECT_EQ(part.mesh->Validate(), "") << i;
            }
        }
    }
    // Each case breaks one thing: no bytes at all, another first four bytes, the number 7 in bytes
    // 4 to 7, and one byte too many at the end. The explicit length of 4 is needed because the
    // string constructor would otherwise stop at the first zero byte.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not a model cache"},
        {"KMCB" + good.substr(4), "not a model cache"},
        {good.substr(0, 4) + std::string("\x07\0\0\0", 4) + good.substr(8), "format 7"},
        {good + "x", "data after the last part"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ModelCache::Decode(c.bytes, SMALL, "small.obj", &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }

    // The triangle's corner counts {3} made {3, 0}: the same total, but a
    // face with no corners, past the last vertex.
    const std::string corners("\x01\0\0\0\x03", 5);
    // The pattern is a four-byte count of 1, low byte first, then the single corner count 3. The
    // search runs from the end because the same five bytes could also turn up earlier. The
    // replacement has a count of 2 and the corner counts 3 and 0, one byte longer.
    const std::size_t at = good.rfind(corners);
    ASSERT_NE(at, std::string::npos);
    const std::string empty = good.substr(0, at) + std::string("\x02\0\0\0\x03\0", 6) + good.substr(at + 5);
    why.clear();
    EXPECT_FALSE(ModelCache::Decode(empty, SMALL, "small.obj", &why));
    EXPECT_FALSE(why.empty());
}

// Flat faces store no normals, and fans over vertices of their own no
// indices: both are rebuilt bit for bit. Normals or corners of their own,
// shared corners, or one normal or index nudged off what a rebuild gives,
// are stored.
TEST(ModelCacheTest, NormalsAndIndicesAreLeftOutOnlyWhereTheyRebuildExactly) {
    const struct {
        const char* name;
        const char* obj;
        // What the cache is expected to leave out: normals when flat is true, indices when fans is
        // true.
        bool flat, fans;
    } cases[] = {
        {"flat quads and a triangle", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0.3 1\nv 1 1 1.7\n"
                                      "f 1 2 3 4\nf 5 6 7\n", true, true},
        {"own normals", "v 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 0.6 0.8\nf 1//1 2//1 3//1\n", false, true},
        {"shared corners", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 2 1 0\nvn 0 0.6 0.8\nf 1//1 2//1 3//1\nf 3//1 2//1 4//1\n",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto parsed = ParseObjModel(c.obj, "case.obj", &error);
        ASSERT_TRUE(parsed) << error;
        const MeshData& mesh = *parsed->parts[0].mesh;
        const std::string cache = ModelCache::Encode(*parsed, c.obj);
        // Copies both the model and its mesh before changing anything, since the parsed model is
        // shared and is still compared against later.
        const auto nudge = [&](auto change) {
            auto model = std::make_shared<Model>(*parsed);
            auto copy = std::make_shared<MeshData>(mesh);
            change(*copy);
            model->parts[0].mesh = copy;
            return model;
        };
        const auto normal = nudge([](MeshData& m) { m.normals[0].x += 1e-3f; });
        // Swapping two corners of the first triangle keeps the same vertices but reverses its
        // winding, so it no longer matches the order a fan would give.
        const auto index = nudge([](MeshData& m) { std::swap(m.indices[1], m.indices[2]); });
        const std::string normalCache = ModelCache::Encode(*normal, c.obj);
        const std::string indexCache = ModelCache::Encode(*index, c.obj);
        // One changed normal forces the whole array in: a four-byte count and one Vec3 per vertex.
        // For the flat case, with 4 + 3 = 7 vertices and 12 bytes each, that is 88 bytes more.
        // Where normals were stored already, only a value changes and the size stays.
        EXPECT_EQ(normalCache.size() - cache.size(), c.flat ? sizeof(std::uint32_t) + mesh.normals.size() * sizeof(Vec3) : 0);
        EXPECT_EQ(indexCache.size() > cache.size(), c.fans);
        // The altered models are encoded with the unaltered OBJ text, so they pass the stale
        // check, and the decoder has to give back the altered data and not a rebuilt version of
        // it.
        for (const auto& [model, bytes] : {std::pair{parsed, cache}, std::pair{normal, normalCache}, std::pair{index, indexCache}}) {
            std::string why;
            const auto decoded = ModelCache::Decode(bytes, c.obj, "case.obj", &why);
            ASSERT_TRUE(decoded) << why;
            ExpectSameModel(*model, *decoded);
        }
    }
}

// The browser's package ships a model as its cache alone, beside where the
// OBJ would be; a broken one is an error that names it, not a crash.
TEST(ModelCacheTest, AModelShippedAsItsCacheAloneLoads) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("kestrova-shipped-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "models");
    const std::string text = ReadContent("models/gem.obj");
    std::string error;
    const auto parsed = ParseObjModel(text, "gem.obj", &error);
    ASSERT_TRUE(parsed) << error;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(dir / "models" / "gem.obj.mesh", std::ios::binary) << ModelCache::Encode(*parsed, text);
    std::ofstream(dir / "models" / "broken.obj.mesh", std::ios::binary) << ModelCache::Encode(*parsed, text).substr(0, 40);
    const std::string root = Resources::ContentRoot();
    Resources::SetContentRoot(dir.string());
    Log::ResetCounts();
    const auto shipped = LoadContentModel("models/gem.obj");
    const auto broken = LoadContentModel("models/broken.obj");
    // The content root is restored and the folder removed before the first ASSERT, because a
    // failing ASSERT returns at once and would leave later tests reading from a folder made for
    // this one.
    Resources::SetContentRoot(root);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(shipped);
    ExpectSameModel(*parsed, *shipped);
    EXPECT_FALSE(broken);
    // Counts were reset before both loads, so a total of one also shows that the good cache loaded
    // without an error, although no OBJ lies beside it.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_NE(Log::Ring().back().text.find("broken.obj.mesh: truncated"), std::string::npos) << Log::Ring().back().text;
}

// The loader passes over a broken cache with one warning and parses the OBJ.
TEST(ModelCacheTest, ContentLoadingFallsBackToTheObjWhenTheCacheIsBroken) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("kestrova-model-cache-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "models");
    // Only the cache is placed here. The variable set below points the loader at this folder for
    // caches, while the OBJ itself still comes from the content root.
    std::ofstream(dir / "models" / "turntable.obj.mesh", std::ios::binary) << "KMCA garbage";
    ::setenv("KESTROVA_MODEL_CACHE", dir.c_str(), 1);
    Log::ResetCounts();
    const auto model = LoadContentModel("models/turntable.obj");
    ::unsetenv("KESTROVA_MODEL_CACHE");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->parts.empty());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_NE(Log::Ring().back().text.find("turntable.obj.mesh"), std::string::npos) << Log::Ring().back().text;
}

}  // namespace
}  // namespace engine
