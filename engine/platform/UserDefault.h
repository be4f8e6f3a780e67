// User-defaults store: string, bool and float values by key.
//
// Backed by one SQLite table in the writable directory. Every write is its
// own transaction and is durable before the call returns, so a process
// killed at any instant leaves either the old or the new value.
//
// Only a file SQLite itself calls damaged (not a database, or failing its
// integrity check) is moved aside (logged) for a fresh store. A store that is
// healthy but cannot be used now (locked or busy, read-only, disk full, no
// permission) is never touched: one line says so and the store stays closed,
// so this run saves nothing rather than overwrite or lose what is there.
// One process at a time uses a store on disk: a lock file "<store>.lock"
// beside it keeps a second copy of the game out (see InstanceLock.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/InstanceLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class UserDefault {
public:
    // The process-wide store, opened on first use at
    // <writable directory>/UserDefault.sqlite.
    static UserDefault& getInstance();
    // Reopens the process-wide store on another file (tests, --data-dir).
    static void resetInstance(const std::string& path = "");
    // <writable directory>/UserDefault.sqlite, the process-wide store's file.
    static std::string defaultPath();
    // The lock file of a store: "<store>.lock".
    static std::string lockPath(const std::string& storePath) { return storePath + ".lock"; }

    // busyTimeoutMs: how long an open or a write waits for a lock another
    // process holds on the database before giving up.
    static constexpr int kBusyTimeoutMs = 2000;
    explicit UserDefault(const std::string& path, int busyTimeoutMs = kBusyTimeoutMs);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    bool getBoolForKey(const std::string& key, bool def = false) const;
    float getFloatForKey(const std::string& key, float def = 0.0f) const;

    // Each returns true when the value is on disk.
    bool setStringForKey(const std::string& key, const std::string& value);
    bool setBoolForKey(const std::string& key, bool value);
    bool setFloatForKey(const std::string& key, float value);
    // setStringForKey for texts the caller holds anywhere (a key constant, a
    // line in a stack buffer): nothing is copied on the way to the disk.
    bool putText(std::string_view key, std::string_view value);

    bool hasKey(const std::string& key) const;
    bool deleteValueForKey(const std::string& key);
    // Writes are already durable; kept for callers that flush after writing.
    void flush() {}

    // Groups writes: inside a transaction they reach the disk together at
    // the outermost commit, or not at all (rollback, or the process dies
    // first). Nested begins count; only the outermost pair acts.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }
    // Scoped form: rolls back unless commit() was called.
    class Transaction {
    public:
        explicit Transaction(UserDefault& store) : m_store(store), m_open(store.begin()) {}
        ~Transaction() {
            if (m_open) m_store.rollback();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool commit() {
            if (!m_open) return false;
            m_open = false;
            return m_store.commit();
        }

    private:
        UserDefault& m_store;
        bool m_open;
    };

    const std::string& path() const { return m_path; }
    // False when the store could not be opened (see above): reads give the
    // defaults and writes are refused.
    bool isOpen() const { return m_db != nullptr; }
    // True when another process holds the store's lock; heldBy() is its id
    // (0 when unknown).
    bool inUseByAnotherCopy() const { return m_lock && m_lock->takenByOther(); }
    long heldBy() const { return m_lock ? m_lock->holderPid() : 0; }

    // Every stored (key, value) pair, keys ascending (snapshots of the whole
    // store: session recordings).
    std::vector<std::pair<std::string, std::string>> entries() const;

private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    // Opens the database; why says what went wrong otherwise.
    OpenResult open(std::string& why);
    void reportUnavailable(const std::string& why);
    void close();
    // The write or read statement, prepared once per open database.
    sqlite3_stmt* putStatement();
    sqlite3_stmt* getStatement() const;
    void moveAsideAndReopen(const char* reason);
    bool put(std::string_view key, std::string_view value);
    bool get(const std::string& key, std::string& out) const;

    std::string m_path;
    std::unique_ptr<InstanceLock> m_lock;
    int m_busyTimeoutMs = kBusyTimeoutMs;
    bool m_refusedWrite = false;  // a refused write has been logged
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    mutable sqlite3_stmt* m_get = nullptr;
    int m_depth = 0;
    bool m_failed = false;  // a write inside the open transaction failed
};

}  // namespace engine
