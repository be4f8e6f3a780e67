// GoldSuperposition: one coin stack at the bottom of the screen.
//
// A bar of "super_coin.png" grows upwards to count x 100 / 62 percent (count
// capped at 62) in count x 0.035 s, an animated coin rides on its top, then
// the total is written above it in one of two digit pictures (alternating
// between stacks). Live stacks are kept oldest first; every march step moves
// each one 30 units right in 0.2 s, and one that is less than 100 units left
// of x 568 fades out while it moves and leaves the list. Stacks are pooled
// and stepped by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace engine

class GoldSuperposition : public engine::Node {
public:
    static constexpr uint16_t kMaxCoins = 62;
    static constexpr float kCoinSeconds = 0.035f;
    static constexpr float kStep = 30.f;
    static constexpr float kStepSeconds = 0.2f;
    static constexpr float kCentreX = 568.f;
    static constexpr float kFadeDistance = 100.f;
    static constexpr float kLabelWidth = 28.f;  // widest total drawn at full size

    // A stack on layer (taken from the pool when one is free).
    static GoldSuperposition* create(engine::Node* layer);
    // Count (capped at 62, 0 is a failed check "initInfo"), total, base point.
    void initInfo(long long count, long long total, const engine::Vec2& point);
    uint16_t Count() const { return m_wCount; }
    // Where the stack stands once its running step has ended.
    engine::Vec2 GetLastPosition() const;
    // One march step (true: the stack fades out and leaves).
    bool move();
    // One march step of every live stack.
    static void moveAll();
    void fadeout();
    // Every live and pooled stack off the screen; the lists empty.
    static void releaseAll();
    // The same for the stacks on one layer only (a level screen that goes).
    static void releaseAllOn(const engine::Node* layer);
    // Steps every live stack's growth and march.
    static void stepAll(float dt);
    static const std::vector<engine::RefPtr<GoldSuperposition>>& live() { return m_vcGold; }
    static std::size_t pooledCount() { return s_vcFree.size(); }
    static bool m_bColor;  // alternates the digit picture

    float getFill() const { return m_fFill; }
    long long getTotal() const { return m_lTotal; }
    bool isFading() const { return m_bFading; }
    engine::LabelAtlas* getLabel() const { return m_pLabel; }

    GoldSuperposition() = default;
    bool init() override;

private:
    void step(float dt);
    void finish();

    static std::vector<engine::RefPtr<GoldSuperposition>> m_vcGold;  // oldest first
    static std::vector<engine::RefPtr<GoldSuperposition>> s_vcFree;

    engine::ProgressTimer* m_pBar = nullptr;  // children of this node
    engine::Sprite* m_pCoin = nullptr;
    engine::LabelAtlas* m_pLabels[2] = {nullptr, nullptr};
    engine::LabelAtlas* m_pLabel = nullptr;
    uint16_t m_wCoinsDrawn = 0;
    uint16_t m_wCount = 0;
    int32_t m_iSteps = 0;
    long long m_lTotal = 0;
    engine::Vec2 m_ptBase;
    float m_fFill = 0.f;
    float m_fTopY = 0.f;
    float m_fGrowTime = 0.f;
    float m_fGrowSeconds = 0.f;
    float m_fBarHeight = 0.f;
    bool m_bGrown = false;
    // The running march step.
    bool m_bMoving = false;
    bool m_bFading = false;
    float m_fMoveTime = 0.f;
    float m_fMoveFromX = 0.f;
};
