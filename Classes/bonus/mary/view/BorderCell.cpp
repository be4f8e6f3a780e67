/*
 * Draws one cell of the slot ring and plays its effects. init() stacks plate, glow and fish, and
 * setStatus() switches between the looks. A win runs as a chain on the fish: it grows, winStep()
 * reports to the callback and plays the fish, and winEnd() returns the cell to idle before
 * reporting the end. The exit status instead moves the whole cell and then asks the callback for
 * the bomb.
 */
#include "Classes/bonus/mary/view/BorderCell.h"

#include "Classes/bonus/mary/view/MaryCallback.h"
#include "Classes/bonus/mary/view/MaryPictures.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr int kWinPlays = 18;
constexpr float kWinSpeed = 4.f;
constexpr float kFishFill = 0.72f;  // share of the plate the fish may cover
}  // namespace

BorderCell* BorderCell::create(int index, uint8_t type, MaryCallback* callback) {
    return engine::createWithInit<BorderCell>(index, type, callback);
}

bool BorderCell::isBig(int index) {
    // The result decides the cell's size, its plate and glow pictures, and how far the fish grows
    // on a win.
    return index == 0 || index == 3 || index == 6 || index == 10 || index == 16;
}

bool BorderCell::init(int index, uint8_t type, MaryCallback* callback) {
    if (!Node::init()) return false;
    m_iIndex = index;
    m_cbType = type;
    m_pCallback = callback;
    const bool big = isBig(index);
    m_fSize = big ? kBigSize : kSmallSize;
    setContentSize(engine::Size{m_fSize, m_fSize});
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    const engine::Vec2 middle{m_fSize / 2, m_fSize / 2};

    engine::Sprite* plate =
        engine::Sprite::createWithPicture(big ? "m_cell_big.png" : "m_cell_small.png");
    plate->setPosition(middle);
    addChild(plate, 0);
    m_pGlow =
        engine::Sprite::createWithPicture(big ? "m_cell_big_light.png" : "m_cell_small_light.png");
    m_pGlow->setPosition(middle);
    m_pGlow->setVisible(false);
    addChild(m_pGlow, 2);
    m_pFish = marypics::FishPicture(type, engine::Size{m_fSize * kFishFill, m_fSize * kFishFill},
                                    marypics::FishTurn(type));
    m_pFish->setPosition(middle);
    // The picture is already scaled to fit the plate, so this value, not 1, is the fish's normal
    // size for later effects.
    m_fFishScale = m_pFish->getScale();
    addChild(m_pFish, 3);
    return true;
}

void BorderCell::setStatus(uint8_t status) {
    m_cbStatus = status;
    const engine::Vec2 middle{m_fSize / 2, m_fSize / 2};
    switch (status) {
        // Undoes what a win leaves behind: its glow ends at scale 2 and opacity 0, so without the
        // reset a later kLit would show nothing. The cell's own position and scale, changed by
        // kExit, are not touched.
        case kIdle:
            m_pGlow->stopAllActions();
            m_pGlow->setVisible(false);
            m_pGlow->setScale(1.f);
            m_pGlow->setOpacity(255);
            if (m_pLight) {
                // The light exists only from a win until the next idle; clearing the pointer keeps
                // a second kIdle from removing it again.
                m_pLight->removeFromParent();
                m_pLight = nullptr;
            }
            m_pFish->stopAllActions();
            m_pFish->setScale(m_fFishScale);
            break;
        case kLit:
            m_pGlow->setVisible(true);
            break;
        case kWin: {
            m_pGlow->setVisible(true);
            // Glow, light and fish each run their own actions at the same time; only the fish's
            // chain leads on to winStep().
            m_pGlow->runAction(engine::Spawn::create(engine::FadeOut::create(0.2f),
                                                     engine::ScaleTo::create(0.2f, 2.f)));
            m_pLight = engine::Sprite::createWithPicture("m_light.png");
            m_pLight->setPosition(middle);
            m_pLight->setScale(m_fSize / 300.f * 1.6f);
            m_pLight->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360)));
            // Order 1 puts the turning light above the plate but below the glow and the fish.
            addChild(m_pLight, 1);
            const float grow = isBig(m_iIndex) ? 0.1f : 0.2f;
            // The growth is relative to the fitted size: a fish at 0.5 goes to 0.55 on a big cell
            // and to 0.6 on a small one.
            m_pFish->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2f, m_fFishScale * (1.f + grow)),
                                         engine::CallFunc::create([this] { winStep(); })));
            break;
        }
        case kExit:
            // Keeps the ring position before the move to m_centre overwrites it.
            m_home = getPosition();
            m_pGlow->setVisible(true);
            // Runs on the cell itself, so plate, glow and fish travel together; showBomb() comes
            // after 0.2 s of waiting and 0.4 s of moving.
            runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f),
                engine::Spawn::create(engine::ScaleTo::create(0.4f, 1.2f),
                                      engine::MoveTo::create(0.4f, m_centre)),
                engine::CallFunc::create([this] {
                    if (m_pCallback) m_pCallback->showBomb();
                })));
            break;
        default:
            break;
    }
}

void BorderCell::winStep() {
    if (m_pCallback) m_pCallback->drawUpdateScore();
    engine::FiniteTimeAction* plays = nullptr;
    if (engine::Animation* anim = marypics::FishAnimation(m_cbType, kWinSpeed)) {
        // winEnd() waits for all the plays, so their number and speed set how long the win lasts.
        plays = engine::Repeat::create(engine::Animate::create(anim), kWinPlays);
    } else {
        // A still picture: a pulse of the same length as a short animation.
        plays = engine::Repeat::create(
            engine::Sequence::create(engine::ScaleBy::create(0.1f, 1.08f),
                                     engine::ScaleBy::create(0.1f, 1.f / 1.08f)),
            kWinPlays / 2);
    }
    m_pFish->runAction(
        engine::Sequence::create(plays, engine::CallFunc::create([this] { winEnd(); })));
}

void BorderCell::winEnd() {
    // Idle comes first, so a status that winFinish() may set on this cell is not wiped afterwards.
    setStatus(kIdle);
    if (m_pCallback) m_pCallback->winFinish();
}
