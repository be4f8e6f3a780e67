#include "Classes/fishworld/FishTollGate.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Classes/core/ReadFileUtil.h"
#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/FishesManage.h"
#include "Classes/fishworld/RunningToll.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace FishSpace {

FishTollGate::TollTable FishTollGate::m_mapTollGate;

namespace {
constexpr int kMaxTollSection = 255;
// Background ids travel to the view in one byte.
constexpr int kMaxBackgroundId = 255;
// Longest level period, in server frames (a day).
constexpr int kMaxConTime = 24 * 3600 * 40;
constexpr const char* kTollFile = "toll.conf";
}  // namespace

void FishTollGate::LoadAllTollGateData() {
    if (!m_mapTollGate.empty()) return;
    ServerSrand48(engine::randomSeed());  // a fixed seed when one is set, else the clock
    ReadFileUtil reader;
    if (!reader.ReadFileData(kTollFile)) {
        // The one file every level needs: say so plainly (the reader's own
        // line is terse), then run with no level rather than stop.
        engine::logLine(engine::LogLevel::Error,
                        "%s cannot be read: no level is defined, levels start with no fish",
                        kTollFile);
        return;
    }
    for (int toll = 0; toll <= kMaxTollSection; ++toll) {
        char section[16];
        std::snprintf(section, sizeof(section), "%d", toll);
        const int conTime = static_cast<int>(
            reader.GetValueInRange("TOLL_GATE_CON_TIME", section, INT_MIN, kMaxConTime, 0));
        if (conTime <= 0) {
            if (conTime < 0) {
                engine::log("%s [%s] TOLL_GATE_CON_TIME: %d is not a period length, level skipped",
                            kTollFile, section, conTime);
            }
            continue;
        }
        TollGateInfo info;
        info.m_iConTime = conTime;
        // A value of at most 255 characters holds at most 128 pieces; read
        // them all so that extra ones are reported instead of dropped silently.
        int32_t ids[128] = {0};
        const int got = reader.readSplit("TOLL_GATE_BACKGROUND", section, ids);
        for (int i = 0; i < got; ++i) {
            if (ids[i] < 0 || ids[i] > kMaxBackgroundId) {
                engine::log("%s [%s] TOLL_GATE_BACKGROUND: id %d outside 0..%d, dropped", kTollFile,
                            section, ids[i], kMaxBackgroundId);
                continue;
            }
            if (info.m_iBackNum >= kMaxTollBackgrounds) {
                engine::log("%s [%s] TOLL_GATE_BACKGROUND: more than %d ids, id %d dropped",
                            kTollFile, section, kMaxTollBackgrounds, ids[i]);
                continue;
            }
            info.m_iBackID[info.m_iBackNum++] = ids[i];
        }
        m_mapTollGate[toll] = info;
    }
    if (m_mapTollGate.empty()) {
        engine::logLine(engine::LogLevel::Error,
                        "%s defines no level (no section with a TOLL_GATE_CON_TIME above 0): "
                        "levels start with no fish",
                        kTollFile);
    }
}

void FishTollGate::GetTollGateBackID(int toll, int* ids, int& count) {
    const TollGateInfo* info = FindTollGate(toll);
    if (info == nullptr || ids == nullptr) return;
    for (int i = 0; i < kMaxTollBackgrounds; ++i) ids[i] = info->m_iBackID[i];
    count = info->m_iBackNum;
}

const TollGateInfo* FishTollGate::FindTollGate(int toll) {
    auto it = m_mapTollGate.find(toll);
    return it == m_mapTollGate.end() ? nullptr : &it->second;
}

void FishTollGate::ClearAllTollGateData() {
    m_mapTollGate.clear();
}

int FishTollGate::RandBGID(int toll) {
    const TollGateInfo* info = FindTollGate(toll);
    if (info == nullptr) return m_iBackID;
    int others[kMaxTollBackgrounds];
    int count = 0;
    for (int i = 0; i < info->m_iBackNum && i < kMaxTollBackgrounds; ++i) {
        if (info->m_iBackID[i] != m_iBackID) others[count++] = info->m_iBackID[i];
    }
    // A level with a single background has nothing else to switch to; it
    // keeps the one it shows.
    if (count == 0) return m_iBackID;
    m_iBackID = others[ServerLrand48() % count];
    return m_iBackID;
}

void FishTollGate::SetNowTollGateInfo(int toll, int swatchId, int lineupId, int fishMaxId,
                                      int startFrame, int /*unused*/) {
    FISH_CHECK(fishMaxId > 254);
    if (swatchId == 0) swatchId = FishRandSwatch::GetOneRandSwatchID();
    if (lineupId == 0) lineupId = FishLineup::GetOneRandFixedLineupID();
    m_iState = TOLL_STATE_RUN;
    m_iFishMaxID = fishMaxId;
    m_iSwatchID = swatchId;
    m_iNowFrame = startFrame;
    m_iToll = toll;
    m_iLineupID = lineupId;
    m_swatch.Reset(swatchId, startFrame);
    m_lineup.Reset(lineupId, startFrame);
    m_bSwitching = false;
    if (const TollGateInfo* info = FindTollGate(toll)) {
        const int64_t frames = static_cast<int64_t>(info->m_iConTime) * kFramesPerSecond;
        m_iMaxFrame = frames > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                               : static_cast<int>(frames);
    }
    engine::log("-----------Switch Swatch[%d][%d][%d][%d][%d][%d]--------------", m_iToll, m_iState,
                m_iNowFrame, m_iFishMaxID, m_iSwatchID, m_iLineupID);
}

void FishTollGate::Update(int backlog) {
    // Carries the period clock (m_iNowFrame) and, once the period is over,
    // the switch clock (m_iSwitchFrame) from frame to frame; a new period
    // starts its spawn steps on the frame after the switch ends.
    if (m_iState != TOLL_STATE_RUN && m_iState != TOLL_STATE_SWITCH) return;
    ++m_iNowFrame;
    if (m_iMaxFrame < m_iNowFrame) {
        m_iState = TOLL_STATE_SWITCH;
        if (!m_bSwitching) {
            m_bSwitching = true;
            m_iSwitchFrame = -1;
        }
    }
    if (m_iState == TOLL_STATE_SWITCH) {
        const int s = m_iSwitchFrame++;
        if (s == kTidePrepareFrame) {
            const int background = RandBGID(GetRunningToll());
            if (m_pFishesManage != nullptr)
                m_pFishesManage->SendTollGateInfoToClient(true, background);
        } else if (s == kTideComeFrame) {
            if (m_pFishesManage != nullptr) m_pFishesManage->SendTollGateInfoToClient(false, 0);
        }
        if (m_iSwitchFrame > kSwitchLastFrame) {
            m_bSwitching = false;
            // Swatch first, then line-up: the draw order is fixed here.
            const int swatch = FishRandSwatch::GetOneRandSwatchID();
            const int lineup = FishLineup::GetOneRandFixedLineupID();
            SetNowTollGateInfo(GetRunningToll(), swatch, lineup, m_iFishMaxID, 0, 0);
        }
        return;
    }
    bool inLineup = false;
    m_vcFrames.clear();
    m_vcSwatchFish.clear();
    m_lineup.Update(inLineup, m_vcFrames);
    m_swatch.update(!inLineup, m_vcSwatchFish);
    if (m_pFishesManage != nullptr) {
        m_pFishesManage->CreateFish(inLineup, &m_vcFrames, &m_vcSwatchFish, backlog);
    }
}

}  // namespace FishSpace
