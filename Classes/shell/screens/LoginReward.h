// LoginReward: the seven-day login reward as the start screen offers it.
//
// When the network time is known, the start screen asks the server for
// today's reward (request 119). The server pays it at most once per login
// day (the claim is stored at once): coins of the day, or on day 7 a scene
// opened for free. claim() tells what the request paid, so the screen can
// show it; nothing is shown when nothing was due.
#pragma once

#include <string>

class DataSink;

namespace LoginReward {

struct Result {
    int day = 0;          // login day 1..7 that was paid
    long long coins = 0;  // coins credited
    int scene = 0;        // scene opened for free (day 7), else 0
};

// Sends request 119 through sink when the network time is known; true when
// a reward was paid (out tells what).
bool claim(DataSink& sink, Result& out);
// The message of a paid reward in the current language
// ("login_reward_coins" or "login_reward_scene").
std::string message(const Result& result);

}  // namespace LoginReward
