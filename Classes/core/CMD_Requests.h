// Request records (view -> server). Front door: CMD_Fish.h.
#pragma once

#include <cstdint>

#include "Classes/core/CMD_Layout.h"

// One fish of a net or a kill list: the pair that identifies a live fish.
struct CMD_FishKey {
    int32_t iFishID;       // m_iFishID
    int32_t iMemberIndex;  // m_iMemberIndex
};
FISH_RECORD_SIZE(CMD_FishKey, 8);
FISH_RECORD_FIELD(CMD_FishKey, iFishID, 0);
FISH_RECORD_FIELD(CMD_FishKey, iMemberIndex, 4);

// 101 SUB_C_SHOT, echoed as 102 SUB_S_SHOT. On a refusal for a wrong multiple
// the server writes the current cannon into wShotMulity of the caller's record.
struct CMD_C_Shot {
    uint16_t wChairID;
    uint16_t wBulletID;    // running 16-bit bullet counter of the view
    uint16_t wShotMulity;  // cannon multiple; 10000 while the super cannon runs
    uint8_t cbDouble;      // sent 0; set to 1 by the server in the double-reward state
    uint8_t cbPad;
    float fAngle;
    float fPosX;
    float fPosY;
};
FISH_RECORD_SIZE(CMD_C_Shot, 20);
FISH_RECORD_FIELD(CMD_C_Shot, wChairID, 0);
FISH_RECORD_FIELD(CMD_C_Shot, wBulletID, 2);
FISH_RECORD_FIELD(CMD_C_Shot, wShotMulity, 4);
FISH_RECORD_FIELD(CMD_C_Shot, cbDouble, 6);
FISH_RECORD_FIELD(CMD_C_Shot, cbPad, 7);
FISH_RECORD_FIELD(CMD_C_Shot, fAngle, 8);
FISH_RECORD_FIELD(CMD_C_Shot, fPosX, 12);
FISH_RECORD_FIELD(CMD_C_Shot, fPosY, 16);

// 102 SUB_C_IMPACT: the fish in an opened net. Sent with
// CMD_C_Impact::sizeFor(wFishCount) bytes; each fish listed once.
struct CMD_C_Impact {
    static constexpr unsigned kHeaderSize = 8;
    static constexpr unsigned kMaxFish = 200;
    static constexpr unsigned sizeFor(unsigned count) { return kHeaderSize + 8 * count; }

    uint16_t wBulletID;
    uint16_t wFishCount;
    uint8_t cbScopeBomb;  // 1 when the list comes from a scope-bomb blast
    uint8_t cbPad[3];
    CMD_FishKey fish[kMaxFish];
};
FISH_RECORD_SIZE(CMD_C_Impact, 8 + 8 * 200);
FISH_RECORD_FIELD(CMD_C_Impact, wBulletID, 0);
FISH_RECORD_FIELD(CMD_C_Impact, wFishCount, 2);
FISH_RECORD_FIELD(CMD_C_Impact, cbScopeBomb, 4);
FISH_RECORD_FIELD(CMD_C_Impact, cbPad, 5);
FISH_RECORD_FIELD(CMD_C_Impact, fish, 8);

// 104 SUB_C_CHANGE_CANNON, accepted only with exactly 6 bytes.
struct CMD_C_ChangeCannon {
    uint16_t wChairID;
    uint16_t wCannon;  // requested multiple
    uint16_t wReserved;
};
FISH_RECORD_SIZE(CMD_C_ChangeCannon, 6);
FISH_RECORD_FIELD(CMD_C_ChangeCannon, wChairID, 0);
FISH_RECORD_FIELD(CMD_C_ChangeCannon, wCannon, 2);
FISH_RECORD_FIELD(CMD_C_ChangeCannon, wReserved, 4);

// 108 SUB_C_UNLOCK_CANNON, echoed unchanged as 113 SUB_S_UNLOCK_CANNON.
// Exactly one price is non-zero: the currency the player pays with.
struct CMD_C_UnlockCannon {
    uint16_t wCannon;  // the multiple to unlock
    uint8_t cbPad[2];
    int32_t lScore;  // coin price
    int32_t lPearl;  // pearl price
};
FISH_RECORD_SIZE(CMD_C_UnlockCannon, 12);
FISH_RECORD_FIELD(CMD_C_UnlockCannon, wCannon, 0);
FISH_RECORD_FIELD(CMD_C_UnlockCannon, cbPad, 2);
FISH_RECORD_FIELD(CMD_C_UnlockCannon, lScore, 4);
FISH_RECORD_FIELD(CMD_C_UnlockCannon, lPearl, 8);

// 111 SUB_C_LOCK_SCENE, answered as 119 SUB_S_LOCK_SCENE with the reward:
// lScore the coins paid out, lPearl the pearls charged (negative).
struct CMD_C_LockScene {
    uint8_t cbScene;
    uint8_t cbPad[3];
    int32_t lScore;
    int32_t lPearl;
};
FISH_RECORD_SIZE(CMD_C_LockScene, 12);
FISH_RECORD_FIELD(CMD_C_LockScene, cbScene, 0);
FISH_RECORD_FIELD(CMD_C_LockScene, cbPad, 1);
FISH_RECORD_FIELD(CMD_C_LockScene, lScore, 4);
FISH_RECORD_FIELD(CMD_C_LockScene, lPearl, 8);

// 110 SUB_C_SKILL.
struct CMD_C_Skill {
    uint8_t cbSkill;  // 1..5
};
FISH_RECORD_SIZE(CMD_C_Skill, 1);

// 112 SUB_C_RECEIVE_LOW.
struct CMD_C_ReceiveLow {
    uint8_t cbIndex;   // relief index
    uint8_t cbMulity;  // multiplier
};
FISH_RECORD_SIZE(CMD_C_ReceiveLow, 2);
FISH_RECORD_FIELD(CMD_C_ReceiveLow, cbIndex, 0);
FISH_RECORD_FIELD(CMD_C_ReceiveLow, cbMulity, 1);

// 113 SUB_C_DRAG_FINISH.
struct CMD_C_DragFinish {
    uint8_t cbValue;  // 1 the struck fish was dragged, 0 it was not found
};
FISH_RECORD_SIZE(CMD_C_DragFinish, 1);

// 115 SUB_C_PAY_SUCCESS.
struct CMD_C_PaySuccess {
    char szProduct[64];  // zero-terminated
    uint8_t cbFlag;
    uint8_t cbPad[3];
    int32_t lMoney;  // money paid
    int32_t lScore;  // coins bought
    int32_t lPearl;  // pearls bought
};
FISH_RECORD_SIZE(CMD_C_PaySuccess, 80);
FISH_RECORD_FIELD(CMD_C_PaySuccess, szProduct, 0);
FISH_RECORD_FIELD(CMD_C_PaySuccess, cbFlag, 64);
FISH_RECORD_FIELD(CMD_C_PaySuccess, cbPad, 65);
FISH_RECORD_FIELD(CMD_C_PaySuccess, lMoney, 68);
FISH_RECORD_FIELD(CMD_C_PaySuccess, lScore, 72);
FISH_RECORD_FIELD(CMD_C_PaySuccess, lPearl, 76);

// 116 SUB_C_SHARE.
struct CMD_C_Share {
    uint8_t cbKind;
};
FISH_RECORD_SIZE(CMD_C_Share, 1);

// 117 SUB_C_CARD_VALID.
struct CMD_C_CardValid {
    int32_t lScore;
    int32_t lPearl;
};
FISH_RECORD_SIZE(CMD_C_CardValid, 8);
FISH_RECORD_FIELD(CMD_C_CardValid, lScore, 0);
FISH_RECORD_FIELD(CMD_C_CardValid, lPearl, 4);

// 118 SUB_C_USE_CARD.
struct CMD_C_UseCard {
    uint8_t cbKind;  // share kind
    uint8_t cbPad;
    uint16_t wCount;
};
FISH_RECORD_SIZE(CMD_C_UseCard, 4);
FISH_RECORD_FIELD(CMD_C_UseCard, cbKind, 0);
FISH_RECORD_FIELD(CMD_C_UseCard, cbPad, 1);
FISH_RECORD_FIELD(CMD_C_UseCard, wCount, 2);

// 121 SUB_C_COMPARE_CONFIRM.
struct CMD_C_CompareConfirm {
    uint8_t cbConfirm;
};
FISH_RECORD_SIZE(CMD_C_CompareConfirm, 1);

// 122 SUB_C_CHOOSE_COMPARE.
struct CMD_C_ChooseCompare {
    uint8_t cbChoice;
};
FISH_RECORD_SIZE(CMD_C_ChooseCompare, 1);

// 123 SUB_C_COMPARE_CONTINUE.
struct CMD_C_CompareContinue {
    uint8_t cbContinue;  // 0 ends the game
};
FISH_RECORD_SIZE(CMD_C_CompareContinue, 1);

// 126 SUB_C_RECEIVE_NEWS.
struct CMD_C_ReceiveNews {
    int32_t lMessageID;
};
FISH_RECORD_SIZE(CMD_C_ReceiveNews, 4);

// 128 SUB_C_JINCHAN_BET.
struct CMD_C_JinchanBet {
    int32_t lBet[8];  // one bet per cell
};
FISH_RECORD_SIZE(CMD_C_JinchanBet, 32);
FISH_RECORD_FIELD(CMD_C_JinchanBet, lBet, 0);

// 129 SUB_C_RECEIVE_LOW_TIME: claim the relief timetable's slot the screen
// offered. The server pays it only while that slot is the claimable one.
struct CMD_C_ReceiveLowTime {
    uint8_t cbSlot;  // 0..11, the previous slot of the timetable
};
FISH_RECORD_SIZE(CMD_C_ReceiveLowTime, 1);
FISH_RECORD_FIELD(CMD_C_ReceiveLowTime, cbSlot, 0);
