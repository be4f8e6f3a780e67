// CompareControl: the rules of the double-or-nothing card game offered after
// a boss dies (requests 121-123, notifications 128 and 129).
//
// A game opens with part of the boss win as its stake (setStart). Each guess
// ("big" 8-K, "small" A-6) draws one card: a 7 is a draw and changes nothing,
// a right guess pays the stake and doubles it, a wrong one takes the stake and
// ends the game. The player may leave at any decision (123 with 0); the game
// also ends on its own after six wins in a row. Whether a guess wins is drawn
// from a percentage set by the player account of the profit control
// ("CompareWin1..4" by "CompareSection1..3"); the very first card of an
// installation always follows the guess.
//
// Headless: it reaches the player record, the profit control, the coin
// booking and the view only through AccountsHost. Main thread only.
#pragma once

#include <cstdint>

#include "Classes/server/accounts/AccountsHost.h"

class CompareControl {
public:
    static constexpr uint8_t kChooseSmall = 0;
    static constexpr uint8_t kChooseBig = 1;
    static constexpr uint8_t kNone = 255;
    // Outcomes of a card (byte 1 of notification 129).
    static constexpr uint8_t kLost = 0;
    static constexpr uint8_t kWon = 1;
    static constexpr uint8_t kDraw = 2;
    static constexpr uint8_t kDrawRank = 7;
    // A game closes after this many wins in a row.
    static constexpr uint16_t kMaxWins = 6;
    // No stake may grow beyond this: the coins of one card are booked as a
    // 32-bit amount, so a game whose doubled stake would pass it closes.
    static constexpr int64_t kMaxStake = 2100000000;

    explicit CompareControl(AccountsHost& host) : m_host(host) {}

    // Opens (bStart) a game with stake min(lWin, "CompareInto"), or closes
    // it. A stake of 0 or less opens nothing (logged). The win count of a
    // game already open is kept.
    void setStart(bool bStart, long long lWin);
    // Stores the guess of the open game; false (logged) without a game or
    // for a guess other than small (0) or big (1).
    bool choose(unsigned char cbChoose);
    // The win percentage for the current player account (accumulator 0).
    uint8_t getCompareWin() const;
    // Draws the rank of the next card for the stored guess (see the .cpp).
    uint8_t randDice();
    // 0 small (ranks below 7), 1 big (8..13), 2 neither (7, or above 13).
    static uint8_t checkBig(uint8_t cbRank);
    // Draws and settles one card of the open game: its byte (rank in the low
    // four bits, suit 1..4 in the high four) and the coins it moves (the
    // stake when won, minus the stake when lost, 0 for a draw). Returns the
    // outcome; 0 with card 0 when no game is open or no guess is stored.
    uint8_t randResult(long long& lCoins, unsigned char& cbCard);
    long long getCompareScore() const { return m_lCompareScore; }
    bool isStart() const { return m_bStart != 0; }
    uint16_t getWinCount() const { return m_wWinCount; }
    uint8_t getChoose() const { return m_cbChoose; }
    uint8_t getDice() const { return m_cbDice; }
    // Closes the game: no stake, no guess, no wins.
    void reset();

    // --- requests (the dispatcher has checked the byte counts) ------------------
    // 121: byte 0 does nothing; otherwise notification 128 with the stake.
    // Refused (0) without an open game.
    int OnCompareConfirm(const void* pData, unsigned short wDataSize);
    // 122: one card for the guess, booked through the host, notification 129.
    // Refused with nothing drawn and no coin moving without an open game, for
    // a guess other than 0 or 1, or when the player's coins are below the
    // stake (a lost card could not be paid).
    int OnChooseCompare(const void* pData, unsigned short wDataSize);
    // 123: byte 0 closes the game (the player keeps what the cards paid).
    // Refused (0) without an open game.
    int OnCompareContinue(const void* pData, unsigned short wDataSize);

private:
    AccountsHost& m_host;
    uint8_t m_bStart = 0;
    int64_t m_lCompareScore = 0;
    uint8_t m_cbChoose = kNone;
    uint8_t m_cbDice = kNone;
    uint16_t m_wWinCount = 0;
};
