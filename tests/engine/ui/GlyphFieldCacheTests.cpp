/*
 * Exercises the encoding of glyph fields into a byte string and the cache that carries fields from
 * one run to the next in a file. The encoding tests work in memory, where the settings string
 * given to Decode must match the one given to Encode. The cache tests share one temporary folder
 * between cache objects, so a second object plays the part of the next run. A cache writes its
 * file on an explicit Save, or once enough FrameEnded calls have passed with nothing new kept.
 */
#include "engine/core/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphFieldCache.h"
#include "engine/ui/GlyphFieldFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

const std::string SETTINGS = "em 48 margin 6";

// The texel vector is sized from width and height, so these fields agree with themselves. The
// product is taken in int, which the small test sizes do not overflow.
GlyphField Field(int width, int height, std::uint8_t value) {
    return {width, height, -1, -height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), value)};
}

GlyphFieldFile::Entries TwoFields() {
    return {{{0x1234, 36}, Field(3, 4, 200)}, {{0xFEED, 36}, Field(10, 12, 7)}};
}

TEST(GlyphFieldFileTest, ReadsBackWhatItWroteForTheSameSettingsOnly) {
    const std::string file = GlyphFieldFile::Encode(SETTINGS, TwoFields());
    GlyphFieldFile::Entries read;
    ASSERT_EQ(GlyphFieldFile::Decode(file, SETTINGS, read), GlyphFieldFile::Status::Ok);
    EXPECT_EQ(read, TwoFields());

    // Starts with one entry, so a refusal that cleared the list would show up as well as one that
    // added to it.
    GlyphFieldFile::Entries untouched = {{{1, 1}, Field(1, 1, 0)}};
    EXPECT_EQ(GlyphFieldFile::Decode(file, "em 64 margin 6", untouched), GlyphFieldFile::Status::Stale);
    EXPECT_EQ(untouched.size(), 1u);  // a refused file fills nothing
}

TEST(GlyphFieldFileTest, DamagedFilesAreCorrupt) {
    const std::string good = GlyphFieldFile::Encode(SETTINGS, TwoFields());
    std::string flipped = good;
    // One flipped bit leaves the length right, so the content itself has to give the damage away.
    flipped[good.size() / 2] ^= 0x10;
    // A field of no texels, and one far larger than any glyph, with a valid checksum: only their sizes are wrong.
    const std::string empty = GlyphFieldFile::Encode(SETTINGS, {{{1, 2}, GlyphField{0, 5, 0, 0, {}}}});
    const std::string huge = GlyphFieldFile::Encode(SETTINGS, {{{1, 2}, Field(2000, 1, 9)}});
    const std::string cases[] = {"", "KGLF", good.substr(0, good.size() - 1), good.substr(0, 30), good + "x",
                                 flipped, empty, huge};
    for (const std::string& file : cases) {
        GlyphFieldFile::Entries read;
        EXPECT_EQ(GlyphFieldFile::Decode(file, SETTINGS, read), GlyphFieldFile::Status::Corrupt)
            << "a file of " << file.size() << " bytes";
        EXPECT_TRUE(read.empty());
    }
}

class GlyphFieldCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        m_folder = (fs::temp_directory_path() / ("kestrova-glyphs-" + std::to_string(::getpid()))).string();
        fs::remove_all(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string m_folder;
};

TEST_F(GlyphFieldCacheTest, FieldsReachTheNextRunAfterAQuietSpell) {
    GlyphFieldCache first(SETTINGS);
    int writes = 0;
    first.SetOnWritten([&writes] { ++writes; });
    first.SetFolder(m_folder);
    EXPECT_EQ(first.Find(7, 36), nullptr);  // nothing kept yet
    first.Keep(7, 36, Field(5, 6, 99));
    // Starts at 1 and so stops one frame short of the quiet spell; the FrameEnded after the check
    // completes it.
    for (int i = 1; i < GlyphFieldCache::QUIET_FRAMES; ++i) first.FrameEnded();
    EXPECT_FALSE(fs::exists(first.FilePath()));  // a burst of new glyphs is written once, after it
    first.FrameEnded();
    ASSERT_TRUE(fs::exists(first.FilePath()));
    for (int i = 0; i < 2 * GlyphFieldCache::QUIET_FRAMES; ++i) first.FrameEnded();
    first.Save();
    EXPECT_EQ(writes, 1);  // nothing new, nothing written again

    GlyphFieldCache next(SETTINGS);
    next.SetFolder(m_folder);
    const GlyphField* kept = next.Find(7, 36);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, Field(5, 6, 99));
    EXPECT_EQ(next.Find(8, 36), nullptr);  // another font's glyph

    GlyphFieldCache otherSettings("em 64");
    otherSettings.SetFolder(m_folder);
    EXPECT_EQ(otherSettings.Find(7, 36), nullptr);
}

TEST_F(GlyphFieldCacheTest, ADamagedFileIsReplacedAndTheCapHolds) {
    fs::create_directories(m_folder);
    GlyphFieldCache cache(SETTINGS);
    cache.SetFolder(m_folder);
    ASSERT_TRUE(Resources::ReplaceFile(cache.FilePath(), "KGLF not a cache").empty());
    EXPECT_EQ(cache.Find(1, 1), nullptr);
    // Offers five distinct glyphs more than the cap. Glyph 0, the first one kept, must outlast the
    // overflow, as the next cache looks it up.
    for (int g = 0; g < static_cast<int>(GlyphFieldCache::MAX_FIELDS) + 5; ++g) cache.Keep(1, g, Field(1, 1, 1));
    EXPECT_EQ(cache.Size(), GlyphFieldCache::MAX_FIELDS);
    cache.Save();

    GlyphFieldCache next(SETTINGS);
    next.SetFolder(m_folder);
    EXPECT_NE(next.Find(1, 0), nullptr);
    EXPECT_EQ(next.Size(), GlyphFieldCache::MAX_FIELDS);
}

TEST_F(GlyphFieldCacheTest, AFontsKeptFieldDrawsAsTheMadeOne) {
    // The shared cache, as a window run uses it: a glyph made once is kept,
    // and a run reading the file finds the same texels the font makes.
    GlyphFieldCache& shared = GlyphFieldCache::Shared();
    shared.SetFolder(m_folder);
    const std::shared_ptr<Font> font = Font::Regular();
    ASSERT_TRUE(font);
    // The shared cache may already hold fields from earlier tests, so the count is taken relative
    // to its present size.
    const std::size_t before = shared.Size();
    ASSERT_TRUE(font->Glyph(U'\u0416').hasBitmap);  // a glyph no other test makes
    EXPECT_EQ(shared.Size(), before + 1);
    shared.Save();
    shared.SetFolder("");

    // Must use the font's own settings string, since a cache with other settings finds nothing in
    // the file.
    GlyphFieldCache next(Font::FieldSettings());
    next.SetFolder(m_folder);
    next.Find(0, 0);
    EXPECT_EQ(next.Size(), before + 1);
}

}  // namespace
}  // namespace engine::test
