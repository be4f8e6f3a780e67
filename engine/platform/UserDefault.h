// User-defaults store: string, bool and float values by key.
//
// Backed by one SQLite table in the writable directory. Every write is its
// own transaction and is durable before the call returns, so a process
// killed at any instant leaves either the old or the new value. A database
// file that cannot be opened or fails its integrity check is moved aside
// (logged) and a fresh store is started.
#pragma once

#include <memory>
#include <string>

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

    explicit UserDefault(const std::string& path);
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

private:
    bool open();
    void close();
    // The write or read statement, prepared once per open database.
    sqlite3_stmt* putStatement();
    sqlite3_stmt* getStatement() const;
    void moveAsideAndReopen(const char* reason);
    bool put(const std::string& key, const std::string& value);
    bool get(const std::string& key, std::string& out) const;

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    mutable sqlite3_stmt* m_get = nullptr;
    int m_depth = 0;
    bool m_failed = false;  // a write inside the open transaction failed
};

}  // namespace engine
