// A SocketSink standing in for the level under the bonus screens: it records
// every bonus request and lets a test answer like the server would.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "support/QuietSocketSink.h"

namespace bonustest {

class BonusSink : public fishtest::QuietSocketSink {
public:
    void UpdateScore(bool, bool, long score, long) override { scores.push_back(score); }
    void SendComfirmCompare(unsigned char b) override {
        confirms.push_back(b);
        if (onConfirm) onConfirm(b);
    }
    void SendChooseResult(unsigned char b) override {
        guesses.push_back(b);
        if (onGuess) onGuess(b);
    }
    void SendCompareContinue(unsigned char b) override { continues.push_back(b); }
    void SendJinchanResult(int* bets, int bytes) override {
        std::vector<int> v;
        for (int i = 0; i < bytes / static_cast<int>(sizeof(int)); ++i) v.push_back(bets[i]);
        betRequests.push_back(v);
    }
    void SendJinchanEnd() override { ++jinchanEnds; }

    std::vector<unsigned char> confirms, guesses, continues;
    std::vector<long> scores;
    std::vector<std::vector<int>> betRequests;
    int jinchanEnds = 0;
    std::function<void(unsigned char)> onConfirm, onGuess;
};

}  // namespace bonustest
