// FishLayer: the layer of the level screen in which every fish is drawn.
//
// It turns the server's fish records into fish sprites when the server
// announces them (FishCallback::createFish), keeps idle sprites of each type
// in a pool for reuse, draws ordinary fish of one type through one batch
// node (tag type + 100, z 1000 - 10 * type), gives every fish a shadow unless
// smooth mode is on, frees finished sprites once per frame (the sweep) and
// builds the pictures of task fish. Every sprite it frees is reported to the
// level screen through FishCallback::freeFishCallback.
//
// Two lists hold the fish sprites (never shadows, attachments or
// containers), each with one reference: the active list (in play, in the
// order they were added) and the free list (idle, off the screen, reset).
// Steady play allocates no sprite: a type's idle sprites are reused and the
// pool is trimmed to "MIN_FREE" once it grows beyond "MAX_FREE".
//
// Main thread only. The level screen calls, per frame: its server frames
// (which call createFish / freeFish(FishBase*)), its hit tests
// (GetCurrentPoints, bulletHit), then the sweep freeFish().
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/core/FishInterfaces.h"
#include "Classes/fishworld/view/FishBatchSprite.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

namespace FishSpace {

class FishGroup;

// What the fish layer asks of the level screen beside FishCallback.
class FishLayerHost {
public:
    virtual ~FishLayerHost() = default;
    // The freeze skill is on (the level screen's getSkillStatus(4)).
    virtual bool isFreezeOn() const = 0;
    // The compare bonus game is showing (GameViewLayer::m_bCompare).
    virtual bool isCompareShowing() const = 0;
};

class FishLayer : public engine::Layer {
public:
    using FishList = std::vector<engine::RefPtr<FishSprite>>;

    static FishLayer* create();
    ~FishLayer() override;
    bool init() override;

    // The level screen, to which every freed fish is reported.
    void setCallback(FishCallback* callback) { m_pFishCallback = callback; }
    // The level screen's freeze and compare state (none: both off).
    void setHost(FishLayerHost* host) { m_pHost = host; }

    // --- server announcements (from the level screen's FishCallback) ------
    // Shows a fish the server created; while frozen it only appears and
    // animates. Null (logged "create [%d ,%d] failt") when no sprite fits.
    virtual FishSprite* createFish(FishBase* fish, bool lineup);
    // Nothing: the members of a group arrive one by one through createFish.
    virtual void createFishGroup(FishGroup* group);
    // The server removed the fish: its sprite, unless dying, is freed at the
    // next sweep.
    virtual void freeFish(FishBase* fish);
    // A task timed out (or any fish by id): freed at the next sweep.
    virtual void freeFish(int fishId, int member);
    // The screen fell far behind: every fish is freed at the next sweep.
    virtual void freeAllFish();
    // A tide was announced: every fish hurries along its path (0.005 s per point).
    virtual void tideFreeAllFish();
    // While a tide runs: every fish at or right of p.x is freed at the next sweep.
    void tideFreeFish(const engine::Vec2& p);
    // The sweep, once per frame: frees every sprite with status 4..7.
    void freeFish();

    // --- task fish (notification of a task appearing) -----------------------
    // Draws task `task` (markers, bosses, formations, the chest, lightning);
    // returns the sprite concerned or null. `types` holds 20 type slots.
    virtual FishSprite* addFishTask(std::uint8_t task, int path, int fishId, int member,
                                    const std::uint8_t* types, std::uint16_t multiple);

    // --- queries for hit tests, skills and notifications ----------------------
    // The first active sprite with this id and member index, or null.
    FishSprite* findFish(int fishId, int member) const;
    // Appends every active sprite with this fish id.
    void findFish(int fishId, std::vector<FishSprite*>& out) const;
    // The sprites in play, in the order they were added (hit tests walk it).
    const FishList& getActiveFish() const { return m_vcActive; }
    const FishList& getIdleFish() const { return m_vcFree; }
    // Idle sprites of a type.
    std::size_t getFreeCount(int type) const;
    // A net touches the fish: the red flash, unless smooth mode is on.
    void bulletHit(FishSprite* fish);

    // Task classes: bosses 6, 11, 12, 13, 19, 23; formations 3, 10, 14, 15,
    // 16, 18, 20, 21, 22.
    static bool CheckBoss(std::uint8_t task);
    static bool CheckManyFishCom(std::uint8_t task);

    // --- drawing order ----------------------------------------------------------
    // below: the attachment under the fish (z - 2) or over it (z + 1); raise:
    // the fish 1000 steps higher (its batch node with it).
    virtual void changeZorder(FishSprite* fish, bool below, bool raise);

    // --- pool (used by the operations above; public for the level's tools) ----
    virtual FishSprite* getFreeFish(FishBase* fish, bool lineup);
    // A new sprite: batched for a node (not yet on the screen), else plain on this layer.
    virtual FishSprite* createFish(FishBatchNode* node);
    FishSprite* createShadow(FishBatchNode* node, FishBase* fish);
    // The child tagged `tag`, or the type's batch node (made on first use).
    FishBatchNode* getFishBatch(int tag) const;
    FishBatchNode* getFishBatchByFish(FishBase* fish);
    // Takes the first idle sprite of the type onto the active list.
    FishSprite* activeObject(std::uint8_t type);
    virtual void pushObject(FishSprite* fish);
    // Frees one finished sprite (pool it, fade it, or release it).
    virtual void freeObject(FishSprite* fish);
    // Back to the free list (reported, off the screen, reset), then trims the pool.
    void immFree(FishSprite* fish);
    // Out of the active list and released for good (reported first).
    bool releaseFish(FishSprite* fish);
    // Trims the idle sprites of the record's type to its "MIN_FREE".
    virtual void shiftFish(FishBase* fish);
    // Releases every sprite of both lists (the layer leaving the screen).
    void releaseAll();

    // Task-fish sprites and their pictures.
    FishSprite* createTask(FishBase* fish, bool asFish, bool batched, bool unused = false);
    virtual void createTaskFish(FishBase* fish, engine::Sprite* picture, int spin);

    void onExit() override;

    // Public so that create() can construct; use create().
    FishLayer();

private:
    bool smoothMode() const;
    bool freezeOn() const { return m_pHost != nullptr && m_pHost->isFreezeOn(); }
    bool compareShowing() const { return m_pHost != nullptr && m_pHost->isCompareShowing(); }
    // Reports a freed record to the level screen.
    void reportFreed(FishSprite* fish);
    // Starts a task sprite: swimming, paused at once while frozen.
    void startTask(FishSprite* fish);
    // Removes a batch node left empty, else shrinks it.
    void trimBatch(FishBatchNode* node);
    void eraseActive(std::size_t index);

    FishSprite* addMarker(std::uint8_t task, int fishId, int member);
    FishSprite* addBombMarker(std::uint8_t task, int fishId);
    FishSprite* addLightning(std::uint8_t task, int fishId, int member);
    FishSprite* addCopies(std::uint8_t task, int path, const std::uint8_t* types);
    FishSprite* addChest(int fishId, int member, std::uint16_t multiple);
    FishSprite* addComposite(std::uint8_t task, int path, const std::uint8_t* types);
    FishSprite* addBoss(std::uint8_t task, int path, const std::uint8_t* types,
                        std::uint16_t multiple);
    FishSprite* addSingleTask(std::uint8_t task, int path);

    FishCallback* m_pFishCallback = nullptr;
    FishLayerHost* m_pHost = nullptr;
    FishList m_vcActive;
    FishList m_vcFree;
    FishBase m_taskRecord;  // scratch record for task fish set-ups
};

}  // namespace FishSpace
