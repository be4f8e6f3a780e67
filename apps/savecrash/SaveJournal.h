// SaveJournal: the game process's own record of every store write it starts.
//
// Installed in the process under test before the store opens. Every SQLite
// connection the process opens then reports each statement as it starts to
// run, before it touches the database; for each write to the user-defaults
// table the journal appends one line and fsyncs it before the statement
// goes on, so a process killed at any instant has journalled every write
// that could have reached the store. Lines (fields separated by one space):
//   W <key> <stored value>   a value about to be written (the Base64 text)
//   D <key>                  a key about to be deleted
//   L <text>                 the player record as the server loaded it
//   E <text>                 a warning, error or failed-check line of the game log
//   X <stored> <in memory>   a saved record line that is not the server's record
// A line that does not end with "\n" was cut by the kill and is no entry.
#pragma once

#include <string>

struct UserScoreStatus;

namespace savecrash {

// Opens (appends to) the journal and hooks every connection opened from now
// on and the game log. Returns false when the file cannot be opened.
bool InstallSaveJournal(const std::string& path);
// From now on every saved record line is compared with this record (the
// server's); a difference is journalled as an X line. Null stops the check.
void WatchRecord(const UserScoreStatus* record);

}  // namespace savecrash
