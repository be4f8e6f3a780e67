/*
 * Runs the live fish, fish groups and level gate one server frame at a time, and reports arrivals,
 * departures and tides to a callback, a data sink and an optional session tap. Records belong to
 * the stores; the live and free lists hold plain pointers that move between them, so fish and
 * groups are reused. The list of live keys runs parallel to the list of live fish, and two id
 * counters follow it, so additions and removals must change them together. Spawn steps take their
 * ids from the gate, which must exist before they can create anything.
 */
#include "Classes/fishworld/FishesManage.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/ServerRand.h"
#include "Classes/core/SessionTap.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "engine/platform/Clock.h"

namespace FishSpace {

namespace {

// Reads the ids from the record, so it must run before the record is reset for another fish.
void TapFish(SessionTap::Fish kind, const FishBase* fish) {
    if (SessionTap* tap = SessionTap::installed())
        tap->tapFish(kind, fish->m_iFishID, fish->m_iMemberIndex, fish->m_iFishType);
}

// Room in the record lists for a full screen of fish, so play rarely grows them.
constexpr std::size_t kFishListRoom = 512;
}  // namespace

// Seeds the same draw stream as the level table loader, so whichever of the two runs last sets the
// sequence that follows.
FishesManage::FishesManage() {
    ServerSrand48(engine::randomSeed());  // a fixed seed when one is set, else the clock
    m_vcFish.reserve(kFishListRoom);
    m_liveKeys.reserve(kFishListRoom);
    m_vcFreeFish.reserve(kFishListRoom);
    m_fishStore.reserve(kFishListRoom);
}

FishesManage::~FishesManage() {
    releaseAll();
}

void FishesManage::OnTimerEvent(int /*iTimerID*/, int /*iParam*/) {}

// One frame is 25 ms, or 40 per second. Freezing stops fish, groups and gate, but the timers still
// advance. Fish move before groups and gate run, so a fish added by either is first visited by the
// movement loop on the next call; likewise a group started by the gate gets its first update one
// frame later.
int FishesManage::Update(int backlog, bool frozen) {
    UpdateTimer(25.0f);
    if (frozen) return 1;
    // Each live fish moves one point; one that left its path or is no longer
    // swimming leaves the list, which closes up, so the same position is
    // examined again.
    for (size_t i = 0; i < m_vcFish.size();) {
        FishBase* fish = m_vcFish[i];
        if (fish->UpdateFish() > 0 || fish->m_iStatus != FISH_STATUS_SWIM) {
            EraseAt(i);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < m_vcFishGroup.size();) {
        if (m_vcFishGroup[i]->Update(backlog) == 0) {
            ReleaseGroupAt(i);
        } else {
            ++i;
        }
    }
    if (m_pTollGate) m_pTollGate->Update(backlog);
    return 1;
}

// Both pointers are borrowed, not owned, and either may be null because each use checks first.
void FishesManage::Init(FishCallback* callback, DataSink* sink) {
    m_pFishCallback = callback;
    m_pDataSink = sink;
}

// Detaches a listener only if it is still the current one, so a late call from a replaced listener
// leaves its successor attached.
void FishesManage::destoryInterface(FishCallback* callback, DataSink* sink) {
    if (callback != nullptr && callback == m_pFishCallback) m_pFishCallback = nullptr;
    if (sink != nullptr && sink == m_pDataSink) m_pDataSink = nullptr;
}

// Goes through EraseAt, so each fish is reported as freed, unlike in releaseAll. The gate and its
// clocks are kept.
void FishesManage::ClearAllElement(bool /*unused*/) {
    while (!m_vcFish.empty()) EraseAt(0);
    while (!m_vcFishGroup.empty()) ReleaseGroupAt(0);
}

// Kind 1 announces the coming tide with its background; kind 0 is the tide itself. The id is cut
// to one byte: 255 passes unchanged, 256 would become 0.
void FishesManage::SendTollGateInfoToClient(bool flag, int value) {
    CMD_S_Tide tide{};
    tide.cbKind = flag ? 1 : 0;
    tide.cbBackID = static_cast<uint8_t>(value & 0xFF);
    sendData(SUB_S_TIDE, &tide, sizeof(tide));
}

const char* FishesManage::GetText(const char* /*key*/) {
    return "";
}
const char* FishesManage::GetArrayText(const char* /*key*/, int /*index*/) {
    return "";
}
int FishesManage::getArrayTextCount(const char* /*key*/) {
    return 0;
}

void FishesManage::sendData(unsigned short wSubCmdID) {
    sendData(wSubCmdID, nullptr, 0);
}

// The tap sees a message even when no sink is attached. The data may be a caller's local, as with
// the tide, so a receiver that needs it later must copy it.
void FishesManage::sendData(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize) {
    if (SessionTap* tap = SessionTap::installed()) tap->tapNotify(wSubCmdID, pData, wDataSize);
    if (m_pDataSink != nullptr) m_pDataSink->onDataEvent(wSubCmdID, pData, wDataSize);
}

// Member index 0 marks a single fish, and its id must not belong to another live single.
// AddTrackFish does not announce such a fish; the caller does, once it has set the late frames.
FishBase* FishesManage::CreateSingleTrackFish(int type, bool bigTrack, int fishId, int trackId,
                                              int offsetX, int offsetY, int startIndex,
                                              int lateFrames) {
    if (m_singleIds.contains(fishId)) return nullptr;
    return AddTrackFish(type, bigTrack, fishId, 0, trackId, offsetX, offsetY, startIndex,
                        lateFrames);
}

FishBase* FishesManage::AddTrackFish(int type, bool bigTrack, int fishId, long long memberIndex,
                                     int trackId, int offsetX, int offsetY, int startIndex,
                                     int lateFrames) {
    // Tested before a record is taken, so there is nothing to hand back.
    if (lateFrames > kMaxSpawnBacklog) return nullptr;
    FishBase* fish = GetFreeFish(type);
    if (!fish->SetFishInfo(fishId, static_cast<int>(memberIndex), type, trackId, bigTrack, offsetX,
                           offsetY, lateFrames, startIndex)) {
        ReturnFreeFish(fish);
        return nullptr;
    }
    // From here the fish is live: the same position in both lists describes it, and the counters
    // include it. EraseAt undoes these steps.
    m_vcFish.push_back(fish);
    m_liveKeys.push_back(LiveKey{fish->m_iFishID, fish->m_iMemberIndex});
    m_liveIds.add(fish->m_iFishID);
    if (fish->m_iMemberIndex == 0) m_singleIds.add(fish->m_iFishID);
    if (memberIndex > 0) {
        // Set before the announcement, so that listeners can read how late the fish is. Group
        // members are numbered from 1 and are announced here.
        fish->m_iLateFrames = lateFrames;
        TapFish(SessionTap::Fish::Created, fish);
        if (m_pFishCallback != nullptr) m_pFishCallback->createFish(fish, false);
    }
    return fish;
}

// The free list is a queue: the record freed longest ago is reused first, and entries before the
// head are already taken. Once 64 are taken they are dropped if they make up at least half the
// list: at head 64 for a list of 128, but only at head 100 for one of 200.
FishBase* FishesManage::GetFreeFish(int type) {
    FishBase* fish = nullptr;
    if (m_freeFishHead < m_vcFreeFish.size()) {
        fish = m_vcFreeFish[m_freeFishHead++];
        // The taken front is dropped now and then, in one move.
        if (m_freeFishHead >= 64 && 2 * m_freeFishHead >= m_vcFreeFish.size()) {
            m_vcFreeFish.erase(m_vcFreeFish.begin(),
                               m_vcFreeFish.begin() + static_cast<std::ptrdiff_t>(m_freeFishHead));
            m_freeFishHead = 0;
        }
    } else {
        // The store holds pointers, so a record keeps its address when the store grows.
        m_fishStore.push_back(std::make_unique<FishBase>());
        fish = m_fishStore.back().get();
    }
    fish->Reset(type);
    // Only the entry is attached; the multiple is drawn when the fish is set up.
    fish->m_pFishInfo = FishConfInfo::GetFishInfo(type);
    return fish;
}

// For a record that never became live. Live fish leave through EraseAt, which also updates the
// lists and counters.
void FishesManage::ReturnFreeFish(FishBase* fish) {
    fish->m_iStatus = FISH_STATUS_FREE;
    m_vcFreeFish.push_back(fish);
}

// Matches by id and member index, not by address; a fish that is not live is ignored.
void FishesManage::EraseFishFromVC(FishBase* fish) {
    if (fish == nullptr) return;
    for (size_t i = 0; i < m_liveKeys.size(); ++i) {
        if (m_liveKeys[i].id == fish->m_iFishID && m_liveKeys[i].member == fish->m_iMemberIndex) {
            EraseAt(i);
            return;
        }
    }
}

void FishesManage::EraseAt(size_t index) {
    FishBase* fish = m_vcFish[index];
    const LiveKey key = m_liveKeys[index];  // as counted when the fish came
    m_vcFish.erase(m_vcFish.begin() + static_cast<std::ptrdiff_t>(index));
    m_liveKeys.erase(m_liveKeys.begin() + static_cast<std::ptrdiff_t>(index));
    // Must come before the group check below, which asks whether a member with this id is still
    // live.
    m_liveIds.remove(key.id);
    if (key.member == 0) m_singleIds.remove(key.id);
    m_vcFreeFish.push_back(fish);
    // Members carry their group's id as fish id. A group that has not finished stays, since its
    // own update still runs; a finished one goes with its last member. The loop ends after the
    // match, as the release shifts the later groups down.
    if (fish->m_iMemberIndex > 0) {
        const int groupId = fish->m_iFishID;
        for (size_t g = 0; g < m_vcFishGroup.size(); ++g) {
            FishGroup* group = m_vcFishGroup[g];
            if (group->m_iGroupID != groupId || !group->m_bFinish) continue;
            if (!m_liveIds.contains(groupId)) ReleaseGroupAt(g);  // no member left
            break;
        }
    }
    // Listeners hear of it after the lists are updated, so a lookup no longer finds this fish,
    // while the record still holds its ids and last status.
    TapFish(SessionTap::Fish::Freed, fish);
    if (m_pFishCallback != nullptr) m_pFishCallback->freeFish(fish);
    fish->m_iStatus = FISH_STATUS_FREE;
}

// The record is reused after the fish is freed, so the pointer should not be kept beyond that.
FishBase* FishesManage::GetFishInfo(int fishId, int memberIndex) {
    for (size_t i = 0; i < m_liveKeys.size(); ++i) {
        if (m_liveKeys[i].id == fishId && m_liveKeys[i].member == memberIndex) return m_vcFish[i];
    }
    return nullptr;
}

// Repeated calls return the same gate with its clocks untouched.
FishTollGate* FishesManage::CreateTollGate() {
    if (!m_pTollGate) m_pTollGate = std::make_unique<FishTollGate>(this);
    return m_pTollGate.get();
}

FishGroup* FishesManage::CreatFishGroup(int scriptId, int trackId, int groupId, int startFrame, int,
                                        int) {
    // A group id may be active only once; a duplicate yields null.
    for (FishGroup* group : m_vcFishGroup) {
        if (group->m_iGroupID == groupId) return nullptr;
    }
    FishGroup* group = nullptr;
    if (!m_vcFreeFishGroup.empty()) {
        group = m_vcFreeFishGroup.back();
        m_vcFreeFishGroup.pop_back();
        group->Start(groupId, scriptId, trackId, startFrame);
    } else {
        m_groupStore.push_back(
            std::make_unique<FishGroup>(this, groupId, scriptId, trackId, startFrame));
        group = m_groupStore.back().get();
    }
    m_vcFishGroup.push_back(group);
    return group;
}

// The group object stays in its store for reuse. Its fish are not touched, and no listener is
// told.
void FishesManage::ReleaseGroupAt(size_t index) {
    FishGroup* group = m_vcFishGroup[index];
    m_vcFishGroup.erase(m_vcFishGroup.begin() + static_cast<std::ptrdiff_t>(index));
    m_vcFreeFishGroup.push_back(group);
}

// Drops everything without taps or callbacks. Pointers to fish, groups or the gate handed out
// earlier are invalid afterwards.
void FishesManage::releaseAll() {
    m_vcFish.clear();
    m_liveKeys.clear();
    m_liveIds.clear();
    m_singleIds.clear();
    m_vcFreeFish.clear();
    m_freeFishHead = 0;
    m_vcShot.clear();
    m_vcFreeShot.clear();
    m_vcFishGroup.clear();
    m_vcFreeFishGroup.clear();
    m_fishStore.clear();
    m_shotStore.clear();
    m_groupStore.clear();
    m_pTollGate.reset();
}

void FishesManage::CreateSpawnStepFish(bool lineup, std::vector<ScriptFrame>* frames,
                                       std::vector<FishInSwatch>* swatchFish, int backlog) {
    // A step that is too late is dropped whole and uses up no ids.
    if (backlog > kMaxSpawnBacklog) return;
    m_bLineup = lineup;
    const bool noFrames = frames == nullptr || frames->empty();
    const bool noSwatch = swatchFish == nullptr || swatchFish->empty();
    if (noFrames && noSwatch) return;
    FishTollGate* gate = m_pTollGate.get();
    if (gate == nullptr) return;
    if (lineup) {
        if (noFrames) return;
        for (const ScriptFrame& f : *frames) {
            // The id is drawn before creation, so a failed fish leaves a gap: after 300, a failure
            // takes 301 and the next fish gets 302.
            const int fishId = gate->AddNowTollGateFishMaxID();
            FishBase* fish = CreateSingleTrackFish(f.m_iFishType, f.m_bBigTrack, fishId,
                                                   f.m_iTrackID, f.m_iOffsetX, f.m_iOffsetY, 0, 0);
            if (fish == nullptr) continue;
            fish->m_iLateFrames = backlog;
            TapFish(SessionTap::Fish::Created, fish);
            if (m_pFishCallback != nullptr) m_pFishCallback->createFish(fish, true);
        }
        return;
    }
    if (noSwatch) return;
    for (const FishInSwatch& e : *swatchFish) {
        // In a group entry the track field holds the script id, and the path comes from the group
        // track field. The group takes its id from the same counter as single fish.
        if (e.m_iFishType == GROUP_FISH_TYPE) {
            const int fishId = gate->AddNowTollGateFishMaxID();
            FishGroup* group = CreatFishGroup(e.m_iTrackID, e.m_iGroupTrackID, fishId, 0, 0, 0);
            if (SessionTap* tap = SessionTap::installed())
                tap->tapFish(SessionTap::Fish::Group, group->GetGroupID(), 0, 0);
            if (m_pFishCallback != nullptr) m_pFishCallback->createFishGroup(group);
        } else if (e.m_iTrackID != 0) {
            // Entries with path 0 are passed over before this point and use up no id.
            const int fishId = gate->AddNowTollGateFishMaxID();
            FishBase* fish =
                CreateSingleTrackFish(e.m_iFishType, true, fishId, e.m_iTrackID, 0, 0, 0, 0);
            if (fish == nullptr) continue;
            fish->m_iLateFrames = backlog;
            TapFish(SessionTap::Fish::Created, fish);
            if (m_pFishCallback != nullptr) m_pFishCallback->createFish(fish, false);
            OfferSwatchFishToTasks(fish);
        }
    }
}

void FishesManage::OfferSwatchFishToTasks(FishBase* /*fish*/) {}

}  // namespace FishSpace
