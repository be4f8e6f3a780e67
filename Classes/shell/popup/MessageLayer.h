// MessageLayer: the layout "AlertMessageLayer.json" on a node at the centre
// of the visible area, inside a modal touch group at priority -1408: a
// message (size 30, 500 x 120) and a yellow ("y_btn") and a green ("g_btn")
// button with captions (size 35, 5 above their centres). It grows from 0.2
// to 1 in 0.2 s (back-out). In the one-button form the yellow button is
// centred and its caption sits at (0, -125); the green one is hidden and not
// touchable. A button reacts at the end of a touch: it runs its action, if
// any, and the message removes itself. Screens put messages on the running
// scene at z-order 1024 with tag 53 (show()).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"

namespace engine {
class LabelTTF;
namespace ui {
class Button;
class TouchGroup;
}  // namespace ui
}  // namespace engine

class MessageLayer : public engine::Layer {
public:
    using Action = std::function<void()>;
    static constexpr int kTouchPriority = -1408;

    static MessageLayer* createWithOneBtn(const std::string& message, const std::string& caption,
                                          Action action);
    static MessageLayer* createWithTwoBtn(const std::string& message,
                                          const std::string& yellowCaption,
                                          const std::string& greenCaption, Action yellowAction,
                                          Action greenAction);
    // Adds the message to the running scene (z-order 1024, tag 53).
    MessageLayer* show();
    // Both forms at once on the running scene.
    static MessageLayer* showOneBtn(const std::string& message, const std::string& caption,
                                    Action action = nullptr);

    using engine::Layer::init;
    bool init(const std::string& message, const std::string& yellowCaption,
              const std::string& greenCaption, Action yellowAction, Action greenAction,
              bool twoButtons);

    // Presses a button as a touch ended on it would (0 yellow, 1 green).
    void press(int button);
    const std::string& getMessage() const { return m_strMessage; }
    engine::ui::Button* getYellowButton() const { return m_pYellow; }
    engine::ui::Button* getGreenButton() const { return m_pGreen; }
    engine::ui::TouchGroup* getTouchGroup() const { return m_pGroup; }

private:
    engine::ui::TouchGroup* m_pGroup = nullptr;
    engine::ui::Button* m_pYellow = nullptr;
    engine::ui::Button* m_pGreen = nullptr;
    engine::LabelTTF* m_pLabel = nullptr;
    engine::LabelTTF* m_pYellowCaption = nullptr;
    engine::LabelTTF* m_pGreenCaption = nullptr;
    std::string m_strMessage;
    Action m_yellowAction, m_greenAction;
};
