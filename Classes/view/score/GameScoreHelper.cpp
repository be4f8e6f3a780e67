/*
 * Feeds queued score changes one after another into one NumberScroll and writes each finished
 * value back to the player record. addScoreFrag queues a change and calls start, which sets an
 * idle counter going through scrollFinish(-1). From then on the scroll's callback drives the
 * chain: scrollFinish books the end value, takes the next change and runs the scroll again until
 * both lists are empty.
 */
#include "Classes/view/score/GameScoreHelper.h"

#include <algorithm>

#include "Classes/screenbase/GameViewLayer.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/platform/Log.h"

namespace {
constexpr std::size_t kReserve = 32;
}

GameScoreHelper* GameScoreHelper::create() {
    GameScoreHelper* helper = engine::createWithInit<GameScoreHelper>();
    if (helper) {
        helper->m_vcPending.reserve(kReserve);
        helper->m_vcPlaying.reserve(kReserve);
    }
    return helper;
}

GameScoreHelper::~GameScoreHelper() {
    // The scroll was given this helper as its callback and other owners may keep it alive, so the
    // link is cut here.
    if (m_pScroll) m_pScroll->setCallback(nullptr);
}

void GameScoreHelper::setLabel(engine::LabelAtlas* label, Field field) {
    if (m_pScroll) {
        m_pScroll->setCallback(nullptr);
        m_pScroll->removeFromParent();
    }
    m_pField = field;
    UserGameInfo* record = GameViewLayer::m_pUserGameInfo;
    const long long value = record && field ? std::max<long long>(0, record->*field) : 0;
    // The starting value counts as already reported, or the check in scrollFinish would log a lost
    // change on the first run.
    m_lLastEnd = value;
    m_pScroll = NumberScroll::create(label, value, value, 0.f, this, false);
}

void GameScoreHelper::addScoreFrag(int32_t value, float duration) {
    m_vcPending.push_back(ScoreFrag{duration, value});
    start();
}

long long GameScoreHelper::getTotalScore() const {
    long long total = m_pScroll ? m_pScroll->getEndScore() : 0;
    for (const ScoreFrag& f : m_vcPending) total += f.value;
    for (const ScoreFrag& f : m_vcPlaying) total += f.value;
    return total;
}

long long GameScoreHelper::getTargetScore() const {
    return m_pScroll ? m_pScroll->getEndScore() : 0;
}

void GameScoreHelper::start() {
    m_bRunning = true;
    if (!m_vcPlaying.empty() || (m_pScroll && m_pScroll->CheckRun())) return;
    scrollFinish(-1);
}

void GameScoreHelper::stop() {
    m_bRunning = false;
    // Both lists are emptied before the scroll ends, so a scrollFinish that follows finds nothing
    // to start.
    m_vcPending.clear();
    m_vcPlaying.clear();
    if (m_pScroll && m_pScroll->CheckRun()) m_pScroll->end();
}

void GameScoreHelper::scrollFinish(long long end) {
    // -1 comes from start and means no run has ended; real end values are clamped to 0 or more, so
    // the two can't clash.
    if (end != -1) {
        if (UserGameInfo* record = GameViewLayer::m_pUserGameInfo; record && m_pField)
            record->*m_pField = end;
        m_lLastEnd = end;
    }
    if (m_vcPending.empty() && m_vcPlaying.empty()) {
        m_bRunning = false;
        return;
    }
    if (m_vcPlaying.empty()) {
        m_vcPlaying.insert(m_vcPlaying.end(), m_vcPending.begin(), m_vcPending.end());
        m_vcPending.clear();
    }
    float seconds = 0.f;
    long long sum = 0;
    for (const ScoreFrag& f : m_vcPlaying) {
        seconds += f.duration;
        sum += f.value;
    }
    // Four changes of 0.5 s reach 2 s and become one; a lone 3 s change is below both counts and
    // keeps its full time.
    if ((m_vcPlaying.size() >= 2 && seconds >= kMaxSeconds) || m_vcPlaying.size() >= kMergeCount) {
        m_vcPlaying.clear();
        m_vcPlaying.push_back(ScoreFrag{std::min(seconds, kMaxSeconds), static_cast<int32_t>(sum)});
    }
    // Taken off the list before it runs, since getTotalScore already counts the running change
    // through the scroll's end value.
    const ScoreFrag frag = m_vcPlaying.front();
    m_vcPlaying.erase(m_vcPlaying.begin());
    if (!m_pScroll) return;
    const long long e = m_pScroll->getEndScore();
    // A scroll whose end is not the one last reported lost a change.
    if (e > 0 && e != m_lLastEnd) engine::logCheckFailed(__FILE__, "run", __LINE__);
    const long long to = std::max<long long>(0, e + frag.value);
    m_pScroll->reInit(e, to, frag.duration);
    m_pScroll->run();
}
