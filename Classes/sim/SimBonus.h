// SimBonus: how the simulator's player answers the compare and golden-toad
// offers, and what those games pay.
//
// The compare game is offered by the server after a boss (notification 127);
// the golden toad by the level after a win display worth more than twice the
// cannon, at most once per 30 s while its button shows. The player takes an
// offer with probability `share`. In the compare game it guesses big or
// small at random and plays on until a card loses, the game ends by itself
// (as the autoplay bot does) or it has won `compareWins` cards; in the golden toad it places
// `chips` chips of the cannon's multiple on random fish, one game per offer. Requests go out in the
// frame after the offer (never from inside a notification). Coin changes while a bonus request runs
// are booked here, signed, so the caller can count them as part of the return.
#pragma once

#include <cstdint>

#include "Classes/sim/SimStats.h"

namespace FishSpace {
class FishesManageServer;
}

namespace fishsim {

class SimBonus {
public:
    static constexpr long long kJinchanOfferFrames = 1200;  // the button's 30 s

    SimBonus(FishSpace::FishesManageServer& server, SimResult& result, long seed);
    void configure(double share, int chips, int compareWins = 6);

    // A notification of the bonus games (127-132); true when it was one.
    bool onEvent(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize);
    // A win display of `win` coins at cannon `cannon` at frame `frame`.
    void onWinShown(long long win, int cannon, long long frame);
    // Plays what the last frame offered.
    void step(long long frame);
    // A bonus request is running: coin changes belong to its game.
    bool active() const { return m_active != nullptr; }
    void book(long long coins);

private:
    bool take();
    uint32_t draw(uint32_t bound);
    void playCompare();
    void playJinchan();

    FishSpace::FishesManageServer& m_server;
    SimResult& m_result;
    double m_share = 0.0;
    int m_chips = 10;
    int m_compareWins = 6;
    unsigned short m_rng[3];
    BonusStat* m_active = nullptr;
    bool m_compareDue = false;
    bool m_jinchanDue = false;
    long long m_jinchanUntil = -1;  // frame the offer button goes away
    // What the last compare result said.
    uint8_t m_lastOutcome = 255;
    bool m_gotResult = false;
};

}  // namespace fishsim
