// StartScreenChores: what the autoplay does on the start screen before it
// presses start, through the same touches a player makes:
//   - a message in the way is closed with the back key;
//   - the daily bonus (it opens by itself) is collected, then closed;
//   - with at least 10 pearls the lucky wheel is spun once per visit;
//   - with fewer than kLowCoins coins one pack is bought in the sandbox
//     store (the first pack of the shop, confirmed with "Pay").
// step() answers true while a chore is under way.
#pragma once

#include <functional>

namespace engine {
class Scene;
}

class StartScreenChores {
public:
    static constexpr long long kLowCoins = 5000;
    using Tap = std::function<void(float x, float y)>;
    using Key = std::function<void()>;

    StartScreenChores(Tap tap, Key back) : m_tap(std::move(tap)), m_back(std::move(back)) {}
    // A new visit of the start screen.
    void enter();
    bool step(engine::Scene* scene, double time);

private:
    bool tapWidget(void* widget);

    Tap m_tap;
    Key m_back;
    double m_lastAction = -10;
    bool m_bSpun = false;
    bool m_bBought = false;
    int m_iRequestsAtShop = -1;
};
