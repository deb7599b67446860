/*
 * Writes a small file and an empty one under a per-process temporary folder, then checks what
 * opening each gives, along with a missing path and a folder, before deleting the folder.
 */
#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

TEST(MappedFileTest, GivesTheFilesBytesAndNothingForWhatIsNoFile) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("kestrova-mapped-file-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The explicit length of 13 keeps the embedded zero byte; without it the string would end
    // after "one".
    const std::string bytes("one\0two\nthree", 13);
    std::ofstream(dir / "some", std::ios::binary) << bytes;
    std::ofstream(dir / "empty", std::ios::binary);

    auto some = MappedFile::Open((dir / "some").string());
    ASSERT_TRUE(some);
    EXPECT_EQ(some->Bytes(), bytes);
    MappedFile moved = std::move(*some);  // the mapping moves with it
    EXPECT_EQ(moved.Bytes(), bytes);
    // The source of a move must read as empty, not keep a view of bytes it gave up.
    EXPECT_TRUE(some->Bytes().empty());

    auto empty = MappedFile::Open((dir / "empty").string());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Bytes().empty());
    EXPECT_FALSE(MappedFile::Open((dir / "missing").string()));
    EXPECT_FALSE(MappedFile::Open(dir.string())) << "a folder";

    // Read says what failed, once, in the words of every content read.
    Log::ResetCounts();
    EXPECT_FALSE(MappedFile::Read((dir / "missing").string()));
    EXPECT_FALSE(MappedFile::Read(dir.string()));
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    // The folder was read last, so its message is the newest in the ring.
    EXPECT_NE(Log::Ring().back().text.find("it is a folder"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
