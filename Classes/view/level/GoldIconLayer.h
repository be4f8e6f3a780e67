// GoldIconLayer: coins flying from a caught fish to the coin panel.
//
// flyScore() launches a few pooled coin sprites in a short arc; when the
// last coin of a flight lands the level screen hears flyOver(kind, score),
// which refreshes the coin label with the server's total. Flights are
// stepped by hand on pooled sprites: a catch allocates nothing once warm.
#pragma once

#include <vector>

#include "Classes/server/core/FishInterfaces.h"
#include "Classes/view/base/FactoryLayer.h"

class GoldIconLayer : public FactoryLayer {
public:
    static constexpr float kFlightSeconds = 0.9f;
    static constexpr int kMaxCoinsPerFlight = 8;

    static GoldIconLayer* create(engine::Node* parent, int z, FishCallback* callback);
    using FactoryLayer::init;
    bool init() override;

    // Coins for `score` from `from` to the coin panel (kind: 1 normal, 0 other).
    void flyScore(const engine::Vec2& from, int kind, long score, int fishMulity);
    // Where coins land (the coin panel).
    void setTarget(const engine::Vec2& p) { m_ptTarget = p; }
    std::size_t getFlyingCount() const { return m_vcFlight.size(); }

    void onEnter() override;
    void update(float dt) override;

private:
    struct Flight {
        engine::Sprite* coin;
        engine::Vec2 from;
        float delay;  // seconds before it sets off
        float elapsed;
        int kind;
        long score;  // reported by the last coin of a flight, else 0
        bool last;
    };
    FishCallback* m_pFishCallback = nullptr;
    engine::Node* m_pBatch = nullptr;
    engine::Vec2 m_ptTarget{568.f + 250.f, 47.f};
    std::vector<Flight> m_vcFlight;
};
