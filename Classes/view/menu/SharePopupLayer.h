// SharePopupLayer: the share popup (17) in its first form: the screenshot
// the level's share button took ("share_screen.png" in the writable
// directory), fitted into "screen_frame.png" on a big frame, and the back
// button. The share channels come with the progression screens.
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

private:
    void addScreen();

    bool m_bBlasting = false;
    engine::Sprite* m_pScreen = nullptr;
};
