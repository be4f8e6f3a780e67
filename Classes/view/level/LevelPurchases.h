// LevelPurchases: purchases answered while a level is shown. On
// "pay_result" (0.5 s later) the busy overlay goes, every recorded order is
// credited through the level's request 115 (SendPaySuccess) and shown on the
// score display (UpdateScore with both amounts), and the result appears as
// a message (PayResultView.h). The shop itself opens through popup 11 (the
// cart and coin + buttons).
#pragma once

class TollViewLayer;

class LevelPurchases {
public:
    explicit LevelPurchases(TollViewLayer& level);
    ~LevelPurchases();
    LevelPurchases(const LevelPurchases&) = delete;
    LevelPurchases& operator=(const LevelPurchases&) = delete;

    // What "pay_result" runs once its half second has passed.
    void onPayResult();

private:
    TollViewLayer& m_level;
};
