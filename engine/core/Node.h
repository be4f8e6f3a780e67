// Node: the element of the scene graph.
//
// A node has a parent, children (retained, drawn in z-order, stable for equal
// z by order of arrival), a tag and a name, a transform (position, anchor,
// scale x/y, rotation x/y, content size), colour and opacity, visibility and
// user data. It runs actions and scheduled callbacks through the director's
// action manager and scheduler, and goes through the life-cycle
//   onEnter -> onEnterTransitionDidFinish ... onExitTransitionDidStart -> onExit
// when it joins or leaves the running scene; cleanup() stops its actions and
// callbacks (removal does this by default).
//
// Setters that actions use are virtual, so derived nodes can follow them
// (shadows, attachments). Rotation has a plain setter (both axes) and
// separate x/y setters; rotate actions turn through the x/y setters and
// getRotation() returns the x angle, so a spin shows in the getter.
//
// Renderers walk the tree with visit(); a node draws itself in draw().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/core/SchedulerTypes.h"

namespace engine {

class Action;
class Scene;
class Touch;

constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    // Use create(); public so that the create() helpers can construct.
    Node();
    static Node* create();
    ~Node() override;
    // Classes that add init(args...) overloads add `using Base::init;` so the
    // virtual init() stays visible (clang warns otherwise).
    virtual bool init() { return true; }

    // --- tree -------------------------------------------------------------
    // Adds a child (retained) with its own z-order and tag, or the given ones.
    // A child that already has a parent is refused (failed check).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Removes child; with cleanup its actions and callbacks stop (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    // Removes the first child with this tag.
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Moves child to a new z-order; it goes last among equals.
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts children by (z-order, order of arrival) when needed.
    void sortAllChildren();

    Node* getParent() const { return m_parent; }
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    // First child with the tag / the name, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The scene this node is in, or nullptr.
    Scene* getScene() const;

    virtual void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // Z-order among siblings; changing it re-sorts the parent.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    // Order of arrival among equal z (increases on add and reorder).
    std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    // --- transform --------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }

    // Anchor in fractions of the content size; (0.5, 0.5) by default.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set (layers, scenes) the position places the bottom-left corner.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    // Uniform scale: sets both axes. Uniform scale actions call this one.
    virtual void setScale(float s);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // Scale x (the uniform value when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Plain rotation in degrees, clockwise: sets both axes.
    virtual void setRotation(float degrees);
    // Separate axes (rotate actions and spins use these).
    virtual void setRotationX(float degrees);
    virtual void setRotationY(float degrees);
    // Rotation of the x axis: the spun angle when only the x/y setters ran.
    float getRotation() const { return m_rotationX; }
    float getRotationX() const { return m_rotationX; }
    float getRotationY() const { return m_rotationY; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    // Content rectangle (0, 0, w, h) in the parent's space (axis aligned).
    Rect getBoundingBox() const;

    // Node space -> parent space.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;

    // --- appearance -------------------------------------------------------
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // This node and every ancestor are visible.
    bool isVisibleInTree() const;

    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    // When enabled on a node, its shown colour/opacity multiply into its
    // children's. Off by default; menus and menu items turn it on.
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    // What is shown after cascading from the ancestors.
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    // True for nodes whose colour and opacity mean something on screen
    // (sprites, labels, colour layers, menu items); plain nodes say false.
    virtual bool hasColorAndOpacity() const { return false; }

    // The picture a node shows as one textured quad in its own space, when it
    // has one (sprites); wrappers such as progress timers draw part of it.
    virtual bool getTexturedQuad(TexturedQuad& out) const {
        (void)out;
        return false;
    }

    // --- user data --------------------------------------------------------
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setUserObject(Ref* obj) { m_userObject = obj; }
    Ref* getUserObject() const { return m_userObject.get(); }

    // --- life-cycle -------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- actions ----------------------------------------------------------
    // Runs action on this node (the action manager retains it). Returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling -------------------------------------------------------
    // Calls update(dt) every frame (lower priority first).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // Interval callback under a key (interval 0 = every frame); fires
    // repeat + 1 times (kRepeatForever: until unscheduled), first after
    // `delay` when it is positive, else after `interval`.
    void schedule(SchedulerFunc fn, const std::string& key);
    void schedule(SchedulerFunc fn, float interval, const std::string& key);
    void schedule(SchedulerFunc fn, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    // One call after delay.
    void scheduleOnce(SchedulerFunc fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Cancels every callback of this node, the per-frame update included.
    void unscheduleAllCallbacks();

    // Member-function forms: schedule(&MyLayer::tick, 0.1f).
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0.f, unsigned int repeat = kRepeatForever,
                  float delay = 0.f) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, interval, repeat, delay,
                 schedulerKeyOf(fn));
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(schedulerKeyOf(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(schedulerKeyOf(fn));
    }

    // Pauses / resumes this node's actions and callbacks (not its children).
    void pause();
    void resume();
    // The same for the whole subtree.
    void pauseRecursively();
    void resumeRecursively();
    bool isPaused() const { return m_paused; }

    // --- drawing ----------------------------------------------------------
    // Walks this subtree: children with z < 0, then draw(), then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform,
                       const Color3B& inheritedColor, std::uint8_t inheritedOpacity);
    // Root form (scene): identity parent, white, opaque. Classes that
    // override visit() add `using Node::visit;` to keep this form.
    void visit(Renderer& renderer);
    // Draws this node alone; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const DrawContext& ctx) {
        (void)renderer;
        (void)ctx;
    }

protected:
    // Called when the transform inputs change.
    void markTransformDirty() { m_transformDirty = true; }
    // Helpers for visit() overrides.
    DrawContext makeDrawContext(const AffineTransform& parentTransform,
                                const Color3B& inheritedColor, std::uint8_t inheritedOpacity) const;
    void visitChildren(Renderer& renderer, const DrawContext& ctx, bool negativeZ);
    // The walk of visit() with drawing clipped to `localClip` (this node's
    // space) — for clipping nodes, scroll views and clipping widgets.
    void visitClipped(Renderer& renderer, const AffineTransform& parentTransform,
                      const Color3B& inheritedColor, std::uint8_t inheritedOpacity,
                      const Rect& localClip);

private:
    void detachChild(std::size_t index, bool cleanup);
    void insertChild(Node* child, int z);

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    bool m_reorderDirty = false;
    int m_localZOrder = 0;
    std::uint64_t m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;

    Vec2 m_position;
    Vec2 m_anchorPoint{0.5f, 0.5f};
    bool m_ignoreAnchor = false;
    float m_scaleX = 1.f, m_scaleY = 1.f;
    float m_rotationX = 0.f, m_rotationY = 0.f;
    Size m_contentSize;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    bool m_visible = true;
    Color3B m_color = Color3B::WHITE;
    std::uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_paused = true;  // not running yet
};

}  // namespace engine
