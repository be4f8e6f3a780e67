// StoreVerifier: checks a killed game's store against what the game journalled.
//
// Keeps, key by key and across every run of the campaign, the state the
// game last wrote and the state before it. Writes go to the store one at a
// time and each is journalled before it starts, so after a kill only the
// last journalled write can be unfinished: that key must hold either its new
// or its previous state, and every other key exactly what was last written.
// Known values must also parse strictly (the player record's 8 fields, the
// profit-control accounts' 17, ...), and the record a new run loads must be
// the one verified after the previous kill.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace savecrash {

struct JournalEntry {
    char kind = 0;  // W, D, L, E or X (see SaveJournal.h)
    std::string key;
    std::string value;  // the rest of the line for L, E and X
};

// The whole lines of a journal (a cut last line is dropped).
std::vector<JournalEntry> ReadJournal(const std::string& path);

// Strict form of a stored value of a known key; empty when it is well formed,
// else the reason. `stored` is the Base64 text as it is in the store.
std::string CheckStoredValue(const std::string& key, const std::string& stored);

struct RoundCheck {
    std::vector<std::string> problems;  // empty: the store is as it must be
    int writes = 0;                     // store writes journalled in the run
    bool lastWriteCommitted = false;    // the last journalled write is in the store
    bool lastWriteRolledBack = false;   // ... it is not (the kill came during it)
    std::string record;                 // the player record line now stored
};

class StoreVerifier {
public:
    // Takes the journal of one killed run and checks the store file against
    // it; afterwards the verified store is the starting point of the next run.
    RoundCheck verify(const std::vector<JournalEntry>& journal, const std::string& storePath);
    // The player record line verified last ("" before the first save).
    const std::string& record() const { return m_record; }

private:
    struct KeyState {
        std::optional<std::string> before;  // state before the last journalled write
        std::optional<std::string> after;   // state the last journalled write leaves
    };
    std::map<std::string, KeyState> m_keys;
    std::string m_record;
};

}  // namespace savecrash
