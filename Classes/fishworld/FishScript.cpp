/*
 * Looks up scripts in a shared static table and plays one by matching each entry's frame with a
 * private clock. Playing only reads the table, so several clocks can run the same script
 * independently.
 */
#include "Classes/fishworld/FishScript.h"

namespace FishSpace {

FishScript::ScriptTable FishScript::m_mapVcScriptFrame;

bool FishScript::GetScriptInfoByID(int id, std::vector<ScriptFrame>& out) {
    const std::vector<ScriptFrame>* entries = FindScript(id);
    if (entries == nullptr) return false;
    out = *entries;
    return true;
}

const std::vector<ScriptFrame>* FishScript::FindScript(int id) {
    auto it = m_mapVcScriptFrame.find(id);
    // The pointer refers to the table itself and is valid until that entry is removed.
    return it == m_mapVcScriptFrame.end() ? nullptr : &it->second;
}

void FishScript::ClearAllScriptData() {
    m_mapVcScriptFrame.clear();
}

void FishScript::Reset(int id, int startFrame) {
    m_iScriptID = id;
    m_iNowFrameIndex = startFrame;
}

void FishScript::GetNextFrame(std::vector<ScriptFrame>& out) {
    const std::vector<ScriptFrame>* entries = FindScript(m_iScriptID);
    if (entries == nullptr) return;
    ++m_iNowFrameIndex;
    // Scanning every entry means they need no frame order, and several may share a frame.
    for (const ScriptFrame& f : *entries) {
        if (f.m_iFrame == m_iNowFrameIndex) out.push_back(f);
    }
}

}  // namespace FishSpace
