/*
 * Turns the entries a script emits on each frame into numbered fish, which the manager adds under
 * one group id. Start rewinds the script clock, the member count and the finish flag together, so
 * the same object can play another formation. Update then steps it once per frame.
 */
#include "Classes/fishworld/FishGroup.h"

#include "Classes/fishworld/FishesManage.h"

namespace FishSpace {

FishGroup::FishGroup(FishesManage* manage, int groupId, int scriptId, int trackId, int startFrame)
    : m_pFishesManage(manage) {
    m_vcFrames.reserve(MAX_SCRIPT_ENTRIES);
    Start(groupId, scriptId, trackId, startFrame);
}

void FishGroup::Start(int groupId, int scriptId, int trackId, int startFrame) {
    m_iGroupID = groupId;
    m_iScriptID = scriptId;
    m_iTrackID = trackId;
    m_script.Reset(scriptId, startFrame);
    m_iCreateNum = 0;
    m_bFinish = false;
    const std::vector<ScriptFrame>* entries = FishScript::FindScript(scriptId);
    m_iFrameNum = entries != nullptr ? static_cast<int>(entries->size()) : 0;
}

int FishGroup::Update(int backlog) {
    m_vcFrames.clear();
    m_script.GetNextFrame(m_vcFrames);
    if (m_bFinish || m_vcFrames.empty()) return 1;
    for (const ScriptFrame& f : m_vcFrames) {
        // Counted before the fish is added, so the first member is number 1.
        ++m_iCreateNum;
        const int track = m_iTrackID != 0 ? m_iTrackID : f.m_iTrackID;
        if (m_pFishesManage == nullptr ||
            m_pFishesManage->AddTrackFish(f.m_iFishType, f.m_bBigTrack, m_iGroupID, m_iCreateNum,
                                          track, f.m_iOffsetX, f.m_iOffsetY, 0,
                                          backlog) == nullptr) {
            // The first failure ends the step; later entries of this frame are not tried.
            return 0;
        }
        // A script holds at most 32 entries, so a full one finishes too: a
        // group that never finished would stay active for the whole level.
        if (m_iFrameNum <= MAX_SCRIPT_ENTRIES && m_iFrameNum == m_iCreateNum) {
            // With three entries, the third successful add finishes the group, and later calls add
            // nothing.
            m_bFinish = true;
            return 1;
        }
    }
    return 1;
}

}  // namespace FishSpace
