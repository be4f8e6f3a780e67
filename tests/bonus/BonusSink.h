// A SocketSink standing in for the level under the bonus screens: it records
// every bonus request and lets a test answer like the server would.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Classes/core/FishInterfaces.h"

namespace bonustest {

class BonusSink : public SocketSink {
public:
    void SendLockCannon(unsigned short, long, unsigned char, bool) override {}
    void SendFixScreen() override {}
    void backLobby() override {}
    void SendSkill(unsigned char, long) override {}
    void SendReceiveLow(unsigned char, unsigned char) override {}
    void SendDragFinish(unsigned char) override {}
    void UpdateScore(bool, bool, long score, long) override { scores.push_back(score); }
    void SendPaySuccess(char*, long, long, long, unsigned char) override {}
    void SendShare(unsigned char) override {}
    void SendReceiveLand() override {}
    void SendLockScene(unsigned short) override {}
    void SendComfirmCompare(unsigned char b) override {
        confirms.push_back(b);
        if (onConfirm) onConfirm(b);
    }
    void SendChooseResult(unsigned char b) override {
        guesses.push_back(b);
        if (onGuess) onGuess(b);
    }
    void SendCompareContinue(unsigned char b) override { continues.push_back(b); }
    void SendComeMary() override {}
    void SendComeJinchan(bool) override {}
    void SendJinchanResult(int* bets, int bytes) override {
        std::vector<int> v;
        for (int i = 0; i < bytes / static_cast<int>(sizeof(int)); ++i) v.push_back(bets[i]);
        betRequests.push_back(v);
    }
    void SendMaryEnd() override {}
    void SendJinchanEnd() override { ++jinchanEnds; }

    std::vector<unsigned char> confirms, guesses, continues;
    std::vector<long> scores;
    std::vector<std::vector<int>> betRequests;
    int jinchanEnds = 0;
    std::function<void(unsigned char)> onConfirm, onGuess;
};

}  // namespace bonustest
