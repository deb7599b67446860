#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/StoreMemory.h"
#include "engine/store/StoreSync.h"

// Sections: statement helpers; opening and checking a database file; moving a
// bad file aside; the store's operations; the process-wide store.

namespace engine {
namespace {

namespace fs = std::filesystem;

// The `type` column: which Get* may read a row.
enum ValueType : int { TYPE_INT = 1, TYPE_FLOAT = 2, TYPE_STRING = 3 };

constexpr int SCHEMA_VERSION = 1;  // PRAGMA user_version, for future migrations
constexpr int BUSY_TIMEOUT_MS = 2000;  // another instance of the game writing at the same moment
constexpr int MAX_CORRUPT_COPIES = 100000;
constexpr const char* MEMORY_PATH = ":memory:";
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// ---------------------------------------------------------------------------
// Statement helpers

class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    }
    sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// One use of a prepared statement. Text is bound without copying; on scope
// exit the statement is reset and its bindings cleared, so nothing keeps a
// pointer to the caller's strings.
class Use {
public:
    explicit Use(const Statement& statement) : m_stmt(statement.Get()) {}
    ~Use() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    bool Text(int index, std::string_view text) {
        if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
        // A null pointer would bind SQL NULL; an empty string must stay "".
        const char* data = text.data() ? text.data() : "";
        return sqlite3_bind_text(m_stmt, index, data, static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
    }
    bool Int(int index, std::int64_t value) { return sqlite3_bind_int64(m_stmt, index, value) == SQLITE_OK; }
    bool Double(int index, double value) { return sqlite3_bind_double(m_stmt, index, value) == SQLITE_OK; }
    int Step() { return sqlite3_step(m_stmt); }
    sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Closes the connection after every statement (declared later, destroyed
// earlier) is finalized.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

// ---------------------------------------------------------------------------
// Outcomes of opening a file

enum class OpenStatus {
    OK,
    READ_ONLY,  // the file may be read but not written: play on a copy in memory
    UNUSABLE,   // the file is bad: move it aside and start afresh
    FAILED,     // anything else (I/O error, locked, out of memory): give up
};

struct OpenOutcome {
    OpenStatus status = OpenStatus::OK;
    std::string message;  // completes "profile store '<path>' ..." or "cannot open ...: "
};

OpenOutcome Classify(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB: return {OpenStatus::UNUSABLE, "is not a SQLite database"};
        case SQLITE_CORRUPT: return {OpenStatus::UNUSABLE, "is damaged"};
        case SQLITE_CANTOPEN: return {OpenStatus::UNUSABLE, "cannot be opened"};
        default: return {OpenStatus::FAILED, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    }
}

// ---------------------------------------------------------------------------
// Moving a bad file aside

bool PathExists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool SetIsFree(const std::string& base) {
    if (PathExists(base)) return false;
    for (const char* suffix : COMPANION_SUFFIXES) {
        if (PathExists(base + suffix)) return false;
    }
    return true;
}

// Renames without ever replacing an existing file. Returns 0 or an errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // File systems without RENAME_NOREPLACE: `to` was free a moment ago.
    if (PathExists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Renames `path` and its companions to `path.corrupt-N...`. Returns an
// error message, or "" with *movedTo set.
std::string MoveAside(const std::string& path, std::string* movedTo) {
    for (int n = 1; n <= MAX_CORRUPT_COPIES; ++n) {
        const std::string target = Str(path, ".corrupt-", n);
        if (!SetIsFree(target)) continue;
        int err = RenameNoReplace(path, target);
        if (err == EEXIST) continue;  // taken since the check
        if (err != 0) return Str("cannot move '", path, "' aside: ", std::strerror(err));
        for (const char* suffix : COMPANION_SUFFIXES) {
            // A journal left next to the fresh file would be replayed into it.
            if (!PathExists(path + suffix)) continue;
            err = RenameNoReplace(path + suffix, target + suffix);
            if (err != 0) return Str("cannot move '", path, suffix, "' aside: ", std::strerror(err));
        }
        *movedTo = target;
        return "";
    }
    return Str("cannot move '", path, "' aside: no free name");
}

// A folder of our own under the system's temporary folder, removed with all
// it holds when this goes.
class TempFolder {
public:
    TempFolder() = default;
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Make() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "kestrova-store-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) return false;
        m_path = pattern;
        return true;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The file: URI of `path` with `query`, for SQLite's URI parameters.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool HasContent(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

// The journal files beside a database that can be written must be writable
// too: an index file left read-only (by an older read-only run) would make
// every write fail. Ours get the database's permissions back; one we cannot
// mend (another user's) makes the store read-only instead.
bool SideFilesWritable(const std::string& path) {
    struct stat db;
    if (stat(path.c_str(), &db) != 0 || access(path.c_str(), W_OK) != 0) return true;  // the open decides
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (!PathExists(side) || access(side.c_str(), W_OK) == 0) continue;
        if (chmod(side.c_str(), db.st_mode & 0666) == 0 && access(side.c_str(), W_OK) == 0) {
            Log::Warning(Str("profile store '", path, "': its journal file '", side, "' was read-only; made it writable"));
            continue;
        }
        return false;
    }
    return true;
}

// What a player is told when the store refuses a write.
std::string PlainReason(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return "the profile folder cannot be written";
        case SQLITE_IOERR: return "the disk refused a write";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program holds the profile";
        default: return sqlite3_errstr(code);
    }
}

// ---------------------------------------------------------------------------
// Profile folder

std::string PrepareFolder(const std::string& folder) {
    if (folder.empty()) return "no profile folder was given";
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        return Str("the profile folder '", folder, "' exists and is not a folder");
    }
    fs::create_directories(folder, ec);
    if (ec) return Str("cannot create the profile folder '", folder, "': ", ec.message());
    // Also catches read-only file systems, even for root.
    if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        return Str("the profile folder '", folder, "' is not writable: ", std::strerror(errno));
    }
    return "";
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

std::unique_ptr<KeyValueStore>& CurrentSlot() {
    static std::unique_ptr<KeyValueStore> current;
    return current;
}

}  // namespace

// ---------------------------------------------------------------------------
// The connection and its statements

struct KeyValueStore::Impl {
    std::string path;
    bool readOnly = false;  // a copy in memory of a file that cannot be written
    long long commits = 0;
    bool syncsCommits = false;  // a store opened from a file tells the platform of its commits
    int transactionDepth = 0;        // open Transaction objects
    bool transactionFailed = false;  // a write inside the open transaction failed
    std::size_t failedWrites = 0;
    std::function<void(const std::string&)> onWriteFailed;
    Connection connection;
    Statement upsert, select, exists, remove, removeAll, keys, copy, same;

    sqlite3* Db() const { return connection.db; }
    OpenOutcome OpenFile();
    OpenOutcome CopyReadOnlyFile(const std::string& file);
    static OpenOutcome OpenSource(const std::string& file, Impl& source, TempFolder& copy);
    OpenOutcome Finish(bool needsTable);
    OpenOutcome CheckSchema(bool* needsTable);
    OpenOutcome CheckIntegrity();
    OpenOutcome Configure(bool needsTable);
    OpenOutcome PrepareStatements();
    int Exec(const char* sql) { return sqlite3_exec(Db(), sql, nullptr, nullptr, nullptr); }
    bool Report(bool ok, const char* what, std::string_view key) const;
    // Marks the open transaction, if any, as failed when a write failed.
    bool Written(bool ok) {
        if (!ok && transactionDepth > 0) transactionFailed = true;
        return ok;
    }
    // Counts commits; where the file lives in memory (the browser) the
    // platform copies it out after each one.
    void WatchCommits(bool sync) {
        syncsCommits = sync;
        sqlite3_commit_hook(
            Db(),
            [](void* self) {
                Impl* impl = static_cast<Impl*>(self);
                impl->commits += 1;
                if (impl->syncsCommits) StoreSync::Committed();
                return 0;
            },
            this);
    }
    void BeginTransaction();
    bool EndTransaction();
    // A refused write: the first is logged and told to the listener, the rest counted.
    bool ReportWrite(bool ok, const char* what, std::string_view key);

    // Runs the upsert with `bindValue(use)` binding parameter 3.
    template <class BindValue>
    bool Write(std::string_view key, ValueType type, BindValue bindValue) {
        Use use(upsert);
        const bool ok = use.Text(1, key) && use.Int(2, type) && bindValue(use) && use.Step() == SQLITE_DONE;
        return Written(ReportWrite(ok, "write", key));
    }

    // Calls `read(stmt)` with columns (type, value) if the key exists.
    template <class Read>
    void Lookup(std::string_view key, Read read) const {
        Use use(select);
        if (!use.Text(1, key)) return;
        const int rc = use.Step();
        if (rc == SQLITE_ROW) {
            read(use.Get());
        } else if (rc != SQLITE_DONE) {
            Report(false, "read", key);
        }
    }
};

// Validates an existing file before anything is written to it, so that a
// file we reject is moved aside byte for byte as it was found.
OpenOutcome KeyValueStore::Impl::OpenFile() {
    UsePooledStoreMemory();
    if (path != MEMORY_PATH && !SideFilesWritable(path)) return {OpenStatus::READ_ONLY, "has journal files that cannot be written"};
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.c_str(), &connection.db, flags, nullptr);
    if (rc != SQLITE_OK) return Classify(Db(), rc);
    sqlite3_busy_timeout(Db(), BUSY_TIMEOUT_MS);
    // Closing must not checkpoint a journal into a file we may reject.
    sqlite3_db_config(Db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(Db(), "main") == 1) return {OpenStatus::READ_ONLY, "cannot be written"};

    bool needsTable = false;
    OpenOutcome outcome = CheckSchema(&needsTable);
    if (outcome.status == OpenStatus::OK) outcome = CheckIntegrity();
    if (outcome.status == OpenStatus::OK) outcome = Finish(needsTable);
    if (outcome.status == OpenStatus::OK) sqlite3_db_config(Db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return outcome;
}

OpenOutcome KeyValueStore::Impl::Finish(bool needsTable) {
    OpenOutcome outcome = Configure(needsTable);
    if (outcome.status == OpenStatus::OK) outcome = PrepareStatements();
    return outcome;
}

// A file we may read but not write (a read-only file, a read-only mount) is
// checked like any other, then copied into a database in memory: the game
// plays on with the player's progress, and nothing it changes is saved. The
// file itself is never written, renamed or deleted.
OpenOutcome KeyValueStore::Impl::CopyReadOnlyFile(const std::string& file) {
    UsePooledStoreMemory();
    TempFolder copyFolder;  // removed after the source closes: it may read from there
    Impl source;
    OpenOutcome opened = OpenSource(file, source, copyFolder);
    if (opened.status != OpenStatus::OK) return opened;
    bool needsTable = false;
    OpenOutcome outcome = source.CheckSchema(&needsTable);
    if (outcome.status == OpenStatus::OK) outcome = source.CheckIntegrity();
    if (outcome.status != OpenStatus::OK) return outcome;

    path = MEMORY_PATH;
    int rc = sqlite3_open_v2(MEMORY_PATH, &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Classify(Db(), rc);
    sqlite3_backup* copy = sqlite3_backup_init(Db(), "main", source.Db(), "main");
    if (!copy) return Classify(Db(), sqlite3_errcode(Db()));
    sqlite3_backup_step(copy, -1);
    rc = sqlite3_backup_finish(copy);
    if (rc != SQLITE_OK) return Classify(Db(), rc);
    outcome = Finish(needsTable);
    path = file;
    readOnly = true;
    return outcome;
}

// Opens `file` for reading and leaves nothing in its folder (an index file
// created there, read-only like the file, would block a later writable run).
// A file without a journal to replay is opened immutable: no lock, no index.
// A journal holding committed changes (a run killed before its checkpoint)
// is only read through an index beside it, so the file and its journal are
// read from copies in a temporary folder instead.
OpenOutcome KeyValueStore::Impl::OpenSource(const std::string& file, Impl& source, TempFolder& copy) {
    std::string uri = FileUri(file, "immutable=1");
    if (HasContent(file + "-wal")) {
        const std::string copied = copy.Make() ? copy.Path() + "/" + FILE_NAME : std::string();
        std::error_code ec;
        if (!copied.empty()) fs::copy_file(file, copied, ec);
        if (!copied.empty() && !ec) fs::copy_file(file + "-wal", copied + "-wal", ec);
        if (!copied.empty() && !ec) {
            uri = FileUri(copied, "mode=ro");
        } else {
            Log::Warning(Str("profile store '", file, "': cannot copy its journal to read it; its last changes are left out"));
        }
    }
    source.path = file;
    const int rc = sqlite3_open_v2(uri.c_str(), &source.connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return Classify(source.Db(), rc);
    sqlite3_busy_timeout(source.Db(), BUSY_TIMEOUT_MS);
    return {};
}

// Ours: no table at all (a new file), or a `kv` table with our columns.
OpenOutcome KeyValueStore::Impl::CheckSchema(bool* needsTable) {
    Statement tables;
    int rc = tables.Prepare(Db(), "SELECT count(*), sum(name = 'kv') FROM sqlite_schema WHERE type = 'table'");
    if (rc != SQLITE_OK) return Classify(Db(), rc);
    Use countTables(tables);
    rc = countTables.Step();
    if (rc != SQLITE_ROW) return Classify(Db(), rc);
    const int tableCount = sqlite3_column_int(tables.Get(), 0);
    const bool hasKv = sqlite3_column_int(tables.Get(), 1) > 0;
    *needsTable = tableCount == 0;
    if (tableCount == 0) return {};
    if (!hasKv) return {OpenStatus::UNUSABLE, "holds another database (no table 'kv')"};

    // Columns in order: key (the primary key), type, value.
    Statement columns;
    rc = columns.Prepare(Db(), "SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('kv')");
    if (rc != SQLITE_OK) return Classify(Db(), rc);
    Use readColumns(columns);
    rc = readColumns.Step();
    if (rc != SQLITE_ROW) return Classify(Db(), rc);
    const std::string shape = ColumnText(columns.Get(), 0);
    if (shape != "key:1,type:0,value:0") return {OpenStatus::UNUSABLE, Str("has a table 'kv' of another shape (", shape, ")")};
    return {};
}

OpenOutcome KeyValueStore::Impl::CheckIntegrity() {
    Statement check;
    int rc = check.Prepare(Db(), "PRAGMA quick_check(1)");
    if (rc != SQLITE_OK) return Classify(Db(), rc);
    Use run(check);
    rc = run.Step();
    if (rc != SQLITE_ROW) return Classify(Db(), rc);
    std::string verdict = ColumnText(check.Get(), 0);
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one log line
    if (verdict != "ok") return {OpenStatus::UNUSABLE, Str("is damaged (", verdict, ")")};
    return {};
}

OpenOutcome KeyValueStore::Impl::Configure(bool needsTable) {
    Statement journal;
    int rc = journal.Prepare(Db(), "PRAGMA journal_mode=WAL");
    if (rc != SQLITE_OK) return Classify(Db(), rc);
    {
        Use run(journal);
        rc = run.Step();
        if (rc != SQLITE_ROW) return Classify(Db(), rc);
        const std::string mode = ColumnText(journal.Get(), 0);
        if (mode != "wal" && path != MEMORY_PATH) {
            // Still durable against a killed process with a rollback journal.
            Log::Warning(Str("profile store '", path, "': the file system refused a write-ahead journal (", mode, ")"));
        }
    }
    rc = Exec("PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return Classify(Db(), rc);
    if (!needsTable) return {};
    const std::string create = Str(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA user_version=", SCHEMA_VERSION, ";"
        "COMMIT;");
    rc = Exec(create.c_str());
    if (rc != SQLITE_OK) {
        OpenOutcome failed = Classify(Db(), rc);
        Exec("ROLLBACK");
        return failed;
    }
    return {};
}

OpenOutcome KeyValueStore::Impl::PrepareStatements() {
    struct Sql {
        Statement* statement;
        const char* text;
    };
    const Sql all[] = {
        {&upsert,
         "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&select, "SELECT type, value FROM kv WHERE key = ?1"},
        {&exists, "SELECT 1 FROM kv WHERE key = ?1"},
        {&remove, "DELETE FROM kv WHERE key = ?1"},
        {&removeAll, "DELETE FROM kv"},
        {&keys, "SELECT key FROM kv ORDER BY key"},
        {&copy,
         "INSERT INTO kv(key, type, value) SELECT ?2, type, value FROM kv WHERE key = ?1 "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&same,
         "SELECT a.type = b.type AND a.value IS b.value AND typeof(a.value) = typeof(b.value) "
         "FROM kv a, kv b WHERE a.key = ?1 AND b.key = ?2"},
    };
    for (const Sql& sql : all) {
        const int rc = sql.statement->Prepare(Db(), sql.text);
        if (rc != SQLITE_OK) return Classify(Db(), rc);
    }
    return {};
}

bool KeyValueStore::Impl::Report(bool ok, const char* what, std::string_view key) const {
    if (!ok) Log::Error(Str("profile store '", path, "': cannot ", what, " key '", key, "': ", sqlite3_errmsg(Db())));
    return ok;
}

void KeyValueStore::Impl::BeginTransaction() {
    if (transactionDepth++ > 0) return;
    transactionFailed = false;
    if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        Report(false, "begin a transaction for", "(several)");
        transactionFailed = true;
    }
}

// A failed write or commit rolls the whole transaction back, so the file
// never holds half of a change (diamonds paid without the level they paid for).
bool KeyValueStore::Impl::EndTransaction() {
    if (--transactionDepth > 0) return !transactionFailed;
    bool ok = !transactionFailed;
    if (ok && Exec("COMMIT") != SQLITE_OK) ok = ReportWrite(false, "commit", "(several)");
    if (!ok) Exec("ROLLBACK");
    transactionFailed = false;
    return ok;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store) : m_store(&store) { m_store->m_impl->BeginTransaction(); }

KeyValueStore::Transaction::~Transaction() {
    if (m_open) Commit();
}

bool KeyValueStore::Transaction::Commit() {
    if (!m_open) return false;
    m_open = false;
    return m_store->m_impl->EndTransaction();
}

// One line, not one per key: a full disk refuses every write after the first.
bool KeyValueStore::Impl::ReportWrite(bool ok, const char* what, std::string_view key) {
    if (ok) return true;
    if (failedWrites++ > 0) return false;
    const int code = sqlite3_errcode(Db());
    Log::Error(Str("profile store '", path, "': cannot ", what, " key '", key, "': ", sqlite3_errmsg(Db()),
                   "; progress is not being saved (later refused writes are counted, not logged)"));
    if (onWriteFailed) onWriteFailed(PlainReason(code));
    return false;
}

// ---------------------------------------------------------------------------
// Opening

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& folder, std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return std::unique_ptr<KeyValueStore>();
    };
    std::string problem = PrepareFolder(folder);
    if (!problem.empty()) return fail(problem);

    const std::string path = (fs::path(folder) / FILE_NAME).string();
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    OpenOutcome outcome = impl->OpenFile();
    if (outcome.status == OpenStatus::READ_ONLY) {
        impl = std::make_unique<Impl>();
        outcome = impl->CopyReadOnlyFile(path);
        if (outcome.status == OpenStatus::OK) {
            Log::Warning(Str("profile store '", path, "' is read-only: the game plays with the saved progress, "
                             "but nothing from this session will be saved"));
            return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
        }
        impl = std::make_unique<Impl>();
        impl->path = path;
    }
    if (outcome.status == OpenStatus::UNUSABLE) {
        impl.reset();  // close before renaming, so no handle follows the old file
        std::string movedTo;
        problem = MoveAside(path, &movedTo);
        if (!problem.empty()) return fail(Str("profile store '", path, "' ", outcome.message, "; ", problem));
        Log::Warning(Str("profile store '", path, "' ", outcome.message, ": moved it to '", movedTo,
                         "' and started a fresh store"));
        impl = std::make_unique<Impl>();
        impl->path = path;
        outcome = impl->OpenFile();
    }
    if (outcome.status != OpenStatus::OK) {
        return fail(Str("cannot open the profile store '", path, "': ", outcome.message));
    }
    Log::Info(Str("profile store: ", path));
    impl->WatchCommits(true);
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->path = MEMORY_PATH;
    if (impl->OpenFile().status != OpenStatus::OK) return nullptr;
    impl->WatchCommits(false);
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

std::string KeyValueStore::DefaultProfileFolder() {
#ifdef __EMSCRIPTEN__
    return StoreSync::BROWSER_PROFILE_FOLDER;  // kept in the browser's storage by the page
#endif
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / "kestrova").string();
    const std::string home = HomeFolder();
    if (!home.empty()) return (fs::path(home) / ".local/share/kestrova").string();
    return "kestrova";
}

// ---------------------------------------------------------------------------
// Operations

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return m_impl->Write(key, TYPE_INT, [value](Use& use) { return use.Int(3, value); });
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL; GetFloat turns a NULL float back into NaN.
    return m_impl->Write(key, TYPE_FLOAT, [value](Use& use) { return use.Double(3, value); });
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return m_impl->Write(key, TYPE_STRING, [value](Use& use) { return use.Text(3, value); });
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    m_impl->Lookup(key, [&result](sqlite3_stmt* row) {
        if (sqlite3_column_int(row, 0) != TYPE_INT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value >= INT_MIN && value <= INT_MAX) result = static_cast<int>(value);
    });
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    m_impl->Lookup(key, [&result](sqlite3_stmt* row) {
        if (sqlite3_column_int(row, 0) != TYPE_FLOAT) return;
        const int storage = sqlite3_column_type(row, 1);
        if (storage == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(row, 1));
        if (storage == SQLITE_NULL) result = std::numeric_limits<float>::quiet_NaN();
    });
    return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    m_impl->Lookup(key, [&result](sqlite3_stmt* row) {
        if (sqlite3_column_int(row, 0) != TYPE_STRING || sqlite3_column_type(row, 1) != SQLITE_TEXT) return;
        result = ColumnText(row, 1);
    });
    return result;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    Use use(m_impl->exists);
    if (!use.Text(1, key)) return false;
    const int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) m_impl->Report(false, "look up", key);
    return rc == SQLITE_ROW;
}

KeyValueStore::Kind KeyValueStore::KindOf(std::string_view key) const {
    Kind kind = Kind::Absent;
    m_impl->Lookup(key, [&kind](sqlite3_stmt* row) {
        const int storage = sqlite3_column_type(row, 1);
        switch (sqlite3_column_int(row, 0)) {
            case TYPE_INT: kind = storage == SQLITE_INTEGER ? Kind::Int : Kind::Unreadable; break;
            case TYPE_FLOAT: kind = storage == SQLITE_FLOAT || storage == SQLITE_NULL ? Kind::Float : Kind::Unreadable; break;
            case TYPE_STRING: kind = storage == SQLITE_TEXT ? Kind::String : Kind::Unreadable; break;
            default: kind = Kind::Unreadable; break;
        }
    });
    return kind;
}

bool KeyValueStore::CopyValue(std::string_view from, std::string_view to) {
    Use use(m_impl->copy);
    const bool ok = use.Text(1, from) && use.Text(2, to) && use.Step() == SQLITE_DONE;
    return m_impl->Written(m_impl->ReportWrite(ok, "copy", from)) && sqlite3_changes(m_impl->Db()) > 0;
}

bool KeyValueStore::SameValue(std::string_view a, std::string_view b) const {
    Use use(m_impl->same);
    if (!use.Text(1, a) || !use.Text(2, b)) return false;
    const int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) m_impl->Report(false, "compare", a);
    return rc == SQLITE_ROW && sqlite3_column_int(use.Get(), 0) == 1;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    Use use(m_impl->remove);
    return m_impl->Written(m_impl->ReportWrite(use.Text(1, key) && use.Step() == SQLITE_DONE, "delete", key));
}

bool KeyValueStore::DeleteAll() {
    Use use(m_impl->removeAll);
    return m_impl->Written(m_impl->ReportWrite(use.Step() == SQLITE_DONE, "delete", "(all)"));
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    Use use(m_impl->keys);
    int rc = SQLITE_ROW;
    while ((rc = use.Step()) == SQLITE_ROW) keys.push_back(ColumnText(use.Get(), 0));
    if (rc != SQLITE_DONE) m_impl->Report(false, "list", "(all)");
    return keys;
}

const std::string& KeyValueStore::FilePath() const { return m_impl->path; }

bool KeyValueStore::IsReadOnly() const { return m_impl->readOnly; }

long long KeyValueStore::Commits() const { return m_impl->commits; }
std::size_t KeyValueStore::FailedWrites() const { return m_impl->failedWrites; }

void KeyValueStore::SetWriteFailureListener(std::function<void(const std::string&)> listener) {
    m_impl->onWriteFailed = std::move(listener);
}

// ---------------------------------------------------------------------------
// The process-wide store

KeyValueStore& KeyValueStore::Current() {
    std::unique_ptr<KeyValueStore>& current = CurrentSlot();
    if (!current) {
        Log::Warning("no profile store was opened: using a temporary in-memory store, nothing will be saved");
        current = OpenInMemory();
        if (!current) {
            Log::Error("cannot create an in-memory store");
            std::abort();
        }
    }
    return *current;
}

void KeyValueStore::SetCurrent(std::unique_ptr<KeyValueStore> store) { CurrentSlot() = std::move(store); }

}  // namespace engine
