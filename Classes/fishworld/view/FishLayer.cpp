// FishLayer: showing the server's fish, the sprite pool, batch nodes and
// drawing order.
#include "Classes/fishworld/view/FishLayer.h"

#include <algorithm>
#include <string>

#include "Classes/common/CommonSettings.h"
#include "Classes/core/TaskKindTraits.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
// Room in the two lists for a full screen of fish, so play never grows them.
constexpr std::size_t kListRoom = 512;
// Room in the node of an ordinary fish type; shadows live in the same node and take places too.
constexpr std::size_t kBatchCapacity = 100;
}  // namespace

FishLayer::FishLayer() = default;
FishLayer::~FishLayer() = default;

FishLayer* FishLayer::create() {
    return engine::createWithInit<FishLayer>();
}

bool FishLayer::init() {
    if (!engine::Layer::init()) return false;
    m_vcActive.reserve(kListRoom);
    m_vcFree.reserve(kListRoom);
    return true;
}

// Read from the settings at each call, so a change of the setting takes effect with the next fish
// made or reused.
bool FishLayer::smoothMode() const {
    return commonSettings().bOpenSmooth();
}

bool FishLayer::CheckBoss(std::uint8_t task) {
    return IsBossTask(task);
}

bool FishLayer::CheckManyFishCom(std::uint8_t task) {
    return IsFormationTask(task);
}

// --- showing the server's fish -------------------------------------------------

FishSprite* FishLayer::createFish(FishBase* fish, bool lineup) {
    if (fish == nullptr) return nullptr;
    FishSprite* s = getFreeFish(fish, lineup);
    if (s == nullptr) {
        engine::log("create [%d ,%d] failt", fish->m_iFishID, fish->m_iMemberIndex);
        return nullptr;
    }
    // While the freeze skill holds the server's fish still, a new fish only
    // appears and animates.
    if (freezeOn()) {
        s->play(FISH_STATUS_SWIM);
    } else {
        // A new batched sprite has no parent yet at this point; swimming() is what puts it and its
        // shadow into the node.
        s->swimming();
    }
    return s;
}

void FishLayer::createFishGroup(FishGroup* /*group*/) {}

// Takes an idle sprite of the type if there is one, else makes a new one. Either way the sprite
// ends up on the active list, filled from the record and with a shadow unless smooth mode is on;
// null leaves nothing behind on that list.
FishSprite* FishLayer::getFreeFish(FishBase* fish, bool lineup) {
    const int type = fish->m_iFishType;
    // Big fish are batched only inside line-ups.
    FishBatchNode* node =
        FishConfInfo::checkBigFish(type) && !lineup ? nullptr : getFishBatchByFish(fish);
    // With no node, for a big fish outside a line-up or a sheet that failed to load, the layer
    // itself is the parent.
    engine::Node* parent = node != nullptr ? static_cast<engine::Node*>(node) : this;

    if (FishSprite* s = activeObject(static_cast<std::uint8_t>(type))) {
        if (!s->setFishInfo(fish)) {
            // Not announced, so not reported: straight back to the idle list.
            m_vcFree.push_back(engine::RefPtr<FishSprite>(s));
            // activeObject() has just appended the sprite, so it is the last entry. The free list
            // took its reference first, which keeps the sprite alive through this erase.
            eraseActive(m_vcActive.size() - 1);
            return nullptr;
        }
        if (s->m_pFishInfo != nullptr && s->m_iFishType != s->m_pFishInfo->m_iFishType)
            FISH_CHECK_FAILED();
        s->reset();
        if (auto* batched = dynamic_cast<FishBatchSprite*>(s);
            batched != nullptr && node != nullptr)
            batched->setBatchNode(node);
        if (s->getParent() == nullptr) parent->addChild(s, s->getFishZOrder());
        // A batch refuses a sprite that does not show its sheet yet: the fish
        // is then drawn from the layer itself rather than lost.
        if (s->getParent() == nullptr) addChild(s, s->getFishZOrder());
        // The setting may have changed while the sprite was idle, so an old shadow is dropped,
        // kept or newly made here to match it.
        if (smoothMode()) {
            if (FishSprite* shadow = s->getShadow()) {
                shadow->releaseSprite();
                s->setShadow(static_cast<FishSprite*>(nullptr));
            }
        } else if (FishSprite* shadow = s->getShadow()) {
            shadow->setFishInfo(fish);
            // Uses the sprite's actual parent, not `parent`, because the sprite may have fallen
            // back to the layer above; fish and shadow must share a parent for z - 1 to put the
            // shadow underneath.
            if (shadow->getParent() == nullptr)
                s->getParent()->addChild(shadow, s->getFishZOrder() - 1);
        } else {
            s->setShadow(createShadow(node, fish));
        }
        s->setShadow(false);
        return s;
    }

    FishSprite* s = createFish(node);
    if (s == nullptr) return nullptr;
    if (!s->setFishInfo(fish)) {
        // A plain sprite was already added to the layer by createFish(node), so it has to be taken
        // off again.
        s->removeFromParentAndCleanup(true);
        return nullptr;
    }
    if (s->m_pFishInfo != nullptr && s->m_iFishType != s->m_pFishInfo->m_iFishType)
        FISH_CHECK_FAILED();
    s->setLocalZOrder(s->getFishZOrder());
    if (!smoothMode()) s->setShadow(createShadow(node, fish));
    s->setShadow(false);
    // Listed only once its record is accepted, so the hit tests and findFish() meet no sprite
    // without one.
    pushObject(s);
    return s;
}

FishSprite* FishLayer::createFish(FishBatchNode* node) {
    if (node != nullptr) return FishBatchSprite::create(node);
    FishSprite* s = FishSprite::create();
    if (s != nullptr) addChild(s);
    return s;
}

// Uses the fish's own node and record, so the shadow shows the same type. It is not put on the
// active list; the caller attaches it to its fish.
FishSprite* FishLayer::createShadow(FishBatchNode* node, FishBase* fish) {
    FishSprite* shadow = createFish(node);
    if (shadow == nullptr) return nullptr;
    if (!shadow->setFishInfo(fish)) {
        shadow->removeFromParentAndCleanup(true);
        return nullptr;
    }
    shadow->setShadow(true);
    shadow->setLocalZOrder(shadow->getFishZOrder() - 1);
    return shadow;
}

// --- batch nodes -------------------------------------------------------------------

FishBatchNode* FishLayer::getFishBatch(int tag) const {
    return dynamic_cast<FishBatchNode*>(getChildByTag(tag));
}

FishBatchNode* FishLayer::getFishBatchByFish(FishBase* fish) {
    const int type = fish->m_iFishType;
    if (FishBatchNode* node = getFishBatch(type + 100)) return node;
    if (fish->m_pFishInfo != nullptr && type != fish->m_pFishInfo->m_iFishType) FISH_CHECK_FAILED();
    // The record's own info comes first; the configuration table is asked only when the record
    // carries none.
    const SingleFishInfo* info =
        fish->m_pFishInfo != nullptr ? fish->m_pFishInfo : FishConfInfo::GetFishInfo(type);
    if (info == nullptr) return nullptr;
    const std::string plist = info->m_szPlistName;
    // The loading screen normally brought the sheet; a level started without
    // it (tools, tests) loads it here once.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(plist)) frames.addSpriteFramesWithFile(plist);
    // The picture name is the plist name up to its first dot: "a.plist" gives "a.png".
    const std::string image = plist.substr(0, plist.find('.')) + ".png";
    // For big fish, room shrinks as the type rises but stays at 20 or more: type 12 gives 4 * 8 =
    // 32, type 18 would give 8 and gets 20.
    const std::size_t capacity = FishConfInfo::checkBigFish(type)
                                     ? static_cast<std::size_t>(std::max(4 * (20 - type), 20))
                                     : kBatchCapacity;
    FishBatchNode* node = FishBatchNode::create(image, capacity);
    if (node == nullptr) return nullptr;
    // Lower types are drawn in front: type 3 gets z 970 and tag 103, type 4 z 960 and tag 104. The
    // tag is how getFishBatch() finds the node next time.
    addChild(node, 1000 - 10 * type, type + 100);
    return node;
}

// --- the two lists -------------------------------------------------------------------

FishSprite* FishLayer::activeObject(std::uint8_t type) {
    for (std::size_t i = 0; i < m_vcFree.size(); ++i) {
        if (m_vcFree[i]->m_iFishType != type) continue;
        // Moved out before the erase, so the local reference holds the sprite until the active
        // list has its own; the raw pointer returned relies on that one.
        engine::RefPtr<FishSprite> s = std::move(m_vcFree[i]);
        m_vcFree.erase(m_vcFree.begin() + static_cast<std::ptrdiff_t>(i));
        m_vcActive.push_back(s);
        return s.get();
    }
    return nullptr;
}

void FishLayer::pushObject(FishSprite* fish) {
    if (fish->checkShadow() && !smoothMode()) engine::log("g_GlobalUnits.bOpenSmooth() == false");
    m_vcActive.emplace_back(fish);
}

void FishLayer::eraseActive(std::size_t index) {
    // Keeps the order of the rest, but every later sprite moves down one place, so positions taken
    // earlier no longer fit.
    m_vcActive.erase(m_vcActive.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t FishLayer::getFreeCount(int type) const {
    return static_cast<std::size_t>(std::count_if(
        m_vcFree.begin(), m_vcFree.end(),
        [type](const engine::RefPtr<FishSprite>& s) { return s->m_iFishType == type; }));
}

FishSprite* FishLayer::findFish(int fishId, int member) const {
    for (const auto& s : m_vcActive) {
        if (s->m_iFishID == fishId && s->m_iMemberIndex == member) return s.get();
    }
    return nullptr;
}

void FishLayer::findFish(int fishId, std::vector<FishSprite*>& out) const {
    for (const auto& s : m_vcActive) {
        // Appends without clearing `out`, and the pointers hold no reference.
        if (s->m_iFishID == fishId) out.push_back(s.get());
    }
}

void FishLayer::bulletHit(FishSprite* fish) {
    if (fish != nullptr && !smoothMode()) fish->hitEffer(true);
}

// --- drawing order -------------------------------------------------------------------

void FishLayer::changeZorder(FishSprite* fish, bool below, bool raise) {
    if (fish == nullptr) return;
    int z = fish->getFishZOrder();
    if (raise) {
        fish->addZOrder();
        z = fish->getLocalZOrder();
    }
    // Sprites of one batch node are drawn together: the node moves with them.
    if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(fish->getParent())) {
        batch->setLocalZOrder(z);
    }
    if (engine::Sprite* task = fish->getTask()) {
        // With the fish at z 500 its shadow gets 499 and the attachment 498, under both, or 501,
        // over both.
        const int taskZ = below ? z - 2 : z + 1;
        if (task->getParent() == nullptr) {
            // The attachment is a child of the layer, so for a batched fish it is ordered against
            // the batch node, which was given the same z above.
            addChild(task, taskZ);
        } else {
            task->setLocalZOrder(taskZ);
        }
    }
    if (FishSprite* shadow = fish->getShadow()) shadow->setLocalZOrder(z - 1);
    fish->setLocalZOrder(z);
}

void FishLayer::onExit() {
    // Done while the layer still has its children and callback, before the base class takes it off
    // the screen.
    releaseAll();
    engine::Layer::onExit();
}

}  // namespace FishSpace
