// The fish world of the in-process server.
//
// Owns every live fish record, the formations, the shots in flight and the
// level gate. Once per 25 ms server frame Update() steps the timer table,
// moves every live fish one path point, removes those that left or died,
// steps the groups and the gate (which spawn through CreateFish), and tells
// the view through FishCallback about each fish that comes or goes. Fish,
// groups and shots are recycled through free lists, so steady play allocates
// nothing. The server (FishesManageServer) derives from this class and
// implements CreateFish, normally by calling CreateSpawnStepFish.
#pragma once

#include <memory>
#include <vector>

#include "Classes/core/FishInterfaces.h"
#include "Classes/core/ServerTimer.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/FishGroup.h"
#include "Classes/fishworld/FishTollGate.h"
#include "Classes/fishworld/IdCounts.h"
#include "Classes/fishworld/ShotDef.h"
#include "Classes/fishworld/SpawnRecords.h"

namespace FishSpace {

// Backlog (frames still to run in one burst) above which nothing is created.
constexpr int kMaxSpawnBacklog = 1000;

class FishesManage : public ServerTimer {
public:
    // Seeds the rules' stream (ServerSrand48) from engine::randomSeed() (the
    // fixed seed, else the time).
    FishesManage();
    // releaseAll().
    ~FishesManage() override;

    // Timer firing; nothing here (the server handles its timers).
    void OnTimerEvent(int iTimerID, int iParam) override;
    // One server frame: timers for 25 ms; unless frozen, fish, groups, gate.
    // Always 1.
    virtual int Update(int backlog, bool frozen);
    // Attaches the view (either may be null).
    virtual void Init(FishCallback* callback, DataSink* sink);
    // Detaches each stored pointer equal to the given non-null one.
    virtual void destoryInterface(FishCallback* callback, DataSink* sink);
    // The creation step of one spawn frame (implemented by the server).
    virtual void CreateFish(bool lineup, std::vector<ScriptFrame>* frames,
                            std::vector<FishInSwatch>* swatchFish, int backlog) = 0;
    // Removes every live fish (telling the view) and frees every group.
    virtual void ClearAllElement(bool unused);
    // Notification 123: byte 0 = flag, byte 1 = low 8 bits of value.
    virtual void SendTollGateInfoToClient(bool flag, int value);
    // Text look-ups; the base has no text tables (empty / 0), the server
    // forwards them to the current language.
    virtual const char* GetText(const char* key);
    virtual const char* GetArrayText(const char* key, int index);
    virtual int getArrayTextCount(const char* key);
    // Notifications to the attached DataSink (dropped without one).
    virtual void sendData(unsigned short wSubCmdID);
    virtual void sendData(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize);

    // A single fish (member 0); null when a live single fish has this id.
    FishBase* CreateSingleTrackFish(int type, bool bigTrack, int fishId, int trackId, int offsetX,
                                    int offsetY, int startIndex, int lateFrames);
    // Sets a fish up and adds it to the live list; group members (index > 0)
    // are announced to the view here. Null when lateFrames > 1000 or the set-up fails.
    FishBase* AddTrackFish(int type, bool bigTrack, int fishId, long long memberIndex, int trackId,
                           int offsetX, int offsetY, int startIndex, int lateFrames);
    // A record from the free pool (front) or a new one, reset to the type and
    // pointing at its catalogue entry.
    FishBase* GetFreeFish(int type);
    // Removes the first live fish with the same (id, member index); frees its
    // finished group when no member swims any more; tells the view.
    void EraseFishFromVC(FishBase* fish);
    // The first live fish with this pair, or null.
    FishBase* GetFishInfo(int fishId, int memberIndex);
    const std::vector<FishBase*>& getVCFish() const { return m_vcFish; }
    FishTollGate* getTollGate() { return m_pTollGate.get(); }
    // Creates the gate when there is none (the server's configuration load).
    FishTollGate* CreateTollGate();

    // A started group; null when an active group already has this id.
    FishGroup* CreatFishGroup(int scriptId, int trackId, int groupId, int startFrame, int, int);
    const std::vector<FishGroup*>& getVCFishGroup() const { return m_vcFishGroup; }
    size_t getFreeFishGroupCount() const { return m_vcFreeFishGroup.size(); }
    size_t getFreeFishCount() const { return m_vcFreeFish.size() - m_freeFishHead; }

    // Destroys every fish, shot and group record and the gate.
    void releaseAll();

    // Records a shot; null when that chair's bullet is already in flight.
    ShotDef* AddShot(unsigned short wChairID, unsigned short wBulletID, unsigned short wShotMulity,
                     unsigned char cbDouble);
    // The first shot in flight with both values, or null.
    ShotDef* GetShotInfo(unsigned short wChairID, unsigned short wBulletID);
    // Removes the first shot of that chair and bullet, or with `all` every
    // shot of the chair.
    void RemoveShot(unsigned short wChairID, unsigned short wBulletID, bool all);
    const std::vector<ShotDef*>& getVCShot() const { return m_vcShot; }

    bool IsLineup() const { return m_bLineup; }
    FishCallback* GetFishCallback() const { return m_pFishCallback; }
    DataSink* GetDataSink() const { return m_pDataSink; }

protected:
    // The creation step as the game runs it: line-up frames become single
    // fish announced with the line-up flag; swatch entries become groups
    // (type 100) or single fish on big paths, each offered to the task events.
    // Nothing when backlog > 1000. Every spawn takes a fresh fish id.
    void CreateSpawnStepFish(bool lineup, std::vector<ScriptFrame>* frames,
                             std::vector<FishInSwatch>* swatchFish, int backlog);
    // A swatch single fish was created and shown; the server's task events
    // may turn it into a task fish. Nothing here.
    virtual void OfferSwatchFishToTasks(FishBase* fish);

    std::unique_ptr<FishTollGate> m_pTollGate;
    std::vector<FishBase*> m_vcFish;  // live, in creation order
    // Reuse: taken at the front (index m_freeFishHead), returned at the back.
    std::vector<FishBase*> m_vcFreeFish;
    std::size_t m_freeFishHead = 0;
    std::vector<ShotDef*> m_vcShot;  // in flight
    std::vector<ShotDef*> m_vcFreeShot;
    std::vector<FishGroup*> m_vcFishGroup;  // active
    std::vector<FishGroup*> m_vcFreeFishGroup;
    // The id and member index of m_vcFish[i] at index i, looked up without
    // touching the fish themselves.
    struct LiveKey {
        int id, member;
    };
    std::vector<LiveKey> m_liveKeys;
    IdCounts m_liveIds;    // every live fish by id (a group's members share it)
    IdCounts m_singleIds;  // the live fish of member index 0
    bool m_bLineup = false;
    FishCallback* m_pFishCallback = nullptr;
    DataSink* m_pDataSink = nullptr;

private:
    void EraseAt(size_t index);
    void ReleaseGroupAt(size_t index);
    void ReturnFreeFish(FishBase* fish);

    // Owners of every record; the lists above only point into them.
    std::vector<std::unique_ptr<FishBase>> m_fishStore;
    std::vector<std::unique_ptr<ShotDef>> m_shotStore;
    std::vector<std::unique_ptr<FishGroup>> m_groupStore;
};

}  // namespace FishSpace
