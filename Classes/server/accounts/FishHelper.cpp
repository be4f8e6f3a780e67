/*
 * Turns experience into levels, picks cannon multiples from the ladder and scene tables in
 * g_GlobalUnits, formats picture names and scrambles integers with one process-wide key. The
 * cannon rules need those tables loaded and m_cbToll set, since both take the current scene's
 * lowest multiple as their floor. Still and animated bullet names share one barrel rule, so they
 * agree for a given multiple. The byte conversion builds on the scrambling pair, so bytes can be
 * read back only while the same key is in force.
 */
#include "Classes/server/accounts/FishHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "Classes/core/TaskKindTraits.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace {

// Experience thresholds: fixed to index 14, then each twice the one before.
struct LevelTable {
    long long exp[FishHelper::kLevelCount];
    LevelTable() {
        const long long head[] = {0,       50,      200,      2000,     8000,
                                  32000,   96000,   256000,   640000,   1416000,
                                  3304000, 7552000, 16992000, 24984000, 55520000};
        const int headCount = static_cast<int>(sizeof(head) / sizeof(head[0]));
        // Must run upward, because an entry past the fifteen fixed ones reads the one before it:
        // index 15 is 55520000 x 2 = 111040000. Index 44 comes to about 5.96e16, which still fits
        // a long long.
        for (int i = 0; i < FishHelper::kLevelCount; ++i) {
            exp[i] = i < headCount ? head[i] : exp[i - 1] * 2;
        }
    }
};

const LevelTable& levelTable() {
    static const LevelTable table;
    return table;
}

int64_t scrambleKey() {
    // Initialised on the first call and constant afterwards; a key that changed between calls
    // would make values already scrambled unreadable.
    static const int64_t key = [] {
        // With a fixed seed the key derives from it too, so a seeded run
        // holds the same values in memory every time.
        if (const std::optional<long> seed = engine::fixedRandomSeed()) {
            // Unsigned arithmetic lets the addition and multiplications wrap; the xor-shift steps
            // spread the seed's bits, so neighbouring seeds give unrelated keys.
            uint64_t z = static_cast<uint64_t>(*seed) + 0x9E3779B97F4A7C15ULL;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return static_cast<int64_t>(z ^ (z >> 31));
        }
        std::random_device rd;
        // A draw yields 32 bits, so two are joined; the cast comes before the shift so that the
        // upper half is not lost.
        return static_cast<int64_t>((static_cast<uint64_t>(rd()) << 32) ^ rd());
    }();
    return key;
}

}  // namespace

long long FishHelper::getLevelExp(int index) {
    if (index < 0 || index >= kLevelCount) return 0;
    return levelTable().exp[index];
}

uint16_t FishHelper::getLevel(long long lExpression) {
    const LevelTable& table = levelTable();
    // Scans from the top so the first hit is the highest level. The comparison is strict: 2000
    // experience is still level 3, and 2001 reaches level 4.
    for (int i = kLevelCount - 1; i >= 0; --i) {
        if (table.exp[i] < lExpression) return static_cast<uint16_t>(i + 1);
    }
    return 1;
}

uint16_t FishHelper::getSceneLowCannon() {
    const LockScene* scene = g_GlobalUnits.getTollChest(g_GlobalUnits.m_cbToll);
    if (scene == nullptr) return 1;
    return static_cast<uint16_t>(scene->lNeedCannon);
}

uint16_t FishHelper::getNearScoreCannon(uint16_t wLockCannon, long long lScore) {
    const uint16_t c = static_cast<uint16_t>(lScore / 50);
    // The unlocked multiple caps the suggestion first and the scene floor is applied last, so the
    // floor wins if the two conflict. With 2600 coins the target is 52; if the ladder has 50 and
    // then 100, that gives 50, and an unlocked multiple of 30 lowers it to 30.
    const uint16_t d = std::min(g_GlobalUnits.findNearCannon(c), wLockCannon);
    return std::max(d, getSceneLowCannon());
}

uint16_t FishHelper::nextCannon(bool bUp, uint16_t wCannon, unsigned long lScore,
                                uint16_t wLockCannon) {
    uint16_t low = getSceneLowCannon();
    // With more than 1000 coins and an unlocked multiple of at least 10, the steps below 10 drop
    // out of the cycle. This is the only use of wLockCannon here, so the result may lie above it.
    if (lScore > 1000 && wLockCannon > 9) low = std::max<uint16_t>(low, 10);

    // One pass over the ladder's usable entries (multiple >= low), in order;
    // nothing is copied, so a change of cannon allocates nothing.
    const UnLockCannon* first = nullptr;
    const UnLockCannon* last = nullptr;
    const UnLockCannon* beforeCurrent = nullptr;  // the usable entry before wCannon's
    const UnLockCannon* afterCurrent = nullptr;   // the usable entry after wCannon's
    const UnLockCannon* firstAbove = nullptr;     // the first one above wCannon
    const UnLockCannon* lastBelow = nullptr;      // the last one below wCannon
    bool current = false;
    for (const UnLockCannon& entry : g_GlobalUnits.getLockCannonList()) {
        if (entry.wCannon < low) continue;
        if (first == nullptr) first = &entry;
        if (!current && entry.wCannon == wCannon) {
            current = true;
            // Here last still holds the previous usable entry, because it is updated only at the
            // end of the pass; it is null if wCannon is the first usable one.
            beforeCurrent = last;
        } else if (current && afterCurrent == nullptr) {
            afterCurrent = &entry;
        }
        if (firstAbove == nullptr && entry.wCannon > wCannon) firstAbove = &entry;
        if (entry.wCannon < wCannon) lastBelow = &entry;
        last = &entry;
    }
    // With an empty ladder, or one wholly below the floor, there is nothing to step to and the
    // multiple stays as it is.
    if (!FISH_CHECK(first != nullptr)) return wCannon;

    // With usable entries 10, 20 and 50, plus from 50 wraps to 10 and minus from 10 wraps to 50.
    if (current) {
        if (bUp) return (afterCurrent != nullptr ? afterCurrent : first)->wCannon;
        return (beforeCurrent != nullptr ? beforeCurrent : last)->wCannon;
    }
    // Reached when wCannon is off the ladder or below the floor. With the same entries and wCannon
    // 5, plus gives 10, while minus finds nothing below and wraps to 50.
    if (bUp) return (firstAbove != nullptr ? firstAbove : first)->wCannon;
    return (lastBelow != nullptr ? lastBelow : last)->wCannon;
}

bool FishHelper::checkBoss(uint8_t cbTask) {
    return FishSpace::IsBossTask(cbTask);
}

int FishHelper::getPipeCount(uint16_t wCannon) {
    // Tested first, since 10000 would also pass the next test.
    if (wCannon == 10000) return 4;
    if (wCannon >= 500) return 3;
    return 2;
}

void FishHelper::getCannonName(char* out, std::size_t size, uint8_t cbNumber, bool bGold,
                               bool bDouble) {
    // Gold takes precedence if both flags are set.
    const char* fmt = bGold ? "gun_g_%d.png" : (bDouble ? "gun_d_%d.png" : "gun_c_%d.png");
    std::snprintf(out, size, fmt, cbNumber);
}

void FishHelper::getBulletName(char* out, std::size_t size, uint16_t wCannon, uint8_t cbFrame,
                               bool bSpecial) {
    const int pipes = getPipeCount(wCannon);
    if (bSpecial) {
        std::snprintf(out, size, "bullet%d%d_01.png", 1, pipes);
        return;
    }
    char frame[8];
    // Frame numbers in the file names are odd: cbFrame 0 gives 01, 1 gives 03. A multiple of 500
    // with cbFrame 1 thus yields "bullet03_03.png".
    std::snprintf(frame, sizeof(frame), "%02d", 2 * cbFrame + 1);
    std::snprintf(out, size, "bullet%d%d_%s.png", 0, pipes, frame);
}

void FishHelper::getBulletAnimName(char* out, std::size_t size, uint16_t wCannon, uint8_t cbFrame,
                                   bool bSpecial) {
    const int pipes = getPipeCount(wCannon);
    if (bSpecial) {
        std::snprintf(out, size, "bullet_anim%d%d1", 1, pipes);
    } else {
        std::snprintf(out, size, "bullet_anim%d%d%d", 0, pipes, cbFrame + 1);
    }
}

void FishHelper::getNetName(char* out, std::size_t size, bool bSpecial, uint16_t wCannon) {
    const int number = bSpecial ? 1 : (wCannon == 10000 ? 2 : 0);
    std::snprintf(out, size, "net%d.png", number);
}

void FishHelper::getFishFrame(const char* szFramePrefix, bool bAnimated, char* out,
                              std::size_t size) {
    std::snprintf(out, size, bAnimated ? "%s_01.png" : "%s.png", szFramePrefix);
}

void FishHelper::ToPngName(const char* in, char* out, std::size_t size) {
    const char* dot = std::strchr(in, '.');
    const int stem =
        dot != nullptr ? static_cast<int>(dot - in) : static_cast<int>(std::strlen(in));
    // The precision limits the copy to the stem, so "a.b.png" becomes "a.png".
    std::snprintf(out, size, "%.*s.png", stem, in);
}

int64_t FishHelper::encypt(int64_t value) {
    // XOR with the same key undoes itself, which is why decypt performs the identical operation.
    return value ^ scrambleKey();
}

int64_t FishHelper::decypt(int64_t value) {
    return value ^ scrambleKey();
}

void FishHelper::DataToByte(int64_t value, uint8_t out[8]) {
    const uint64_t v = static_cast<uint64_t>(encypt(value));
    // Writes the lowest byte first by shifting, so the layout does not depend on the machine's
    // byte order; ByteToData must use the same order.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

int64_t FishHelper::ByteToData(const uint8_t in[8]) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
    return decypt(static_cast<int64_t>(v));
}
