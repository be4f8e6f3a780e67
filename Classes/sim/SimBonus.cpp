/*
 * Plays the bonus games on behalf of the simulated player and books their figures in the shared
 * result. Server events and shown wins only mark a game as due; step() then plays it by sending
 * the server the player's messages. During a game m_active points at its statistics, so that
 * stakes reported through onEvent and coins passed to book() land on the right entry. Outside a
 * game it is null and such amounts are ignored.
 */
#include "Classes/sim/SimBonus.h"

#include <cstdlib>
#include <cstring>

#include "Classes/bonus/compare/CompareControl.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/server/game/FishesManageServer.h"

namespace fishsim {

namespace {
constexpr int kMaxCards = 200;  // draws included; a game ends long before
}

SimBonus::SimBonus(FishSpace::FishesManageServer& server, SimResult& result, long seed)
    : m_server(server), m_result(result) {
    // A private generator, apart from the server's and the player's.
    const unsigned long s = static_cast<unsigned long>(seed) * 40503UL + 977UL;
    // The seed fills the low 32 bits of the 48-bit nrand48 state, so equal seeds repeat the same
    // choices: seed 1 gives 41480 and 0 here.
    m_rng[0] = static_cast<unsigned short>(s);
    m_rng[1] = static_cast<unsigned short>(s >> 16);
    m_rng[2] = static_cast<unsigned short>(0x5DEC);
}

void SimBonus::configure(double share, int chips, int compareWins) {
    m_share = share;
    m_chips = chips;
    m_compareWins = compareWins;
}

uint32_t SimBonus::draw(uint32_t bound) {
    return bound == 0 ? 0 : static_cast<uint32_t>(nrand48(m_rng)) % bound;
}

bool SimBonus::take() {
    // A share of 0.25 accepts draws below 250000. A share of 0 or less declines without using up a
    // draw.
    return m_share > 0.0 && static_cast<double>(draw(1000000)) < m_share * 1000000.0;
}

bool SimBonus::onEvent(unsigned short sub, const void* data, unsigned short size) {
    switch (sub) {
        case SUB_S_COMPARE_START:
            ++m_result.bonus["compare"].offers;
            m_compareDue = true;
            return true;
        case SUB_S_COMPARE_RESULT: {
            // A message too short for its struct is dropped but still counts as handled.
            if (size < sizeof(CMD_S_CompareResult)) return true;
            CMD_S_CompareResult r;
            std::memcpy(&r, data, sizeof(r));
            m_lastOutcome = r.cbResult;
            m_gotResult = true;
            return true;
        }
        case SUB_S_COMPARE_SCORE: {
            if (size < sizeof(CMD_S_CompareScore) || m_active == nullptr) return true;
            CMD_S_CompareScore s;
            std::memcpy(&s, data, sizeof(s));
            m_active->staked += s.lScore;
            return true;
        }
        case SUB_S_MARY_RESULT:
            return false;
        case SUB_S_JINCHAN_START:
        case SUB_S_JINCHAN_RESULT:
            return true;
        default:
            return false;
    }
}

void SimBonus::onWinShown(long long win, int cannon, long long frame) {
    // Whole-number division means a win needs at least three times the cannon: with cannon 10, 29
    // is too little and 30 qualifies. Wins before m_jinchanUntil make no new offer.
    if (cannon <= 0 || win / cannon <= 2 || frame < m_jinchanUntil) return;
    m_jinchanUntil = frame + kJinchanOfferFrames;
    ++m_result.bonus["jinchan"].offers;
    m_jinchanDue = true;
}

void SimBonus::book(long long coins) {
    if (m_active != nullptr) m_active->won += coins;
}

void SimBonus::step(long long /*frame*/) {
    if (m_compareDue) {
        // Cleared before playing, so an offer that arrives during the game is kept for the next
        // step.
        m_compareDue = false;
        playCompare();
    }
    if (m_jinchanDue) {
        m_jinchanDue = false;
        playJinchan();
    }
}

void SimBonus::playCompare() {
    BonusStat& stat = m_result.bonus["compare"];
    CompareControl* control = m_server.GetCompareControl();
    if (control == nullptr || !control->isStart()) return;
    m_active = &stat;
    // Declining still needs a message to the server, which otherwise has the game open.
    if (!take()) {
        uint8_t leave = 0;
        m_server.OnGameNetMessage(SUB_C_COMPARE_CONTINUE, &leave, 1, 0);
        m_active = nullptr;
        return;
    }
    ++stat.taken;
    uint8_t yes = 1;
    m_server.OnGameNetMessage(SUB_C_COMPARE_CONFIRM, &yes, 1, 0);
    for (int card = 0;
         card < kMaxCards && control->isStart() && control->getWinCount() < m_compareWins; ++card) {
        uint8_t guess = static_cast<uint8_t>(draw(2));
        // Reset before each guess, since onEvent sets it when the result arrives; a guess without
        // a result ends the game.
        m_gotResult = false;
        if (m_server.OnGameNetMessage(SUB_C_CHOOSE_COMPARE, &guess, 1, 0) == 0 || !m_gotResult)
            break;
        ++stat.rounds;
    }
    // Still open after the win target or card limit, so the player leaves.
    if (control->isStart()) {
        uint8_t leave = 0;
        m_server.OnGameNetMessage(SUB_C_COMPARE_CONTINUE, &leave, 1, 0);
    }
    ++stat.games;
    m_active = nullptr;
}

void SimBonus::playJinchan() {
    if (!take()) return;
    BonusStat& stat = m_result.bonus["jinchan"];
    // Counted before the chip check, so taken can exceed games.
    ++stat.taken;
    const int chip = m_server.getRealCannon();
    if (chip <= 0 || m_chips <= 0) return;
    m_active = &stat;
    m_server.OnGameNetMessage(SUB_C_JINCHAN_COME, nullptr, 0, 0);
    CMD_C_JinchanBet bet{};
    // Chips fall at random on eight fields and may share one; 5 chips of 10 stake 50 in total.
    for (int k = 0; k < m_chips; ++k) bet.lBet[draw(8)] += chip;
    if (m_server.OnGameNetMessage(SUB_C_JINCHAN_BET, &bet, sizeof(bet), 0) == 1) {
        ++stat.games;
        ++stat.rounds;
        stat.staked += static_cast<long long>(chip) * m_chips;
    }
    m_active = nullptr;
}

}  // namespace fishsim
