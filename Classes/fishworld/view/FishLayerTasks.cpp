// FishLayer: the pictures of task fish (markers, bombs, lightning, copies,
// the chest, composite formations, bosses and single task sprites).
//
// Catalogue entry 50 + task ("E") names a task's picture ("<FRAME_PREFIX>.png")
// and, when set, its animation; its spin speed turns the picture. Every
// sprite of a task fish carries the task id as its fish id and member 0.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/TaskKindTraits.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/PirateShip.h"
#include "Classes/fishworld/view/TaskSprite.h"
#include "Classes/fishworld/view/TopMulity.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
// Turns a task id into pictures on the fish layer. addFishTask picks a builder from the task's
// traits, and the builder either decorates a fish found with findFish or makes new sprites. New
// sprites start from m_taskRecord, one scratch record shared by the builders, so it is reset and
// filled again before each createTask call, which copies it into a sprite and pushes that sprite
// to the layer. After that come the attachment, the z order and the start of the swim, in that
// order for most builders. Attachments are moved later by the fish's own setPosition.
constexpr int kTaskEntryBase = kTaskPictureEntryBase;
constexpr std::uint8_t kTaskFishStruck = 117;
constexpr int kLightningEntry = 67;
constexpr int kChestType = 57;
constexpr float kChestTurnPerSecond = 140.0f;

// The task table's failed checks are reported under the table's own name.
#define TASK_CHECK_FAILED() ::engine::logCheckFailed(__FILE__, "addFishTask", __LINE__)

struct Offset {
    float x, y;
};

// The result can be null, and spinOf, pictureOf and animationOf all accept that. With a base of
// 50, task 7 gives entry 57, the same number as kChestType.
const SingleFishInfo* taskEntry(int task) {
    return FishConfInfo::GetFishInfo(kTaskEntryBase + task);
}

int spinOf(const SingleFishInfo* e) {
    return e != nullptr ? e->m_iRotateSpeed : 0;
}

// A null entry gives the name ".png", so callers get a string in every case and need no null test
// of their own.
std::string pictureOf(const SingleFishInfo* e) {
    return std::string(e != nullptr ? e->m_szFramePrefix : "") + ".png";
}

// Looks in the cache first and loads "<name>.plist" only on a miss, then looks again. Null means
// there is no animation name, the file did not load, or it holds no animation of that name;
// addBombMarker and addComposite then use the still picture.
engine::Animation* animationOf(const SingleFishInfo* e) {
    if (e == nullptr || e->m_szAnimName[0] == '\0') return nullptr;
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    const char* name = e->m_szAnimName;
    engine::Animation* anim = cache.getAnimation(name);
    if (anim == nullptr && cache.addAnimationsWithFile(std::string(name) + ".plist")) {
        anim = cache.getAnimation(name);
    }
    return anim;
}

// An empty sprite running the animation forever.
engine::Sprite* animatedSprite(engine::Animation* anim) {
    engine::Sprite* s = engine::Sprite::create();
    s->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
    return s;
}

// Content height of a picture without making a sprite when it is a frame.
float pictureHeight(const std::string& name) {
    if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return f->getOriginalSize().height;
    // This sprite is made only to be measured and is never put on the layer.
    return engine::Sprite::createWithPicture(name)->getContentSize().height;
}

// A null list reads as type 0, but the length is not checked. A caller must supply as many entries
// as the builder reads: one for copies and bosses, eight for the pirate ship.
std::uint8_t typeAt(const std::uint8_t* types, std::size_t i) {
    return types != nullptr ? types[i] : 0;
}
}  // namespace

// --- task sprites ---------------------------------------------------------------------

FishSprite* FishLayer::createTask(FishBase* fish, bool asFish, bool batched, bool /*unused*/) {
    // setFishInfo copies the late frames but not the swim frames, so frames the record has already
    // swum must be moved over before a sprite is filled from it. This changes the caller's record.
    fish->m_iLateFrames = fish->m_iSwimFrames;
    FishBatchNode* node = asFish && batched ? getFishBatchByFish(fish) : nullptr;
    // Used for the fish and again for its shadow, so both are of the same class and get the same
    // parent.
    auto make = [&]() -> FishSprite* {
        if (asFish) return createFish(node);
        TaskSprite* t = TaskSprite::create();
        addChild(t);
        return t;
    };
    FishSprite* s = make();
    if (s == nullptr) return nullptr;
    // The sprite may already have a parent here, so a refused record has to take it off again.
    // pushObject has not run yet, so nothing needs undoing in the active list.
    if (!s->setFishInfo(fish)) {
        s->removeFromParentAndCleanup(true);
        return nullptr;
    }
    s->setLocalZOrder(s->getFishZOrder());
    if (!smoothMode()) {
        // The shadow is filled from the same record and sits one z step under its fish: for type
        // 20 the fish is at 800 and the shadow at 799. In smooth mode no shadow is made.
        FishSprite* shadow = make();
        if (shadow != nullptr) {
            shadow->setFishInfo(fish);
            shadow->setLocalZOrder(s->getFishZOrder() - 1);
            // Only a starting place, since each setPosition on the fish moves the shadow along.
            shadow->setPosition(568.0f, 320.0f);
            shadow->play(FISH_STATUS_SWIM);
            s->setShadow(shadow);
        }
    }
    // This is the bool overload: it clears the sprite's own shadow mark and leaves the shadow
    // attached above in place.
    s->setShadow(false);
    pushObject(s);
    return s;
}

// The pause follows the start, so a task fish made while the layer is frozen is set swimming and
// then held at once.
void FishLayer::startTask(FishSprite* fish) {
    fish->swimming();
    if (freezeOn()) fish->pauseSwimming(true, true);
}

void FishLayer::createTaskFish(FishBase* fish, engine::Sprite* picture, int spin) {
    // Copies of a formation are ordinary fish of their type carrying the
    // task's picture, drawn as plain sprites.
    FishSprite* s = createTask(fish, true, false);
    if (s == nullptr) return;
    // addTask only stores the picture and does not place it, so it gets its first position here;
    // later moves come through the fish's setPosition.
    picture->setPosition(s->getPosition());
    s->addTask(picture, 0, spin, engine::Vec2{});
    changeZorder(s, true, false);
    // Unlike startTask, a copy made during a freeze only plays its swim status; swimming() is not
    // called for it.
    if (freezeOn()) {
        s->play(FISH_STATUS_SWIM);
    } else {
        s->swimming();
    }
}

// --- the task table -------------------------------------------------------------------

FishSprite* FishLayer::addFishTask(std::uint8_t task, int path, int fishId, int member,
                                   const std::uint8_t* types, std::uint16_t multiple) {
    // Notification 110's "struck by the chain" is not a task id of its own.
    if (task == kTaskFishStruck) return addLightning(task, fishId, member);
    // Null does not always mean failure: the copies and composite builders make several sprites
    // and return null even when all of them were made.
    switch (TaskTraitsOf(task).picture) {
        case TaskPicture::kMarker:
            return addMarker(task, fishId, member);
        case TaskPicture::kBombMarker:
            return addBombMarker(task, fishId);
        case TaskPicture::kCopies:
            return addCopies(task, path, types);
        case TaskPicture::kChest:
            return addChest(fishId, member, multiple);
        case TaskPicture::kComposite:
            return addComposite(task, path, types);
        case TaskPicture::kBoss:
            return addBoss(task, path, types, multiple);
        case TaskPicture::kSingle:
            return addSingleTask(task, path);
        case TaskPicture::kNone:
            return nullptr;
    }
    return nullptr;
}

FishSprite* FishLayer::addMarker(std::uint8_t task, int fishId, int member) {
    FishSprite* s = findFish(fishId, member);
    if (s == nullptr) return nullptr;
    // The check only reports. The marker is still attached to the fish that was found.
    if (fishId <= 255) TASK_CHECK_FAILED();
    const SingleFishInfo* e = taskEntry(task);
    engine::Sprite* picture = engine::Sprite::createWithPicture(pictureOf(e));
    picture->setPosition(s->getPosition());
    s->addTask(picture, 0, spinOf(e), engine::Vec2{});
    changeZorder(s, true, true);
    return s;
}

// Looks only at member 0. An animated marker is attached as kind 1, which turns with the fish and
// gets no spin; a still one is kind 0, which keeps its own rotation and spins at the entry's
// speed.
FishSprite* FishLayer::addBombMarker(std::uint8_t task, int fishId) {
    FishSprite* s = findFish(fishId, 0);
    if (s == nullptr) return nullptr;
    const SingleFishInfo* e = taskEntry(task);
    if (engine::Animation* anim = animationOf(e)) {
        s->addTask(animatedSprite(anim), 1, 0, engine::Vec2{});
        changeZorder(s, false, true);
    } else {
        engine::Sprite* picture = engine::Sprite::createWithPicture(pictureOf(e));
        picture->setPosition(s->getPosition());
        s->addTask(picture, 0, spinOf(e), engine::Vec2{});
        changeZorder(s, true, true);
    }
    return s;
}

FishSprite* FishLayer::addLightning(std::uint8_t /*task*/, int fishId, int member) {
    FishSprite* s = findFish(fishId, member);
    if (s == nullptr) return nullptr;
    // addTask overwrites the stored pointer without taking the old picture off the screen, so the
    // old one is removed first. The kind is handed back unchanged while the slot is empty.
    if (engine::Sprite* old = s->getTask()) {
        old->removeFromParentAndCleanup(true);
        s->addTask(nullptr, s->getTaskKind(), 0, engine::Vec2{});
    }
    // Kept out of the sweep; its path goes on without the end-of-path notice.
    s->waitFree();
    s->pauseSwimming(true, true);
    s->pauseSwimming(false, false);
    const SingleFishInfo* e = FishConfInfo::GetFishInfo(kLightningEntry);
    engine::Sprite* picture = engine::Sprite::createWithPicture(pictureOf(e));
    picture->setOpacity(200);
    picture->setPosition(s->getPosition());
    const engine::Size fishSize = s->getContentSize();
    const engine::Size picSize = picture->getContentSize();
    // The larger ratio wins, so the picture covers the fish in both directions. A 200 by 100 fish
    // with a 100 by 100 picture gives 2 and 1, so k is 2: the picture starts at scale 6 and
    // shrinks to 2 within a second. A picture side of zero gives 0 instead of a division by zero.
    const float kw = picSize.width > 0.0f ? fishSize.width / picSize.width : 0.0f;
    const float kh = picSize.height > 0.0f ? fishSize.height / picSize.height : 0.0f;
    const float k = std::max(kw, kh);
    picture->setScale(3.0f * k);
    picture->runAction(engine::ScaleTo::create(1.0f, k));
    s->addTask(picture, 0, spinOf(e), engine::Vec2{});
    changeZorder(s, false, true);
    return s;
}

FishSprite* FishLayer::addCopies(std::uint8_t task, int path, const std::uint8_t* types) {
    const SingleFishInfo* e = taskEntry(task);
    const std::string picture = pictureOf(e);
    const float h = pictureHeight(picture);
    std::vector<int> offsets;
    // Neighbouring copies stand h - 10 apart, centred on the path. With h = 60 the three copies
    // get 50, 0 and -50, and the four get 75, 25, -25 and -75. The casts cut towards zero, which
    // keeps both halves symmetrical.
    if (task == TASK_FORMATION_3) {
        offsets = {static_cast<int>(h - 10.0f), 0, static_cast<int>(10.0f - h)};
    } else {
        offsets = {static_cast<int>(3.0f * (h / 2.0f - 5.0f)), static_cast<int>(h / 2.0f - 5.0f),
                   static_cast<int>(5.0f - h / 2.0f), static_cast<int>(3.0f * (5.0f - h / 2.0f))};
    }
    const int type = typeAt(types, 0);
    for (int y : offsets) {
        m_taskRecord.Reset(type);
        // The copies differ only in the y offset. A refused record ends the loop, and copies made
        // before it stay on the layer.
        if (!m_taskRecord.SetFishInfo(task, 0, type, path, true, 0, y, 0, -1, &lrand48)) break;
        createTaskFish(&m_taskRecord, engine::Sprite::createWithPicture(picture), spinOf(e));
    }
    return nullptr;
}

FishSprite* FishLayer::addChest(int fishId, int member, std::uint16_t multiple) {
    FishSprite* carrier = findFish(fishId, member);
    if (carrier == nullptr) return nullptr;
    m_taskRecord.Reset(kChestType);
    // The chest takes over the carrier's path and offsets, so without a carrier there is nothing
    // to build from.
    if (!m_taskRecord.SetFishInfo(7, 0, kChestType, carrier->m_iTrackID, carrier->m_bBigTrack,
                                  carrier->m_iOffsetX, carrier->m_iOffsetY, 0, -1, &lrand48))
        return nullptr;
    FishSprite* t = createTask(&m_taskRecord, false, false);
    if (t == nullptr) return nullptr;
    // Set after createTask, when the shadow is already attached, so the shadow shrinks with the
    // chest.
    t->setScale(0.7f);
    const engine::Vec2 at = carrier->getPosition();
    TopMulity* label = TopMulity::create();
    addChild(label, t->getLocalZOrder());
    label->setPosition(at);
    engine::Sprite* light = engine::Sprite::createWithPicture("task_anim_7_light.png");
    light->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(1.0f, kChestTurnPerSecond)));
    label->setBg(light, engine::Vec2{0.0f, -25.0f});
    label->setText(multiple);
    t->addTask(label, 2, 0, engine::Vec2{});
    // Has to follow addTask, because setPosition is what places the attached label.
    t->setPosition(at);
    t->jump(at);
    startTask(t);
    label->setLocalZOrder(t->getLocalZOrder());
    // Holds until the chest's next setPosition, which puts a kind 2 label half the chest's scaled
    // height above it instead.
    label->setPosition(at + engine::Vec2{0.0f, 45.0f});
    return t;
}

// Member 0 leads along the path and carries the container as its attachment; the other members are
// linked to the container and take their places from it. In the four-fish table, an unrotated
// member 0 at (500, 300) with offset (-48, 7) puts the container at (548, 293), and member 1 with
// offset (48, 7) then stands at (596, 300).
FishSprite* FishLayer::addComposite(std::uint8_t task, int path, const std::uint8_t* types) {
    static const std::vector<Offset> k14 = {{0, 0}, {0, 97}, {0, -97}};
    static const std::vector<Offset> k15 = {{-48, 7}, {48, 7}, {0, 87}, {0, -87}};
    static const std::vector<Offset> k16 = {{-38, 0}, {38, 0}};
    static const std::vector<Offset> k18 = {{0, -230}, {0, 100},    {30, -120}, {30, -45},
                                            {30, 35},  {-30, -120}, {-30, -45}, {-30, 35}};
    static const std::vector<Offset> k20 = {{0, 30}, {0, -96}, {110, 95}, {-110, 95}};
    static const std::vector<Offset> k22 = {{0, 0}, {117, -67}, {117, 67}, {-117, 67}, {-117, -67}};
    // The first offset in each table belongs to the leader, so reordering a table changes which
    // fish carries the container. Tasks not named here use k20.
    const std::vector<Offset>& offsets = task == TASK_FORMATION_3B     ? k14
                                         : task == TASK_FORMATION_4B   ? k15
                                         : task == TASK_TWO_KIND_SWEEP ? k16
                                         : task == TASK_PIRATE_SHIP    ? k18
                                         : task == TASK_FORMATION_5    ? k22
                                                                       : k20;
    const SingleFishInfo* e = taskEntry(task);
    const int spin = spinOf(e);

    // Holds the container while it has no parent, until member 0 takes it in the loop.
    engine::RefPtr<engine::Sprite> container;
    PirateShip* ship = nullptr;
    if (task == TASK_PIRATE_SHIP) {
        ship = PirateShip::create();
        container = ship;
    } else if (engine::Animation* anim = animationOf(e)) {
        container = animatedSprite(anim);
    } else {
        container = engine::Sprite::createWithPicture(pictureOf(e));
    }

    // With kind 4 the container spins by itself and members turn their offsets by their own
    // rotation. With kind 3 the container copies member 0's rotation, the members turn with it,
    // and the spin value is not used.
    const int kind = task == TASK_TWO_KIND_SWEEP ? 4 : 3;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // These two formations repeat the first type for every member; the others read one type
        // per member.
        const int type = (task == TASK_FORMATION_3B || task == TASK_FORMATION_4B)
                             ? typeAt(types, 0)
                             : typeAt(types, i);
        m_taskRecord.Reset(type);
        if (!m_taskRecord.SetFishInfo(task, 0, type, path, true, 0, 0, 0, -1, &lrand48)) break;
        FishSprite* s = createTask(&m_taskRecord, true, true);
        if (s == nullptr) continue;
        const engine::Vec2 offset{offsets[i].x, offsets[i].y};
        if (i == 0) {
            s->addTask(container.get(), kind, spin, offset);
        } else {
            // The kind is needed even without a picture, because setPosition reads it to decide
            // how the linked offset turns.
            s->addTask(nullptr, kind, spin, engine::Vec2{});
        }
        // Member 0 thereby puts the container on the layer, two steps below it.
        changeZorder(s, true, false);
        startTask(s);
        // Comes after changeZorder because addLinked compares the container with the z order the
        // member has at that moment.
        if (i > 0) s->addLinked(container.get(), offset);
        if (i == 0 && ship != nullptr) ship->play();
    }
    return nullptr;
}

FishSprite* FishLayer::addBoss(std::uint8_t task, int path, const std::uint8_t* types,
                               std::uint16_t multiple) {
    // Asked before createTask pushes the new boss, so the answer depends on what was on the layer
    // already.
    if (TaskTraitsOf(task).sound == TaskSound::kBossMusic && !compareShowing())
        SoundUtil::sharedEngine()->playBossMusic();
    const int type = typeAt(types, 0);
    m_taskRecord.Reset(type);
    if (!m_taskRecord.SetFishInfo(task, 0, type, path, true, 0, 0, 0, -1, &lrand48)) return nullptr;
    FishSprite* s = createTask(&m_taskRecord, task != 23, false);
    if (s == nullptr) return nullptr;
    if (task == TASK_GROWING_BOSS || task == TASK_RANDOM_BOSS) {
        // The label's parts join the label's parent, so it goes on the layer first.
        TopMulity* label = TopMulity::create();
        addChild(label, s->getLocalZOrder());
        label->setText(multiple);
        s->addTask(label, 2, 0, engine::Vec2{});
        // Looks like a no-op, but it runs placeTask and so puts the new label in its place over
        // the boss.
        s->setPosition(s->getPosition());
        label->setLocalZOrder(s->getLocalZOrder());
    }
    if (task == TASK_BIG_BOSS_B) {
        const SingleFishInfo* e = taskEntry(task);
        engine::Sprite* picture = engine::Sprite::createWithPicture(pictureOf(e));
        picture->setPosition(s->getPosition());
        s->addTask(picture, 0, spinOf(e), engine::Vec2{});
        changeZorder(s, true, true);
    }
    // createTask has already copied the record's life, so this must come after it to take effect.
    if (task != TASK_JINCHAN) s->m_iLife = multiple;
    startTask(s);
    return s;
}

FishSprite* FishLayer::addSingleTask(std::uint8_t task, int path) {
    // Only reports a task fish that is already there; a further one is still made.
    if (findFish(task, 0) != nullptr) TASK_CHECK_FAILED();
    // A single task fish has its own catalogue entry as its type, so the entry that names the
    // picture also describes the fish.
    const int type = kTaskEntryBase + task;
    m_taskRecord.Reset(type);
    FishSprite* s = nullptr;
    if (m_taskRecord.SetFishInfo(task, 0, type, path, true, 0, 0, 0, -1, &lrand48)) {
        s = createTask(&m_taskRecord, false, false);
    }
    // Reached both when the record was refused and when no sprite could be made.
    if (s == nullptr) {
        TASK_CHECK_FAILED();
        return nullptr;
    }
    if (task == TASK_MARY) s->setScale(0.65f);
    startTask(s);
    return s;
}

}  // namespace FishSpace
