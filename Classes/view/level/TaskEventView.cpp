/*
 * Turns each task notification into changes on the fish layer, the chain, the cannon and the win
 * effects. finish picks a handler by task number, and spritesFinish serves every task without a
 * handler of its own: it gathers the task's sprites, adds up their multiples, marks them dead,
 * compares the win with the total and then shows coins and numbers at their centre. The comparison
 * only logs, so a mismatch does not hold back the display. The static GameViewLayer::m_bLight is
 * set by appear for task 17 and must be cleared by either finish or timeUp.
 */
#include "Classes/view/level/TaskEventView.h"

#include <cmath>
#include <cstring>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/BossNotice.h"
#include "Classes/view/level/ChainDrag.h"
#include "Classes/view/level/DoubleCannon.h"
#include "Classes/view/level/GoldIconLayer.h"
#include "Classes/view/level/SceneryLayers.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
bool isBoss(std::uint8_t task) {
    return FishSpace::FishLayer::CheckBoss(task);
}

// A sprite that is still on the playfield in some form (not yet handed back).
bool shown(const FishSpace::FishSprite* s) {
    // Accepts null, so the result of findFish can be passed in directly.
    return s != nullptr && !s->checkShadow() && !s->freeStatus();
}
}  // namespace

TaskEventView::TaskEventView(TollViewLayer& level) : m_level(level) {
    m_found.reserve(16);
}

bool TaskEventView::winMatches(long long win, int base, long long sumMulity, bool bDouble) {
    // The cast comes before the multiplication to keep the product in 64 bits. Base 100 with
    // multiples adding up to 45 gives 4500, or 9000 when doubled.
    return win == static_cast<long long>(base) * sumMulity * (bDouble ? 2 : 1);
}

bool TaskEventView::winCovers(long long win, int base, long long sumMulity, bool bDouble) {
    return win >= static_cast<long long>(base) * sumMulity * (bDouble ? 2 : 1);
}

bool TaskEventView::winWithin(long long win, int base, long long lowest, long long highest,
                              bool bDouble) {
    const long long unit = static_cast<long long>(base) * (bDouble ? 2 : 1);
    // The first test also guards the division against a base of 0. With base 100 doubled the unit
    // is 200, so a win of 9000 is multiple 45, while 9100 is refused because it is no whole
    // multiple.
    if (unit <= 0 || win % unit != 0) return false;
    return win / unit >= lowest && win / unit <= highest;
}

bool TaskEventView::paysFreshMulity(std::uint8_t task) {
    // Task 16 is left out because spritesFinish checks it with winCovers instead.
    return task == 25 || (FishSpace::FishLayer::CheckManyFishCom(task) && task != 16);
}

bool TaskEventView::showsCoins(std::uint8_t task) {
    return FishSpace::FishLayer::CheckManyFishCom(task) || isBoss(task) || task == 16 || task == 25;
}

// --- 106 --------------------------------------------------------------------------------

void TaskEventView::appear(const CMD_S_TaskAppear& rec) {
    const std::uint8_t task = rec.cbTaskID;
    if (task == 8) return;
    // Chain lightning is a mode of the whole level, so no fish is added for it.
    if (task == 17) {
        GameViewLayer::m_bLight = true;
        m_level.chain().addChainLight();
        SoundUtil::sharedEngine()->playEffect(kChainSound);
        return;
    }
    std::uint8_t types[20] = {0};
    // The record's type list must fit into these 20 bytes; entries it does not fill stay 0.
    std::memcpy(types, rec.cbFishType, sizeof rec.cbFishType);
    // The chest names its carrier by fish id and member index.
    const int member = task == 7 ? rec.iFishID[1] : 0;
    m_level.getFishLayer()->addFishTask(task, rec.iTrackID, rec.iFishID[0], member, types,
                                        static_cast<std::uint16_t>(rec.lValue));
}

// --- 107 --------------------------------------------------------------------------------

void TaskEventView::finish(const CMD_S_TaskAppear& rec) {
    ++m_level.stats().taskFinishes;
    const std::uint8_t task = rec.cbTaskID;
    switch (task) {
        case 0:
        case 5:
            bombFinish(rec);
            break;
        case 2: {
            FishSpace::FishSprite* fish = m_level.getFishLayer()->findFish(2, 0);
            // A fish that is missing, a shadow or already handed back is passed on as null.
            m_level.doubleCannon().doubleActive(shown(fish) ? fish : nullptr);
            return;  // the double form comes from the fish itself
        }
        case 7:
            chestFinish(rec);
            break;
        case 17:
            chainFinish(rec);
            break;
        case 24:
            slotRingFinish(rec);
            break;
        default:
            spritesFinish(rec);
            break;
    }
    // Reached by every task except 2, which returned above, so any of these finishes can also
    // start the double reward.
    if (rec.cbDoubleStart == 1) m_level.doubleCannon().doubleReach(nullptr);
}

void TaskEventView::roundEffect(const CMD_S_TaskAppear& rec) {
    // A finish without a win or a multiple shows no win display, though the rest of its handling
    // still runs.
    if (rec.lValue <= 0 || rec.wBulletMulity == 0) return;
    m_level.hud().effects().addRoundEffect(rec.cbTaskID, rec.lValue, rec.wBulletMulity,
                                           rec.cbDouble != 0);
}

void TaskEventView::bombFinish(const CMD_S_TaskAppear& rec) {
    // The bomb may be missing here; the blast then goes off at the centre of the screen. Its
    // position is read before the sprite is freed below.
    FishSpace::FishSprite* bomb = m_level.getFishLayer()->findFish(rec.cbTaskID, 0);
    const engine::Vec2 at =
        bomb ? bomb->getPosition()
             : engine::Vec2{GameViewLayer::offCenterX(0.f), GameViewLayer::offCenterY(0.f)};
    m_level.hud().effects().addBombEffect(at, true);
    roundEffect(rec);
    if (shown(bomb)) bomb->immediatelyFree();
}

void TaskEventView::chestFinish(const CMD_S_TaskAppear& rec) {
    FishSpace::FishLayer& fish = *m_level.getFishLayer();
    // The pearls start from the chest if it is found, otherwise from the carrier, otherwise from
    // the screen centre.
    FishSpace::FishSprite* chest = fish.findFish(7, 0);
    // The carrier died with its chest on the server.
    FishSpace::FishSprite* carrier = fish.findFish(rec.iFishID[0], rec.iFishID[1]);
    const engine::Vec2 from =
        chest     ? chest->getPosition()
        : carrier ? carrier->getPosition()
                  : engine::Vec2{GameViewLayer::offCenterX(0.f), GameViewLayer::offCenterY(0.f)};
    if (carrier && carrier->checkValid()) carrier->SetFishDead();
    if (rec.lValue >= 1)
        m_level.hud().effects().addPearl(from, from + engine::Vec2{0.f, 40.f}, rec.lValue);
    if (shown(chest)) chest->immediatelyFree();
}

void TaskEventView::chainFinish(const CMD_S_TaskAppear& rec) {
    roundEffect(rec);
    m_level.chain().lightChainFinish();
    // Adding 0 leaves the score as it is and only refreshes the label.
    m_level.hud().addScore(0);
    GameViewLayer::m_bLight = false;
}

void TaskEventView::slotRingFinish(const CMD_S_TaskAppear& rec) {
    // The level's hand-over: the fish spins off and the slot-ring game opens
    // with the cell score that rides in the win field.
    m_level.onMaryWon(static_cast<int>(rec.lValue));
}

void TaskEventView::spritesFinish(const CMD_S_TaskAppear& rec) {
    const std::uint8_t task = rec.cbTaskID;
    FishSpace::FishLayer& layer = *m_level.getFishLayer();
    // The vector is a member kept between finishes to save allocations, so sprites of the previous
    // task must be cleared out first.
    m_found.clear();
    layer.findFish(task, m_found);
    // The ordinary fish that carried the task (the shoal's members, the
    // same-kind bomb's carrier) die with it, whatever the catch showed.
    const int carried = task == 1 ? std::min<int>(rec.cbFishCount, 5) : task == 4 ? 1 : 0;
    // At most five carriers are read for task 1 and exactly one for task 4; other tasks add none.
    for (int i = 0; i < carried; ++i) {
        const int id = rec.iFishID[i];
        if (id > 254) layer.findFish(id, m_found);
    }
    long long sum = 0;
    long long lowest = 0;
    long long highest = 0;
    engine::Vec2 centre;
    int n = 0;
    for (FishSpace::FishSprite* s : m_found) {
        // Shadows count neither towards the multiples nor towards the centre, and they are not
        // killed here.
        if (s->checkShadow()) continue;
        sum += s->m_iLife;
        const FishSpace::SingleFishInfo* info =
            FishSpace::FishConfInfo::GetFishInfo(s->m_iFishType);
        // A type without configuration contributes its own multiple to both bounds. Two sprites
        // with ranges 10 to 20 and 30 to 30 accept any total from 40 to 50.
        lowest += info != nullptr ? info->m_iLifeMin : s->m_iLife;
        highest += info != nullptr ? info->m_iLifeMax : s->m_iLife;
        centre += s->getPosition();
        ++n;
        // Fish that are already dying are skipped so that their death is not started again.
        if (s->checkValid() || s->m_iStatus == FishSpace::FISH_STATUS_WAIT_FREE) s->SetFishDead();
    }
    const bool doubled = rec.cbDouble != 0;
    bool matches = false;
    if (task == 16 || task == 4) {
        // The two-kind sweep and the same-kind bomb also pay for the ordinary
        // fish of their kinds that were swimming (their catch comes on its
        // own); their win only has to cover the sprites.
        matches = winCovers(rec.lValue, rec.wBulletMulity, sum, doubled);
    } else if (paysFreshMulity(task)) {
        // The server draws these multiples afresh when the task finishes, so
        // the sprites' own draws are not what it pays: the win must be one
        // their types can draw, and the number shown is the multiple paid.
        matches = winWithin(rec.lValue, rec.wBulletMulity, lowest, highest, doubled);
        // Replaces the sprites' total with the paid multiple for the win number: 9000 at base 100
        // doubled gives 45. The divisor cannot be 0, since winWithin has already refused such a
        // base.
        if (matches)
            sum = rec.lValue / (static_cast<long long>(rec.wBulletMulity) * (doubled ? 2 : 1));
    } else {
        matches = winMatches(rec.lValue, rec.wBulletMulity, sum, doubled);
    }
    // Without sprites there is nothing to compare the win with, so the check is skipped and the
    // centre of the screen is used below.
    if (n > 0 && !matches) engine::logCheckFailed(__FILE__, "onTaskEvent", __LINE__);
    if (n > 0) centre = centre * (1.f / static_cast<float>(n));
    if (n == 0)
        centre = engine::Vec2{GameViewLayer::offCenterX(0.f), GameViewLayer::offCenterY(0.f)};

    WinEffects& effects = m_level.hud().effects();
    const int base = rec.wBulletMulity;
    // The base test protects the divisions that follow.
    if (showsCoins(task) && rec.lValue > 0 && base > 0) {
        m_level.getGoldLayer()->fly(centre, base, rec.lValue / base);
        // The stack is half the win counted in bases: 9000 at base 100 gives 90 and a stack of 45.
        // A win of a single base rounds down to 0 and gets no stack.
        const long long stack = rec.lValue / base / 2;
        if (stack >= 1) effects.addGoldSuperposition(stack, rec.lValue);
        effects.addScoreNum(centre, static_cast<int>(sum), doubled, rec.lValue);
    }
    roundEffect(rec);
    if (isBoss(task)) m_level.getBGLayer()->ShakeScreen();
    if (task == 25) flyGoldenToad(centre);
}

void TaskEventView::flyGoldenToad(const engine::Vec2& from) {
    engine::Sprite* toad = engine::Sprite::createWithPicture("jc_icon.png");
    toad->setPosition(from);
    UILayer& ui = *m_level.getUILayer();
    ui.addChild(toad, 20);
    const engine::Vec2 to{GameViewLayer::offCenterX(260.f), GameViewLayer::offBottom(180.f)};
    const engine::Vec2 d = to - from;
    // The flight time follows from the distance: 480 across and 640 up is 800 units, which takes
    // one second.
    const float seconds = std::sqrt(d.x * d.x + d.y * d.y) / kToadSpeed;
    // The callback fires after this function has returned, so it captures a copy of the level
    // pointer rather than a reference to a local.
    TollViewLayer* level = &m_level;
    // goldenToadOffer is called only when the icon has landed and shrunk, and the icon removes
    // itself last.
    toad->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.4f, 0.8f),
                                  engine::EaseOut::create(engine::MoveTo::create(seconds, to), 2.f),
                                  engine::ScaleTo::create(0.25f, 0.66f),
                                  engine::CallFunc::create([level] { level->goldenToadOffer(); }),
                                  engine::RemoveSelf::create()}));
}

// --- 109 --------------------------------------------------------------------------------

void TaskEventView::timeUp(const CMD_S_TaskAppear& rec) {
    const std::uint8_t task = rec.cbTaskID;
    engine::log("time up task[%d]", task);
    // Task 2 with the flag set is not handled here and goes on to freeFish like an ordinary task.
    if (task == 2 && rec.cbDouble == 0) {
        m_level.doubleCannon().doubleTimeup();
        return;
    }
    if (task == 17) {
        // The chain ended without a payout: nothing may stay struck.
        m_level.chain().lightChainFinish();
        GameViewLayer::m_bLight = false;
        return;
    }
    m_level.getFishLayer()->freeFish(task, 0);
}

// --- 110 and 111 ----------------------------------------------------------------------------

void TaskEventView::taskFish(const CMD_S_TaskFish& rec) {
    // This record carries no fish types, so an all-zero list is passed.
    const std::uint8_t types[20] = {0};
    FishSpace::FishSprite* fish =
        m_level.getFishLayer()->addFishTask(rec.cbKind, 0, rec.iFishID, rec.iMemberIndex, types, 0);
    // For the other kinds adding the fish is all there is to do; only the chain needs the returned
    // sprite.
    if (rec.cbKind != 117) return;
    if (fish)
        m_level.chain().dragFish(fish);
    else
        m_level.SendDragFinish(0);
}

void TaskEventView::notice(const CMD_S_TaskNotice& rec) {
    BossNotice::show(*m_level.getUILayer(), rec.cbTaskID, rec.cbFishType, rec.cbNoticeTime);
}
