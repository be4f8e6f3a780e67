// In-game stand-ins for the phone's own purchase and advertisement screens,
// shown on the running scene while the desktop platform answers:
//   PurchaseConfirmLayer  the product and its price with "Pay" and "Cancel"
//   AdOverlayLayer        an "advertisement" that counts down its seconds
//   LocalNoticeLayer      a posted local notification, for a few seconds
// The first two are modal (they swallow every touch at priority -1500); the
// notice takes no touches.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"

struct PurchaseRequest;
namespace engine {
class LabelTTF;
}

class PurchaseConfirmLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -1500;
    static constexpr int kTag = 7100;
    // Shows the confirmation on the running scene; decide(true) pays.
    static PurchaseConfirmLayer* show(const PurchaseRequest& request,
                                      std::function<void(bool pay)> decide);
    using engine::Layer::init;
    bool init(const PurchaseRequest& request, std::function<void(bool pay)> decide);
    // Presses "Pay" (true) or "Cancel" (false).
    void choose(bool pay);
    bool onTouchBegan(engine::Touch* touch) override;

private:
    std::function<void(bool)> m_decide;
    bool m_bDone = false;
};

class AdOverlayLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -1500;
    static constexpr int kTag = 7101;
    static AdOverlayLayer* show(bool rewarded, double seconds);
    using engine::Layer::init;
    bool init(bool rewarded, double seconds);
    bool onTouchBegan(engine::Touch* touch) override;
    void update(float dt) override;
    void onEnter() override;

private:
    engine::LabelTTF* m_pCount = nullptr;
    double m_left = 0;
};

class LocalNoticeLayer : public engine::Layer {
public:
    static constexpr int kTag = 7102;
    static constexpr float kShowSeconds = 3.f;
    static constexpr float kFadeSeconds = 0.4f;
    // Over the screen and its top bar, under every popup, message and
    // question: a notice never hides the title or buttons of one the player
    // has open. While anything covers it its time stands still, so the
    // player reads it for its whole time once the popup is gone.
    static constexpr int kZOrder = 99;
    // The notice of a notification of kind with its text, on the running
    // scene below the top bar (it replaces one still shown); null without a
    // scene.
    static LocalNoticeLayer* show(int kind, const std::string& text);
    // What the player reads: kind 3 (the relief timetable) says its hour's
    // gift is waiting ("push_timetable_gift"); other kinds show their text.
    static std::string noticeText(int kind, const std::string& text);
    // Notices shown in this run.
    static int shownThisRun();
    using engine::Layer::init;
    bool init(const std::string& text);
    void onEnter() override;
    void update(float dt) override;
    // Something over the notice on its scene (a popup, message, question).
    bool covered() const;
    // Seconds it has been shown uncovered.
    float shownSeconds() const { return m_shown; }

private:
    float m_shown = 0;
    bool m_bFading = false;
};
