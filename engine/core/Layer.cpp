/*
 * Ties a layer's touch and key handling to its time in the running scene. The setters record what
 * is wanted and pass it to the dispatchers at once only if the layer is running; otherwise onEnter
 * does so from the stored flags. onExit takes the registrations back but keeps the flags, so a
 * layer that enters again is registered as before. LayerColor adds a filled rectangle on top of
 * this.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer::Layer() {
    // With the anchor ignored for placement, a layer at (0, 0) has its lower left corner there,
    // not its centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

// The dispatchers are handed a plain pointer to this layer, so it is taken out of both here,
// whatever the flags say.
Layer::~Layer() {
    Director& d = Director::getInstance();
    d.getTouchDispatcher().removeDelegate(this);
    d.getKeypadDispatcher().removeDelegate(this);
}

Layer* Layer::create() {
    return createWithInit<Layer>();
}

bool Layer::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::registerTouch() {
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, m_touchPriority,
                                                                     m_swallowsTouches);
}

void Layer::unregisterTouch() {
    Director::getInstance().getTouchDispatcher().removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    // Off stage only the flag changes; registering here would let a layer outside the running
    // scene receive touches.
    if (!isRunning()) return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    // Registers again so that a running layer hands the dispatcher its new priority; otherwise the
    // stored value waits for onEnter.
    if (m_touchEnabled && isRunning()) registerTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    m_swallowsTouches = swallows;
    if (m_touchEnabled && isRunning()) registerTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    KeypadDispatcher& k = Director::getInstance().getKeypadDispatcher();
    if (enabled)
        k.addDelegate(this);
    else
        k.removeDelegate(this);
}

bool Layer::onTouchBegan(Touch*) {
    return false;
}

void Layer::onEnter() {
    // Registered before the children enter; the dispatcher orders equal
    // priorities by drawing order, not by registration, so children that
    // are drawn on top of their layer still come first.
    if (m_touchEnabled) registerTouch();
    if (m_keypadEnabled) Director::getInstance().getKeypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchEnabled) unregisterTouch();
    if (m_keypadEnabled) Director::getInstance().getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create() {
    return createWithInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWithInit<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    const Size win = Director::getInstance().getWinSize();
    return init(Color4B{255, 255, 255, 0}, win.width, win.height);
}

// Does not go through Layer::init, so the size is the one given and not the design size. The
// colour is split: red, green and blue go to the node's colour, alpha to its opacity.
bool LayerColor::init(const Color4B& color, float width, float height) {
    setContentSize(Size{width, height});
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

// Uses the displayed colour and opacity from the context rather than the layer's own values. The
// rectangle starts at (0, 0) because it is in the layer's own space.
void LayerColor::draw(Renderer& renderer, const DrawContext& ctx) {
    const Size& s = getContentSize();
    renderer.drawSolidRect(Rect{0.f, 0.f, s.width, s.height},
                           Color4B{ctx.displayedColor, ctx.displayedOpacity}, ctx);
}

}  // namespace engine
