// The three interfaces between the level screen and the rules server.
//
// DataSink: the view's message port. The server delivers notifications and
//   score events to it; the view's sendData calls the server's request entry.
// FishCallback: what the fish world and the view's own panels ask of the
//   level screen (fish spawned or gone, firing, coin flights ...).
// SocketSink: the requests the level's panels and popups may make; the level
//   screen turns each into a request record.
// All calls are synchronous on the main thread; a record pointer is valid only
// during the call. Operations are declared in their fixed slot order.
#pragma once

#include "Classes/core/CMD_Fish.h"

namespace FishSpace {
class FishBase;
class FishGroup;
}  // namespace FishSpace

// A point in playfield design units (origin bottom left); the view converts
// to and from its own vector type.
struct FishPoint {
    float x = 0.0f;
    float y = 0.0f;
};

class DataSink {
public:
    virtual ~DataSink() = default;
    // A notification from the server.
    virtual void onDataEvent(unsigned short wSubCmdID, const void* pData,
                             unsigned short wDataSize) = 0;
    // The player's coins, pearls or experience changed (absolute values).
    virtual void onScoreEvent(ChangeScore* pScore) = 0;
    // A request without a record (null pointer, 0 bytes).
    virtual void sendData(unsigned short wSubCmdID) = 0;
    // A request with a record.
    virtual void sendData(unsigned short wSubCmdID, const void* pData,
                          unsigned short wDataSize) = 0;
};

class FishCallback {
public:
    virtual ~FishCallback() = default;
    // A fish was spawned; bLineup is true for fish of a level script frame.
    virtual void createFish(FishSpace::FishBase* pFish, bool bLineup) = 0;
    // A formation was spawned.
    virtual void createFishGroup(FishSpace::FishGroup* pGroup) = 0;
    // The gun asks for a shot from start at angle (radians clockwise from up).
    virtual void fire(FishPoint start, float fAngle) = 0;
    // The player asks for another cannon multiple.
    virtual void changeCannon(unsigned short wCannon) = 0;
    // Flying coins arrived (kind, score).
    virtual void flyOver(int iKind, int iScore) = 0;
    // The server's current frame number.
    virtual int getCurrentFrame() = 0;
    // A fish left the server's live list.
    virtual void freeFish(FishSpace::FishBase* pFish) = 0;
    // The fish layer released the sprite of this fish.
    virtual void freeFishCallback(FishSpace::FishBase* pFish) = 0;
    // The double-reward countdown starts.
    virtual void startTimer() = 0;
    // The fish under a touch point for lock-on, or null.
    virtual FishSpace::FishBase* findLockFish(FishPoint point) = 0;
    // Flies coins from point (kind, amount).
    virtual void flyCoin(FishPoint point, int iKind, long lScore) = 0;
    // Shows the fix-screen layer.
    virtual void addFixLayer() = 0;
    // The tide has passed.
    virtual void tideOver() = 0;
};

class SocketSink {
public:
    // The running level screen, for popups that send requests (null outside a level).
    static inline SocketSink* g_pSocketSink = nullptr;

    virtual ~SocketSink() = default;
    virtual void SendLockCannon(unsigned short wCannon, long lPrice, unsigned char cbNeedLevel,
                                bool bByScore) = 0;                  // 108
    virtual void SendFixScreen() = 0;                                // 109
    virtual void backLobby() = 0;                                    // asks to leave
    virtual void SendSkill(unsigned char cbSkill, long lPrice) = 0;  // 110
    virtual void SendReceiveLow(unsigned char cbIndex, unsigned char cbMulity) = 0;    // 112
    virtual void SendDragFinish(unsigned char cbValue) = 0;                            // 113
    virtual void UpdateScore(bool bScore, bool bPearl, long lScore, long lPearl) = 0;  // display
    virtual void SendPaySuccess(char* szProduct, long lMoney, long lScore, long lPearl,
                                unsigned char cbFlag) = 0;           // 115
    virtual void SendShare(unsigned char cbKind) = 0;                // 116
    virtual void SendReceiveLand() = 0;                              // 119
    virtual void SendLockScene(unsigned short wScene) = 0;           // 111
    virtual void SendComfirmCompare(unsigned char cbConfirm) = 0;    // 121
    virtual void SendChooseResult(unsigned char cbChoice) = 0;       // 122
    virtual void SendCompareContinue(unsigned char cbContinue) = 0;  // 123
    virtual void SendComeMary() = 0;                                 // 124
    virtual void SendComeJinchan(bool bSend) = 0;                    // 127 when bSend
    virtual void SendJinchanResult(int* pBets, int nBytes) = 0;      // 128
    virtual void SendMaryEnd() = 0;                                  // closes the view
    virtual void SendJinchanEnd() = 0;                               // closes the view
    virtual void SendReview() {}                                     // 125
    virtual void SendReceiveNews(unsigned long /*ulMessageID*/) {}   // does nothing
    virtual void SetAutoSkillActive(bool /*bActive*/) {}
};
