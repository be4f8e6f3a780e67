// WinEffects: what a win looks like on the level's UI layer.
//
//   addScoreNum         the payout rising from a dead fish (pooled labels)
//   addGoldSuperposition / removeGold   the coin stacks and their march
//   addRoundEffect      ring (small), colour plate (win >= 50000) or
//                       explosion (win / multiple > 299) with the win number
//   addBombEffect       the bomb fish's blast (not in smooth mode)
//   addPearl            a pearl from a chest flying to the pearl counter
// Every catch reuses pooled labels and stacks stepped by hand, so steady
// play allocates nothing; the rare big-win effects use engine actions.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

class GameViewLayer;
class ScorePanel;
namespace engine {
class LabelAtlas;
class Node;
}  // namespace engine

class WinEffects {
public:
    static constexpr int kTagWin = 10;
    static constexpr int kTagBlast = 312;
    static constexpr int kTagGoldenToad = 316;
    // Where coin stacks stand: above the bottom bar ("gunbar_face.png", 60
    // high) and the round buttons that rise out of it.
    static constexpr float kStackBaseY = 92.f;
    static constexpr int kBigRatio = 299;     // win / multiple above: the explosion
    static constexpr long kPlateWin = 50000;  // from here: the colour plate

    // Effects shown (default). The environment variable FISH_EFFECTS=0 turns
    // them off for the whole run (frame-time comparisons): coins then land at
    // once and no numbers, stacks or big-win effects are drawn.
    static bool enabled();
    static void setEnabled(bool on);

    WinEffects(GameViewLayer* layer, ScorePanel* panel);
    ~WinEffects();
    WinEffects(const WinEffects&) = delete;
    WinEffects& operator=(const WinEffects&) = delete;

    // --- hooks of other panels (unset: nothing) ----------------------------------
    // Adds the golden-toad button (tag 316).
    std::function<void()> addGoldenToadButton;
    // True when the share offer is due; openShare opens it (3 s later).
    std::function<bool()> shareDue;
    std::function<void()> openShare;
    // The compare game's offer after a boss (2 s later).
    std::function<void()> popCompareConfirm;

    // --- wins ---------------------------------------------------------------------
    void addScoreNum(const engine::Vec2& point, int fishMultiple, bool bDouble, long long value);
    void addGoldSuperposition(long long count, long long total);
    // One march step of the stacks (scheduled while stacks live).
    void removeGold(float dt);
    void addRoundEffect(int id, long long win, int multiple, bool bDouble);
    void removeEffect();
    void addBombEffect(const engine::Vec2& point, bool particles);
    void addPearl(const engine::Vec2& from, const engine::Vec2& at, long long count);
    void pearlFlyFinish(engine::Node* pearl, long long count);
    // The per-frame work: numbers, stacks and the march clock.
    void update(float dt);

    bool isPlateShowing() const { return m_bPlate; }
    float getMarchIn() const { return m_fMarchIn; }
    std::size_t liveNumbers() const;
    std::size_t pooledNumbers() const { return m_vcNumbers.size(); }

private:
    struct Number {
        engine::LabelAtlas* label;  // a child of the layer, kept for reuse
        int picture;                // 0..3
        float elapsed;
        engine::Vec2 from;
        bool live;
    };
    Number* takeNumber(int picture);

    GameViewLayer* m_pLayer;  // the UI layer (owns this)
    ScorePanel* m_pPanel;
    std::vector<Number> m_vcNumbers;
    bool m_bPlate = false;
    float m_fMarchIn = -1.f;  // seconds to the next march step; below 0: none due
};
