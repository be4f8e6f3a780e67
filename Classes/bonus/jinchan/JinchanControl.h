// JinchanControl: the rules of the golden-toad betting wheel (requests 127
// and 128, notifications 131 and 132).
//
// A visit opens with request 127. Every bet request (eight bets, one per
// slot of JinchanSlots) is then a whole game: the rules pick the result
// fish, one of the board cells showing it, pay the bet on that fish at its
// multiple and take every bet, booking the net through the host.
//
// The result fish, in this order:
//   - a new installation (less than a day old) wins its best-paying bet in
//     its first three games, as long as the budget "new_limit" covers what
//     it would pay beyond the bets;
//   - otherwise a player segment (0 new installation past its budget,
//     1 bought within three days, 2 more than 14 login days, 3 others) sets
//     the chance "user_type_rate" that the game pays as little as possible
//     (the smallest payout, 0 on any slot without a bet);
//   - otherwise a fish of the 5-times group with chance "type_5_rate", else
//     of the 20-times group, each fish of the group alike.
// The budget and the games played persist under "__DATA_KEY_JINCHAN_INFO__".
//
// Headless: the player record, the coin booking and the view are reached
// through AccountsHost; the store through LocalDataUtil. Main thread only.
#pragma once

#include <cstdint>

#include "Classes/bonus/jinchan/JinchanSlots.h"
#include "Classes/server/accounts/AccountsHost.h"

class JinchanControl {
public:
    // How the result fish of a game was chosen.
    enum class Mode : uint8_t { NewPlayer, PayLittle, LowGroup, HighGroup };
    // A bet above this (or a total above it) is refused, so that 20 times a
    // bet and the net stay 32-bit amounts.
    static constexpr int32_t kMaxBet = 100000000;
    static constexpr uint32_t kNewInstallSeconds = 86401;
    static constexpr uint32_t kRecentBuySeconds = 259200;
    static constexpr int kNewPlayerGames = 3;

    struct Result {
        Mode mode = Mode::PayLittle;
        int segment = 0;   // the player segment (NewPlayer: none, 0)
        int slot = -1;     // the slot whose fish was chosen
        int cell = -1;     // the winning board cell
        int paySlot = -1;  // the slot paid (the last slot with the cell's fish)
        int32_t net = 0;   // payout minus the bets
    };

    explicit JinchanControl(AccountsHost& host) : m_host(host) {}

    // 127: opens a visit and sends notification 131 (one 0 byte).
    int OnJinchanCome(const void* pData, unsigned short wDataSize);
    // 128: one game for the eight bets; notification 132 (net, cell). Refused
    // with no reply and no coin moving without an open visit, with a negative
    // or too large bet, with no bet at all, when the bets exceed the player's
    // coins, or when the configuration cannot make a board.
    int OnJinchanBet(const void* pData, unsigned short wDataSize);
    bool isOpen() const { return m_bOpen; }
    // Ends the visit (the level ends).
    void close() { m_bOpen = false; }

    // The player segment 1..3 of an installation past its first day, at `now`.
    static int userSegment(int64_t now);
    // Picks the result of a game for valid bets and moves the stored budget
    // and game count; draws from the server's generator. No booking.
    static Result play(const JinchanSlots& slots, const int32_t (&bets)[JinchanSlots::kSlots],
                       int64_t now);

private:
    AccountsHost& m_host;
    bool m_bOpen = false;
};
