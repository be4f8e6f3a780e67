// GoldIconLayer: the coins that fly from a caught fish to the coin point.
//
// fly(point, multiple, amount) splits amount greedily into coins of 10, 5
// and 1 (at most 5 coins); coin 0 carries the whole score multiple x amount,
// the others 0. flyScore(point, kind, value) sends one coin of type kind.
// When a coin lands the fish callback hears flyOver(type, score), which
// refreshes the coin total with the server's value. Outside smooth mode each
// coin leaves a trail of two fainter copies on its way to the coin point.
// Coins are pooled sprites of one batch ("batch_frame_gold.png", 29) stepped
// by hand: once the pool is warm, catches and frames allocate nothing.
#pragma once

#include <vector>

#include "Classes/core/FishInterfaces.h"
#include "Classes/screenbase/FactoryLayer.h"
#include "engine/core/RefPtr.h"

class GoldIconSprite;
namespace engine {
class Animation;
class SpriteBatchNode;
}  // namespace engine

class GoldIconLayer : public FactoryLayer {
public:
    static constexpr int kMaxCoins = 5;
    static constexpr int kBatchCapacity = 29;

    // Where coins end; the first caller with a point whose x is above 0 sets
    // it (the first UI layer: (568, offBottom(0))), later calls change nothing.
    static const engine::Vec2& getGoldIconPoint();
    static void initGoldIconPoint(const engine::Vec2& p);
    static void resetGoldIconPoint();  // tests
    // The coins of amount: types 10, 5, 1 greedily, at most 5 (out holds n).
    static int splitCoins(long amount, int out[kMaxCoins]);

    static GoldIconLayer* create(engine::Node* parent, int z, FishCallback* callback);
    using FactoryLayer::init;
    bool init() override;

    void setFishCallback(FishCallback* callback) { m_pFishCallback = callback; }
    void fly(const engine::Vec2& point, int multiple, long amount);
    void flyScore(const engine::Vec2& point, int kind, long value);
    // A free pooled icon of that type (made when none is free), taken into play.
    GoldIconSprite* getFreeIcon(int type);
    // The two trail copies of icon (not in smooth mode).
    void addEffect(GoldIconSprite* icon);
    // Back to the pool.
    void removeGold(GoldIconSprite* icon);
    // Coins carried by icons still flying.
    long long getTotalScore() const;
    std::size_t getFlyingCount() const;
    // Steps every flight (the per-frame update).
    void update(float dt) override;
    void onEnter() override;

private:
    engine::Animation* animationOf(int type);

    FishCallback* m_pFishCallback = nullptr;
    engine::SpriteBatchNode* m_pBatch = nullptr;  // a child of this layer
    engine::RefPtr<engine::Animation> m_anim[3];  // types 1, 5, 10
    bool m_bAnimTried[3] = {false, false, false};
    std::vector<GoldIconSprite*> m_vcLanded;  // scratch list, kept for reuse
};
