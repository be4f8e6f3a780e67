// A short scripted game on the rules server alone, for recordings that do
// not depend on the screens: level 1 of the shipped content, a player that
// fires every few frames and nets the newest fish, changes the cannon now and
// then and buys one skill, answering the player record with a cannon change
// as the level screen does (a request made inside a notification).
#pragma once

#include <string>

namespace fishtest {

struct ScriptedSession {
    std::string content;  // the folder with the data files (search path)
    std::string store;    // a private writable folder for the key-value store
    long seed = 20270102;
    long long clockSeconds = 1798934400;  // a fixed start (2027-01-03 00:00 UTC)
    int frames = 1200;                    // 30 s of play
};

// Points the process at the content and a fresh store under s.store, resets
// the rules' process state and plays the session, recording it into
// recordPath when that is not empty. False with a reason when the recording
// cannot be written.
bool PlayScriptedSession(const ScriptedSession& s, const std::string& recordPath,
                         std::string& error);

// Points the process at the content and a fresh store under `store` for a replay.
void PrepareReplay(const std::string& content, const std::string& store);

// The shipped content of this build, or empty when it was not generated.
std::string ShippedContentDir();

}  // namespace fishtest
