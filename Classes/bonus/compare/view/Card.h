// Card: one playing card of the compare game, drawn from its card byte (rank
// in the low four bits, suit 1..4 in the high four) with "gc_card_bg.png",
// the rank "gc_%d.png", two corner indices "gc_v_%d_%d.png" (suit parity,
// rank) and the suit mark "gc_color_%d.png". A byte whose rank or suit is
// out of range shows the card's back only.
#pragma once

#include <cstdint>

#include "engine/core/Node.h"

namespace engine {
class Sprite;
}

class Card : public engine::Node {
public:
    static Card* create();
    bool init() override;
    // Shows the card of that byte (face up).
    void setCard(uint8_t cbCard);
    uint8_t getCard() const { return m_cbCard; }
    // Tints every picture of the card (a lost card turns dark grey).
    void setTint(const engine::Color3B& colour);
    static bool validCard(uint8_t cbCard);

private:
    void clearFace();
    engine::Sprite* m_pBack = nullptr;
    uint8_t m_cbCard = 0;
};
