// AlertMessageLayer: the small alert on a small frame (491 x 244), at
// z-order 60000 on the running scene (or the given layer's scene). It takes
// every touch at priority -1280 and swallows it; its buttons share that
// priority and, drawn on top, are served first.
//   confirm only      one "bt_confirm.png" button at (568, 255)
//   cancel only       one "bt_cancel.png" button at (568, 255)
//   both              confirm at (468, 255), cancel at (668, 255)
//   neither           a one-row message cycling through its texts every 0.5 s
// Buttons are "popup_bt_bg.png" at scale 0.7 carrying the icon, tag 0
// confirm and 1 cancel; without an action of its own a button closes every
// alert of the scene (the screen's DialogConfirm / DialogCancel).
// Opening: scale 0 -> 1 in 0.2 s (back-out) while the contents fade in, sound
// 13. Closing: scale by 0 in 0.1 s (exponential-in), then removal; leaving
// plays sound 14.
// A simple message has no button and no opening: a half-size frame
// (245.5 x 122) with the text (white, size 22, wrapped to 215.5) that shows at
// once or after `delay`, fades out after 1.5 s over 0.5 s and is removed
// 0.5 s later. It takes no touches: it only informs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/screenbase/GameScene.h"
#include "Classes/shell/popup/PopupFrame.h"

namespace engine {
class LabelTTF;
class Layer;
class Scene;
}  // namespace engine

class AlertMessageLayer : public PopupFrame, public SceneAlert {
public:
    using Action = std::function<void()>;
    static constexpr int kTouchPriority = -1280;
    static constexpr int kConfirmTag = 0;
    static constexpr int kCancelTag = 1;

    static AlertMessageLayer* createConfirm(engine::Node* layer, const std::string& text,
                                            Action action);
    static AlertMessageLayer* createConfirm(engine::Node* layer, const std::string& text);
    static AlertMessageLayer* createCancel(engine::Node* layer, const std::string& text);
    static AlertMessageLayer* createConfirmAndCancel(engine::Node* layer, const std::string& text,
                                                     Action confirm, Action cancel);
    // With `cancel` true the cancel button closes the alerts; false: confirm only.
    static AlertMessageLayer* createConfirmAndCancel(engine::Node* layer, const std::string& text,
                                                     Action confirm, bool cancel);
    // No button: up to three texts shown in turn, one every 0.5 s.
    static AlertMessageLayer* createCycling(engine::Node* layer,
                                            const std::vector<std::string>& texts);
    static AlertMessageLayer* createSimpleMsg(const std::string& text, float delay);

    AlertMessageLayer();
    using PopupFrame::init;
    bool init() override;

    // The animated close (also what the scene's RemoveAlertMessageLayer(true) does).
    void closeAlert() override;
    const std::string& getMessage() const { return m_strMessage; }
    bool isSimple() const { return m_bSimple; }
    engine::LabelTTF* getMessageLabel() const { return m_pLabel; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    enum class Buttons { Confirm, Cancel, Both, None };
    static AlertMessageLayer* build(engine::Node* layer, const std::string& text, Buttons buttons,
                                    Action confirm, Action cancel);
    void setMessage(const std::string& text, Buttons buttons);
    void addButton(const std::string& icon, const engine::Vec2& position, int tag);
    void press(int tag);
    void showNextText(float dt);
    void showSimple();

    std::vector<std::string> m_vcTexts;  // up to three
    engine::LabelTTF* m_pLabel = nullptr;
    int m_iIndex = 0;
    std::string m_strMessage;  // copy for the delayed display (at most 256 bytes)
    Action m_confirm, m_cancel;
    engine::Node* m_pTarget = nullptr;  // the layer asked for (not owned)
    bool m_bSimple = false;
    bool m_bClosing = false;
};
