// GameScoreHelper: a rolling counter fed with changes (ScoreFrag).
//
// Changes queue up while one plays; a batch of 2 or more that together last
// 2 s or more, or of 11 or more, plays as one change of their summed value
// lasting min(summed time, 2 s), so the counter never lags far behind. Each
// change rolls the label from the last end value e to max(0, e + value).
// When a change ends, its end value is written into the bound field of the
// view's player record (resolved against the current record each time, so a
// record replaced by a new scene info is never written through a stale
// pointer).
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/screenbase/UserGameInfo.h"
#include "Classes/view/score/NumberScroll.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

// One pending counter change.
struct ScoreFrag {
    float duration = 0.f;  // seconds
    int32_t value = 0;
};

class GameScoreHelper : public engine::Ref, public NumberScrollCallback {
public:
    static constexpr float kMaxSeconds = 2.f;
    static constexpr std::size_t kMergeCount = 11;
    using Field = int64_t UserGameInfo::*;

    static GameScoreHelper* create();
    ~GameScoreHelper() override;

    // Binds the label and the record field (null: none); the scroll starts at
    // the field's value (0 without a record or field).
    void setLabel(engine::LabelAtlas* label, Field field);
    // Queues a change and starts playing.
    void addScoreFrag(int32_t value, float duration);
    // The scroll's end value plus every change not yet played.
    long long getTotalScore() const;
    // The value the current change rolls to.
    long long getTargetScore() const;
    void start();
    void stop();
    bool isRunning() const { return m_bRunning; }
    NumberScroll* getScroll() const { return m_pScroll.get(); }
    std::size_t pendingCount() const { return m_vcPending.size(); }
    std::size_t playingCount() const { return m_vcPlaying.size(); }

    void scrollFinish(long long end) override;

    // Public so that create() can construct; use create().
    GameScoreHelper() = default;
    bool init() { return true; }

private:
    engine::RefPtr<NumberScroll> m_pScroll;
    std::vector<ScoreFrag> m_vcPending;  // capacity kept: no allocation once warm
    std::vector<ScoreFrag> m_vcPlaying;
    bool m_bRunning = false;
    Field m_pField = nullptr;
    long long m_lLastEnd = 0;
};
