// LevelShopBot: the autoplay's purchases in a level. When the coins run low
// (below ten shots of the current cannon) it taps the shop button, taps the
// first pack, pays in the sandbox store's confirmation, waits for the answer
// and closes the result message and the shop — once per level visit, through
// the same taps a player makes. step() answers true while it is busy, so the
// rest of the bot waits.
#pragma once

#include <functional>

class TollViewLayer;

class LevelShopBot {
public:
    static constexpr double kPause = 0.6;
    using Tap = std::function<void(float x, float y)>;

    bool step(TollViewLayer& level, double time, const Tap& tap);
    int purchasesStarted() const { return m_iStarted; }

private:
    double m_lastAction = -10;
    const void* m_pLevel = nullptr;  // the visit the purchase belongs to
    bool m_bBought = false;
    int m_iStarted = 0;
};
