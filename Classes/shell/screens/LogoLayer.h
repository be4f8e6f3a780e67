// LogoLayer: the first screen of every run. It shows "LogoLayer.json" with
// the text "logo_layer_tips", asks the back office whether local payment is
// open, and performs the one-time start-up of the run in its second step:
//   install time; product catalogue, order store (pending orders from file),
//   the registered start-up hooks (lucky-wheel ratios ...), the low-award
//   manager; the global timers; the in-process server (share(true), mode 3,
//   Init(null, null), loadCfg()); EveryTaskHelper as the date service's
//   callback, its set-up and scene-lock list; the start-up hooks that need
//   the server (daily tasks); the three settings.
// Later steps go to the start screen (0.2-second cross-fade) once the
// payment-configuration answer is in (or failed). Each step is a one-shot
// timer that re-arms itself: 1/33 s, 1/33 s (first frame shown), then 0.1 s,
// then every 1/33 s.
#pragma once

#include <memory>

#include "Classes/screenbase/GameViewLayer.h"

class GameScene;
class PayConfigRequest;

class LogoLayer : public GameViewLayer {
public:
    static constexpr float kStepDelay = 1.f / 33.f;
    static LogoLayer* create(GameScene* scene);
    using GameViewLayer::init;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // The one-time start-up (the second step runs it; safe to call once).
    static void runStartup();
    static bool startupDone();
    // Lets the next run of the start-up happen again (tests).
    static void forgetStartup();
    int getStepCount() const { return m_iStep; }
    bool isPayConfigDone() const;

private:
    void step(float dt);
    void requestPayConfig(float dt);
    void goToStart();

    int m_iStep = 0;
    bool m_bLeaving = false;
    std::shared_ptr<PayConfigRequest> m_pPayConfig;
};
