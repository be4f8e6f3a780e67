// SharePopupLayer: the share popup (17): the screenshot the level's share
// button took ("share_screen.png" in the writable directory), fitted into
// "screen_frame.png" on a big frame, the back button and the share button
// "fb_icon.png" (tag 3). The share button asks the platform to share on
// channel "1" with "share_layer_fb_title;share_layer_fb_content"; its answer
// ("<channel>,<result>") is handled 0.5 s after it arrives: result "1" on
// channel 1 says "message_layer_tips_9" and asks the server for the day's
// share reward (request 116, kind 1; the server keeps the daily limit),
// anything else says "message_layer_tips_11". The popup itself pays nothing.
#pragma once

#include <string>

#include "Classes/shell/popup/PopupLayer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class SharePopupLayer : public PopupLayer {
public:
    static constexpr int kPopupNumber = 17;
    static constexpr const char* kScreenFile = "share_screen.png";
    static constexpr int kTagShare = 3;
    static constexpr float kAnswerDelay = 0.5f;

    // Builds the popup on scene (createByID enters and opens it).
    static SharePopupLayer* create(engine::Scene* scene);
    // Captures the running scene into kScreenFile in the writable directory;
    // the full path, or "" when it failed (logged) or the build has no capture.
    static std::string captureScreen();
    // Opens popup 17 by number on scene with the flag set and callback told
    // of its buttons; null when it could not be built.
    static PopupLayer* openByNumber(engine::Scene* scene, bool blasting, ClickCallback* callback);

    SharePopupLayer();
    using PopupLayer::init;
    bool init() override;

    // Set by the level's share button: the picture is a fresh capture.
    void setBlasting(bool blasting) { m_bBlasting = blasting; }
    bool isBlasting() const { return m_bBlasting; }
    // The screenshot on the popup (null when there was no picture).
    engine::Sprite* getScreenSprite() const { return m_pScreen; }

    void callbackBt(int tag) override;
    using PopupLayer::callbackBt;
    void onExit() override;
    // The platform's answer; shareCallback runs 0.5 s later.
    void onShareCallback(const char* answer);
    void shareCallback(const std::string& answer);

private:
    void addScreen();

    bool m_bBlasting = false;
    engine::Sprite* m_pScreen = nullptr;
};
