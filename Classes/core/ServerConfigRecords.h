// The configuration records filled by ServerConfig from "fish_config.ini" and
// "task.conf". Plain records; fields are named after their INI keys. Front
// door: ServerConfig.h.
#pragma once

#include <cstdint>

// Section "SKILL", keys "Time%d", "Pearl%d", "CdTime%d" (skills 1..5).
struct SkillInfo {
    uint16_t Time;    // duration in seconds
    uint16_t Pearl;   // pearl price
    uint16_t CdTime;  // cool-down in seconds
};

// Section "EVERYTASK": one daily-task kind (1..9).
struct EveryTaskInfo {
    uint8_t cbKind;         // kind number 1..9
    uint16_t Cannon;        // "Cannon%d"
    int32_t FishMulity[2];  // "FishMulity%d": range of the highest multiple to catch
    int32_t FishNum[2];     // "FishNum%d": range of the number of fish to catch
    uint16_t SceneCannon;   // "SceneCannon%d"
};

// Section "VIPLV", key "vip_%d": one VIP level (0..9).
struct VipInfo {
    int32_t Level;   // level number 0..9
    int32_t Money;   // paid-money threshold
    int32_t Value1;  // second listed value
    int32_t Value2;  // third listed value
};

// The system record: sections CONFIG, SKILL, EVERYTASK, MARY2, JINCHAN, VIPLV.
struct SysCfg {
    float SysPump, KeyPump, BigPump;  // percent keys
    uint16_t PearlRate;
    float PayBigRate;
    int32_t SceneOutTime;  // seconds; 259200 when 0 or absent
    uint16_t LowSend, PearlPump1000, PearlPump10000;
    int32_t Landed[7];
    int32_t InitScore, InitPearl;
    uint8_t CompareWin1, CompareWin2, CompareWin3, CompareWin4;
    int32_t CompareSection1, CompareSection2, CompareSection3, CompareInto;
    uint16_t CompareLockCannon;
    char WordCupCloseTime[32], WordCupOpenTime[32];
    uint8_t WordOpenPlatform[30];
    int64_t WordOpenChannel[30];
    char kf_qq[64], kf_email[64], kf_wx[64], kf_phone[64];
    bool open_gift, open_gift_pack;  // "true" exactly
    int64_t Score_Color[4];
    SkillInfo Skill[5];          // skills 1..5 at 0..4
    EveryTaskInfo EveryTask[9];  // kinds 1..9 at 0..8
    uint8_t LowReceiveTime2[12];
    int32_t LowReceiveGold[12];
    int32_t LowReceivePearl[12];
    uint8_t LowReceivePush[12];
    int32_t LevelUpGold1[45];
    int32_t LevelUpPearl1[45];
    float PayRate;
    uint8_t FishPosition[20];  // slot ring (MARY2)
    uint8_t FishType[8];
    uint16_t FishMulity[14];
    uint16_t FishMiniMulity, FishRound;
    uint8_t fish_type[8];  // golden toad (JINCHAN)
    uint8_t fish_seq[16];
    uint8_t win_rate[8];
    uint8_t user_type_rate[4];
    int32_t new_limit, type_5_rate;
    VipInfo Vip[10];
};

// The house record: pool balances (kept by the profit control, never read
// from the file) and section "HOUSE".
struct HouseCfg {
    int64_t lHouse[4];
    float ManyFishPump, DoublePump, BombPump, MaryPump;  // percent keys
    int32_t Init[4];
};

// Section "BIGFISH".
struct BigFishCfg {
    int32_t InitOpenScope[2];  // low and high bound; high must exceed low
    float OpenRate;            // decimal fraction (strtod), not a percent
    uint16_t NextScopeMulity;
    int64_t InitCLean;
    uint16_t AddRateMulity;
    uint16_t BigFishLife;  // must be at least 1
    int32_t DayLimit[3];
};

// The task table: section "TASK" of "fish_config.ini" and the level's
// section of "task.conf".
struct TaskCfg {
    static constexpr int kTaskKinds = 26;
    static constexpr int kTaskFish = 20;

    uint16_t NoneFrame, NetWaitFrame, SpecialFishNoticeTime, MinRoomHouseCannon, BossInterval;
    int32_t RoomHouseThreshold, ScopeBombThreshold, DoubleThreshold, MaryThreshold;
    int32_t FlopChestThreshold[32];
    uint8_t open[kTaskKinds];             // task kind k runs in this level
    uint16_t time[kTaskKinds];            // appearance interval, seconds
    uint16_t rate[kTaskKinds];            // percentage, use depends on the task
    uint8_t fish[kTaskKinds][kTaskFish];  // fish types, 0 = empty

    // Threshold of a task id: ScopeBombThreshold (0), DoubleThreshold (2),
    // MaryThreshold (24); 0 for every other id.
    int32_t threshold(int iTaskID) const {
        switch (iTaskID) {
            case 0:
                return ScopeBombThreshold;
            case 2:
                return DoubleThreshold;
            case 24:
                return MaryThreshold;
            default:
                return 0;
        }
    }
};
