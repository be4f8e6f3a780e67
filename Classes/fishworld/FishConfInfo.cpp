/*
 * Builds the fish catalogue of a level from its INI file and sets up fish records from it.
 * InitConfInfo fills the big and small lists through ReadConfInfo, which repairs or replaces
 * unusable values as it reads. The static lists are shared by all callers, and lookups find
 * nothing until a level has been loaded. SetFishBaseInfo joins the two halves: it finds the entry
 * of a fish's type, copies the circles and turns one random draw into the multiple.
 */
#include "Classes/fishworld/FishConfInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/core/ReadFileUtil.h"
#include "Classes/core/ServerRand.h"
#include "Classes/core/SessionTap.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/RunningToll.h"
#include "engine/platform/Log.h"

namespace FishSpace {

// Fish records point straight into these two lists. Clearing or reloading them ends the life of
// the entries, so a record set up earlier must not use its m_pFishInfo afterwards.
std::vector<SingleFishInfo> FishConfInfo::m_vcOneBigFishInfo;
std::vector<SingleFishInfo> FishConfInfo::m_vcOneSmallFishInfo;
int FishConfInfo::m_iBigFishNum = 0;
int FishConfInfo::m_iSmallFishNum = 0;
bool FishConfInfo::m_bInit = false;
int FishConfInfo::m_iToll = 0;

namespace {

// Fifteen characters always fit a long long, so ReadNumberToken clamps the token's true value.
constexpr std::size_t kMaxNumberToken = 15;
constexpr std::size_t kMaxPointInfo = 255;
// Highest fish multiple, and most idle sprites a type may keep.
constexpr int kMaxLifeValue = 100000;
constexpr int kMaxFree = 1000;

// The leading number as atoi reads it, held to the int range.
int leadingInt(const char* text) {
    // strtoll stops at the first character that cannot continue the number, so "10,20" gives 10,
    // and text without a leading number gives 0. On overflow it returns the nearest long long
    // limit, which the clamp then narrows to int.
    const long long v = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX));
}

// Copies at most 31 characters into a catalogue text field.
void CopyName(char (&out)[32], const char* text, std::size_t len) {
    // One byte is held back for the terminator: a 40-character name is stored as its first 31
    // characters plus the zero.
    const std::size_t n = len < sizeof(out) - 1 ? len : sizeof(out) - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// Reads a text key, reporting a value too long for its field. False when absent.
bool ReadText(const ReadFileUtil& reader, const char* file, const char* section, const char* key,
              std::size_t maxLen, std::string& value) {
    if (!reader.findValue(key, section, value)) return false;
    if (value.size() > maxLen) {
        engine::log("%s [%s] %s: longer than %zu characters, cut", file, section, key, maxLen);
        value.resize(maxLen);
    }
    return true;
}

// atoi of a number token, without the overflow of atoi on long digit runs.
int ReadNumberToken(const std::string& token) {
    const long long v = std::strtoll(token.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

// Works group by group between '|' marks. For "1,2,3|4,5" the first group yields the circle (1, 2,
// 3), while the second stops at two numbers and is dropped.
void ParsePointInfo(const char* text, std::vector<CollisionPoint>& out) {
    out.clear();
    // The shortest complete group, such as "1,2,3", has five characters.
    if (text == nullptr || std::strlen(text) <= 4) return;
    const std::string s(text);
    std::size_t groupStart = 0;
    while (groupStart < s.size()) {
        std::size_t groupEnd = s.find('|', groupStart);
        if (groupEnd == std::string::npos) groupEnd = s.size();
        int numbers[3] = {0, 0, 0};
        int count = 0;
        std::size_t tokStart = groupStart;
        while (tokStart <= groupEnd && count < 3) {
            std::size_t tokEnd = s.find(',', tokStart);
            // A comma found beyond groupEnd belongs to a later group, so the token is cut at the
            // group's own end. The next tokStart then lies past groupEnd and ends the loop.
            if (tokEnd == std::string::npos || tokEnd > groupEnd) tokEnd = groupEnd;
            // Empty tokens are skipped and not counted as zero: "1,,2,3" still gives 1, 2 and 3.
            if (tokEnd > tokStart) {
                std::size_t len = tokEnd - tokStart;
                if (len > kMaxNumberToken) len = kMaxNumberToken;
                numbers[count++] = ReadNumberToken(s.substr(tokStart, len));
            }
            tokStart = tokEnd + 1;
        }
        if (count == 3) out.push_back(CollisionPoint{numbers[0], numbers[1], numbers[2]});
        groupStart = groupEnd + 1;
    }
}

// "5,20" gives 5 and 20, and "7" gives 7 twice. "5," gives 5 and 0, a reversed range that
// ReadConfInfo later levels to 5 and 5.
void ParseLifeValue(const char* text, int& lifeMin, int& lifeMax) {
    lifeMin = lifeMax = 0;
    if (text == nullptr) return;
    lifeMin = leadingInt(text);
    const char* comma = std::strchr(text, ',');
    lifeMax = comma != nullptr ? leadingInt(comma + 1) : lifeMin;
}

void ParseFramePrefix(const char* text, char (&prefix)[32], int& spin) {
    prefix[0] = '\0';
    spin = 0;
    if (text == nullptr) return;
    const char* comma = std::strchr(text, ',');
    // Only the part before the comma is copied, so "fish,90" leaves the prefix "fish" and a spin
    // of 90. Without a comma the whole text is the prefix.
    CopyName(prefix, text,
             comma != nullptr ? static_cast<std::size_t>(comma - text) : std::strlen(text));
    if (comma != nullptr) spin = leadingInt(comma + 1);
}

void FishConfInfo::InitConfInfo(int toll) {
    // The tap comes before the checks, so it also sees calls that are then refused or have nothing
    // to load.
    if (SessionTap* tap = SessionTap::installed()) {
        const int64_t arg = toll;
        tap->tapCall(SessionTap::Call::Catalogue, &arg, 1);
    }
    const int running = GetRunningToll();
    // A running toll of 0 blocks nothing; otherwise only the running level itself may be loaded.
    if (running != 0 && running != toll) {
        engine::log("g_GlobalUnits.m_cbToll && (g_GlobalUnits.m_cbToll != toll)");
        return;
    }
    // Returning here leaves the lists untouched, so entry pointers already held by fish stay
    // valid.
    if (toll == m_iToll && m_bInit) return;
    m_iToll = toll;
    m_bInit = false;
    ReadConfInfo(toll, m_vcOneBigFishInfo, m_vcOneSmallFishInfo);
    m_iBigFishNum = static_cast<int>(m_vcOneBigFishInfo.size());
    m_iSmallFishNum = static_cast<int>(m_vcOneSmallFishInfo.size());
    // Set even when the file gave no fish, so the same level is not read again until reset() is
    // called.
    m_bInit = true;
}

void FishConfInfo::ReadConfInfo(int toll, std::vector<SingleFishInfo>& big,
                                std::vector<SingleFishInfo>& small) {
    big.clear();
    small.clear();
    char file[64];
    std::snprintf(file, sizeof(file), "toll%d_fish.conf", toll);
    ReadFileUtil reader;
    reader.ReadFileData(file);  // a missing file leaves both lists empty (the reader logs it)
    // Sections are asked for by number, so each list is in ascending type order, wherever the
    // sections stand in the file.
    for (int i = 0; i <= kMaxFishType; ++i) {
        char section[16];
        std::snprintf(section, sizeof(section), "%d", i);
        std::string value;
        // PLIST_NAME decides whether a type exists: without a value for it the section's other
        // keys are not looked at.
        if (!ReadText(reader, file, section, "PLIST_NAME", 31, value) || value.empty()) continue;
        // A fresh entry for each section keeps values from leaking between types. Without
        // POINT_INFO a type has no circles, and without LIFE_GOLD_VALUE its multiple is 0.
        SingleFishInfo info;
        info.m_iFishType = i;
        CopyName(info.m_szPlistName, value.data(), value.size());
        if (ReadText(reader, file, section, "POINT_INFO", kMaxPointInfo, value)) {
            ParsePointInfo(value.c_str(), info.m_vcPoint);
        }
        if (reader.findValue("LIFE_GOLD_VALUE", section, value)) {
            ParseLifeValue(value.c_str(), info.m_iLifeMin, info.m_iLifeMax);
            // The multiple pays coins times the cannon's: bounded so that no
            // payout can overflow.
            if (info.m_iLifeMin < 0 || info.m_iLifeMax < 0 || info.m_iLifeMin > kMaxLifeValue ||
                info.m_iLifeMax > kMaxLifeValue) {
                engine::logLine(engine::LogLevel::Error,
                                "%s [%s] LIFE_GOLD_VALUE=%s: not from 0 to %d, 1 used", file,
                                section, value.c_str(), kMaxLifeValue);
                // One bad end replaces both: "5,200000" becomes 1 to 1, not 5 to 100000.
                info.m_iLifeMin = info.m_iLifeMax = 1;
            }
        }
        if (info.m_iLifeMax < info.m_iLifeMin) {
            // The draw needs max >= min; a reversed range would divide by zero
            // or draw outside it. Every fish of the type gets the lowest value.
            engine::log("%s [%s] LIFE_GOLD_VALUE: highest %d below lowest %d, using %d", file,
                        section, info.m_iLifeMax, info.m_iLifeMin, info.m_iLifeMin);
            info.m_iLifeMax = info.m_iLifeMin;
        }
        if (ReadText(reader, file, section, "ANIM_NAME", 31, value)) {
            CopyName(info.m_szAnimName, value.data(), value.size());
        }
        if (reader.findValue("FRAME_PREFIX", section, value)) {
            ParseFramePrefix(value.c_str(), info.m_szFramePrefix, info.m_iRotateSpeed);
        }
        info.m_iBit32 = reader.GetValueInt("BIT32", section);
        info.m_iRotation = reader.GetValueInt("ROTATION", section);
        info.m_iMinFree =
            static_cast<int>(reader.GetValueInRange("MIN_FREE", section, 0, kMaxFree, 0));
        info.m_iMaxFree =
            static_cast<int>(reader.GetValueInRange("MAX_FREE", section, 0, kMaxFree, 0));
        // Each value was range-checked alone, so their order still has to be settled. MIN_FREE
        // wins: 10 with a MAX_FREE of 4 ends as 10 and 10.
        if (info.m_iMinFree > info.m_iMaxFree) {
            engine::logLine(engine::LogLevel::Error,
                            "%s [%s] MIN_FREE=%d above MAX_FREE=%d, MAX_FREE %d used", file,
                            section, info.m_iMinFree, info.m_iMaxFree, info.m_iMinFree);
            info.m_iMaxFree = info.m_iMinFree;
        }
        // Only the value 1 makes a big fish; any other value puts the type in the small list.
        if (reader.GetValueInt("IF_BIG_FISH", section) == 1) {
            big.push_back(std::move(info));
        } else {
            small.push_back(std::move(info));
        }
    }
    if (big.empty() && small.empty()) {
        engine::logLine(engine::LogLevel::Error,
                        "%s defines no fish (no section with a PLIST_NAME): level %d has no fish",
                        file, toll);
    }
}

void FishConfInfo::reset() {
    // m_iToll still names the old level, so clearing this flag is what lets InitConfInfo load that
    // level again.
    m_bInit = false;
    m_vcOneBigFishInfo.clear();
    m_vcOneSmallFishInfo.clear();
}

// The result points into the static lists and is good only until they are next reloaded or
// cleared.
const SingleFishInfo* FishConfInfo::GetFishInfo(int type) {
    for (const SingleFishInfo& info : m_vcOneBigFishInfo) {
        if (info.m_iFishType == type) return &info;
    }
    for (const SingleFishInfo& info : m_vcOneSmallFishInfo) {
        if (info.m_iFishType == type) return &info;
    }
    return nullptr;
}

// False covers both small fish and unknown types.
bool FishConfInfo::checkBigFish(int type) {
    for (const SingleFishInfo& info : m_vcOneBigFishInfo) {
        if (info.m_iFishType == type) return true;
    }
    return false;
}

int FishConfInfo::LifeFromDraw(const SingleFishInfo& info, long r) {
    // Range in 64 bits: max - min + 1 cannot overflow; the draw is non-negative.
    const int64_t range = static_cast<int64_t>(info.m_iLifeMax) - info.m_iLifeMin + 1;
    return range > 0 ? static_cast<int>(info.m_iLifeMin + static_cast<int64_t>(r) % range)
                     : info.m_iLifeMin;
}

namespace {
// A multiple drawn in the type's life range (one value of the rules' stream).
int DrawLife(const SingleFishInfo& info) {
    return FishConfInfo::LifeFromDraw(info, ServerLrand48());
}
}  // namespace

bool FishConfInfo::SetFishBaseInfo(FishBase* fish) {
    return SetFishBaseInfo(fish, &ServerLrand48);
}

bool FishConfInfo::SetFishBaseInfo(FishBase* fish, long (*draw)()) {
    // The shape comes first because the draw needs the entry. An unknown type thus returns before
    // drawing and does not advance the random stream.
    if (!SetFishBaseShape(fish)) return false;
    if (draw != nullptr) fish->m_iLife = LifeFromDraw(*fish->m_pFishInfo, draw());
    return true;
}

bool FishConfInfo::SetFishBaseShape(FishBase* fish) {
    if (fish == nullptr) return false;
    const SingleFishInfo* info = GetFishInfo(fish->m_iFishType);
    // Stored before the null check, so a failed lookup leaves null and not the entry of an earlier
    // type.
    fish->m_pFishInfo = info;
    if (info == nullptr) return false;
    // assign reuses the storage the record already has when it is large enough.
    fish->m_vcPoint.assign(info->m_vcPoint.begin(), info->m_vcPoint.end());
    return true;
}

int FishConfInfo::GetLifeByType(int type) {
    // The draw of SetFishBaseInfo without building a throwaway fish record.
    const SingleFishInfo* info = GetFishInfo(type);
    return info != nullptr ? DrawLife(*info) : 0;  // the rules' stream
}

}  // namespace FishSpace
