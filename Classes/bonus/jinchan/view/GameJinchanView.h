// GameJinchanView: the golden-toad screen. Created hidden when the offer is
// tapped, shown by gameStart() when the server opened the visit (131); then
// it cycles betting -> waiting -> spin -> menu until the player exits.
//
// Betting: three chips by the player's coins (1/10/100 up to 5000 coins,
// 10/100/1000 up to 50000, else 100/1000/10000), a tap on one of the eight
// slots (JinchanSlots: 0..3 pay 5 times, 4..7 pay 20 times) adds the chip
// when the coins cover it, start sends the eight bets (request 128) once the
// bet coins have flown to the middle. The result (132) spins the toad's
// pointer over the sixteen board cells and stops it on the server's cell;
// the menu shows the net and offers exit, and play again when more than 49
// coins are left. Exit ends the visit through SocketSink::SendJinchanEnd and
// has the score panel show the visit's net. Nothing but the server's answer
// decides a result; m_cbLock keeps every tap out while bets are on their way
// or the wheel turns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/bonus/jinchan/JinchanSlots.h"
#include "Classes/screenbase/GameViewLayer.h"

class SocketSink;
namespace engine {
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace engine

class GameJinchanView : public GameViewLayer {
public:
    static constexpr int kTagView = 6620;  // on the scene
    static constexpr int kTagSlot = 200;   // + slot 0..7
    static constexpr int kTagChip = 300;   // + chip 0..2
    static constexpr int kTagStart = 400;
    static constexpr int kTagExit = 500;
    static constexpr int kTagGoOn = 501;
    static constexpr uint8_t kLockBetting = 0;
    static constexpr uint8_t kLockSent = 1;
    static constexpr uint8_t kLockWaiting = 2;
    static constexpr uint8_t kLockSpin = 3;
    static constexpr uint8_t kLockMenu = 4;
    static constexpr uint8_t kLockLeaving = 5;  // the menu is going: no tap counts
    static constexpr float kSpinDegreesPerSecond = 150.f;
    // The user number of the screen's sprite sheets (PopupSheets).
    static constexpr int kSheetUser = 6620;

    // Visits and games of the run (the autoplay summary).
    struct Totals {
        long games = 0;
        long long won = 0;
    };
    static Totals& totals();
    // Shows a message by text key; unset: a tip on the screen.
    static std::function<void(const char*)>& messageHook();

    // What the autoplay bot does: nothing (Idle: no screen and no offer),
    // wait, or tap `at` (design coordinates). It takes every offer, puts two
    // chips on random fish, starts, and leaves after the game. An offer under
    // an open popup waits (Idle) until that popup is closed.
    enum class BotMove { Idle, Wait, Tap };
    static BotMove botMove(engine::Scene* scene, engine::Node* uiLayer, unsigned random,
                           engine::Vec2& at);
    // Notifications 131 and 132 for the screen on scene; false without one.
    static bool deliverStart(engine::Scene* scene);
    static bool deliverResult(engine::Scene* scene, const void* data, unsigned short size);

    // A hidden screen on the scene at z-order 6, talking through sink.
    static GameJinchanView* create(engine::Scene* scene, SocketSink* sink);
    // The screen on the scene, or null.
    static GameJinchanView* find(engine::Scene* scene);
    using GameViewLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initData();
    // Chips by the coins; a chip worth more than the coins selects the next smaller.
    void resetMoneyTypes();
    void showSelect();
    using GameViewLayer::callbackBt;
    void callbackBt(int tag) override;
    void deleSelect();
    // The last bet coin landed: request 128.
    void flyallfinishcallback();
    // Notification 131: the screen appears.
    void gameStart();
    // Notification 132: the winning cell and the net of the game.
    void callbackResult(int cell, long win);
    void showRandom();
    void update(float dt) override;
    void showRandomResult();
    void showMenu();

    // --- state (tests, the autoplay bot) -----------------------------------------
    const JinchanSlots& slots() const { return m_slots; }
    int32_t getBet(int slot) const { return m_lBet[slot]; }
    int32_t getCoins() const { return m_lCoins; }
    int32_t getTotal() const { return m_lTotal; }
    // What the wheel's number bar shows: the coins, and the visit's net as
    // "won N" or "lost N" ("" while the wheel is not up).
    std::string barCoins() const;
    std::string barNet() const;
    int32_t getChip(int i) const { return m_iChip[i]; }
    uint8_t getChipIndex() const { return m_cbChipIndex; }
    uint8_t getLock() const { return m_cbLock; }
    int getResultCell() const { return m_iResultCell; }
    int getLitCell() const { return m_iLitCell; }
    bool isSpinning() const { return m_bSpinning; }
    bool hasGoOn() const;
    // Design-space centre of a board cell and of a bet slot.
    static engine::Vec2 cellPoint(int cell);
    static engine::Vec2 slotPoint(int slot);
    static engine::Vec2 chipPoint(int chip);
    static engine::Vec2 startPoint();
    engine::Vec2 menuPoint(bool goOn) const;
    // The pointer's turn, clockwise from straight up, in degrees.
    float pointerRotation() const;

private:
    SocketSink* sink() const;
    void message(const char* key);
    engine::MenuItem* button(engine::Node* parent, const char* image, const engine::Vec2& at,
                             int tag);
    void tapSlot(int slot);
    void tapStart();
    void refreshSlot(int slot);
    void refreshCoins();
    // The wheel's number bar: the coins and the visit's net so far, shown
    // through the spin and the result menu (rebuilt when they change).
    void showNumbers();
    void exitView();
    void goOn();
    engine::Sprite* fishPicture(uint8_t type);
    void flyCoins(const engine::Vec2& from, const engine::Vec2& to, int count, float delay);

    SocketSink* m_pSink = nullptr;
    JinchanSlots m_slots;
    bool m_bSlotsOk = false;
    int32_t m_lBet[JinchanSlots::kSlots] = {};
    int32_t m_lCoins = 0;
    int32_t m_lTotal = 0;
    int32_t m_iChip[3] = {1, 10, 100};
    uint8_t m_cbChipIndex = 0;
    uint8_t m_cbLock = kLockBetting;
    int m_iResultCell = -1;
    int32_t m_lResultWin = 0;
    int m_iLitCell = -1;
    bool m_bSpinning = false;
    int m_iFlying = 0;
    bool m_bCounted = false;

    engine::Node* m_pSelect = nullptr;  // the betting panel
    engine::Node* m_pBoard = nullptr;   // the wheel
    engine::Node* m_pMenu = nullptr;    // the result menu
    engine::Sprite* m_pPointer = nullptr;
    engine::Sprite* m_pCells[JinchanSlots::kCells] = {};
    engine::LabelAtlas* m_pSlotBet[JinchanSlots::kSlots] = {};
    engine::Sprite* m_pSlotLight[JinchanSlots::kSlots] = {};
    engine::Sprite* m_pChipMark = nullptr;
    engine::LabelAtlas* m_pCoinLabel = nullptr;
    engine::LabelAtlas* m_pTotalLabel = nullptr;  // the visit's net, on the bar
    engine::LabelAtlas* m_pBarCoins = nullptr;    // the coins, on the bar
    engine::Node* m_pBar = nullptr;               // the wheel's number bar
};
