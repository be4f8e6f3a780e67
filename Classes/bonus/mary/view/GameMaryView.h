// GameMaryView: the slot-ring bonus screen.
//
// Created on the level's scene when the slot-ring fish has flown off
// (TollViewLayer::ComeInMary). It fades in, asks the server for the game
// (SocketSink::SendComeMary; the answer, notification 130, arrives through
// AddMaryPrize once per round before the request returns), plays an opening
// light show, then the rounds one by one: the light runs round the ring onto
// the round's cell while the four reels spin onto their types; a reel that
// matches the cell wins and the round's coins are added to the screen's own
// total. The exit cell ends the game: the cell flies to the centre, bursts,
// the end banner and the total show, and the screen hands back to the level
// (SendMaryEnd, UpdateScore) and removes itself. The level stays paused and
// hidden meanwhile. All timing runs on the scene's scheduler and actions.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "Classes/bonus/mary/view/MaryCallback.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/screenbase/GameViewLayer.h"

namespace engine {
class LabelAtlas;
class LayerColor;
class Sprite;
}  // namespace engine

class BorderCell;
class CenterCell;
class SocketSink;

class GameMaryView : public GameViewLayer, public MaryCallback {
public:
    static constexpr int kRingCells = 20;
    static constexpr int kReels = 4;
    static constexpr int kParts = kReels + 1;  // the ring and the reels stop in a round

    // The screen over the level `sink` (null: no level, the game plays the prizes it is given).
    static GameMaryView* create(SocketSink* sink);
    bool init(SocketSink* sink);

    // The cell score shown (the base cannon multiple of the winning shot).
    void initCell(long lCellScore);
    // One round of the server's answer, in order.
    void AddMaryPrize(const MaryPrize& prize);
    // Fades in over 0.5 s, then fadeInFinish.
    void delayFadeIn();

    // --- the rounds -------------------------------------------------------------
    void run();
    void stop();
    void update(float dt) override;
    void allStop();
    uint16_t GetSpeed() const;
    // The fish type of the round's target cell.
    uint8_t getEndType() const;
    bool getNextRemove(MaryPrize& prize);
    void reset();
    void drawScore(long lScore);

    // --- opening and end ----------------------------------------------------------
    void fadeInFinish();
    void fadeUpdateStep1(float dt);
    void fadeUpdateStep2(float dt);
    void firstRun();
    void delayRun();
    void showGameEnd();
    void delayFadeOut(engine::Node* node);
    void viewOut();
    void maryEnd();

    // --- MaryCallback -----------------------------------------------------------
    void runFinish(CenterCell* cell) override;
    void createCellFrame(unsigned char frame, const engine::Vec2& position,
                         unsigned char reel) override;
    void drawUpdateScore() override;
    void winFinish() override;
    void showBomb() override;
    void cellWinEnd(CenterCell* cell) override;

    void onEnter() override;
    void onExit() override;
    // Every touch while the screen is open is its own (nothing on it takes one).
    bool onTouchBegan(engine::Touch* touch) override;

    // --- state (read by tests and the autoplay) ------------------------------------
    long getTotal() const { return m_lTotal; }
    long getCellScore() const { return m_lCellScore; }
    uint16_t getLightPos() const { return m_wLightPos; }
    uint16_t getStartPos() const { return m_wStartPos; }
    uint16_t getTargetPos() const { return m_wTargetPos; }
    std::size_t prizesLeft() const { return m_vcPrize.size(); }
    int roundsPlayed() const { return m_iRoundsPlayed; }
    bool isSpinning() const { return m_bSpinning; }
    bool isEnding() const { return m_bEnding; }
    // The end banner is on the screen.
    bool isShowingEnd() const { return m_bBanner; }
    BorderCell* getBorderCell(int index) const;
    CenterCell* getCenterCell(int index) const;

private:
    void build();
    void buildLegend();
    void buildRing();
    void buildReels();
    void setShownTotal(long lScore);
    void clearWinFrames();

    SocketSink* m_pSink = nullptr;
    std::vector<uint8_t> m_items;  // the seven item types, the exit last
    std::vector<uint16_t> m_mulity;
    uint8_t m_ring[kRingCells] = {};

    std::deque<MaryPrize> m_vcPrize;
    MaryPrize m_curPrize{};
    uint16_t m_wStartPos = 0;
    uint16_t m_wLightPos = 0;
    uint16_t m_wTargetPos = 0;
    uint16_t m_wStepCount = 0;
    uint16_t m_wFrameCount = 0;
    uint8_t m_cbStopCount = 0;
    bool m_bWin = false;
    long m_lCellScore = 0;
    long m_lTotal = 0;
    long m_lShownTotal = 0;

    int m_iFadeTick = 0;
    int m_iRoundsPlayed = 0;
    bool m_bSpinning = false;
    bool m_bEnding = false;
    bool m_bBanner = false;
    bool m_bBuilt = false;
    bool m_bOut = false;

    engine::Node* m_pRoot = nullptr;  // at the screen centre
    BorderCell* m_pBorder[kRingCells] = {};
    CenterCell* m_pCenter[kReels] = {};
    engine::Sprite* m_pWinFrame[kReels] = {};
    engine::LabelAtlas* m_pCellScore = nullptr;
    engine::LabelAtlas* m_pTotal = nullptr;
    engine::LayerColor* m_pBlack = nullptr;
};
