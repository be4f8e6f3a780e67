// Notification records (server -> view) and the score-change event.
// Front door: CMD_Fish.h.
#pragma once

#include <cstdint>

#include "Classes/core/CMD_Layout.h"
#include "Classes/core/CMD_Requests.h"

// Score-change event (DataSink::onScoreEvent): absolute values after the change.
struct ChangeScore {
    int64_t lScore;
    int64_t lPearl;
    int64_t lExp;
};
FISH_RECORD_SIZE(ChangeScore, 24);
FISH_RECORD_FIELD(ChangeScore, lScore, 0);
FISH_RECORD_FIELD(ChangeScore, lPearl, 8);
FISH_RECORD_FIELD(ChangeScore, lExp, 16);

// 100 SUB_S_FISH_DEAD: the fish killed by one net (or a task); sent with
// CMD_S_FishDead::sizeFor(wDeadCount) bytes. Writers stop at kMaxFish.
struct CMD_S_FishDead {
    static constexpr unsigned kHeaderSize = 16;
    static constexpr unsigned kMaxFish = 512;
    static constexpr unsigned sizeFor(unsigned count) { return kHeaderSize + 8 * count; }

    int32_t wBulletID;  // the net's bullet, widened to 32 bits
    uint8_t cbDouble;   // the shot was a double shot
    uint8_t cbPad[3];
    int32_t lWinScore;  // total coins won by this net
    uint16_t wDeadCount;
    uint8_t cbPad2[2];
    CMD_FishKey fish[kMaxFish];
};
FISH_RECORD_SIZE(CMD_S_FishDead, 16 + 8 * 512);
FISH_RECORD_FIELD(CMD_S_FishDead, wBulletID, 0);
FISH_RECORD_FIELD(CMD_S_FishDead, cbDouble, 4);
FISH_RECORD_FIELD(CMD_S_FishDead, cbPad, 5);
FISH_RECORD_FIELD(CMD_S_FishDead, lWinScore, 8);
FISH_RECORD_FIELD(CMD_S_FishDead, wDeadCount, 12);
FISH_RECORD_FIELD(CMD_S_FishDead, cbPad2, 14);
FISH_RECORD_FIELD(CMD_S_FishDead, fish, 16);

// 101 SUB_S_TOLL_INFO: the level gate's state.
struct CMD_S_TollInfo {
    int32_t iToll;
    int32_t iLineUp;
    int32_t iRandSwatch;
    int32_t iCurrentFrame;
    int32_t iGateCode;
};
FISH_RECORD_SIZE(CMD_S_TollInfo, 20);
FISH_RECORD_FIELD(CMD_S_TollInfo, iToll, 0);
FISH_RECORD_FIELD(CMD_S_TollInfo, iLineUp, 4);
FISH_RECORD_FIELD(CMD_S_TollInfo, iRandSwatch, 8);
FISH_RECORD_FIELD(CMD_S_TollInfo, iCurrentFrame, 12);
FISH_RECORD_FIELD(CMD_S_TollInfo, iGateCode, 16);

// 103 SUB_S_CHANGE_CANNON.
struct CMD_S_ChangeCannon {
    uint16_t wChairID;      // 0
    uint16_t wCannon;       // the requested multiple
    uint8_t cbNotUnlocked;  // 1: above the unlocked multiple, not applied
    uint8_t cbPad;
};
FISH_RECORD_SIZE(CMD_S_ChangeCannon, 6);
FISH_RECORD_FIELD(CMD_S_ChangeCannon, wChairID, 0);
FISH_RECORD_FIELD(CMD_S_ChangeCannon, wCannon, 2);
FISH_RECORD_FIELD(CMD_S_ChangeCannon, cbNotUnlocked, 4);
FISH_RECORD_FIELD(CMD_S_ChangeCannon, cbPad, 5);

// 106 SUB_S_TASK_APPEAR, 107 SUB_S_TASK_FINISH, 109 SUB_S_TASK_TIMEUP.
struct CMD_S_TaskAppear {
    int32_t iReserved;  // 0
    int32_t iTrackID;   // path of the task
    uint8_t cbTaskID;
    uint8_t cbFishType[10];
    uint8_t cbPad;
    uint16_t wDoubleTime;    // 15 when this finish starts the double-reward state
    uint16_t wBulletMulity;  // base cannon multiple of the finishing shot
    uint8_t cbDoubleStart;   // 1 when this finish starts the double-reward state
    uint8_t cbDouble;        // finish: shot was doubled; time-up of task 2: see the task rules
    uint8_t cbFishCount;
    uint8_t cbPad2;
    int32_t iFishID[5];
    int32_t lValue;  // finish: the win; appear: current multiple or pearl count
};
FISH_RECORD_SIZE(CMD_S_TaskAppear, 52);
FISH_RECORD_FIELD(CMD_S_TaskAppear, iReserved, 0);
FISH_RECORD_FIELD(CMD_S_TaskAppear, iTrackID, 4);
FISH_RECORD_FIELD(CMD_S_TaskAppear, cbTaskID, 8);
FISH_RECORD_FIELD(CMD_S_TaskAppear, cbFishType, 9);
FISH_RECORD_FIELD(CMD_S_TaskAppear, cbPad, 19);
FISH_RECORD_FIELD(CMD_S_TaskAppear, wDoubleTime, 20);
FISH_RECORD_FIELD(CMD_S_TaskAppear, wBulletMulity, 22);
FISH_RECORD_FIELD(CMD_S_TaskAppear, cbDoubleStart, 24);
FISH_RECORD_FIELD(CMD_S_TaskAppear, cbDouble, 25);
FISH_RECORD_FIELD(CMD_S_TaskAppear, cbFishCount, 26);
FISH_RECORD_FIELD(CMD_S_TaskAppear, cbPad2, 27);
FISH_RECORD_FIELD(CMD_S_TaskAppear, iFishID, 28);
FISH_RECORD_FIELD(CMD_S_TaskAppear, lValue, 48);

// 110 SUB_S_TASK_FISH.
struct CMD_S_TaskFish {
    uint8_t cbKind;  // 1 joins the shoal, 17 chain starter, 117 struck by the chain
    uint8_t cbPad[3];
    int32_t iFishID;
    int32_t iMemberIndex;
};
FISH_RECORD_SIZE(CMD_S_TaskFish, 12);
FISH_RECORD_FIELD(CMD_S_TaskFish, cbKind, 0);
FISH_RECORD_FIELD(CMD_S_TaskFish, cbPad, 1);
FISH_RECORD_FIELD(CMD_S_TaskFish, iFishID, 4);
FISH_RECORD_FIELD(CMD_S_TaskFish, iMemberIndex, 8);

// 111 SUB_S_TASK_NOTICE.
struct CMD_S_TaskNotice {
    uint8_t cbTaskID;
    uint8_t cbFishType;
    uint8_t cbNoticeTime;  // seconds
};
FISH_RECORD_SIZE(CMD_S_TaskNotice, 3);
FISH_RECORD_FIELD(CMD_S_TaskNotice, cbTaskID, 0);
FISH_RECORD_FIELD(CMD_S_TaskNotice, cbFishType, 1);
FISH_RECORD_FIELD(CMD_S_TaskNotice, cbNoticeTime, 2);

// 112 SUB_S_USER_INFO.
struct CMD_S_UserInfo {
    int64_t lScore;
    int64_t lExp;
    int64_t lPearl;
    uint16_t wCannon;        // suggested cannon multiple
    uint16_t wUnlockCannon;  // unlocked multiple
    uint8_t cbPad[4];
};
FISH_RECORD_SIZE(CMD_S_UserInfo, 32);
FISH_RECORD_FIELD(CMD_S_UserInfo, lScore, 0);
FISH_RECORD_FIELD(CMD_S_UserInfo, lExp, 8);
FISH_RECORD_FIELD(CMD_S_UserInfo, lPearl, 16);
FISH_RECORD_FIELD(CMD_S_UserInfo, wCannon, 24);
FISH_RECORD_FIELD(CMD_S_UserInfo, wUnlockCannon, 26);
FISH_RECORD_FIELD(CMD_S_UserInfo, cbPad, 28);

// 114 SUB_S_MULITY_CHANGE.
struct CMD_S_MulityChange {
    uint8_t cbTaskID;
    uint8_t cbPad[3];
    int32_t lMulity;
};
FISH_RECORD_SIZE(CMD_S_MulityChange, 8);
FISH_RECORD_FIELD(CMD_S_MulityChange, cbTaskID, 0);
FISH_RECORD_FIELD(CMD_S_MulityChange, lMulity, 4);

// 117 SUB_S_SKILL_START.
struct CMD_S_SkillStart {
    uint8_t cbSkill;
    uint8_t cbPad;
    uint16_t wTime;  // duration in seconds
    int32_t lPearl;  // pearls paid
};
FISH_RECORD_SIZE(CMD_S_SkillStart, 8);
FISH_RECORD_FIELD(CMD_S_SkillStart, cbSkill, 0);
FISH_RECORD_FIELD(CMD_S_SkillStart, wTime, 2);
FISH_RECORD_FIELD(CMD_S_SkillStart, lPearl, 4);

// 118 SUB_S_SKILL_TIMEUP.
struct CMD_S_SkillTimeup {
    uint8_t cbSkill;
};
FISH_RECORD_SIZE(CMD_S_SkillTimeup, 1);

// 120 SUB_S_EVERY_TASK.
struct CMD_S_EveryTask {
    uint16_t wCount;   // progress count of the daily task
    uint8_t cbFinish;  // 1 finished
    uint8_t cbPad;
    int32_t lReward;
};
FISH_RECORD_SIZE(CMD_S_EveryTask, 8);
FISH_RECORD_FIELD(CMD_S_EveryTask, wCount, 0);
FISH_RECORD_FIELD(CMD_S_EveryTask, cbFinish, 2);
FISH_RECORD_FIELD(CMD_S_EveryTask, lReward, 4);

// 121 SUB_S_LOW_RECEIVE_INFO: the relief timetable.
struct CMD_S_LowReceiveInfo {
    int32_t lBeforeLowTime;
    uint8_t cbHour[12];
    int32_t lGold[12];
    int32_t lPearl[12];
};
FISH_RECORD_SIZE(CMD_S_LowReceiveInfo, 112);
FISH_RECORD_FIELD(CMD_S_LowReceiveInfo, lBeforeLowTime, 0);
FISH_RECORD_FIELD(CMD_S_LowReceiveInfo, cbHour, 4);
FISH_RECORD_FIELD(CMD_S_LowReceiveInfo, lGold, 16);
FISH_RECORD_FIELD(CMD_S_LowReceiveInfo, lPearl, 64);

// 122 SUB_S_LOW_RECEIVE.
struct CMD_S_LowReceive {
    int32_t lScore;  // coins paid
    int32_t lReserved;
};
FISH_RECORD_SIZE(CMD_S_LowReceive, 8);
FISH_RECORD_FIELD(CMD_S_LowReceive, lScore, 0);
FISH_RECORD_FIELD(CMD_S_LowReceive, lReserved, 4);

// 123 SUB_S_TIDE.
struct CMD_S_Tide {
    uint8_t cbKind;    // 1 warning (value = next background), 0 the tide comes now
    uint8_t cbBackID;  // background number
};
FISH_RECORD_SIZE(CMD_S_Tide, 2);
FISH_RECORD_FIELD(CMD_S_Tide, cbKind, 0);
FISH_RECORD_FIELD(CMD_S_Tide, cbBackID, 1);

// 124 SUB_S_LOW_SEND.
struct CMD_S_LowSend {
    uint8_t cbType;
    uint8_t cbPad;
    uint16_t wSeconds;  // 5
    int32_t lScore;
};
FISH_RECORD_SIZE(CMD_S_LowSend, 8);
FISH_RECORD_FIELD(CMD_S_LowSend, cbType, 0);
FISH_RECORD_FIELD(CMD_S_LowSend, wSeconds, 2);
FISH_RECORD_FIELD(CMD_S_LowSend, lScore, 4);

// 125 SUB_S_LAND.
struct CMD_S_Land {
    uint8_t cbDay;  // login day
    uint8_t cbPad[3];
    int32_t lWeek;  // week counter
};
FISH_RECORD_SIZE(CMD_S_Land, 8);
FISH_RECORD_FIELD(CMD_S_Land, cbDay, 0);
FISH_RECORD_FIELD(CMD_S_Land, lWeek, 4);

// 128 SUB_S_COMPARE_SCORE.
struct CMD_S_CompareScore {
    int64_t lScore;  // stake
};
FISH_RECORD_SIZE(CMD_S_CompareScore, 8);

// 129 SUB_S_COMPARE_RESULT.
struct CMD_S_CompareResult {
    uint8_t cbWin;
    uint8_t cbResult;
    uint8_t cbPad[6];
    int64_t lScore;
};
FISH_RECORD_SIZE(CMD_S_CompareResult, 16);
FISH_RECORD_FIELD(CMD_S_CompareResult, cbWin, 0);
FISH_RECORD_FIELD(CMD_S_CompareResult, cbResult, 1);
FISH_RECORD_FIELD(CMD_S_CompareResult, lScore, 8);

// One slot-ring round, also the wire element of 130.
struct MaryPrize {
    uint16_t wCellIndex;  // 60 + ring cell where the light stops
    uint8_t cbFishType[4];
    uint8_t cbPad[2];
    int32_t lWinScore;
};
FISH_RECORD_SIZE(MaryPrize, 12);
FISH_RECORD_FIELD(MaryPrize, wCellIndex, 0);
FISH_RECORD_FIELD(MaryPrize, cbFishType, 2);
FISH_RECORD_FIELD(MaryPrize, cbPad, 6);
FISH_RECORD_FIELD(MaryPrize, lWinScore, 8);

// 130 SUB_S_MARY_RESULT, always sent whole; slots past wCount are zero.
struct CMD_S_MaryResult {
    static constexpr unsigned kMaxPrize = 50;
    uint16_t wCount;
    uint8_t cbPad[2];
    MaryPrize prize[kMaxPrize];
};
FISH_RECORD_SIZE(CMD_S_MaryResult, 604);
FISH_RECORD_FIELD(CMD_S_MaryResult, wCount, 0);
FISH_RECORD_FIELD(CMD_S_MaryResult, prize, 4);

// 131 SUB_S_JINCHAN_START.
struct CMD_S_JinchanStart {
    uint8_t cbReserved;  // 0
};
FISH_RECORD_SIZE(CMD_S_JinchanStart, 1);

// 132 SUB_S_JINCHAN_RESULT.
struct CMD_S_JinchanResult {
    int32_t lWinScore;  // may be negative
    int32_t iCell;      // winning cell 0..15
};
FISH_RECORD_SIZE(CMD_S_JinchanResult, 8);
FISH_RECORD_FIELD(CMD_S_JinchanResult, lWinScore, 0);
FISH_RECORD_FIELD(CMD_S_JinchanResult, iCell, 4);
