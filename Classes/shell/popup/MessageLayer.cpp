/*
 * Builds a modal message with one or two buttons and runs the chosen action when a button is
 * released. The create functions feed one init(), with a flag choosing the form; show() then
 * attaches the result to the current scene. Content hangs on a node at the screen centre, so
 * layout, text and captions share one origin and grow together. Both buttons end in press(), which
 * runs the action and then removes the message.
 */
#include "Classes/shell/popup/MessageLayer.h"

#include "Classes/shell/popup/PopupIds.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";

engine::LabelTTF* caption(engine::Node* parent, const std::string& text, const engine::Vec2& at) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 35.f);
    label->setPosition(at);
    // Drawn at order 10, above the layout and the message text at 5.
    parent->addChild(label, 10);
    return label;
}
}  // namespace

MessageLayer* MessageLayer::createWithOneBtn(const std::string& message,
                                             const std::string& captionText, Action action) {
    // The green button's caption and action are left empty, and the final false selects the
    // one-button form.
    return engine::createWithInit<MessageLayer>(message, captionText, std::string(),
                                                std::move(action), Action(), false);
}

MessageLayer* MessageLayer::createWithTwoBtn(const std::string& message,
                                             const std::string& yellowCaption,
                                             const std::string& greenCaption, Action yellowAction,
                                             Action greenAction) {
    return engine::createWithInit<MessageLayer>(message, yellowCaption, greenCaption,
                                                std::move(yellowAction), std::move(greenAction),
                                                true);
}

MessageLayer* MessageLayer::show() {
    engine::Director& d = engine::Director::getInstance();
    // The queued scene comes first, because the running one is about to be replaced.
    engine::Scene* scene = d.getNextScene() != nullptr ? d.getNextScene() : d.getRunningScene();
    // Without a scene the message stays unattached, yet it is still returned.
    if (scene != nullptr) scene->addChild(this, PopupTags::kMessageZ, PopupTags::kMessage);
    return this;
}

MessageLayer* MessageLayer::showOneBtn(const std::string& message, const std::string& captionText,
                                       Action action) {
    MessageLayer* layer = createWithOneBtn(message, captionText, std::move(action));
    return layer != nullptr ? layer->show() : nullptr;
}

bool MessageLayer::init(const std::string& message, const std::string& yellowCaption,
                        const std::string& greenCaption, Action yellowAction, Action greenAction,
                        bool twoButtons) {
    if (!engine::Layer::init()) return false;
    m_strMessage = message;
    m_yellowAction = std::move(yellowAction);
    m_greenAction = std::move(greenAction);

    m_pGroup = engine::ui::TouchGroup::create(kTouchPriority, engine::ui::TouchSwallow::All);
    addChild(m_pGroup);
    engine::Director& d = engine::Director::getInstance();
    const engine::Vec2 centre =
        d.getVisibleOrigin() +
        engine::Vec2{d.getVisibleSize().width / 2.f, d.getVisibleSize().height / 2.f};
    engine::Node* node = engine::Node::create();
    node->setPosition(centre);
    node->setCascadeOpacityEnabled(true);
    m_pGroup->addChild(node);
    if (engine::ui::Widget* root = engine::ui::LayoutReader::load("AlertMessageLayer.json")) {
        // The layout is drawn around its own origin, the centre of the screen.
        node->addChild(root);
        // A widget that is missing or of another type gives null, and so does a failed layout
        // load; the set-up below then skips that button and its caption.
        m_pYellow = dynamic_cast<engine::ui::Button*>(root->findWidget("y_btn"));
        m_pGreen = dynamic_cast<engine::ui::Button*>(root->findWidget("g_btn"));
    }
    m_pLabel =
        engine::LabelTTF::create(message, kFont, 30.f, engine::Size{500.f, 120.f},
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    // Zero is the node's origin, hence the centre of the visible area.
    m_pLabel->setPosition(engine::Vec2::ZERO);
    node->addChild(m_pLabel, 5);

    // Captions are children of the node, not of the buttons, so the position is copied: a button
    // at (120, -130) gets its caption at (120, -125). It is read once, and moving a button later
    // leaves its caption behind.
    auto place = [](engine::ui::Button* b) { return b->getPosition() + engine::Vec2{0.f, 5.f}; };
    if (m_pYellow != nullptr) {
        m_pYellow->setTouchEndedCallback([this](engine::ui::Widget*) { press(0); });
        if (!twoButtons) {
            // Only x changes; the button keeps the height the layout gave it.
            m_pYellow->setPositionX(0.f);
            m_pYellowCaption = caption(node, yellowCaption, engine::Vec2{0.f, -125.f});
        } else {
            m_pYellowCaption = caption(node, yellowCaption, place(m_pYellow));
        }
    }
    if (m_pGreen != nullptr) {
        m_pGreen->setTouchEndedCallback([this](engine::ui::Widget*) { press(1); });
        if (!twoButtons) {
            // No caption is made in this form, as hiding the button would not hide a label that
            // belongs to the node.
            m_pGreen->setVisible(false);
            m_pGreen->setTouchEnabled(false);
        } else {
            m_pGreenCaption = caption(node, greenCaption, place(m_pGreen));
        }
    }
    // Scaling the node rather than the layer makes the content grow out of the screen centre.
    node->setScale(0.2f);
    node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.f)));
    return true;
}

// Any value but 0 means green. The action runs while the message is still attached, so a message
// it opens is added before this one leaves.
void MessageLayer::press(int button) {
    engine::RefPtr<MessageLayer> keep(this);  // the action may remove the message
    // A local copy, so the running callable does not depend on the member.
    Action action = button == 0 ? m_yellowAction : m_greenAction;
    if (action) action();
    removeFromParent();
}
