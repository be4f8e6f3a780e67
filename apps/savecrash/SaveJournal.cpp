/*
 * Turns SQLite's statement trace and the game log into journal lines. InstallSaveJournal opens the
 * file and registers both hooks; from then on OnTrace parses the expanded SQL of each statement
 * about to run, OnLog filters log text, and both end in Append. The descriptor and the watched
 * record are file-wide state, so installation has to come before the store is opened, while
 * WatchRecord may be called at any time.
 */
#include "apps/savecrash/SaveJournal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "Classes/common/Base64.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "engine/platform/Log.h"

namespace savecrash {
namespace {

int g_fd = -1;
const UserScoreStatus* g_record = nullptr;

// One whole line, then fsync: the entry is on disk before the caller goes on.
void Append(const std::string& line) {
    // Without an open journal every entry is dropped silently, so the hooks need no check of their
    // own.
    if (g_fd < 0) return;
    std::string out = line;
    out += '\n';
    const char* p = out.data();
    std::size_t left = out.size();
    // write may take only part of the line, so the rest is sent again from where it stopped.
    while (left > 0) {
        const ssize_t n = ::write(g_fd, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::fsync(g_fd);
}

// Reads an SQL string literal ('...' with '' for a quote) starting at s[i].
bool ReadLiteral(const std::string& s, std::size_t& i, std::string& out) {
    while (i < s.size() && s[i] != '\'') ++i;
    if (i >= s.size()) return false;
    ++i;
    out.clear();
    while (i < s.size()) {
        if (s[i] == '\'') {
            // A doubled quote stands for one quote and does not end the literal: 'it''s' is read
            // as it's.
            if (i + 1 < s.size() && s[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            ++i;
            return true;
        }
        out += s[i++];
    }
    return false;
}

// Keys and values are Base64 or key names: no spaces, but be safe.
std::string NoSpaces(std::string s) {
    for (char& c : s) {
        if (c == ' ' || c == '\n') c = '_';
    }
    return s;
}

// The saved record must be the server's record of this moment.
void CheckRecordLine(const std::string& stored) {
    // The pointer is read again at each record write, so the watched record must stay alive until
    // WatchRecord replaces it.
    if (g_record == nullptr) return;
    char line[kUserScoreLineMax + 1];
    UserScoreToChar(g_record, line, sizeof(line));
    const std::string decoded = Base64::decode(stored);
    if (decoded != line) Append("X " + NoSpaces(decoded) + " " + NoSpaces(line));
}

int OnTrace(unsigned type, void*, void* p, void*) {
    if (type != SQLITE_TRACE_STMT) return 0;
    auto* stmt = static_cast<sqlite3_stmt*>(p);
    // The expanded text has the bound values filled in, which is what lets the key and value be
    // read from it. The caller owns it, hence the sqlite3_free after the copy.
    char* expanded = sqlite3_expanded_sql(stmt);
    if (expanded == nullptr) return 0;
    const std::string sql(expanded);
    sqlite3_free(expanded);
    std::size_t i = 0;
    std::string key, value;
    if (sql.rfind("INSERT OR REPLACE INTO defaults", 0) == 0) {
        i = sql.find("VALUES");
        // The first ReadLiteral leaves i just past the key's closing quote, so the second call
        // finds the value.
        if (i == std::string::npos || !ReadLiteral(sql, i, key) || !ReadLiteral(sql, i, value)) {
            Append("E journal: write statement not understood");
            return 0;
        }
        Append("W " + NoSpaces(key) + " " + NoSpaces(value));
        if (key == StoreKeys::kUserScoreStatus) CheckRecordLine(value);
    } else if (sql.rfind("DELETE FROM defaults", 0) == 0) {
        i = sql.find("key");
        if (i != std::string::npos && ReadLiteral(sql, i, key)) Append("D " + NoSpaces(key));
    }
    return 0;
}

int OnConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &OnTrace, nullptr);
    return SQLITE_OK;
}

void OnLog(engine::LogLevel level, const std::string& text) {
    static const char kLoaded[] = "LoadLocalData:";
    // A first login has no stored record to compare with, so it gives no L line.
    if (text.rfind(kLoaded, 0) == 0 && text != "LoadLocalData:first login") {
        Append("L " + text.substr(sizeof(kLoaded) - 1));
        return;
    }
    if (level >= engine::LogLevel::Warn || text.find(" function:") != std::string::npos) {
        Append("E " + text);
    }
}

}  // namespace

bool InstallSaveJournal(const std::string& path) {
    g_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (g_fd < 0) return false;
    // SQLite runs an auto extension for each connection opened later; one that is already open
    // stays untraced.
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&OnConnection));
    engine::setLogSink(&OnLog);
    return true;
}

void WatchRecord(const UserScoreStatus* record) {
    g_record = record;
}

}  // namespace savecrash
