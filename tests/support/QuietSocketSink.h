// A SocketSink that does nothing with any request: a test derives from it
// and overrides only the requests it watches.
#pragma once

#include "Classes/core/FishInterfaces.h"

namespace fishtest {

class QuietSocketSink : public SocketSink {
public:
    void SendLockCannon(unsigned short, long, unsigned char, bool) override {}
    void SendFixScreen() override {}
    void backLobby() override {}
    void SendSkill(unsigned char, long) override {}
    void SendReceiveLow(unsigned char, unsigned char) override {}
    void SendDragFinish(unsigned char) override {}
    void UpdateScore(bool, bool, long, long) override {}
    void SendPaySuccess(char*, long, long, long, unsigned char) override {}
    void SendShare(unsigned char) override {}
    void SendReceiveLand() override {}
    void SendLockScene(unsigned short) override {}
    void SendComfirmCompare(unsigned char) override {}
    void SendChooseResult(unsigned char) override {}
    void SendCompareContinue(unsigned char) override {}
    void SendComeMary() override {}
    void SendComeJinchan(bool) override {}
    void SendJinchanResult(int*, int) override {}
    void SendMaryEnd() override {}
    void SendJinchanEnd() override {}
};

}  // namespace fishtest
