/*
 * Implements the behaviour UI elements share: search by name, hit testing, touch phases, deep
 * copies and clipped drawing. The touch entry points first update the highlighted flag and then
 * report through fire(). That flag links them: touchMoved() keeps it current and touchEnded()
 * reads it to choose between Ended and Canceled. Size and look changes reach subclasses through
 * onSizeChanged() and onLookChanged().
 */
#include "engine/ui/Widget.h"

#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollPanel.h"

namespace engine::ui {

Widget::Widget() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Widget::~Widget() = default;

Widget* Widget::create() {
    return createWithInit<Widget>();
}

bool Widget::init() {
    return true;
}

// --- finding ---------------------------------------------------------------

Widget* Widget::findWidget(const std::string& name) {
    if (getName() == name) return this;
    for (Node* child : getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child)) {
            if (Widget* found = w->findWidget(name)) return found;
        }
    }
    // Item templates live outside the drawn tree but are found like children.
    if (auto* scroll = dynamic_cast<ScrollPanel*>(this)) {
        // Searched after the children, so a drawn widget wins over a template widget of the same
        // name.
        if (Widget* item = scroll->getItemTemplate()) return item->findWidget(name);
    }
    return nullptr;
}

Widget* Widget::getChildWidget(const std::string& name) const {
    for (Node* child : getChildren()) {
        auto* w = dynamic_cast<Widget*>(child);
        if (w != nullptr && w->getName() == name) return w;
    }
    return nullptr;
}

// --- state -----------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::setBright(bool bright) {
    // Setting the same value again returns early, so onLookChanged() runs only on a real change.
    if (m_bright == bright) return;
    m_bright = bright;
    onLookChanged();
}

void Widget::setHighlighted(bool on) {
    if (m_highlighted == on) return;
    m_highlighted = on;
    onLookChanged();
}

// --- hit testing -----------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    // Both edges count as inside: with a width of 100, x = 0 and x = 100 hit, and x = 100.5
    // misses.
    return p.x >= 0.f && p.y >= 0.f && p.x <= s.width && p.y <= s.height;
}

bool Widget::isClippedAt(const Vec2& worldPoint) const {
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        const auto* w = dynamic_cast<const Widget*>(n);
        // The qualified call bypasses overrides of hitTest(), so a subclass with its own touch
        // area is still clipped by the content rectangle, the same one visit() clips to.
        if (w != nullptr && w->isClippingEnabled() && !w->Widget::hitTest(worldPoint)) return true;
    }
    return false;
}

// --- touch -----------------------------------------------------------------

void Widget::fire(TouchEventType type) {
    // Listeners may remove the widget; keep it alive until they return.
    RefPtr<Widget> keep(this);
    if (m_listener) m_listener(this, type);
    // m_ended is tested after the listener returns, so a listener that sets or clears it affects
    // this same release.
    if (type == TouchEventType::Ended && m_ended) m_ended(this);
}

void Widget::touchBegan(const Touch&) {
    setHighlighted(true);
    fire(TouchEventType::Began);
}

void Widget::touchMoved(const Touch& touch) {
    // Sliding off drops the highlight and sliding back regains it, so the last move before the
    // release decides what touchEnded() reports.
    setHighlighted(hitTest(touch.getLocation()) && !isClippedAt(touch.getLocation()));
    fire(TouchEventType::Moved);
}

void Widget::touchEnded(const Touch&) {
    // Saved before the reset: listeners then see isHighlighted() as false, while the choice below
    // still knows where the touch was.
    const bool onWidget = m_highlighted;
    setHighlighted(false);
    fire(onWidget ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::touchCancelled(const Touch&) {
    setHighlighted(false);
    fire(TouchEventType::Canceled);
}

// --- copies ----------------------------------------------------------------

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget&) {}

void Widget::copyNodeProperties(const Widget& from) {
    setName(from.getName());
    setTag(from.getTag());
    setLocalZOrder(from.getLocalZOrder());
    setAnchorPoint(from.getAnchorPoint());
    setIgnoreAnchorPointForPosition(from.isIgnoreAnchorPointForPosition());
    // Runs onSizeChanged() on the copy before copySpecialProperties(), so an override must cope
    // with a copy that lacks its class's own values.
    setContentSize(from.getContentSize());
    setPosition(from.getPosition());
    setScaleX(from.getScaleX());
    setScaleY(from.getScaleY());
    setRotationX(from.getRotationX());
    setRotationY(from.getRotationY());
    setVisible(from.isVisible());
    setColor(from.getColor());
    setOpacity(from.getOpacity());
    setCascadeOpacityEnabled(from.isCascadeOpacityEnabled());
    setCascadeColorEnabled(from.isCascadeColorEnabled());
    // Written straight to the fields, which skips the virtual setTouchEnabled() and the look
    // follow-up; clone() runs onLookChanged() itself.
    m_touchEnabled = from.m_touchEnabled;
    m_bright = from.m_bright;
    m_clipping = from.m_clipping;
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (copy == nullptr) return nullptr;
    copy->copyNodeProperties(*this);
    copy->copySpecialProperties(*this);
    // Comes after both copy steps, so the look is built once from the complete state.
    copy->onLookChanged();
    for (Node* child : getChildren()) {
        const auto* w = dynamic_cast<const Widget*>(child);
        // Skips plain nodes and children the class copies itself, which would otherwise appear
        // twice.
        if (w == nullptr || !clonesChild(*w)) continue;
        if (Widget* c = w->clone()) copy->addChild(c, c->getLocalZOrder(), c->getTag());
    }
    return copy;
}

// --- drawing ---------------------------------------------------------------

void Widget::drawPart(Node* part, Renderer& renderer, const DrawContext& ctx) {
    if (part != nullptr) {
        part->visit(renderer, ctx.transform, ctx.displayedColor, ctx.displayedOpacity);
    }
}

void Widget::visit(Renderer& renderer, const AffineTransform& parentTransform,
                   const Color3B& inheritedColor, std::uint8_t inheritedOpacity) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Node::visit(renderer, parentTransform, inheritedColor, inheritedOpacity);
        return;
    }
    const Size& s = getContentSize();
    // The rectangle is in the widget's own coordinates, so it starts at 0, 0 wherever the widget
    // stands.
    visitClipped(renderer, parentTransform, inheritedColor, inheritedOpacity,
                 Rect{0.f, 0.f, s.width, s.height});
}

}  // namespace engine::ui
