// ScrollView: a layer that shows a window (the view size) onto a larger
// container node and scrolls it by drag, with inertia and a bounce at the
// ends (ScrollMotion.h). Drawing is clipped to the view through the
// renderer's clip rectangle. Table views build on it (TableView.h).
//
// Touch rule (settled here; table views depend on it):
//   - A scroll view is its own touch handler. Unless setTouchPriority() is
//     called, it takes the priority of its nearest ancestor layer that has
//     touch on (a popup, a touch group), looked up on entering the scene and
//     again every frame, so it follows a popup whose priority changes.
//   - Equal priorities are served in drawing order (TouchDispatcher.h), so the
//     scroll view, drawn on top of its host, sees the touch before the host.
//   - It claims touches that begin inside its view and does not swallow
//     them: a swallowing popup around it still gets the same touch (for its
//     own start/move/outside-the-frame rules) and still hides it from every
//     layer below the popup.
//   - A touch that moves more than the drag threshold (10 units) from where
//     it began becomes a drag; one released before that is a tap (onTap).
// Only one touch at a time is followed.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollMotion.h"

namespace engine::ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed (drag, inertia, bounce, animation or code).
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    static constexpr float kDragThreshold = 10.f;

    ScrollView();
    ~ScrollView() override;
    // A view of that size; container nullptr makes an empty node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init(const Size& viewSize, Node* container);
    using Layer::init;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    Node* getContainer() const { return m_container.get(); }
    // The size of what scrolls (the container's content size).
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;

    void setDirection(ScrollDirection direction) { m_motion.setDirection(direction); }
    ScrollDirection getDirection() const { return m_motion.direction(); }
    void setBounceable(bool on) { m_motion.setBounceable(on); }
    bool isBounceable() const { return m_motion.isBounceable(); }
    void setInertia(bool on) { m_motion.setInertia(on); }
    void setClippingToBounds(bool on) { m_clipping = on; }
    bool isClippingToBounds() const { return m_clipping; }

    // Content offset (the container's position in the view).
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const { return m_motion.offset(); }
    // Moves the offset linearly over seconds (the content moves with it).
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 minContainerOffset() const { return m_motion.minOffset(); }
    Vec2 maxContainerOffset() const { return m_motion.maxOffset(); }
    bool isDragging() const { return m_motion.isDragging(); }
    bool isTouchMoved() const { return m_touchMoved; }
    // Inertia, bounce or an animated offset is under way.
    bool isMoving() const { return m_motion.isMoving(); }

    // Not retained; clear it before the delegate goes away.
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // An explicit priority stops the following of the host's priority.
    void setTouchPriority(int priority) override;
    bool isFollowingHostPriority() const { return !m_explicitPriority; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               const Color3B& inheritedColor, std::uint8_t inheritedOpacity) override;
    using Node::visit;

    // True when the world point lies inside the view.
    bool isInsideView(const Vec2& worldPoint) const;

protected:
    // After every offset change (the delegate is told after this).
    virtual void onScrolled() {}
    // A touch claimed by the view became a drag / was released without one.
    virtual void onDragStarted(const Touch& touch) { (void)touch; }
    virtual void onTap(const Touch& touch) { (void)touch; }
    // Applies the motion's offset to the container and reports the scroll.
    void applyOffset();
    ScrollMotion& motion() { return m_motion; }

private:
    void followHostPriority();
    void finishTouch(bool cancelled, Touch* touch);

    RefPtr<Node> m_container;
    ScrollMotion m_motion;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_clipping = true;
    bool m_explicitPriority = false;
    bool m_touching = false;
    bool m_touchMoved = false;
    int m_touchId = -1;
};

}  // namespace engine::ui
