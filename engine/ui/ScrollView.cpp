/*
 * Scrolls a container node inside a view rectangle by touch or by code. A touch is followed by its
 * id from began to ended or cancelled, and becomes either a drag or a tap. m_motion computes the
 * offset; applyOffset() moves the container and then informs the subclass hook and the delegate.
 * update() advances the motion each frame and keeps the touch priority in line with the enclosing
 * layer.
 */
#include "engine/ui/ScrollView.h"

namespace engine::ui {

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createWithInit<ScrollView>(viewSize, container);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    m_container = container != nullptr ? container : Node::create();
    if (!m_container) return false;
    // The offset places the container's bottom-left corner, so a container passed in must honour
    // its anchor, which is set to that corner.
    m_container->setIgnoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(Vec2::ZERO);
    m_container->setPosition(Vec2::ZERO);
    addChild(m_container.get());
    setViewSize(viewSize);
    m_motion.setContentSize(m_container->getContentSize());
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    setContentSize(size);
    m_motion.setViewSize(size);
}

void ScrollView::setContainerSize(const Size& size) {
    m_container->setContentSize(size);
    // The motion keeps its own copy of the size. Resizing the container node directly would leave
    // the scroll limits at the old values.
    m_motion.setContentSize(size);
}

const Size& ScrollView::getContainerSize() const {
    return m_container->getContentSize();
}

void ScrollView::applyOffset() {
    // Moved before the callbacks, so both of them see the container in its new place.
    m_container->setPosition(m_motion.offset());
    onScrolled();
    if (m_delegate != nullptr) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, ScrollMotion::kBounceSeconds);
        return;
    }
    m_motion.setOffset(offset);
    applyOffset();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    m_motion.animateTo(offset, seconds);
    // A timed move has not changed the offset yet. Applying it here would report a scroll that has
    // not happened; update() does so as the content moves.
    if (seconds <= 0.f) applyOffset();
}

// --- touch -----------------------------------------------------------------

void ScrollView::setTouchPriority(int priority) {
    m_explicitPriority = true;
    Layer::setTouchPriority(priority);
}

// Takes the priority of the nearest ancestor layer that has touch enabled. The base setter is
// called directly, because this class's own setter would mark the priority as explicit and end the
// following.
void ScrollView::followHostPriority() {
    if (m_explicitPriority) return;
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        auto* layer = dynamic_cast<Layer*>(n);
        if (layer == nullptr || !layer->isTouchEnabled()) continue;
        if (layer->getTouchPriority() != getTouchPriority()) {
            Layer::setTouchPriority(layer->getTouchPriority());
        }
        return;
    }
}

bool ScrollView::isInsideView(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getViewSize();
    return p.x >= 0.f && p.y >= 0.f && p.x <= s.width && p.y <= s.height;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // One finger at a time: a second touch is refused while the first is being followed.
    if (m_touching || !isVisibleInTree() || !isInsideView(touch->getLocation())) return false;
    m_touching = true;
    m_touchMoved = false;
    m_touchId = touch->getId();
    // A finger on the content catches it: inertia and bounce stop.
    m_motion.stopFling();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!m_touching || touch->getId() != m_touchId) return;
    if (!m_touchMoved) {
        // Small jitters of up to the threshold still count as a tap.
        if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
        m_touchMoved = true;
        m_motion.beginDrag();
        onDragStarted(*touch);
    }
    m_motion.dragBy(touch->getDelta());
    applyOffset();
}

void ScrollView::finishTouch(bool cancelled, Touch* touch) {
    if (!m_touching || touch->getId() != m_touchId) return;
    // The touch state is reset before the callbacks below, so they find the view ready for a new
    // touch.
    m_touching = false;
    m_touchId = -1;
    if (m_touchMoved) {
        m_motion.endDrag();
        applyOffset();
    } else if (!cancelled) {
        onTap(*touch);
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    finishTouch(false, touch);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    finishTouch(true, touch);
}

// --- frame -----------------------------------------------------------------

void ScrollView::onEnter() {
    // Comes first so that the host's priority is already in place when Layer::onEnter() runs.
    followHostPriority();
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    // Repeated each frame because the host layer's priority can change while the view is shown.
    followHostPriority();
    if (m_motion.step(dt)) applyOffset();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform,
                       const Color3B& inheritedColor, std::uint8_t inheritedOpacity) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Layer::visit(renderer, parentTransform, inheritedColor, inheritedOpacity);
        return;
    }
    const Size& s = getViewSize();
    // The clip rectangle is in the view's own coordinates, hence the origin at zero.
    visitClipped(renderer, parentTransform, inheritedColor, inheritedOpacity,
                 Rect{0.f, 0.f, s.width, s.height});
}

}  // namespace engine::ui
