// The view-server protocol: sub-command numbers and the binary records.
//
// Requests (view -> server, SUB_C_*) and notifications (server -> view,
// SUB_S_*) travel as a pointer and a byte count through direct synchronous
// calls; a record is valid only during the call. Records are little-endian,
// built in a zeroed buffer, and laid out with explicit pad fields so the
// compiler adds no padding; the static_asserts in the record headers pin
// every size and offset. wChairID is always 0 (one player).
#pragma once

#include "Classes/core/CMD_Notifications.h"
#include "Classes/core/CMD_Requests.h"

// Requests (view -> server).
constexpr unsigned short SUB_C_SHOT = 101;              // CMD_C_Shot
constexpr unsigned short SUB_C_IMPACT = 102;            // CMD_C_Impact
constexpr unsigned short SUB_C_GET_SCENE = 103;         // none
constexpr unsigned short SUB_C_CHANGE_CANNON = 104;     // CMD_C_ChangeCannon, exactly 6 bytes
constexpr unsigned short SUB_C_BUY_BULLET = 105;        // any, no effect
constexpr unsigned short SUB_C_ACCOUNT = 106;           // any, no effect
constexpr unsigned short SUB_C_DOUBLE_START = 107;      // none
constexpr unsigned short SUB_C_UNLOCK_CANNON = 108;     // CMD_C_UnlockCannon
constexpr unsigned short SUB_C_FIX_SCREEN = 109;        // none; not in the server's table
constexpr unsigned short SUB_C_SKILL = 110;             // CMD_C_Skill
constexpr unsigned short SUB_C_LOCK_SCENE = 111;        // CMD_C_LockScene
constexpr unsigned short SUB_C_RECEIVE_LOW = 112;       // CMD_C_ReceiveLow
constexpr unsigned short SUB_C_DRAG_FINISH = 113;       // CMD_C_DragFinish
constexpr unsigned short SUB_C_LOW_SEND = 114;          // none
constexpr unsigned short SUB_C_PAY_SUCCESS = 115;       // CMD_C_PaySuccess
constexpr unsigned short SUB_C_SHARE = 116;             // CMD_C_Share
constexpr unsigned short SUB_C_CARD_VALID = 117;        // CMD_C_CardValid
constexpr unsigned short SUB_C_USE_CARD = 118;          // CMD_C_UseCard
constexpr unsigned short SUB_C_RECEIVE_LAND = 119;      // none
constexpr unsigned short SUB_C_TIDE_OVER = 120;         // none
constexpr unsigned short SUB_C_COMPARE_CONFIRM = 121;   // CMD_C_CompareConfirm
constexpr unsigned short SUB_C_CHOOSE_COMPARE = 122;    // CMD_C_ChooseCompare
constexpr unsigned short SUB_C_COMPARE_CONTINUE = 123;  // CMD_C_CompareContinue
constexpr unsigned short SUB_C_MARY_COME = 124;         // none
constexpr unsigned short SUB_C_REVIEW = 125;            // none
constexpr unsigned short SUB_C_RECEIVE_NEWS = 126;      // CMD_C_ReceiveNews
constexpr unsigned short SUB_C_JINCHAN_COME = 127;      // none
constexpr unsigned short SUB_C_JINCHAN_BET = 128;       // CMD_C_JinchanBet
constexpr unsigned short SUB_C_RECEIVE_LOW_TIME = 129;  // CMD_C_ReceiveLowTime

// Notifications (server -> view).
constexpr unsigned short SUB_S_FISH_DEAD = 100;          // CMD_S_FishDead
constexpr unsigned short SUB_S_TOLL_INFO = 101;          // CMD_S_TollInfo
constexpr unsigned short SUB_S_SHOT = 102;               // CMD_C_Shot echoed
constexpr unsigned short SUB_S_CHANGE_CANNON = 103;      // CMD_S_ChangeCannon
constexpr unsigned short SUB_S_TASK_APPEAR = 106;        // CMD_S_TaskAppear
constexpr unsigned short SUB_S_TASK_FINISH = 107;        // CMD_S_TaskAppear
constexpr unsigned short SUB_S_TASK_TIMEUP = 109;        // CMD_S_TaskAppear
constexpr unsigned short SUB_S_TASK_FISH = 110;          // CMD_S_TaskFish
constexpr unsigned short SUB_S_TASK_NOTICE = 111;        // CMD_S_TaskNotice
constexpr unsigned short SUB_S_USER_INFO = 112;          // CMD_S_UserInfo
constexpr unsigned short SUB_S_UNLOCK_CANNON = 113;      // CMD_C_UnlockCannon echoed
constexpr unsigned short SUB_S_MULITY_CHANGE = 114;      // CMD_S_MulityChange
constexpr unsigned short SUB_S_SKILL_START = 117;        // CMD_S_SkillStart
constexpr unsigned short SUB_S_SKILL_TIMEUP = 118;       // CMD_S_SkillTimeup
constexpr unsigned short SUB_S_LOCK_SCENE = 119;         // CMD_C_LockScene with the reward
constexpr unsigned short SUB_S_EVERY_TASK = 120;         // CMD_S_EveryTask
constexpr unsigned short SUB_S_LOW_RECEIVE_INFO = 121;   // CMD_S_LowReceiveInfo
constexpr unsigned short SUB_S_LOW_RECEIVE = 122;        // CMD_S_LowReceive
constexpr unsigned short SUB_S_TIDE = 123;               // CMD_S_Tide
constexpr unsigned short SUB_S_LOW_SEND = 124;           // CMD_S_LowSend
constexpr unsigned short SUB_S_LAND = 125;               // CMD_S_Land
constexpr unsigned short SUB_S_COMPARE_START = 127;      // none
constexpr unsigned short SUB_S_COMPARE_SCORE = 128;      // CMD_S_CompareScore
constexpr unsigned short SUB_S_COMPARE_RESULT = 129;     // CMD_S_CompareResult
constexpr unsigned short SUB_S_MARY_RESULT = 130;        // CMD_S_MaryResult
constexpr unsigned short SUB_S_JINCHAN_START = 131;      // CMD_S_JinchanStart
constexpr unsigned short SUB_S_JINCHAN_RESULT = 132;     // CMD_S_JinchanResult
constexpr unsigned short SUB_S_USER_INFO_CHANGED = 133;  // none
