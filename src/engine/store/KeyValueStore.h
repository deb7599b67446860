#pragma once
// The persistent key-value store: ints, floats and strings under string keys,
// kept in one SQLite file, `profile.db`, in the player's profile folder.
//
// Durability: every Set/Delete is its own transaction and is committed before
// the call returns, unless a Transaction is open: then the writes made while
// it lives are committed together when it ends, or none of them is. The file uses a write-ahead journal with
// synchronous=NORMAL, so a committed value survives the process being killed
// at any point, though not necessarily a power loss (FULL would: 150 us per
// write instead of about 30; bench/StoreWrites.cpp).
//
// Types: each key holds one typed value. Writing a key replaces its value and
// its type. Reading a key as another type than the one stored (an int as a
// string, ...) returns the caller's default, silently, like an absent key.
//
// Read-only files: a sound profile.db that can be read but not written (its
// mode, a read-only mount, journal files of another user that cannot be
// written) is copied into memory and used from there: every value reads as
// saved, writes succeed and last until the process ends, and one Warning
// line says that nothing will be saved. Nothing is created beside the file
// (no index or journal file that a later writable run would trip on); a
// journal left by a killed run is read from a temporary copy.
//
// Refused writes (a full disk): each returns false and keeps the previous
// value; the first logs one Error line and calls the write-failure listener,
// the others are counted (FailedWrites).
//
// Bad files: a profile.db that is not a SQLite database, is damaged, or
// holds other tables than ours is renamed aside to
// `profile.db.corrupt-N` (N the first free number, with its -wal/-shm/-journal
// companions renamed alongside as `profile.db.corrupt-N-wal` ...), never
// deleted or overwritten, and a fresh store is created; one Warning line names
// both paths. A folder that cannot be created or written makes Open fail with
// a message naming the folder; nothing is touched then.
//
// Keys and values only ever reach SQLite as bound parameters. Keys are
// compared byte for byte; Keys() sorts them the same way.
//
// Threads: one thread at a time (the game uses the store from the main
// thread only).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "profile.db";

    // Opens (creating if needed) `folder`/profile.db, creating the folder
    // and its parents if missing. Returns null and sets *error (when given)
    // if the folder is unusable or the store cannot be opened even after
    // moving a bad file aside.
    static std::unique_ptr<KeyValueStore> Open(const std::string& folder, std::string* error = nullptr);
    // A store that lives in memory only and is lost with the process.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    // $XDG_DATA_HOME/kestrova when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/kestrova (HOME from the environment, then from the
    // user database), else "kestrova" relative to the working folder.
    static std::string DefaultProfileFolder();

    // The process-wide store the game reads and writes. If none was set, the
    // first call opens an in-memory store and logs one warning, so headless
    // code that never set a profile runs (and saves nothing).
    static KeyValueStore& Current();
    // Replaces the process-wide store (null: none, see Current()). The
    // previous store is closed; references to it from Current() dangle.
    static void SetCurrent(std::unique_ptr<KeyValueStore> store);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Writers return false only if SQLite refused the write, e.g. a full
    // disk; the previous value is kept then (see "Refused writes" above).
    bool SetInt(std::string_view key, int value);
    // NaN and infinities are kept as they are.
    bool SetFloat(std::string_view key, float value);
    // Any bytes, including NUL and invalid UTF-8, come back unchanged.
    bool SetString(std::string_view key, std::string_view value);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // True if the key holds a value of any type.
    bool HasKey(std::string_view key) const;

    // What `key` holds: nothing, a value that GetInt, GetFloat or GetString
    // reads, or something none of them reads (a BLOB, a NULL, a row whose
    // type and value disagree: written by another tool, or damaged).
    enum class Kind { Absent, Int, Float, String, Unreadable };
    Kind KindOf(std::string_view key) const;
    // Copies the value of `from` to `to` exactly as stored, whatever its
    // kind (to keep a value aside before replacing it). False if `from` is
    // absent or the write failed.
    bool CopyValue(std::string_view from, std::string_view to);
    // True if both keys exist and hold the same kind and value.
    bool SameValue(std::string_view a, std::string_view b) const;
    // Removing an absent key succeeds and does nothing.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every key, in byte order. For tests and tools.
    std::vector<std::string> Keys() const;

    // Groups writes into one commit: all of them are saved, or none (a write
    // that fails, a refused commit, or the process dying before the end). A
    // transaction opened while another is open joins it, and only the
    // outermost one commits. Keep it on the stack, around a few writes.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();  // commits, unless Commit already ran
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends this transaction now. True if its writes were saved (for a
        // nested one: none of the outer transaction's writes failed so far).
        bool Commit();

    private:
        KeyValueStore* m_store;
        bool m_open = true;
    };

    // The commits since the store was opened: one per write outside a
    // transaction, one per outermost transaction. For tests.
    long long Commits() const;

    // The database file, or ":memory:".
    const std::string& FilePath() const;
    // True when the file could not be written and changes live in memory only.
    bool IsReadOnly() const;
    // Writes refused since the store was opened.
    std::size_t FailedWrites() const;
    // Called once, at the first refused write, with a reason a player
    // understands ("the disk is full").
    void SetWriteFailureListener(std::function<void(const std::string& reason)> listener);

private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
