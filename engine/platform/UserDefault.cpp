#include "engine/platform/UserDefault.h"

#include <sqlite3.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/SqliteMemory.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

// resetInstance() destroys the object held here, so a reference taken earlier from getInstance()
// dangles afterwards.
std::unique_ptr<UserDefault> g_instance;

// Statement wrapper: finalises on every path.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        // With a null database or a failed prepare, s stays null. Callers test for that, and
        // sqlite3_finalize accepts null.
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
        // The reset also ends the statement's implicit transaction. A SELECT left standing on a
        // row would otherwise keep its read lock.
        sqlite3_reset(s);
        // The bindings are raw pointers into the caller's strings, which may be gone by the next
        // use.
        sqlite3_clear_bindings(s);
    }
};

// Runs one statement; on failure why holds SQLite's message.
int exec(sqlite3* db, const char* sql, std::string& why) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) why = err != nullptr ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return rc;
}

// Runs one statement, logging a failure; true on success.
bool exec(sqlite3* db, const char* sql) {
    std::string why;
    if (exec(db, sql, why) == SQLITE_OK) return true;
    log("UserDefault: %s failed: %s", sql, why.c_str());
    return false;
}

// SQLite's own verdict that a file is damaged; every other failure (busy,
// locked, read-only, full, no permission, I/O) leaves the file alone.
bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// In the browser the store's file lives in memory over IndexedDB: each write
// that landed (a commit, or a write outside a group) asks the page to copy
// the files to IndexedDB, so a closed tab keeps what was saved.
void landed() {
#if defined(__EMSCRIPTEN__)
    EM_ASM({
        if (Module.fishPersist) Module.fishPersist();
    });
#endif
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    if (!g_instance) resetInstance();
    return *g_instance;
}

void UserDefault::resetInstance(const std::string& path) {
    g_instance.reset();
    g_instance = std::make_unique<UserDefault>(path.empty() ? defaultPath() : path);
}

std::string UserDefault::defaultPath() {
    return FileUtils::getInstance().getWritablePath() + "UserDefault.sqlite";
}

UserDefault::UserDefault(const std::string& path, int busyTimeoutMs)
    : m_path(path), m_busyTimeoutMs(busyTimeoutMs) {
    // A store in memory has no file to share and no lock file beside it.
    const bool onDisk = !m_path.empty() && m_path != ":memory:" && m_path.rfind("file:", 0) != 0;
    if (onDisk) m_lock = std::make_unique<InstanceLock>(lockPath(m_path));
    if (m_lock && m_lock->takenByOther()) {
        const long pid = m_lock->holderPid();
        reportUnavailable("in use by another copy of the game" +
                          (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()));
        return;
    }
    // A lock file that cannot be made (read-only directory) leaves the
    // verdict to the open below.
    std::string why;
    switch (open(why)) {
        case OpenResult::Ok:
            break;
        case OpenResult::Damaged:
            moveAsideAndReopen(why.c_str());
            break;
        case OpenResult::Unavailable:
            reportUnavailable(why);
            break;
    }
}

void UserDefault::reportUnavailable(const std::string& why) {
    close();
    logLine(LogLevel::Error,
            "UserDefault: store %s cannot be used (%s); it is left as it is and this run saves "
            "nothing",
            m_path.c_str(), why.c_str());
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
    // A failed prepare leaves m_put null, so the next call tries again instead of remembering the
    // failure.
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

UserDefault::OpenResult UserDefault::open(std::string& why) {
    close();
    auto failed = [&](int rc) {
        if (why.empty()) why = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        close();
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    installSqliteMemory();
    int rc =
        sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // SQLite falls back to reading a file it may not write.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        why = "the file is read-only";
        return failed(SQLITE_READONLY);
    }
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    // Rollback journal with full sync: a committed write survives a kill or a
    // power cut, and an interrupted one rolls back on the next open.
    if ((rc = exec(m_db, "PRAGMA journal_mode=DELETE", why)) != SQLITE_OK) return failed(rc);
    if ((rc = exec(m_db, "PRAGMA synchronous=FULL", why)) != SQLITE_OK) return failed(rc);
    {
        Stmt check(m_db, "PRAGMA quick_check");
        if (check.s == nullptr) return failed(sqlite3_errcode(m_db));
        rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return failed(rc);
        const unsigned char* text = sqlite3_column_text(check.s, 0);
        const std::string verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        if (verdict != "ok") {
            why = "integrity check: " + verdict;
            return failed(SQLITE_CORRUPT);
        }
    }
    rc = exec(m_db,
              "CREATE TABLE IF NOT EXISTS defaults (key TEXT PRIMARY KEY NOT NULL, value TEXT "
              "NOT NULL)",
              why);
    return rc == SQLITE_OK ? OpenResult::Ok : failed(rc);
}

void UserDefault::moveAsideAndReopen(const char* reason) {
    close();
    const std::string aside = m_path + ".corrupt-" + std::to_string(clock().nowSeconds());
    if (std::rename(m_path.c_str(), aside.c_str()) != 0) {
        logLine(LogLevel::Error,
                "UserDefault: store %s is damaged (%s) and cannot be moved aside; it is left as "
                "it is and this run saves nothing",
                m_path.c_str(), reason);
        return;
    }
    // The journal belongs to the damaged file: it goes with it, and must not
    // be played back into the fresh store.
    const std::string journal = m_path + "-journal";
    if (std::rename(journal.c_str(), (aside + "-journal").c_str()) != 0) ::unlink(journal.c_str());
    logLine(LogLevel::Warn, "UserDefault: store %s %s, moved aside to %s", m_path.c_str(), reason,
            aside.c_str());
    std::string why;
    if (open(why) != OpenResult::Ok) {
        logLine(LogLevel::Error, "UserDefault: cannot create store %s (%s); this run saves nothing",
                m_path.c_str(), why.c_str());
        close();
    }
}

bool UserDefault::put(std::string_view key, std::string_view value) {
    // An empty view may point nowhere, which SQLite would bind as NULL.
    if (key.data() == nullptr) key = "";
    if (value.data() == nullptr) value = "";
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_db == nullptr) {
            if (!m_refusedWrite) {
                m_refusedWrite = true;
                log("UserDefault: store %s is not open, %.*s and later writes are not saved",
                    m_path.c_str(), static_cast<int>(key.size()), key.data());
            }
            return false;
        }
        int rc = SQLITE_ERROR;
        std::string why;
        {
            Reuse st{putStatement()};
            if (st.s != nullptr) {
                // The texts outlive the step: SQLite need not copy them.
                sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                sqlite3_bind_text(st.s, 2, value.data(), static_cast<int>(value.size()),
                                  SQLITE_STATIC);
                rc = sqlite3_step(st.s);
            } else {
                rc = sqlite3_errcode(m_db);
            }
            if (rc != SQLITE_DONE) why = sqlite3_errmsg(m_db);
        }  // the statement is reset before a reopen finalises it
        if (rc == SQLITE_DONE) {
            if (m_depth == 0) landed();
            return true;
        }
        if (m_depth > 0) m_failed = true;
        // A full disk, a lock or a read-only file is not damage: the store
        // keeps what it has and this write is refused.
        if (!isDamage(rc) || attempt > 0) {
            log("UserDefault: write of %.*s failed: %s", static_cast<int>(key.size()), key.data(),
                why.c_str());
            return false;
        }
        moveAsideAndReopen("damaged while writing");
    }
    return false;
}

bool UserDefault::get(const std::string& key, std::string& out) const {
    Reuse st{getStatement()};
    if (st.s == nullptr) return false;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(st.s) != SQLITE_ROW) return false;
    const unsigned char* text = sqlite3_column_text(st.s, 0);
    // The byte count is read after the text, since fetching the text may convert the value.
    // Passing the length keeps any embedded zero bytes.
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
    // The default is for absent keys only; a stored "1" or "TRUE" reads as false.
    return v == "true";
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
    std::string v;
    if (!get(key, v)) return def;
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    // An unmoved end pointer means no number was found, so "abc" gives def, while "1.5x" gives
    // 1.5.
    return end != v.c_str() ? f : def;
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    return put(key, value);
}

bool UserDefault::putText(std::string_view key, std::string_view value) {
    return put(key, value);
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    return put(key, value ? "true" : "false");
}

bool UserDefault::setFloatForKey(const std::string& key, float value) {
    char buf[32];
    // Nine significant digits are enough to get the same float back: 0.1f is stored as
    // "0.100000001".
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
    const bool done = sqlite3_step(st.s) == SQLITE_DONE;
    if (done && m_depth == 0) landed();
    return done;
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
    if (exec(m_db, "COMMIT")) {
        landed();
        return true;
    }
    exec(m_db, "ROLLBACK");
    return false;
}

void UserDefault::rollback() {
    if (m_depth == 0) return;
    m_depth = 0;
    m_failed = false;
    if (m_db != nullptr) exec(m_db, "ROLLBACK");
}

std::vector<std::pair<std::string, std::string>> UserDefault::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (m_db == nullptr) return out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM defaults ORDER BY key", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const int vn = sqlite3_column_bytes(stmt, 1);
        out.emplace_back(k ? k : "", v ? std::string(v, static_cast<std::size_t>(vn)) : "");
    }
    sqlite3_finalize(stmt);
    return out;
}

}  // namespace engine
