/*
 * Runs one reel as a strip of fish pictures that slides behind a clipped window and stops on a
 * type chosen beforehand. A spin goes through start, which asks travel for the distance, lays out
 * the whole strip with showStrip and slides it, and ends in land, which cuts the strip back to one
 * picture and reports runFinish. The type the reel rests on is kept between spins, so each strip
 * begins with the picture already in view. setStatus works on that resting picture for the win,
 * dimmed and idle looks, and a win reports back through cellWinEnd.
 */
#include "Classes/bonus/mary/view/CenterCell.h"

#include "Classes/bonus/mary/view/MaryCallback.h"
#include "Classes/bonus/mary/view/MaryPictures.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ClippingNode.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr int kWinPlays = 20;
constexpr float kWinSpeed = 4.f;
// 80 % of the window's width and 70 % of its height, so 108.8 by 102.2, which leaves a margin
// round the fish in its cell.
const engine::Size kFishBox{CenterCell::kWidth * 0.8f, CenterCell::kCellHeight * 0.7f};
}  // namespace

CenterCell* CenterCell::create(int index, const std::vector<uint8_t>& itemTypes,
                               MaryCallback* callback) {
    return engine::createWithInit<CenterCell>(index, itemTypes, callback);
}

bool CenterCell::init(int index, const std::vector<uint8_t>& itemTypes, MaryCallback* callback) {
    // nextType takes a remainder by the item count less one, so at least two types are needed: one
    // plain item and the exit.
    if (!Node::init() || itemTypes.size() < 2) return false;
    m_iIndex = index;
    m_items = itemTypes;
    m_pCallback = callback;
    setContentSize(engine::Size{kWidth, kCellHeight});
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    engine::Sprite* window = engine::Sprite::createWithPicture("m_reel_window.png");
    window->setPosition(engine::Vec2{kWidth / 2, kCellHeight / 2});
    addChild(window, 0);
    m_pClip = engine::ClippingNode::create(engine::Rect{0, 0, kWidth, kCellHeight});
    addChild(m_pClip, 1);
    m_pStrip = engine::Node::create();
    m_pClip->addChild(m_pStrip);
    m_cbPrevType = m_items[0];
    showStrip({m_cbPrevType});
    return true;
}

// Looks the type up among the plain items and wraps with the remainder: with seven items, index 5
// leads to (5 + 1) % 6 = 0. The exit type isn't found there and so leads to itself.
uint8_t CenterCell::nextType(uint8_t type) const {
    const std::size_t plain = m_items.size() - 1;  // the exit is never on a reel
    for (std::size_t k = 0; k < plain; ++k) {
        if (m_items[k] == type) return m_items[(k + 1) % plain];
    }
    return m_items.back();
}

// Walks the strip 30 steps, then counts on until the end type comes up. With six plain items 30
// steps are five full laps and lead back to the start, so going from item 0 to item 2 gives 32
// cells.
int CenterCell::travel(uint8_t fromType, uint8_t endType) const {
    int cells = 30;
    uint8_t t = fromType;
    for (int k = 0; k < cells; ++k) t = nextType(t);
    // Item order brings the end type round within one more lap.
    for (int extra = 0; extra <= static_cast<int>(m_items.size()); ++extra) {
        if (t == endType) return cells + extra;
        t = nextType(t);
    }
    return cells;  // a type that is not on the strip: land on what is there
}

// Stacks the pictures one cell height apart, the first in the window and the rest at growing y.
// m_pShown ends up on the last one, the picture a spin comes to rest on.
void CenterCell::showStrip(const std::vector<uint8_t>& types) {
    m_pStrip->removeAllChildren();
    m_pStrip->setPosition(engine::Vec2{0, 0});
    m_pShown = nullptr;
    for (std::size_t j = 0; j < types.size(); ++j) {
        engine::Sprite* fish =
            marypics::FishPicture(types[j], kFishBox, marypics::FishTurn(types[j]));
        fish->setPosition(
            engine::Vec2{kWidth / 2, kCellHeight / 2 + kCellHeight * static_cast<float>(j)});
        m_pStrip->addChild(fish);
        m_pShown = fish;
    }
}

void CenterCell::start(uint8_t type, bool bRun) {
    // Ends a win animation or dimming on the old picture before showStrip replaces it.
    setStatus(kIdle);
    m_cbEndType = type;
    // Without a spin the status stays idle and runFinish isn't called.
    if (!bRun) {
        m_cbPrevType = type;
        showStrip({type});
        return;
    }
    m_cbStatus = kSpinning;
    const int cells = travel(m_cbPrevType, type);
    std::vector<uint8_t> strip;
    strip.reserve(static_cast<std::size_t>(cells) + 1);
    uint8_t t = m_cbPrevType;
    strip.push_back(t);
    for (int k = 1; k < cells; ++k) strip.push_back(t = nextType(t));
    // The last picture is the requested type itself, not the next in item order, so the reel stops
    // on it even when travel didn't find it.
    strip.push_back(type);
    showStrip(strip);
    const float lap = 6.f * kCellHeight;
    // The four laps before cover 24 cells, and this last slide covers the rest: 8 cells, or 1168
    // units, for a travel of 32. The sum must equal the travel, or the last picture misses the
    // window's middle.
    const float last = static_cast<float>(cells - 24) * kCellHeight;
    m_pStrip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f * static_cast<float>(m_iIndex)),
         engine::EaseIn::create(engine::MoveBy::create(1.5f, engine::Vec2{0, -lap}), 2.f),
         engine::MoveBy::create(0.6f, engine::Vec2{0, -lap}),
         engine::MoveBy::create(0.6f, engine::Vec2{0, -lap}),
         engine::MoveBy::create(0.6f, engine::Vec2{0, -lap}),
         engine::EaseOut::create(engine::MoveBy::create(1.5f, engine::Vec2{0, -last}), 2.f),
         engine::CallFunc::create([this] { land(); })}));
}

// Replaces the long strip, now shifted by the whole travel, with a single picture at position 0.
// It is the same type in the same place, so the swap doesn't show. The status is idle before the
// callback runs, so a status set by the callback stays.
void CenterCell::land() {
    m_cbPrevType = m_cbEndType;
    showStrip({m_cbEndType});
    m_cbStatus = kIdle;
    if (m_pCallback) m_pCallback->runFinish(this);
}

void CenterCell::setStatus(uint8_t status) {
    m_cbStatus = status;
    switch (status) {
        case kIdle:
            if (m_pShown) {
                m_pShown->stopAllActions();
                m_pShown->setOpacity(255);
                m_pShown->setColor(engine::Color3B{255, 255, 255});
            }
            break;
        case kDimmed:
            if (m_pShown) {
                m_pShown->setOpacity(110);
                m_pShown->setColor(engine::Color3B{120, 120, 140});
            }
            break;
        case kWin: {
            // The position is in the parent's space, which is also where GameMaryView puts the
            // frame.
            if (m_pCallback) m_pCallback->createCellFrame(1, getPosition(), m_iIndex);
            if (!m_pShown) break;
            engine::FiniteTimeAction* plays = nullptr;
            if (engine::Animation* anim = marypics::FishAnimation(m_cbEndType, kWinSpeed)) {
                plays = engine::Repeat::create(engine::Animate::create(anim), kWinPlays);
            } else {
                // Without an animation the fish pulses instead: 10 rounds of 0.2 s, 2 s in all.
                // The two factors cancel out, so each round ends at the scale it began with.
                plays = engine::Repeat::create(
                    engine::Sequence::create(engine::ScaleBy::create(0.1f, 1.08f),
                                             engine::ScaleBy::create(0.1f, 1.f / 1.08f)),
                    kWinPlays / 2);
            }
            m_pShown->runAction(engine::Sequence::create(plays, engine::CallFunc::create([this] {
                                                             setStatus(kIdle);
                                                             if (m_pCallback)
                                                                 m_pCallback->cellWinEnd(this);
                                                         })));
            break;
        }
        default:
            break;
    }
}
