/*
 * Checks the file format that stores linked GL programs and the cache that fills it and reads it
 * back. The format tests work on strings alone and need no GL. The cache tests open a hidden
 * window for a real context, build the same program through a fresh ProgramCache each time and
 * judge by its counts of compiled, loaded and refused programs. Between such runs only the file in
 * the fixture's folder carries anything over, so a test can prepare or inspect that file to set up
 * the next run.
 */
#include "engine/core/Resources.h"
#include "engine/render/ProgramBinaryFile.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// The file is tied to this whole string, so a change in the version part alone is enough to make
// it another driver's.
const std::string DRIVER = "Vendor\nRenderer 1\n4.5 Driver 22.3";

// One binary has an odd length of 5 and the other has 300 bytes, more than a single length byte
// could express. The entries are keyed by a number, normally the hash of both shader sources.
ProgramBinaryFile::Entries TwoPrograms() {
    ProgramBinaryFile::Entries entries;
    entries[11] = {0x8741, {1, 2, 3, 4, 5}};
    entries[ProgramBinaryFile::SourceHash("vertex", "fragment")] = {7, std::vector<std::uint8_t>(300, 0xAB)};
    return entries;
}

TEST(ProgramBinaryFileTest, ReadsBackWhatItWroteForTheSameDriverOnly) {
    const std::string file = ProgramBinaryFile::Encode(DRIVER, TwoPrograms());
    ProgramBinaryFile::Entries read;
    ASSERT_EQ(ProgramBinaryFile::Decode(file, DRIVER, read), ProgramBinaryFile::Status::Ok);
    EXPECT_EQ(read, TwoPrograms());

    // Holds one entry beforehand, so the test can tell an output that was left alone from one that
    // was cleared.
    ProgramBinaryFile::Entries untouched = {{1, {}}};
    EXPECT_EQ(ProgramBinaryFile::Decode(file, "Vendor\nRenderer 1\n4.5 Driver 23.0", untouched),
              ProgramBinaryFile::Status::OtherDriver);
    EXPECT_EQ(untouched.size(), 1u);  // a refused file fills nothing
}

TEST(ProgramBinaryFileTest, DamagedFilesAreCorrupt) {
    const std::string good = ProgramBinaryFile::Encode(DRIVER, TwoPrograms());
    std::string flipped = good;
    // One changed bit leaves the length and the start of the file intact, so the contents
    // themselves have to be checked to notice it.
    flipped[good.size() / 2] ^= 0x10;
    std::string badMagic = good;
    badMagic[0] = 'X';
    // Covers a file that is empty, ends after four bytes, lacks its last byte, is cut at 40 bytes
    // or has one byte too many, then the flipped bit and the wrong first byte.
    const std::string cases[] = {"", "KPRG", good.substr(0, good.size() - 1), good.substr(0, 40), good + "x",
                                 flipped, badMagic};
    for (const std::string& file : cases) {
        ProgramBinaryFile::Entries read;
        EXPECT_EQ(ProgramBinaryFile::Decode(file, DRIVER, read), ProgramBinaryFile::Status::Corrupt)
            << "a file of " << file.size() << " bytes";
        EXPECT_TRUE(read.empty());
    }
}

TEST(ProgramBinaryFileTest, SourceHashTellsTheStagesApart) {
    // Both pairs join to "abc", so hashing the plain concatenation would give two different
    // programs the same key. The next check does the same for swapped stages.
    EXPECT_NE(ProgramBinaryFile::SourceHash("ab", "c"), ProgramBinaryFile::SourceHash("a", "bc"));
    EXPECT_NE(ProgramBinaryFile::SourceHash("v", "f"), ProgramBinaryFile::SourceHash("f", "v"));
    EXPECT_EQ(ProgramBinaryFile::SourceHash("v", "f"), ProgramBinaryFile::SourceHash("v", "f"));
}

// A real context: binaries are the driver's, and only it can say whether it takes one back.
class ProgramCacheTest : public ::testing::Test {
protected:
    // The window comes first because the GL calls need its context. Without one the test is
    // skipped here and m_folder stays empty, which TearDown checks before it removes anything.
    void SetUp() override {
        WindowOptions options;
        options.width = 32;
        options.height = 32;
        options.hidden = true;
        options.allowOffscreen = true;
        options.vsync = false;
        std::string error;
        m_window = Window::Open(options, &error);
        if (!m_window) GTEST_SKIP() << "no GL context: " << error;
        m_folder = (fs::temp_directory_path() / ("kestrova-programs-" + std::to_string(::getpid()))).string();
        // Process ids are reused, so a folder from an earlier run could still be there and make a
        // first build look like a second.
        fs::remove_all(m_folder);
        m_vertex = shaders::Source(shaders::MESH_VERTEX, shaders::LIT_DEFINE);
        m_fragment = shaders::Source(shaders::MESH_FRAGMENT, shaders::LIT_DEFINE);
    }
    void TearDown() override {
        if (!m_folder.empty()) fs::remove_all(m_folder);
    }

    // Builds the lit mesh program through a cache of its own on the folder, as a new run would.
    ProgramCache::Stats BuildInNewRun(bool binaries = true) {
        ProgramCache cache(m_folder);
        cache.SetBinariesAllowed(binaries);
        std::string error;
        const GLuint program = cache.Build(m_vertex, m_fragment, &error);
        EXPECT_NE(program, 0u) << error;
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_TRUE(linked);
        // Asking for a uniform shows that the program can really be used, also when it came from a
        // binary; a name that is not active gives -1.
        EXPECT_GE(glGetUniformLocation(program, "uLightColour"), 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glDeleteProgram(program);
        return cache.GetStats();
    }

    std::string FilePath() const { return (fs::path(m_folder) / ProgramCache::FILE_NAME).string(); }
    // A file that can't be read counts as Corrupt, so expecting Ok also proves that the file
    // exists. The entries are copied out only if the caller passes a place for them.
    ProgramBinaryFile::Status FileStatus(ProgramBinaryFile::Entries* entries = nullptr) const {
        ProgramBinaryFile::Entries read;
        const auto file = Resources::TryReadFile(FilePath());
        if (!file) return ProgramBinaryFile::Status::Corrupt;
        const auto status = ProgramBinaryFile::Decode(*file, ProgramCache::DriverKey(), read);
        if (entries) *entries = read;
        return status;
    }
    void WriteFile(const std::string& bytes) const {
        fs::create_directories(m_folder);
        std::ofstream(FilePath(), std::ios::binary) << bytes;
    }
    void RequireBinaries() {
        if (!ProgramCache::DriverOffersBinaries()) GTEST_SKIP() << "the driver offers no program binary formats";
    }

    // Holds the context open for the whole test, since every build and driver query needs it.
    std::unique_ptr<Window> m_window;
    std::string m_folder, m_vertex, m_fragment;
};

TEST_F(ProgramCacheTest, ASecondRunTakesTheProgramFromItsBinary) {
    RequireBinaries();
    // SetUp removed the folder, so the first run finds nothing to load and has to compile.
    const ProgramCache::Stats first = BuildInNewRun();
    EXPECT_EQ(first.compiled, 1);
    EXPECT_EQ(first.loaded, 0);
    ASSERT_EQ(FileStatus(), ProgramBinaryFile::Status::Ok);

    const ProgramCache::Stats second = BuildInNewRun();
    EXPECT_EQ(second.compiled, 0);
    EXPECT_EQ(second.loaded, 1);
}

TEST_F(ProgramCacheTest, DamagedOrStaleFilesAreCompiledOverAndWrittenAgain) {
    RequireBinaries();
    // The key matches the program about to be built and only the driver string is wrong, so it is
    // the driver check that must reject this file.
    const std::string stale = ProgramBinaryFile::Encode(
        "another driver", {{ProgramBinaryFile::SourceHash(m_vertex, m_fragment), {1, {1, 2, 3}}}});
    for (const std::string& bytes : {std::string("KPRG\x01 not a cache"), stale}) {
        WriteFile(bytes);
        const ProgramCache::Stats stats = BuildInNewRun();
        EXPECT_EQ(stats.compiled, 1);
        // Refused counts binaries that the driver itself turned down. Here the file is rejected
        // earlier, so none is offered to it.
        EXPECT_EQ(stats.refused, 0);
        EXPECT_EQ(FileStatus(), ProgramBinaryFile::Status::Ok);
    }
}

TEST_F(ProgramCacheTest, ABinaryTheDriverRefusesIsReplacedByACompiledOne) {
    RequireBinaries();
    const std::uint64_t key = ProgramBinaryFile::SourceHash(m_vertex, m_fragment);
    // Driver and key are both right, so the file reads as Ok and the made-up format with its four
    // bytes reaches the driver, which is the only one left to refuse it.
    WriteFile(ProgramBinaryFile::Encode(ProgramCache::DriverKey(), {{key, {0x12345, {9, 9, 9, 9}}}}));
    const ProgramCache::Stats stats = BuildInNewRun();
    EXPECT_EQ(stats.refused, 1);
    EXPECT_EQ(stats.compiled, 1);
    ProgramBinaryFile::Entries kept;
    ASSERT_EQ(FileStatus(&kept), ProgramBinaryFile::Status::Ok);
    ASSERT_EQ(kept.count(key), 1u);
    // The planted entry had exactly four bytes, so a longer one under the same key shows that it
    // was replaced. The next run then loads that replacement.
    EXPECT_GT(kept[key].bytes.size(), 4u);
    EXPECT_EQ(BuildInNewRun().loaded, 1);
}

TEST_F(ProgramCacheTest, WithoutBinariesEveryRunCompilesAndNothingIsWritten) {
    EXPECT_EQ(BuildInNewRun(false).compiled, 1);
    // A second run that compiles again shows that nothing was kept from the first.
    EXPECT_EQ(BuildInNewRun(false).compiled, 1);
    EXPECT_FALSE(fs::exists(FilePath()));
}

}  // namespace
}  // namespace engine::test
