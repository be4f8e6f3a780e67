// GameCompareView: popup 34, the compare game itself. It only shows what
// the server says: a guess goes out as request 122 and the card comes back
// as notification 129 (start), a game left before any win as request 123.
//
// States (m_cbStatus): 255 opening, 0 waiting for a guess, 1 showing a
// result. A wait shuffles random cards every 0.1 s and counts down 8 s; a
// tap on big (tag 100) or small (tag 101) sends the guess. A result lights
// the side the card belongs to, drops the result picture after 0.4 s,
// lights a star or blows them away 0.5 s later and counts the stake, and
// 2 s after that the popup waits again or shows its end screen: after a
// loss, after the sixth win in a row, or after a win whose doubled stake
// the server no longer plays for. Leaving while waiting (back button, or
// the countdown running out) shows the end screen after a win, else ends
// the game at once. The end screen's close sends 123 with 0 and has the
// score panel show the game's total.
#pragma once

#include <cstdint>

#include "Classes/shell/popup/PopupLayer.h"

class Card;
class LightControl;
class SocketSink;
namespace engine {
class LabelAtlas;
class LayerColor;
class MenuItem;
class Sprite;
}  // namespace engine

class GameCompareView : public PopupLayer {
public:
    static constexpr int kTagBig = 100;
    static constexpr int kTagSmall = 101;
    static constexpr uint16_t kMaxWins = 6;
    static constexpr int kCountdown = 8;
    // The server stops doubling past this stake.
    static constexpr long long kMaxStake = 2100000000LL;
    static constexpr uint8_t kStatusOpening = 255;
    static constexpr uint8_t kStatusWaiting = 0;
    static constexpr uint8_t kStatusResult = 1;

    // Games finished by every compare popup of the run (the autoplay summary).
    struct Totals {
        long games = 0;
        long long won = 0;
    };
    static Totals& totals();

    // What the autoplay bot does while a compare screen is up: nothing
    // (Idle: no compare screen), wait, or tap `at` (design coordinates).
    enum class BotMove { Idle, Wait, Tap };
    static BotMove botMove(engine::Scene* scene, unsigned random, engine::Vec2& at);
    // Notifications 128 and 129 for the screens on scene; false when none takes it.
    static bool deliverStake(engine::Scene* scene, const void* data, unsigned short size,
                             SocketSink* sink);
    static bool deliverResult(engine::Scene* scene, const void* data, unsigned short size);

    // Registers popup 34 (idempotent) and opens it on scene.
    static GameCompareView* open(engine::Scene* scene);
    static void registerPopup();

    GameCompareView();
    using PopupLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void showFinish() override;

    // The stake of the offer.
    void initData(long long lStake, SocketSink* sink);
    // Notification 129: the card byte, its outcome (0 lost, 1 won, 2 draw)
    // and the coins it moved.
    void start(unsigned char cbCard, unsigned char cbOutcome, long long lCoins);
    using PopupLayer::callbackBt;
    void callbackBt(int tag) override;
    // A guess while the countdown runs: request 122 (1 big, 0 small).
    void checkCompare(bool big);
    // The steps of a result, then the next wait or the end.
    void playResult();
    void resetWait();
    void showEndScore(bool won, long long amount);
    // Request 123 with 0, the total onto the score panel, the popup goes.
    void viewOut();
    void update(float dt) override;

    // --- state (tests, the autoplay bot) -----------------------------------------
    long long getStake() const { return m_lStake; }
    long long getTotal() const { return m_lTotal; }
    uint8_t getStatus() const { return m_cbStatus; }
    uint8_t getCard() const { return m_cbCard; }
    uint8_t getResult() const { return m_cbResult; }
    uint16_t getWinCount() const { return m_wWinCount; }
    uint16_t getCountdown() const { return m_wCountdown; }
    bool isEnding() const { return m_bEnding; }
    bool isWaitingForGuess() const;
    // Where the big and small buttons are (design coordinates).
    engine::Vec2 buttonPoint(bool big) const;
    Card* getCardNode() const { return m_pCard; }
    LightControl* getLights() const { return m_pLights; }

private:
    SocketSink* sink() const;
    void wait();
    void setButtons(bool enabled);
    void leave();
    void after(float seconds, void (GameCompareView::*step)());
    void showStars();
    void dropResultPicture();
    void setCaption(int state);
    void setStakeShown(long long value);
    void litStar(int index);

    long long m_lStake = 0;
    long long m_lTotal = 0;
    uint8_t m_cbStatus = kStatusOpening;
    uint8_t m_cbCard = 0;
    uint8_t m_cbChoose = 255;
    uint8_t m_cbResult = 255;
    uint16_t m_wWinCount = 0;
    uint16_t m_wCountdown = 0;
    float m_fShuffle = 0.f;
    float m_fSecond = 0.f;
    long long m_lShownFrom = 0;
    long long m_lShownTo = 0;
    float m_fCount = -1.f;  // seconds into the stake count, below 0 none
    bool m_bEnding = false;
    bool m_bCounted = false;  // this game is in totals()
    unsigned short m_rng[3] = {0x1234, 0xabcd, 0x5e5e};

    Card* m_pCard = nullptr;
    LightControl* m_pLights = nullptr;
    engine::MenuItem* m_pBig = nullptr;
    engine::MenuItem* m_pSmall = nullptr;
    engine::Sprite* m_pBigLight = nullptr;
    engine::Sprite* m_pSmallLight = nullptr;
    engine::Sprite* m_pCaption = nullptr;
    engine::LabelAtlas* m_pStakeLabel = nullptr;
    engine::Sprite* m_pStars[kMaxWins] = {};
    engine::LayerColor* m_pBlack = nullptr;
};
