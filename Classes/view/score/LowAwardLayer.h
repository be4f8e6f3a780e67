// LowAwardLayer: the relief button of the level (tag 202 on the UI layer).
//
// Counting (1): the button is grey and untouchable, its label counts down
// "%02d:%02d" once a second. Ready (2): the button lights up, the red dot
// shows, and a touch claims the step at once (request 112, multiplier 1).
// The result pays through the server; the button then counts down to the
// next step, or hides after the sixth claim of the day. The step and the
// start of its wait live in LowAwardManager (the store).
#pragma once

#include <string>

#include "Classes/screenbase/GameViewLayer.h"

class SocketSink;
namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class LowAwardLayer : public GameViewLayer {
public:
    static constexpr int kTag = 202;
    static constexpr int kZOrder = 999;
    enum State { kFinished = 0, kCounting = 1, kReady = 2 };

    static LowAwardLayer* create();
    using GameViewLayer::init;
    bool init() override;
    void setSocketSink(SocketSink* sink) { m_pSocketSink = sink; }

    // The step from the manager and the time left of its wait.
    void initBtnStatus();
    // Pictures, touch, label and red dot of the state.
    void setBtnStatus();
    // Once a second while counting.
    void updateTime(float dt);
    void updateTimeLabel();
    // The time label's centre in the scene's coordinates (on the button's).
    engine::Vec2 getTimeLabelPoint() const;
    // "%02d:%02d" of minutes and seconds (a negative number is a failed check, "00:00").
    static std::string formatTime(int seconds);
    // The button: claims the offered step.
    void onBtnCallback();
    // The server paid the claimed step (notification 122).
    void callbackServerLow(long lScore, long lPearl);

    int getState() const { return m_iState; }
    int getSecondsLeft() const { return m_iLeft; }
    int getStep() const { return m_iStep; }
    std::string getTimeText() const;
    bool isButtonShown() const;
    // The button's centre in the scene's coordinates (where a finger claims).
    engine::Vec2 getButtonPoint() const;

    void onEnter() override;

    LowAwardLayer() = default;

private:
    SocketSink* m_pSocketSink = nullptr;
    int m_iState = kCounting;
    int m_iLeft = 0;
    int m_iStep = 0;
    engine::MenuItemSprite* m_pButton = nullptr;  // children of this layer
    engine::LabelTTF* m_pTime = nullptr;
    engine::Sprite* m_pRedDot = nullptr;
};
