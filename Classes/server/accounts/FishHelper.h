// FishHelper: the cannon, level and picture-name rules that the server and
// the screens share.
//
// All static and headless. Rules that depend on the scene read the current
// level from g_GlobalUnits.m_cbToll and the tables of "lock.ini" loaded into
// g_GlobalUnits. The screen helpers (lobby background, logo, scale) belong to
// the view and are not here.
#pragma once

#include <cstddef>
#include <cstdint>

struct UserScoreStatus;

class FishHelper {
public:
    // Number of entries of the experience table (and the highest level).
    static constexpr int kLevelCount = 45;
    // Experience threshold of table index i (0..44); 0 outside.
    static long long getLevelExp(int index);
    // i + 1 for the largest i with table[i] < lExpression; 1 when none.
    static uint16_t getLevel(long long lExpression);

    // Unlocked multiple needed by the current scene; 1 when it has no entry.
    static uint16_t getSceneLowCannon();
    // Suggested multiple for a coin amount: min(findNearCannon(lScore / 50),
    // wLockCannon), but never below the scene's lowest multiple.
    static uint16_t getNearScoreCannon(uint16_t wLockCannon, long long lScore);
    // The multiple after (bUp) or before wCannon for the plus and minus
    // buttons, wrapping around the usable part of the ladder.
    static uint16_t nextCannon(bool bUp, uint16_t wCannon, unsigned long lScore,
                               uint16_t wLockCannon);

    // VIP level for the money paid, from the configured thresholds: the level
    // of the entry before the first threshold above it; 9 when none is above.
    static int getVIP(long long lPayMoney);
    // Same rule, but false (level untouched) when no threshold is above the
    // money: the player-record load and the purchase keep the level then.
    static bool findVIP(long long lPayMoney, int& nVipLevel);

    // True for the boss task kinds 6, 11, 12, 13, 19 and 23.
    static bool checkBoss(uint8_t cbTask);
    // The configuration's gift-pack switch, off once the record's flag is set.
    static bool checkOpenGiftPack(const UserScoreStatus& status);
    // Barrels drawn: 4 for 10000, 3 for 500 and above, 2 otherwise.
    static int getPipeCount(uint16_t wCannon);

    // Picture names (each writes at most size - 1 characters and a terminator).
    // "gun_g_%d.png" (gold), "gun_d_%d.png" (double) or "gun_c_%d.png".
    static void getCannonName(char* out, std::size_t size, uint8_t cbNumber, bool bGold,
                              bool bDouble);
    // "bullet1<p>_01.png" (special) or "bullet0<p>_<2f+1, two digits>.png".
    static void getBulletName(char* out, std::size_t size, uint16_t wCannon, uint8_t cbFrame,
                              bool bSpecial);
    // "bullet_anim1<p>1" (special) or "bullet_anim0<p><frame + 1>".
    static void getBulletAnimName(char* out, std::size_t size, uint16_t wCannon, uint8_t cbFrame,
                                  bool bSpecial);
    // "net1.png" (special), "net2.png" (multiple 10000) or "net0.png".
    static void getNetName(char* out, std::size_t size, bool bSpecial, uint16_t wCannon);
    // "<prefix>_01.png" for an animated fish type, "<prefix>.png" otherwise.
    static void getFishFrame(const char* szFramePrefix, bool bAnimated, char* out,
                             std::size_t size);
    // The name up to its first "." followed by ".png".
    static void ToPngName(const char* in, char* out, std::size_t size);

    // Values kept scrambled in memory (anti-tamper). The key is drawn once per
    // process, so scrambled values are never stored or compared across runs.
    static int64_t encypt(int64_t value);
    static int64_t decypt(int64_t value);
    static void DataToByte(int64_t value, uint8_t out[8]);
    static int64_t ByteToData(const uint8_t in[8]);
};
