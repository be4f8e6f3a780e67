#include "Classes/core/ServerTimer.h"

#include <algorithm>

#include "engine/platform/Log.h"

void ServerTimer::SetTimer(int iTimerID, int iInterval, int iRepeat, int iParam) {
    KillTimer(iTimerID);
    if (!FISH_CHECK(iInterval > 0)) return;
    if (iRepeat == 0) return;
    m_vcTimer.push_back(
        TimerEvent{iTimerID, iRepeat, iInterval, iParam, static_cast<float>(iInterval)});
}

void ServerTimer::SetTimerOnce(int iTimerID, int iInterval, int iParam) {
    SetTimer(iTimerID, iInterval, 1, iParam);
}

void ServerTimer::KillTimer(int iTimerID) {
    for (auto& e : m_vcTimer) {
        if (e.iTimerID == iTimerID) e.iRepeat = 0;
    }
}

void ServerTimer::KillAllTimer() {
    for (auto& e : m_vcTimer) e.iRepeat = 0;
}

void ServerTimer::AddTime(int iTime, int iTimerID) {
    for (auto& e : m_vcTimer) {
        if (iTimerID == 0) {
            e.fLeft += static_cast<float>(iTime);
        } else if (e.iTimerID == iTimerID) {
            e.fLeft += static_cast<float>(iTime);
            return;
        }
    }
}

int ServerTimer::GetTimerLeftTime(int iTimerID) const {
    for (const auto& e : m_vcTimer) {
        if (e.iTimerID == iTimerID && e.iRepeat != 0) return static_cast<int>(e.fLeft);
    }
    return kNoTimer;
}

// One step: dead entries go first, then each entry that existed at the start
// of the step counts down and fires as often as its left time allows. Entries
// are addressed by index and re-read after every call, because OnTimerEvent
// may set, kill or add timers (the vector may reallocate). Entries appended
// during the step lie beyond n and wait for the next step.
void ServerTimer::UpdateTimer(float fElapsed) {
    m_vcTimer.erase(std::remove_if(m_vcTimer.begin(), m_vcTimer.end(),
                                   [](const TimerEvent& e) { return e.iRepeat == 0; }),
                    m_vcTimer.end());
    const std::size_t n = m_vcTimer.size();
    for (std::size_t i = 0; i < n && i < m_vcTimer.size(); ++i) {
        if (m_vcTimer[i].iRepeat == 0) continue;  // killed earlier in this step
        m_vcTimer[i].fLeft -= fElapsed;
        while (m_vcTimer[i].fLeft <= 0.0f) {
            TimerEvent& e = m_vcTimer[i];
            e.fLeft += static_cast<float>(e.iInterval);
            if (e.iRepeat > 0) --e.iRepeat;
            const int id = e.iTimerID;
            const int param = e.iParam;
            const bool last = e.iRepeat == 0;
            OnTimerEvent(id, param);
            // Killed or replaced during the call: fire no more.
            if (last || m_vcTimer[i].iRepeat == 0) break;
        }
    }
}
