/*
 * Replays a journal into a per-key before/after state and compares that state with the store file
 * left by a killed run. ReadJournal turns the file into entries, verify applies them in order,
 * opens the store and passes each value found to CheckStoredValue. m_keys and m_record carry over
 * between calls, so one StoreVerifier must see the runs in the order they happened, each with its
 * own journal entries only.
 */
#include "apps/savecrash/StoreVerifier.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/common/Base64.h"
#include "Classes/common/StoreKeys.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"

namespace savecrash {
namespace {

// Fields of "n|n|...|n", each an optionally signed decimal; -1 when malformed.
int CountIntegerFields(const std::string& text) {
    // Every field needs at least one digit and a minus may only open a field: "5|-3|10" gives 3,
    // while "5||3", "5|", "-" and "5-3" all give -1.
    if (text.empty()) return -1;
    int fields = 1;
    bool digits = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|') {
            if (!digits) return -1;
            ++fields;
            digits = false;
        } else if (c == '-' && (i == 0 || text[i - 1] == '|')) {
            continue;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digits = true;
        } else {
            return -1;
        }
    }
    return digits ? fields : -1;
}

// Decodes the value for a problem message and keeps an absent key distinct from an empty value.
std::string Show(const std::optional<std::string>& v) {
    return v.has_value() ? "\"" + Base64::decode(*v) + "\"" : "(absent)";
}

}  // namespace

std::vector<JournalEntry> ReadJournal(const std::string& path) {
    std::vector<JournalEntry> out;
    // A file that cannot be opened reads as empty text and gives no entries.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a cut last line is no entry
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() < 2 || line[1] != ' ') continue;
        JournalEntry e;
        e.kind = line[0];
        const std::string rest = line.substr(2);
        if (e.kind == 'W' || e.kind == 'D') {
            const std::size_t space = rest.find(' ');
            // A D line has no second space, so find returns npos and substr takes the whole rest
            // as the key. For "W k dGV4dA==" the key is "k" and the value "dGV4dA==".
            e.key = rest.substr(0, space);
            if (space != std::string::npos) e.value = rest.substr(space + 1);
        } else {
            e.value = rest;
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::string CheckStoredValue(const std::string& key, const std::string& stored) {
    const std::string text = Base64::decode(stored);
    // Encoding the decoded text again must give the same characters, which catches stray or
    // altered characters that decoding alone might let through.
    if (Base64::encode(text) != stored) return "not clean Base64";
    struct Shape {
        const char* key;
        int fields;
    };
    static const Shape kShapes[] = {
        {StoreKeys::kUserScoreStatus, 8},
        {StoreKeys::kAccumulate, 17},
        {StoreKeys::kBigParams, 3},
        {StoreKeys::kSetUp, 3},
    };
    // A key outside the table has only the Base64 test to pass.
    for (const Shape& shape : kShapes) {
        if (key != shape.key) continue;
        const int got = CountIntegerFields(text);
        if (got != shape.fields) {
            return "\"" + text + "\" is not " + std::to_string(shape.fields) + " integer fields";
        }
    }
    return "";
}

RoundCheck StoreVerifier::verify(const std::vector<JournalEntry>& journal,
                                 const std::string& storePath) {
    RoundCheck check;
    std::string lastKey;
    std::vector<std::string> loaded;
    for (const JournalEntry& e : journal) {
        if (e.kind == 'W' || e.kind == 'D') {
            KeyState& state = m_keys[e.key];
            // Each write shifts the state by one step. After writes of A and then B to one key,
            // before is A and after is B, so a store still holding A means that B was rolled back.
            // A key seen for the first time has an empty before, which stands for absent.
            state.before = state.after;
            state.after = e.kind == 'W' ? std::optional<std::string>(e.value) : std::nullopt;
            // Only the key of the last write or delete may still hold its previous state; with no
            // writes in the run, every key must match its after state.
            lastKey = e.key;
            ++check.writes;
        } else if (e.kind == 'L') {
            loaded.push_back(e.value);
        } else if (e.kind == 'E') {
            check.problems.push_back("game log: " + e.value);
        } else if (e.kind == 'X') {
            check.problems.push_back("saved record line is not the server's record: " + e.value);
        }
    }

    // The store must open as it is: no damage, nothing moved aside.
    engine::ScopedLogCapture log;
    {
        engine::UserDefault store(storePath);
        for (const auto& line : log.lines()) check.problems.push_back("store: " + line.text);
        for (auto& [key, state] : m_keys) {
            const std::optional<std::string> actual =
                store.hasKey(key) ? std::optional<std::string>(store.getStringForKey(key))
                                  : std::nullopt;
            const bool isNew = actual == state.after;
            const bool isOld = actual == state.before;
            if (key == lastKey) {
                check.lastWriteCommitted = isNew;
                // When the last write repeats the value already there, new and old are equal and
                // it counts as committed, not rolled back.
                check.lastWriteRolledBack = !isNew && isOld;
                if (!isNew && !isOld) {
                    check.problems.push_back(key + ": stored " + Show(actual) +
                                             ", the write in flight had " + Show(state.after) +
                                             " after " + Show(state.before));
                }
            } else if (!isNew) {
                check.problems.push_back(key + ": stored " + Show(actual) + ", last saved " +
                                         Show(state.after));
            }
            if (actual.has_value()) {
                const std::string bad = CheckStoredValue(key, *actual);
                if (!bad.empty()) check.problems.push_back(key + ": " + bad);
            }
            // What is stored now is where the next run starts.
            state.before = actual;
            state.after = actual;
        }
    }
    const std::filesystem::path dir = std::filesystem::path(storePath).parent_path();
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            check.problems.push_back("store moved aside: " + entry.path().filename().string());
        }
    }

    // The run started from the record verified after the previous kill.
    for (const std::string& line : loaded) {
        if (line != m_record) {
            check.problems.push_back("loaded record \"" + line + "\", stored was \"" + m_record +
                                     "\"");
        }
    }
    auto it = m_keys.find(StoreKeys::kUserScoreStatus);
    // If the record key is unknown or absent, m_record keeps its earlier line.
    if (it != m_keys.end() && it->second.after.has_value()) {
        m_record = Base64::decode(*it->second.after);
    }
    check.record = m_record;
    return check;
}

}  // namespace savecrash
