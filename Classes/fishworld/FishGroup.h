// A formation: one script played as a unit, its members sharing one fish id.
//
// Each server frame the group steps its script and adds the entries of that
// frame as members 1, 2, ... (all on the group's path when it has one). The
// manager recycles groups through its free list.
#pragma once

#include <vector>

#include "Classes/fishworld/FishScript.h"

namespace FishSpace {

class FishesManage;

class FishGroup {
public:
    FishGroup(FishesManage* manage, int groupId, int scriptId, int trackId, int startFrame);
    virtual ~FishGroup() = default;
    FishGroup(const FishGroup&) = delete;
    FishGroup& operator=(const FishGroup&) = delete;

    // (Re)starts the group: script reset to (scriptId, startFrame), nothing
    // created, not finished, m_iFrameNum = the script's entry count (0 unknown).
    void Start(int groupId, int scriptId, int trackId, int startFrame);
    // One server frame: add this frame's members. 0 when a member could not
    // be created (the manager releases the group), 1 otherwise.
    int Update(int backlog);

    int GetGroupID() const { return m_iGroupID; }
    int GetScriptID() const { return m_iScriptID; }
    int GetTrackID() const { return m_iTrackID; }
    int GetCreateNum() const { return m_iCreateNum; }
    int GetFrameNum() const { return m_iFrameNum; }
    bool IsFinish() const { return m_bFinish; }
    const FishScript& GetScript() const { return m_script; }

    int m_iGroupID = 0;  // fish id shared by every member
    int m_iScriptID = 0;
    int m_iTrackID = 0;  // path override; 0 keeps each member's own path
    FishesManage* m_pFishesManage = nullptr;
    int m_iCreateNum = 0;  // members created so far
    int m_iFrameNum = 0;   // entries of the script
    bool m_bFinish = false;
    FishScript m_script;

private:
    std::vector<ScriptFrame> m_vcFrames;  // scratch of one step, kept for reuse
};

}  // namespace FishSpace
