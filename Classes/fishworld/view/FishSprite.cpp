// FishSprite: record, setters that drag the shadow and the attachment along,
// attachments and links, hit circles.
#include "Classes/fishworld/view/FishSprite.h"

#include <algorithm>
#include <new>

#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/HitShape.h"
#include "Classes/fishworld/view/FishGeometry.h"
#include "Classes/fishworld/view/SpareBuffers.h"
#include "Classes/fishworld/view/TopMulity.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"

namespace FishSpace {

namespace {
// Keeps a fish sprite, its shadow, its attachment and the container it may be linked to moving as
// one. addTask and addLinked only store pointers, offsets and a kind; setPosition reads them,
// works out the final point, then moves the shadow and places the attachment. Rotation reaches the
// shadow and the attachment there too, so a turn shows on them at the next setPosition. The status
// methods only set a mark, which the layer's sweep acts on later. Hit circles are rebuilt on
// demand and kept while nothing they depend on has changed.
constexpr int kFlipPathFirst = 50000;
constexpr int kFlipPathLast = 60000;
// The fish id of the task fish whose label rides beside it, not above it.
constexpr int kSideLabelFish = 11;
constexpr std::uint8_t kShadowMaxOpacity = 200;
}  // namespace

namespace {
constexpr std::size_t kCircleRoom = 8;  // circles of any catalogued type
// The circle lists of sprites gone, two per sprite: room for a full pool of
// a crowded screen (fish and shadows) given back at once, 96 bytes each.
// Never destroyed: sprites released during the program's exit still give
// theirs back.
SpareBuffers<CollisionPoint>& spareCircles() {
    static auto* spare = new SpareBuffers<CollisionPoint>(4096);
    return *spare;
}
}  // namespace

FishSprite::FishSprite()
    : FishBase(spareCircles().take(kCircleRoom), spareCircles().take(kCircleRoom)) {}

// Gives back the two lists the constructor took, so takes and gives stay balanced.
FishSprite::~FishSprite() {
    spareCircles().give(m_vcPoint);
    spareCircles().give(m_vcCurPoint);
}

FishSprite* FishSprite::create() {
    return engine::createWithInit<FishSprite>();
}

// --- statuses ----------------------------------------------------------------

void FishSprite::swimmingOver() {
    m_iStatus = FISH_STATUS_SWIM_OVER;
}
void FishSprite::errorFish() {
    m_iStatus = FISH_STATUS_ERROR;
}
void FishSprite::deadOver() {
    m_iStatus = FISH_STATUS_DEAD_OVER;
}
// The sweep calls this before it starts the fade of a fish whose path has ended, so the next sweep
// no longer sees the swim-over status and does not start a second fade.
void FishSprite::waitFree() {
    m_iStatus = FISH_STATUS_WAIT_FREE;
}
// The sprite stays in the active list until the sweep reaches it, which is why the layer can call
// this while looping over that list.
void FishSprite::immediatelyFree() {
    m_iStatus = FISH_STATUS_IMM_FREE;
}

// --- record --------------------------------------------------------------------

bool FishSprite::setFishInfo(const FishBase* fish) {
    if (fish == nullptr) return false;
    const bool ok = SetFishInfo(fish->m_iFishID, fish->m_iMemberIndex, fish->m_iFishType,
                                fish->m_iTrackID, fish->m_bBigTrack, fish->m_iOffsetX,
                                fish->m_iOffsetY, fish->m_iLateFrames, -1, nullptr);
    // Life is not among SetFishInfo's arguments, so it is copied separately, also when the record
    // was refused.
    m_iLife = fish->m_iLife;
    return ok;
}

// The argument is ignored: the track is asked with false whatever the caller passes.
const TrackPoint* FishSprite::GetNextTrackPoint(bool /*first*/) {
    return m_track.GetNextTrackPoint(false);
}

// Both ends of the range count. For the side label fish, placeTask uses this to move the label to
// the other side.
bool FishSprite::checkFlip() const {
    return m_iTrackID >= kFlipPathFirst && m_iTrackID <= kFlipPathLast;
}

// Up to id 254, every id but 2 counts. Above that it takes an attachment or a life of at least
// 100: id 300 with life 99 and no attachment gives false.
bool FishSprite::checkBomb() const {
    if (m_iFishID <= 254) return m_iFishID != 2;
    return m_pTask || m_iLife > 99;
}

// Higher types are drawn further back: type 5 is at 950 and type 20 at 800. The steps of 10 leave
// room between types for a shadow or a container.
int FishSprite::getFishZOrder() const {
    return 1000 - 10 * m_iFishType;
}

// Lifts the fish above the unraised ones as long as its type is below 100: type 20 goes from 800
// to 1800, while an unraised type 0 is at 1000.
void FishSprite::addZOrder() {
    setLocalZOrder(getFishZOrder() + 1000);
}

bool FishSprite::spinsOnly() const {
    return m_pFishInfo != nullptr && m_pFishInfo->m_szAnimName[0] == '\0' &&
           m_pFishInfo->m_iRotateSpeed != 0;
}

// --- setters -------------------------------------------------------------------

engine::Vec2 FishSprite::shadowPositionFor(const engine::Vec2& p) const {
    // The shadow lies left of and below the fish, closer for higher types: type 3 gives 27, and
    // type 40 gives -10, which is raised to 5.
    const float s = static_cast<float>(std::clamp(30 - m_iFishType, 5, 30));
    return engine::Vec2{p.x - s, p.y - s};
}

void FishSprite::setPosition(const engine::Vec2& requested) {
    engine::Vec2 p = requested;
    if (m_pLinked) {
        // A formation member keeps its place around the container whatever
        // its own path says; the asked-for point is kept for a later resume.
        m_ptLinkedPosition = requested;
        engine::Vec2 offset = m_ptLinkedOffset;
        if (m_iTaskKind == 3) {
            offset = TurnOffset(offset, m_pLinked->getRotation());
        } else if (m_iTaskKind == 4) {
            // The container's own rotation is driven by its spin action in this kind, so the
            // member's heading is used instead.
            offset = TurnOffset(offset, getRotation());
        }
        // A container at (400, 300) with no rotation and an offset of (0, 97) puts the member at
        // (400, 397).
        p = m_pLinked->getPosition() + offset;
    }
    engine::Sprite::setPosition(p);
    if (m_pShadow) {
        m_pShadow->setPosition(shadowPositionFor(p));
        // setRotation does not touch the shadow, so the shadow's heading is brought up to date
        // here.
        m_pShadow->setRotation(getRotation());
    }
    if (m_pTask) placeTask(p);
}

void FishSprite::placeTask(const engine::Vec2& p) {
    const float r = getRotation();
    switch (m_iTaskKind) {
        case 0:
        case 4:
            // Rotation is left alone because addTask's spin action may be driving it. The offset
            // is subtracted, the reverse of the linked case, so the container lands where its
            // leader's offset points back to.
            m_pTask->setPosition(p - TurnOffset(m_ptTaskOffset, r));
            break;
        case 1:
        case 3:
            m_pTask->setRotation(r);
            m_pTask->setPosition(p - TurnOffset(m_ptTaskOffset, r));
            break;
        case 2: {
            const double pi = 3.14159265358979323846;
            // Half the scaled height, cut to a whole number: a height of 120 at scale 0.5 gives
            // 30.
            const int h = static_cast<int>(getContentSize().height * getScale() * 0.5f);
            if (m_iFishID == kSideLabelFish) {
                // With a rotation of 0 the angle is 90, so the label sits h to the right. On a
                // flip path it becomes 270, which puts it h to the left.
                float a = r + 90.0f;
                if (checkFlip()) a += 180.0f;
                m_pTask->setRotation(a);
                const double rad = static_cast<double>(a) * pi / 180.0;
                m_pTask->setPosition(engine::Vec2{p.x + static_cast<float>(h * std::sin(rad)),
                                                  p.y + static_cast<float>(h * std::cos(rad))});
            } else {
                m_pTask->setRotation(r);
                // Above the fish on the screen whatever its heading; only the label's rotation
                // follows the fish.
                m_pTask->setPosition(engine::Vec2{p.x, p.y + static_cast<float>(h)});
            }
            break;
        }
        default:
            break;
    }
}

void FishSprite::setScale(float s) {
    engine::Sprite::setScale(s);
    if (m_pShadow) m_pShadow->setScale(s);
}

void FishSprite::setRotation(float degrees) {
    // A still picture with a spin turns only by its spin (through the x/y
    // rotation setters), never by the path's heading.
    if (spinsOnly()) return;
    engine::Sprite::setRotation(degrees);
}

void FishSprite::setOpacity(std::uint8_t opacity) {
    // A shadow is never drawn more than 200 opaque, also when its own fade
    // runs beside its fish's.
    if (checkShadow() && opacity > kShadowMaxOpacity) opacity = kShadowMaxOpacity;
    engine::Sprite::setOpacity(opacity);
    // A fish at 255 has its shadow at 200, and below 200 both fade with the same value.
    if (m_pShadow) m_pShadow->setOpacity(std::min(opacity, kShadowMaxOpacity));
}

void FishSprite::setColor(const engine::Color3B& color) {
    engine::Sprite::setColor(color);
    // The shadow stays black whatever tint the fish gets.
    if (m_pShadow) m_pShadow->setColor(engine::Color3B::BLACK);
}

void FishSprite::setFlippedX(bool flipped) {
    engine::Sprite::setFlippedX(flipped);
    if (m_pShadow) m_pShadow->setFlipX(flipped);
    if (m_pTask) m_pTask->setFlipX(flipped);
}

void FishSprite::resetColor() {
    setColor(engine::Color3B::WHITE);
}

void FishSprite::onExit() {
    unscheduleAllCallbacks();
    engine::Sprite::onExit();
}

// --- shadow, attachment, link --------------------------------------------------

void FishSprite::setShadow(FishSprite* shadow) {
    // Passing null drops the shadow but leaves the sprite's own shadow mark as it was.
    m_pShadow = shadow;
    if (shadow != nullptr) m_bShadow = false;
}

void FishSprite::setShadow(bool isShadow) {
    m_bShadow = isShadow;
}

void FishSprite::checkAndAddShadowAction() {
    if (checkShadow() || !m_pShadow) return;
    // Uses the status the fish has now, so a status change must come before this call.
    m_pShadow->play(static_cast<std::uint8_t>(m_iStatus));
    m_pShadow->setColor(engine::Color3B::BLACK);
}

// Neither adds the picture to a parent nor removes the previous one; both are up to the caller.
// The kind is stored even for a null picture, since linked members depend on it.
void FishSprite::addTask(engine::Sprite* task, int kind, int spin, const engine::Vec2& offset) {
    m_pTask = task;
    m_ptTaskOffset = offset;
    // Only these kinds spin, because placeTask overwrites the rotation of the others at each move.
    // A spin of 90 is a quarter turn per second.
    if ((kind == 0 || kind == 4) && spin != 0 && task != nullptr) {
        task->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(1.0f, static_cast<float>(spin))));
    }
    m_iTaskKind = kind;
}

// The sprite does not move until its next setPosition. A null node ends the link, and from then on
// the requested position is used as given.
void FishSprite::addLinked(engine::Node* node, const engine::Vec2& offset) {
    m_pLinked = node;
    m_ptLinkedOffset = offset;
    if (node == nullptr) return;
    const int z = getLocalZOrder();
    // The container is only ever moved down here, so after several members are linked it lies
    // below the lowest of them.
    if (node->getLocalZOrder() >= z) node->setLocalZOrder(z - 1);
}

void FishSprite::updateMulity(long m) {
    if (auto* label = dynamic_cast<TopMulity*>(m_pTask.get())) label->setText(m);
    // Stored also when the attachment is not a label or there is none.
    m_iLife = static_cast<int>(m);
}

void FishSprite::addRotationAction() {
    if (!spinsOnly()) return;
    runAction(engine::RepeatForever::create(
        engine::RotateBy::create(1.0f, static_cast<float>(m_pFishInfo->m_iRotateSpeed))));
}

// --- hit circles -----------------------------------------------------------------

const std::vector<CollisionPoint>& FishSprite::GetCurrentPoints() {
    const engine::Vec2& p = getPosition();
    const float rotation = getRotation();
    const std::size_t n = m_vcPoint.size();
    PlacedCircles& k = m_placed;
    // The local circles are compared as well as the position and rotation, so a changed list
    // forces a rebuild. Their number is tested before std::equal runs, which keeps the comparison
    // inside the kept array.
    if (k.valid && k.x == p.x && k.y == p.y && k.rotation == rotation && k.count == n &&
        m_vcCurPoint.size() == n && std::equal(m_vcPoint.begin(), m_vcPoint.end(), k.local.begin()))
        return m_vcCurPoint;
    RebuildScreenCircles(m_vcPoint, rotation, p.x, p.y, m_vcCurPoint);
    // A fish with more circles than the kept array holds is never marked valid, so its circles are
    // rebuilt on each call.
    k.valid = n <= kKeptCircles;
    if (k.valid) {
        k.x = p.x;
        k.y = p.y;
        k.rotation = rotation;
        k.count = n;
        std::copy(m_vcPoint.begin(), m_vcPoint.end(), k.local.begin());
    }
    return m_vcCurPoint;
}

}  // namespace FishSpace
