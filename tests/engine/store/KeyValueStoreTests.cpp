/*
 * Runs the key-value store against real SQLite files in a temporary folder. Several tests write,
 * close the store by ending its scope and open another on the same folder, so the values checked
 * have been through the file. Kills, a lowered file size limit and a dropped user cannot be undone
 * in the test process, so they happen in a forked child that reports through its wait status. Bad
 * and read-only files are prepared first and then handed to Open. The counts kept by Log are part
 * of the expected result, so they are reset before the step being checked.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/store/StoreMemory.h"
#include "TempFolder.h"

namespace {

using engine::KeyValueStore;
using engine::Log;
using engine::LogLevel;
using store_test::ReadBytes;
using store_test::TempFolder;
using store_test::WriteBytes;
namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    // The counts are static and outlive a test, so warnings from an earlier one would spoil the
    // exact counts expected here.
    void SetUp() override { Log::ResetCounts(); }

    // EXPECT does not end the function, so a failed open is recorded with its message and null is
    // still returned. An ASSERT_TRUE on the result is what stops a test before it uses the
    // pointer.
    std::unique_ptr<KeyValueStore> OpenStore() {
        std::string error;
        auto store = KeyValueStore::Open(m_folder.Path(), &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    std::string DbPath() const { return m_folder / KeyValueStore::FILE_NAME; }

    // Runs SQL on a file through SQLite directly, to build files the store must judge.
    static void RunSql(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        // ASSERT returns from the function it stands in, so the helper has to return void, and a
        // failure here ends the helper but not its caller.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Outlives the stores local to a test body, so the folder is still there while they close.
    TempFolder m_folder;
};

// A plain == would let 0.0f pass for a stored -0.0f.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(KeyValueStoreTest, ValuesOfEachTypeComeBackExactlyAfterReopening) {
    const int ints[] = {0, -1, 7, INT_MAX, INT_MIN};
    const float floats[] = {0.1f, -0.0f, 1e-45f, 3.4028235e38f, INFINITY, -INFINITY, NAN};
    // The length is given for the string with a nul inside, since construction from a plain
    // pointer would stop after "nul": 3 letters, the nul and 6 more letters make 10.
    const std::string strings[] = {"", "true", "Player0042", std::string("nul\0inside", 10), "\xff\xfe not utf-8",
                                   "ключ ✓", std::string(100000, 'x')};
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        // The prefixes i, f and s keep the three sets of keys apart, as the numbers behind them
        // start at 0 in each.
        for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_TRUE(store->SetInt("i" + std::to_string(i), ints[i]));
        for (std::size_t i = 0; i < std::size(floats); ++i) EXPECT_TRUE(store->SetFloat("f" + std::to_string(i), floats[i]));
        for (std::size_t i = 0; i < std::size(strings); ++i) EXPECT_TRUE(store->SetString("s" + std::to_string(i), strings[i]));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // The default 99 is not among the stored ints, so a lost key cannot pass for a value.
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 99), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float read = store->GetFloat("f" + std::to_string(i), 99.0f);
        // NaN is checked by kind and not by bits, so a NaN with other payload bits is accepted.
        EXPECT_TRUE(std::isnan(floats[i]) ? std::isnan(read) : SameBits(read, floats[i])) << i << ": " << read;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), strings[i]);
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u);
}

// SQLite then runs on recycled blocks, growing, shrinking and moving values
// of every size between them: one key rewritten up and down across the sizes.
TEST_F(KeyValueStoreTest, SqliteRunsOnPooledMemoryAndValuesGrowAndShrinkIntact) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(engine::UsePooledStoreMemory());  // installed before SQLite first ran
    // The last steps go 70000, 3, 40000, 8, so the same row shrinks and grows by large amounts as
    // well as by one byte.
    const std::size_t sizes[] = {0, 1, 15, 16, 17, 500, 4096, 16370, 16400, 70000, 3, 40000, 8};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        // Another letter for each size, so bytes left over from the value before would show.
        const std::string value(sizes[i], static_cast<char>('a' + i));
        ASSERT_TRUE(store->SetString("doc", value));
        EXPECT_EQ(store->GetString("doc"), value) << sizes[i];
    }
    // Closes the file first, so the next store has to read the value from disk.
    store.reset();
    // The last size, 8, has index 12, so its letter is 'm'.
    EXPECT_EQ(OpenStore()->GetString("doc"), std::string(8, static_cast<char>('a' + 12)));
}

TEST_F(KeyValueStoreTest, ReadingAnotherTypeOrAnAbsentKeyGivesTheDefaultSilently) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "12");

    EXPECT_EQ(store->GetString("int", "d"), "d");
    // The stored type has to match the getter: the int 5 is not widened to a float.
    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("string", -1), -1);  // "12" is text, not a number
    EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("absent", 10), 10);
    EXPECT_EQ(store->GetString("absent", "Player"), "Player");

    // A write of another type replaces the type too.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u);
}

TEST_F(KeyValueStoreTest, HasKeyDeleteKeyDeleteAllAndSortedKeys) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (const char* key : {"b", "a", "B", "ab", "m_Vibrate"}) store->SetInt(key, 1);
        // The order is by byte value: B (0x42) comes before a (0x61), and a before the longer ab.
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"B", "a", "ab", "b", "m_Vibrate"}));
        EXPECT_TRUE(store->HasKey("ab"));
        EXPECT_TRUE(store->DeleteKey("ab"));
        // Deleting an absent key counts as success, since the key is gone either way.
        EXPECT_TRUE(store->DeleteKey("never there"));
        EXPECT_FALSE(store->HasKey("ab"));
        // Keys are case-sensitive: a is stored, A is not.
        EXPECT_FALSE(store->HasKey("A"));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"B", "a", "b", "m_Vibrate"}));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
    // Opened while the first store is still open, so the deletion must already be committed for
    // this one to see it.
    EXPECT_EQ(OpenStore()->Keys().size(), 0u);
}

TEST_F(KeyValueStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredLiterally) {
    // Covers text that would end a quoted SQL string, the LIKE wildcards % and _, the names of
    // bound parameters, and the empty key.
    const std::vector<std::string> keys = {
        "'; DROP TABLE kv; --", "\"quoted\"", "Robert'); DELETE FROM kv WHERE ('1'='1", "%", "_", "a' OR '1'='1",
        "?1", ":key", "", "key with spaces", "ключ",
    };
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        // A witness row: had one of the DROP or DELETE keys run as SQL, this value would be lost.
        store->SetString("plain", "kept");
        for (const std::string& key : keys) EXPECT_TRUE(store->SetString(key, "value of " + key));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    std::vector<std::string> expected = keys;
    expected.push_back("plain");
    // std::string compares by unsigned bytes, which is the order Keys has to give, non-ASCII keys
    // included.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store->Keys(), expected);
    for (const std::string& key : keys) EXPECT_EQ(store->GetString(key), "value of " + key) << key;
    EXPECT_EQ(store->GetString("plain"), "kept");
    EXPECT_FALSE(store->HasKey("a"));  // '%' and '_' are not patterns
}

// A child process writes and is killed the instant the last call returns; a
// store opened afterwards on the same folder must see every write.
TEST_F(KeyValueStoreTest, EveryWriteIsCommittedBeforeTheCallReturns) {
    const std::string document(5000, 'd');
    // The numbers change with the round, so a value left by the previous round cannot pass: round
    // 2 expects 2 and 0.5.
    for (int round = 1; round <= 3; ++round) {
        // An SQLite connection must not be carried across a fork. The parent's store is local to
        // the loop body, so it is closed before the next child starts.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetConsole(false);
            auto store = KeyValueStore::Open(m_folder.Path());
            // _exit skips destructors and GoogleTest's own shutdown in the copied process. In the
            // status message 3 means the store did not open and 4 that the kill did not work.
            if (!store) _exit(3);
            store->SetString("CarsModelJson", document);
            store->SetFloat("float", 0.25f * static_cast<float>(round));
            store->SetInt("round", round);
            // SIGKILL cannot be caught, so no destructor closes the store and nothing can be
            // flushed late.
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Shows that the child got as far as the kill, and did not leave early through one of its
        // exit codes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        // Killed before any checkpoint: the writes live in the journal only.
        EXPECT_TRUE(fs::exists(DbPath() + "-wal"));

        auto store = OpenStore();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("round"), round);
        EXPECT_EQ(store->GetFloat("float"), 0.25f * static_cast<float>(round));
        EXPECT_EQ(store->GetString("CarsModelJson"), document);
    }
}

// A kill inside a transaction keeps none of its writes; its end keeps all of
// them, nested transactions joining the outermost one.
TEST_F(KeyValueStoreTest, ATransactionCommitsAllItsWritesAtItsEndOrNone) {
    // Killed inside, the run must leave diamonds at 100 with no level or cars; killed after the
    // end, it must leave 150 and both keys.
    for (const bool killInside : {true, false}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetConsole(false);
            auto store = KeyValueStore::Open(m_folder.Path());
            if (!store) _exit(3);
            // Written before the transaction begins, so it is committed by itself and survives in
            // both runs.
            store->SetInt("diamonds", 100);
            {
                KeyValueStore::Transaction payout(*store);
                store->SetInt("diamonds", 150);
                {
                    // Ends before the inside kill. If it committed on its own, level would be
                    // found after that run.
                    KeyValueStore::Transaction inner(*store);
                    store->SetInt("level", 2);
                }
                if (killInside) kill(getpid(), SIGKILL);
                store->SetString("cars", "{}");
            }
            // The outer transaction has ended just above, so its writes must be on file although
            // the store itself is not closed.
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
        auto store = OpenStore();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("diamonds"), killInside ? 100 : 150) << killInside;
        EXPECT_EQ(store->HasKey("level"), !killInside);
        EXPECT_EQ(store->HasKey("cars"), !killInside);
        // Both rounds share the folder; without this, keys from one could satisfy or break the
        // checks of the next.
        store->DeleteAll();
    }
}

TEST_F(KeyValueStoreTest, AWriteThatFailsInsideATransactionRollsAllOfItBack) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("diamonds", 100);
    // A second connection to the same file. A trigger belongs to the schema stored there, so the
    // store's own connection obeys it too.
    sqlite3* side = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &side), SQLITE_OK);
    // A trigger that refuses one key stands in for a write the disk refuses.
    ASSERT_EQ(sqlite3_exec(side,
                           "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'cars' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(side);
    // The refusal below is expected, so the console is silenced for the block and switched on
    // again after it.
    Log::SetConsole(false);
    // Starts as true, so the later check fails unless Commit really returned false.
    bool committed = true;
    {
        KeyValueStore::Transaction unlock(*store);
        // This write is accepted by itself, yet it must be undone with the refused one, which
        // brings diamonds back to 100.
        store->SetInt("diamonds", 40);
        EXPECT_FALSE(store->SetString("cars", "{}"));
        // Called explicitly because a destructor has no way to return the outcome.
        committed = unlock.Commit();
    }
    Log::SetConsole(true);
    EXPECT_FALSE(committed);
    EXPECT_EQ(store->GetInt("diamonds"), 100);
    EXPECT_TRUE(store->SetInt("level", 3));  // the store goes on working after the rollback
    EXPECT_EQ(store->GetInt("level"), 3);
}

// A way to spoil the store's file, with a name for the failure trace. make has to close what it
// opens, as the bytes are read back right after it.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(std::size_t count) {
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store of several pages with its middle pages overwritten.
void MakeDamagedStore(const std::string& path) {
    {
        // Open takes a folder and adds the file name itself, so the path is cut back to its
        // parent.
        auto store = KeyValueStore::Open(fs::path(path).parent_path().string());
        ASSERT_TRUE(store);
        for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    // Read only after the block above has closed the store: on the last close SQLite moves the
    // journal into the main file.
    std::string bytes = ReadBytes(path);
    // More than eight pages of 4096 bytes, so the noise falls inside the file and good pages
    // remain after it.
    ASSERT_GT(bytes.size(), 8u * 4096);
    const std::string noise = RandomBytes(4 * 4096);
    // Replaces bytes 8192 to 24575, the third to sixth pages, and keeps the length. The first page
    // with the file header stays good, so the header alone does not reveal the damage.
    bytes.replace(2 * 4096, noise.size(), noise);
    WriteBytes(path, bytes);
}

TEST_F(KeyValueStoreTest, BadFileIsMovedAsideByteForByteAndAFreshStoreOpens) {
    // The first two are not databases, the next two are sound databases with the wrong tables, and
    // the last has the right table but broken pages.
    const BadFile cases[] = {
        {"random bytes", [](const std::string& path) { WriteBytes(path, RandomBytes(4096)); }},
        {"text", [](const std::string& path) { WriteBytes(path, "not a database\n"); }},
        {"another program's database",
         [](const std::string& path) { RunSql(path, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('x');"); }},
        {"table kv of another shape", [](const std::string& path) { RunSql(path, "CREATE TABLE kv(k, v);"); }},
        {"damaged pages", MakeDamagedStore},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        TempFolder folder;
        const std::string path = folder / KeyValueStore::FILE_NAME;
        bad.make(path);
        const std::string before = ReadBytes(path);
        // Reset after make, since the damaged case opens a store of its own.
        Log::ResetCounts();

        std::string error;
        auto store = KeyValueStore::Open(folder.Path(), &error);
        ASSERT_TRUE(store) << error;
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(store->SetInt("UserModelDiamond", 30));
        EXPECT_EQ(store->GetInt("UserModelDiamond"), 30);

        const std::string aside = path + ".corrupt-1";
        const std::string moved = ReadBytes(aside);
        // Compared inside EXPECT_TRUE so that a failure prints two sizes and not kilobytes of
        // binary data.
        EXPECT_TRUE(moved == before) << "moved copy differs: " << moved.size() << " bytes, was " << before.size();
        ASSERT_EQ(Log::Count(LogLevel::Warning), 1u);
        // Searches from the newest entry back. The result is dereferenced without a check, which
        // rests on the count of one asserted just above.
        const auto warning = std::find_if(Log::Ring().rbegin(), Log::Ring().rend(), [](const engine::LogEntry& entry) {
                                 return entry.level == LogLevel::Warning;
                             })->text;
        EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
        EXPECT_NE(warning.find("'" + path + "'"), std::string::npos) << warning;
        EXPECT_NE(warning.find("'" + aside + "'"), std::string::npos) << warning;
    }
}

TEST_F(KeyValueStoreTest, MovingAsideTakesTheFirstFreeNumberWithItsJournalAndOverwritesNothing) {
    const std::string path = DbPath();
    // Number 1 is taken by a database and number 2 by a journal alone, so 3 is the first number
    // free for both files. Using 2 would pair the moved file with a journal that belongs to
    // another copy.
    WriteBytes(path + ".corrupt-1", "older copy");
    WriteBytes(path + ".corrupt-2-wal", "journal of another copy");
    WriteBytes(path, "garbage");
    // SQLite finds a journal by the name of its database, so one left behind would sit beside the
    // fresh store as if it were its own.
    WriteBytes(path + "-wal", "its journal");

    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), "older copy");
    EXPECT_EQ(ReadBytes(path + ".corrupt-2-wal"), "journal of another copy");
    EXPECT_FALSE(fs::exists(path + ".corrupt-2"));
    EXPECT_EQ(ReadBytes(path + ".corrupt-3"), "garbage");
    EXPECT_EQ(ReadBytes(path + ".corrupt-3-wal"), "its journal");
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(KeyValueStoreTest, EmptyFileAndMissingFoldersMakeAFreshStoreWithoutWarning) {
    // SQLite treats a file of zero length as an empty database, so there is nothing to move aside.
    WriteBytes(DbPath(), "");
    EXPECT_TRUE(OpenStore());
    const std::string nested = m_folder / "a/b/kestrova";
    EXPECT_TRUE(KeyValueStore::Open(nested));
    // The name is spelled out and not taken from FILE_NAME, so a change of that constant, after
    // which existing profiles would no longer be found, fails here.
    EXPECT_TRUE(fs::exists(nested + "/profile.db"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
    EXPECT_FALSE(fs::exists(DbPath() + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, UnusableFolderFailsWithItsNameAndTouchesNothing) {
    const std::string file = m_folder / "regular-file";
    WriteBytes(file, "someone's file");
    const std::string readOnly = m_folder / "read-only";
    fs::create_directory(readOnly);
    WriteBytes(readOnly + "/profile.db", "garbage that must stay");
    // Mode 0500 lets the owner list and enter the folder but not create or rename in it, so the
    // garbage file cannot be moved aside and Open has to give up.
    chmod(readOnly.c_str(), 0500);

    struct Case {
        std::string folder;
        bool needsNonRoot;  // root writes into read-only folders anyway
    };
    // A regular file in place of the folder, a folder that would have to be made below a regular
    // file, and a folder without write permission.
    const Case cases[] = {{file, false}, {file + "/profile", false}, {readOnly, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        if (c.needsNonRoot && geteuid() == 0) continue;
        std::string error;
        EXPECT_FALSE(KeyValueStore::Open(c.folder, &error));
        EXPECT_NE(error.find("'" + c.folder + "'"), std::string::npos) << error;
    }
    EXPECT_EQ(ReadBytes(file), "someone's file");
    EXPECT_EQ(ReadBytes(readOnly + "/profile.db"), "garbage that must stay");
    EXPECT_FALSE(fs::exists(readOnly + "/profile.db.corrupt-1"));
    std::string error;
    // An empty name must fail as well, and not end up meaning the current directory.
    EXPECT_FALSE(KeyValueStore::Open("", &error));
    EXPECT_FALSE(error.empty());
}

// Runs `body` as a user who cannot write a 0400 file: this user, or, under
// root (which writes any file), "nobody" in a child process. True if `body` was.
bool AsUnprivilegedUser(const std::string& folder, const std::function<bool()>& body) {
    // Here the body runs in the test process; under root it runs in a child, where changes to
    // captured variables are lost. A body should therefore report through its return value alone.
    if (geteuid() != 0) return body();
    constexpr uid_t NOBODY = 65534;
    // Makes the other user the owner, so owner modes such as 0400 apply to it. This has to precede
    // the drop of privileges, and the folder needs its own chown because the iterator visits only
    // what is inside it.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) EXPECT_EQ(chown(entry.path().c_str(), NOBODY, NOBODY), 0);
    EXPECT_EQ(chown(folder.c_str(), NOBODY, NOBODY), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group.
        const bool dropped = setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
        _exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal counts as false, like one whose body failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool NoJournalFiles(const std::string& db) {
    // The first two belong to SQLite's write-ahead mode, the third to its rollback mode.
    return !fs::exists(db + "-wal") && !fs::exists(db + "-shm") && !fs::exists(db + "-journal");
}

// Runs `body` in a child process that may write files of at most `bytes`,
// as on a full disk (a write past the limit fails instead of killing it).
bool WithFileSizeLimit(std::size_t bytes, const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Lowers the hard limit along with the soft one. Without privileges a hard limit cannot be
        // raised again, hence the child process.
        const rlimit limit{bytes, bytes};
        _exit(setrlimit(RLIMIT_FSIZE, &limit) == 0 && body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A read-only file is read without creating anything beside it: a journal
// index left read-only would refuse every write once the file is writable
// again.
TEST_F(KeyValueStoreTest, ReadOnlyFileIsPlayedFromMemoryAndLeavesNothingToBlockALaterWritableRun) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("UserModelDiamond", 1234);
        store->SetString("CarsModelJson", "{\"DefaultCarIdx\":1}");
    }
    ASSERT_EQ(chmod(DbPath().c_str(), 0400), 0);
    // Taken after the store has closed, to show later that the read-only run left the file
    // unchanged.
    const std::string before = ReadBytes(DbPath());
    const std::string path = DbPath();
    const std::string folder = fs::path(path).parent_path().string();
    const bool played = AsUnprivilegedUser(m_folder.Path(), [&] {
        // Reset inside the body because the count it checks may be that of a child process.
        Log::ResetCounts();
        std::string error;
        auto store = KeyValueStore::Open(folder, &error);
        if (!store) return false;
        const bool read = store->IsReadOnly() && store->GetInt("UserModelDiamond") == 1234 &&
                          store->GetString("CarsModelJson") == "{\"DefaultCarIdx\":1}";
        // The write succeeds in memory and can be read back, although the file must stay as it
        // was.
        const bool written = store->SetInt("UserModelDiamond", 99) && store->GetInt("UserModelDiamond") == 99;
        // FilePath still names the real file and not :memory:, and the player's loss of saving is
        // announced by one warning.
        return read && written && Log::Count(LogLevel::Warning) == 1 && store->FilePath() == path;
    });
    EXPECT_TRUE(played);
    EXPECT_EQ(ReadBytes(DbPath()), before);
    EXPECT_FALSE(fs::exists(DbPath() + ".corrupt-1"));
    EXPECT_TRUE(NoJournalFiles(DbPath()));

    ASSERT_EQ(chmod(DbPath().c_str(), 0600), 0);
    const bool saved = AsUnprivilegedUser(m_folder.Path(), [&] {
        Log::ResetCounts();
        std::string error;
        auto store = KeyValueStore::Open(folder, &error);
        if (!store || store->IsReadOnly() || !store->SetInt("UserModelDiamond", 99)) return false;
        // Closes the store before reopening, so 99 is read from the file and not from the same
        // connection.
        store.reset();
        store = KeyValueStore::Open(folder, &error);
        return store && store->GetInt("UserModelDiamond") == 99 && Log::Count(LogLevel::Error) == 0;
    });
    EXPECT_TRUE(saved) << "the writable run after the read-only one saves";
}

// The last commits of a run killed before its checkpoint live in the
// journal: a read-only copy of the profile plays with them too.
TEST_F(KeyValueStoreTest, AReadOnlyFileIsReadWithTheJournalAKilledRunLeft) {
    TempFolder killed;
    const std::string copy = killed / KeyValueStore::FILE_NAME;
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("UserModelDiamond", 77);
        ASSERT_TRUE(fs::exists(DbPath() + "-wal"));
        // Copied while the store is open, when the 77 is still in the journal. After a close
        // SQLite would have moved it into the main file and removed the journal.
        fs::copy_file(DbPath(), copy);
        fs::copy_file(DbPath() + "-wal", copy + "-wal");
    }
    ASSERT_EQ(chmod(copy.c_str(), 0400), 0);
    ASSERT_EQ(chmod((copy + "-wal").c_str(), 0400), 0);
    const bool read = AsUnprivilegedUser(killed.Path(), [&] {
        std::string error;
        auto store = KeyValueStore::Open(killed.Path(), &error);
        return store && store->IsReadOnly() && store->GetInt("UserModelDiamond") == 77;
    });
    EXPECT_TRUE(read);
    // Reading a journal normally calls for an index file beside it; none may be left next to a
    // read-only profile.
    EXPECT_FALSE(fs::exists(copy + "-shm"));
}

// What an older read-only run left (an index file and a journal as
// read-only as the file was) is given the file's permissions back.
TEST_F(KeyValueStoreTest, ReadOnlyJournalFilesBesideAWritableFileAreMadeWritable) {
    // Opened and closed once, to leave a valid database for the stale files to sit beside.
    OpenStore().reset();
    WriteBytes(DbPath() + "-shm", std::string(32768, '\0'));
    WriteBytes(DbPath() + "-wal", "");
    ASSERT_EQ(chmod((DbPath() + "-shm").c_str(), 0400), 0);
    ASSERT_EQ(chmod((DbPath() + "-wal").c_str(), 0400), 0);
    const bool saved = AsUnprivilegedUser(m_folder.Path(), [&] {
        Log::ResetCounts();
        std::string error;
        auto store = KeyValueStore::Open(m_folder.Path(), &error);
        // The write and the failure count are checked as well, since a store can open and still
        // have its writes refused.
        return store && !store->IsReadOnly() && store->SetInt("UserModelDiamond", 5) && store->FailedWrites() == 0 &&
               Log::Count(LogLevel::Error) == 0;
    });
    EXPECT_TRUE(saved);
}

// A full disk refuses every write: one error line and one call of the
// listener for all of them, each counted, the values before kept.
TEST_F(KeyValueStoreTest, RefusedWritesAreLoggedAndToldOnceAndCounted) {
    const std::string folder = m_folder.Path();
    // The loop below writes 100 values of 2000 bytes, about three times the 65536 bytes allowed,
    // so the first ones fit and later ones do not.
    const bool reported = WithFileSizeLimit(64 * 1024, [&] {
        std::string error;
        auto store = KeyValueStore::Open(folder, &error);
        if (!store) return false;
        int told = 0;
        std::string reason;
        store->SetWriteFailureListener([&](const std::string& r) {
            ++told;
            reason = r;
        });
        // Reset after opening, so the one error line counted comes from the writes.
        Log::ResetCounts();
        std::size_t refused = 0;
        for (int i = 0; i < 100; ++i) refused += store->SetString("key" + std::to_string(i), std::string(2000, 'x')) ? 0 : 1;
        // Both ends are excluded: some writes must succeed and some must be refused. The first key
        // keeps its value, and the last, refused, leaves no entry behind.
        return refused > 0 && refused < 100 && store->FailedWrites() == refused && told == 1 &&
               reason == "the disk refused a write" && Log::Count(LogLevel::Error) == 1 &&
               store->GetString("key0") == std::string(2000, 'x') && !store->HasKey("key99");
    });
    EXPECT_TRUE(reported);
}

TEST_F(KeyValueStoreTest, CurrentFallsBackToMemoryWithOneWarningUntilAStoreIsSet) {
    // Drops whatever store is current, so the next call of Current has to fall back.
    KeyValueStore::SetCurrent(nullptr);
    KeyValueStore::Current().SetInt("UserModelCard", 10);
    // The value is found again through another call, so the fallback is one lasting store and not
    // a new one each time.
    EXPECT_EQ(KeyValueStore::Current().GetInt("UserModelCard"), 10);
    EXPECT_EQ(KeyValueStore::Current().FilePath(), ":memory:");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);

    KeyValueStore::SetCurrent(OpenStore());
    EXPECT_EQ(KeyValueStore::Current().FilePath(), DbPath());
    // What was written to the memory fallback is not carried over to the store that replaces it.
    EXPECT_FALSE(KeyValueStore::Current().HasKey("UserModelCard"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    // The current store is shared by the whole process. It is released here so that it does not
    // stay open on this test's folder after the folder is gone.
    KeyValueStore::SetCurrent(nullptr);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, because the pointer from getenv may become
        // invalid once the variable is set.
        if (const char* old = std::getenv(name)) m_old = old;
        // Null unsets the variable, whereas an empty string sets it to empty; the folder test
        // needs both.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name has to outlive the object; the callers pass literals.
    const char* m_name;
    // Empty when the variable was not set, which the destructor must tell apart from one set to an
    // empty string.
    std::optional<std::string> m_old;
};

TEST(KeyValueStoreFolder, DefaultProfileFolderPrefersAnAbsoluteXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A relative, empty or unset XDG_DATA_HOME must all lead to the .local/share folder under
    // HOME.
    const Case cases[] = {
        {"/data", "/home/p", "/data/kestrova"},
        {"relative/data", "/home/p", "/home/p/.local/share/kestrova"},
        {"", "/home/p", "/home/p/.local/share/kestrova"},
        {nullptr, "/home/p", "/home/p/.local/share/kestrova"},
    };
    for (const Case& c : cases) {
        // Both guards end with the round, so each case starts from the original environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultProfileFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
