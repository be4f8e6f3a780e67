#include "engine/platform/UserDefault.h"

#include <sqlite3.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::unique_ptr<UserDefault> g_instance;

// Statement wrapper: finalises on every path.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
};

// Puts a cached statement back for its next use on every path, letting go
// of the values bound to it.
struct Reuse {
    sqlite3_stmt* s;
    ~Reuse() {
        if (s == nullptr) return;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        log("UserDefault: %s failed: %s", sql, err != nullptr ? err : "?");
        sqlite3_free(err);
        return false;
    }
    return true;
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    if (!g_instance) resetInstance();
    return *g_instance;
}

void UserDefault::resetInstance(const std::string& path) {
    g_instance.reset();
    std::string p =
        path.empty() ? FileUtils::getInstance().getWritablePath() + "UserDefault.sqlite" : path;
    g_instance = std::make_unique<UserDefault>(p);
}

UserDefault::UserDefault(const std::string& path) : m_path(path) {
    if (!open()) moveAsideAndReopen("cannot open or damaged");
}

UserDefault::~UserDefault() {
    close();
}

void UserDefault::close() {
    m_depth = 0;  // closing drops an open transaction (it rolls back)
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_get);
    m_put = m_get = nullptr;
    if (m_db != nullptr) sqlite3_close(m_db);
    m_db = nullptr;
}

sqlite3_stmt* UserDefault::putStatement() {
    if (m_put == nullptr && m_db != nullptr) {
        sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO defaults (key, value) VALUES (?1, ?2)", -1,
                           &m_put, nullptr);
    }
    return m_put;
}

sqlite3_stmt* UserDefault::getStatement() const {
    if (m_get == nullptr && m_db != nullptr) {
        sqlite3_prepare_v2(m_db, "SELECT value FROM defaults WHERE key = ?1", -1, &m_get, nullptr);
    }
    return m_get;
}

bool UserDefault::open() {
    close();
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // Rollback journal with full sync: a committed write survives a kill or a
    // power cut, and an interrupted one rolls back on the next open.
    if (!exec(m_db, "PRAGMA journal_mode=DELETE") || !exec(m_db, "PRAGMA synchronous=FULL")) {
        return false;
    }
    {
        Stmt check(m_db, "PRAGMA quick_check");
        if (check.s == nullptr || sqlite3_step(check.s) != SQLITE_ROW) return false;
        const unsigned char* text = sqlite3_column_text(check.s, 0);
        if (text == nullptr || std::string(reinterpret_cast<const char*>(text)) != "ok") {
            return false;
        }
    }
    return exec(
        m_db,
        "CREATE TABLE IF NOT EXISTS defaults (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
        "NULL)");
}

void UserDefault::moveAsideAndReopen(const char* reason) {
    close();
    std::string aside = m_path + ".corrupt-" + std::to_string(clock().nowSeconds());
    if (std::rename(m_path.c_str(), aside.c_str()) == 0) {
        logLine(LogLevel::Warn, "UserDefault: store %s %s, moved aside to %s", m_path.c_str(),
                reason, aside.c_str());
    } else {
        logLine(LogLevel::Warn, "UserDefault: store %s %s, starting fresh", m_path.c_str(), reason);
        ::unlink(m_path.c_str());
    }
    ::unlink((m_path + "-journal").c_str());
    if (!open()) {
        logLine(LogLevel::Error, "UserDefault: cannot create store %s", m_path.c_str());
        close();
    }
}

bool UserDefault::put(const std::string& key, const std::string& value) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = SQLITE_ERROR;
        bool prepared = false;
        {
            Reuse st{putStatement()};
            if (st.s != nullptr) {
                prepared = true;
                // The texts outlive the step: SQLite need not copy them.
                sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                sqlite3_bind_text(st.s, 2, value.data(), static_cast<int>(value.size()),
                                  SQLITE_STATIC);
                rc = sqlite3_step(st.s);
            }
        }  // the statement is reset before a reopen finalises it
        if (rc == SQLITE_DONE) return true;
        if (m_depth > 0) m_failed = true;
        if (prepared && rc != SQLITE_CORRUPT && rc != SQLITE_NOTADB) {
            log("UserDefault: write of %s failed: %s", key.c_str(), sqlite3_errmsg(m_db));
            return false;
        }
        if (attempt == 0) moveAsideAndReopen("damaged while writing");
    }
    return false;
}

bool UserDefault::get(const std::string& key, std::string& out) const {
    Reuse st{getStatement()};
    if (st.s == nullptr) return false;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(st.s) != SQLITE_ROW) return false;
    const unsigned char* text = sqlite3_column_text(st.s, 0);
    int n = sqlite3_column_bytes(st.s, 0);
    out.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "",
               static_cast<std::size_t>(n));
    return true;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
    std::string v;
    return get(key, v) ? v : def;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
    std::string v;
    if (!get(key, v)) return def;
    return v == "true";
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
    std::string v;
    if (!get(key, v)) return def;
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    return end != v.c_str() ? f : def;
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    return put(key, value);
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    return put(key, value ? "true" : "false");
}

bool UserDefault::setFloatForKey(const std::string& key, float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    return put(key, buf);
}

bool UserDefault::hasKey(const std::string& key) const {
    std::string v;
    return get(key, v);
}

bool UserDefault::deleteValueForKey(const std::string& key) {
    Stmt st(m_db, "DELETE FROM defaults WHERE key = ?1");
    if (st.s == nullptr) return false;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_DONE;
}

bool UserDefault::begin() {
    if (m_db == nullptr) return false;
    if (m_depth > 0) {
        ++m_depth;
        return true;
    }
    if (!exec(m_db, "BEGIN IMMEDIATE")) return false;
    m_depth = 1;
    m_failed = false;
    return true;
}

bool UserDefault::commit() {
    if (m_depth == 0) return false;
    if (--m_depth > 0) return !m_failed;
    if (m_db == nullptr) return false;
    if (m_failed) {
        // One write of the group did not land: none of them may.
        exec(m_db, "ROLLBACK");
        m_failed = false;
        return false;
    }
    if (exec(m_db, "COMMIT")) return true;
    exec(m_db, "ROLLBACK");
    return false;
}

void UserDefault::rollback() {
    if (m_depth == 0) return;
    m_depth = 0;
    m_failed = false;
    if (m_db != nullptr) exec(m_db, "ROLLBACK");
}

}  // namespace engine
