// LockCannonPopup: popup 2, the cannon unlock list.
//
// A strip of 259 x 290 cards, three visible (777 x 290 at the centre), one
// per ladder step above the highest unlocked multiple. Only the first card
// can be bought: touching it sends the unlock (request 108 with the step's
// coin price, through the unlock sender) and, when that was sent, touches
// rest for 2 s. The server's confirmation (lockCannon, notification 113)
// breaks the card's chain ("chain_anim" five times, sound 27), takes the price
// off the score display, fades the card out while the strip moves one card
// left, and the next step becomes the first card; after the last card the
// list closes. A touch on a later card says "gm_unlock_lowly"; one outside
// the frame acts as the back button. Closing changes the UI's cannon to the
// highest unlocked multiple (the close callback).
// On the scene with tag 307 while open.
#pragma once

#include <cstdint>
#include <functional>

#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/view/progress/ProgressRules.h"

namespace engine {
class ClippingNode;
class Scene;
}  // namespace engine

class LockCannonPopup : public PopupLayer {
public:
    static constexpr int kSceneTag = 307;
    static constexpr float kCellWidth = 259.f;
    static constexpr float kCellHeight = 290.f;
    static constexpr int kTagGun = 2000;
    static constexpr int kTagChain = 2002;
    static constexpr int kTagGlow = 2003;
    static constexpr int kSoundChain = 27;
    static constexpr float kRestSeconds = 2.f;

    // Sends the unlock of multiple at its coin price and level needed; true
    // when the request went out (the level checks coins and level first).
    using UnlockSender = std::function<bool(uint16_t cannon, long price, uint8_t needLevel)>;
    // Told of the highest unlocked multiple when the list closes.
    using CloseCallback = std::function<void(uint16_t highest)>;

    LockCannonPopup();
    // Registers popup 2 (idempotent): the factory builds the list for the
    // view's highest unlocked multiple, tagged 307, with the running level
    // as socket sink.
    static void registerPopup();
    // The list on scene (an open one is reused): socket sink, sender and
    // close callback set, set to the highest unlocked multiple, opened.
    static LockCannonPopup* open(engine::Scene* scene, SocketSink* sink, UnlockSender sender,
                                 CloseCallback onClose, uint16_t highest);
    // The open list on scene, or null.
    static LockCannonPopup* find(engine::Scene* scene);

    using PopupLayer::init;
    bool init() override;
    void onEnter() override;

    void setLockCannon(uint16_t multiple);
    void setUnlockSender(UnlockSender sender) { m_fnSend = std::move(sender); }
    void setCloseCallback(CloseCallback callback) { m_fnClose = std::move(callback); }
    // The server confirmed multiple; false (logged) when it is not the next step.
    bool lockCannon(uint16_t multiple);
    void lockAnimation();
    void animationFinish();
    void removeLockCannon();
    void delaySetEnable();
    void UpdateScore(bool, long) {}

    void callbackBt(int tag) override;
    using PopupLayer::callbackBt;
    void actionMin(bool remove) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    const LockCannonList& getList() const { return m_list; }
    bool isEnabled() const { return m_bEnabled; }
    int getShownCards() const { return static_cast<int>(m_vcCards.size()); }
    // The centre of card i on screen (its touch point), as the strip lies now.
    engine::Vec2 cardCentre(int i) const;
    // The card node of index i (tag = its multiple), or null.
    engine::Node* getCard(int i) const;

private:
    void buildStrip();
    engine::Node* createCell(const UnlockCard& card, int index);
    void addGun(engine::Node* cell, const engine::Vec2& centre, uint16_t multiple);
    int cardAt(const engine::Vec2& point) const;
    void pressFirstCard();

    LockCannonList m_list;
    std::vector<UnlockCard> m_vcCards;  // as shown
    engine::ClippingNode* m_pClip = nullptr;
    engine::Node* m_pStrip = nullptr;
    UnlockSender m_fnSend;
    CloseCallback m_fnClose;
    int m_iTouchedCard = -1;
    engine::Vec2 m_touchStart;
    float m_fStripStart = 0.f;
    bool m_bEnabled = true;
    bool m_bAnimating = false;
    bool m_bClosing = false;
};
