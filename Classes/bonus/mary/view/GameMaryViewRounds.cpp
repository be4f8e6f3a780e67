// The slot-ring rounds: the light running round the ring, the reels, the
// win of a round and the hand-over from one round to the next.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/bonus/mary/view/BorderCell.h"
#include "Classes/bonus/mary/view/CenterCell.h"
#include "Classes/bonus/mary/view/GameMaryView.h"
#include "Classes/bonus/mary/view/MaryLight.h"
#include "Classes/common/SoundUtil.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/platform/Log.h"

namespace {
// Scheduler keys on this node: unscheduling one must not stop the other, because the total may
// still be rolling when a new round starts.
const char* const kUpdateKey = "mary_update";
const char* const kScrollKey = "mary_total_scroll";
constexpr float kTick = 0.02f;
// Targets lie three laps of 20 cells beyond the resting positions 0..19, so a round takes between
// 41 steps (19 to 60) and 79 steps (0 to 79).
constexpr uint16_t kCellBase = 60;
}  // namespace

// On an empty queue it returns false and leaves prize as it was, which run() takes as the end of
// the game.
bool GameMaryView::getNextRemove(MaryPrize& prize) {
    if (m_vcPrize.empty()) return false;
    prize = m_vcPrize.front();
    m_vcPrize.pop_front();
    return true;
}

// Clears only what belongs to one round. The start cell and the total carry over.
void GameMaryView::reset() {
    m_wStepCount = 0;
    m_wFrameCount = 0;
    m_cbStopCount = 0;
    m_bWin = false;
}

// Clamping to 0 keeps the unsigned difference from wrapping once the light is on its target.
uint16_t GameMaryView::GetSpeed() const {
    const uint16_t left = m_wTargetPos > m_wLightPos ? m_wTargetPos - m_wLightPos : 0;
    return marylight::TicksPerStep(m_wStepCount, left);
}

// The guard keeps the index from going negative. A target of 65 reads m_ring[5].
uint8_t GameMaryView::getEndType() const {
    if (m_wTargetPos < kCellBase) return 0;
    return m_ring[(m_wTargetPos - kCellBase) % kRingCells];
}

void GameMaryView::run() {
    if (m_bEnding) return;
    SoundUtil::sharedEngine()->setBackSoundVolume(0.3f);
    reset();
    clearWinFrames();
    if (!getNextRemove(m_curPrize)) {
        maryEnd();
        return;
    }
    ++m_iRoundsPlayed;
    m_wLightPos = m_wStartPos;
    m_wTargetPos = m_curPrize.wCellIndex;
    // An index outside 60..79 names no ring cell: the light takes the cell
    // it names modulo the ring (or stays on its own cell), three laps round.
    if (m_wTargetPos < kCellBase || m_wTargetPos >= kCellBase + kRingCells) {
        // A target of 85 gives cell 5 and becomes 65, while one below 60 becomes 60 plus the start
        // cell, which is exactly three laps.
        const uint16_t cell = m_wTargetPos >= kCellBase ? m_wTargetPos % kRingCells : m_wStartPos;
        m_wTargetPos = static_cast<uint16_t>(kCellBase + cell);
    }
    for (BorderCell* cell : m_pBorder) cell->setStatus(BorderCell::kIdle);
    m_pBorder[m_wLightPos % kRingCells]->setStatus(BorderCell::kLit);
    for (int k = 0; k < kReels; ++k) {
        if (m_pCenter[k]) m_pCenter[k]->start(m_curPrize.cbFishType[k], true);
    }
    m_bSpinning = true;
    schedule([this](float dt) { update(dt); }, kTick, kUpdateKey);
}

// With no steps done and 60 to go, GetSpeed() is 8, so the first move comes on the eighth tick,
// after 0.16 s.
void GameMaryView::update(float /*dt*/) {
    // One call per 0.02-s tick: every GetSpeed() ticks the light moves a cell.
    if (++m_wFrameCount < GetSpeed()) return;
    m_wFrameCount = 0;
    m_pBorder[m_wLightPos % kRingCells]->setStatus(BorderCell::kIdle);
    ++m_wLightPos;
    ++m_wStepCount;
    m_pBorder[m_wLightPos % kRingCells]->setStatus(BorderCell::kLit);
    SoundUtil::sharedEngine()->playEffect(51 + m_wLightPos % 4);
    if (m_wLightPos < m_wTargetPos) return;
    stop();
    // The light counts as one stopped part, just as each reel does in runFinish(), so the parts
    // may stop in any order.
    ++m_cbStopCount;
    allStop();
}

void GameMaryView::stop() {
    unschedule(kUpdateKey);
    m_bSpinning = false;
}

// Judges the reel against the target cell, not the light's present one, so a reel may stop before
// the light arrives. One matching reel is enough to win, and a later mismatch does not clear
// m_bWin.
void GameMaryView::runFinish(CenterCell* cell) {
    if (!cell || m_bEnding) return;
    const uint8_t ringType = getEndType();
    BorderCell* target = m_pBorder[(m_wTargetPos - kCellBase) % kRingCells];
    if (ringType > 49) {
        // The exit: the cell flies to the centre and the game ends there.
        m_bWin = false;
        // Set first, so that later reel reports and run() return at once. The exit is not counted
        // as a stopped part and never reaches allStop().
        m_bEnding = true;
        stop();
        if (!m_vcPrize.empty()) engine::logCheckFailed(__FILE__, "runFinish", 300);
        target->setStatus(BorderCell::kExit);
        return;
    }
    if (cell->getEndType() == ringType)
        m_bWin = true;
    else
        cell->setStatus(CenterCell::kDimmed);
    ++m_cbStopCount;
    allStop();
}

// Runs its body once m_cbStopCount reaches kParts. A lost round starts the next one itself after a
// second; a won round waits for winFinish().
void GameMaryView::allStop() {
    if (m_cbStopCount < kParts) return;
    SoundUtil* sound = SoundUtil::sharedEngine();
    sound->setBackSoundVolume(0.f);
    sound->playEffect(m_bWin ? 41 : 45);
    if (!m_bWin) {
        // The landing cell becomes the next start, brought back to 0..19: 65 becomes 5.
        m_wStartPos = m_wTargetPos % kRingCells;
        runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                           engine::CallFunc::create([this] { run(); })));
        return;
    }
    const uint8_t ringType = getEndType();
    m_pBorder[(m_wTargetPos - kCellBase) % kRingCells]->setStatus(BorderCell::kWin);
    for (CenterCell* reel : m_pCenter) {
        if (reel && reel->getEndType() == ringType) reel->setStatus(CenterCell::kWin);
    }
}

// m_lTotal takes the win at once; only the displayed number lags behind it.
void GameMaryView::drawUpdateScore() {
    m_lTotal += m_curPrize.lWinScore;
    SoundUtil::sharedEngine()->playEffect(50);
    drawScore(m_lTotal);
}

void GameMaryView::winFinish() {
    m_wStartPos = m_wTargetPos % kRingCells;
    run();
}

// The value is recorded even without a label, because the roll in drawScore() counts on from it.
void GameMaryView::setShownTotal(long lScore) {
    m_lShownTotal = lScore;
    if (m_pTotal) m_pTotal->setString(std::to_string(lScore));
}

void GameMaryView::drawScore(long lScore) {
    // The shown number rolls up to the new total in about half a second.
    unschedule(kScrollKey);
    const long from = m_lShownTotal;
    if (lScore <= from) {
        setShownTotal(lScore);
        return;
    }
    // A rise of 1000 moves 40 a tick and takes 25 ticks. A rise below 25 would give a step of 0,
    // so at least 1 is added.
    const long step = std::max<long>(1, (lScore - from) / 25);
    schedule(
        [this, lScore, step](float) {
            // The cap keeps the last step from passing the total when the rise is not a multiple
            // of the step.
            const long next = std::min(lScore, m_lShownTotal + step);
            setShownTotal(next);
            if (next >= lScore) unschedule(kScrollKey);
        },
        kTick, kScrollKey);
}
