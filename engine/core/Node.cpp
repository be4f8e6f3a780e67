/*
 * Keeps the scene tree: links and reference counts between nodes, a lazily rebuilt transform per
 * node, the enter and exit hooks, and the drawing walk. Setters and tree edits mostly just set
 * dirty flags; the matrix is rebuilt when next read and the children are sorted when next visited.
 * Drawing hands transform, colour and opacity down as arguments, while the getters for world
 * transform and displayed colour climb the parent links instead. Actions and timers live in the
 * director's two managers, keyed by node, and start paused until onEnter() resumes them.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// One counter serves all nodes, so no two arrivals are equal and a sort by (z, arrival) has a
// single possible result.
std::uint64_t g_nextArrival = 1;

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
ActionManager& actions() {
    return Director::getInstance().getActionManager();
}
}  // namespace

Node* Node::create() {
    return createWithInit<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Children first lose their parent link, then their reference.
    for (Node* child : m_children) {
        // Must come before release(), which may delete the child. A child kept alive by another
        // reference is then a root and not left pointing at a dead parent.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // The action manager retains a node while it runs actions, so none can
    // be left; timers may be, when a node dies without cleanup.
    scheduler().unscheduleAllForTarget(this);
    // Both managers know this node by its address, so nothing may stay registered under it once
    // the memory is gone.
    actions().removeAllActionsFromTarget(this);
}

// --- tree ----------------------------------------------------------------

void Node::addChild(Node* child) {
    // The shorter forms end in the three-argument overload, so an override of that one sees these
    // adds too. They pass the child's stored z-order and tag, and ignore null quietly where the
    // full form fails a check.
    if (child) addChild(child, child->m_localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!FISH_CHECK(child != nullptr)) return;
    if (!FISH_CHECK(child->m_parent == nullptr)) return;
    if (!FISH_CHECK(child != this)) return;
    // This reference belongs to m_children; detachChild() or the destructor gives it back.
    child->retain();
    child->m_tag = tag;
    // Linking comes before the hooks, so onEnter() in the child can already use getParent() and
    // getScene().
    insertChild(child, localZOrder);
    // Brings the child to the parent's own stage. If the parent has entered but its transition is
    // still going on, the child gets only onEnter() here and hears the finish later through the
    // parent's walk.
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    m_reorderDirty = true;
    m_children.push_back(child);
    child->m_localZOrder = z;
    child->m_orderOfArrival = g_nextArrival++;
    child->m_parent = this;
}

void Node::removeChild(Node* child, bool cleanup) {
    // Compares pointers only, so null or a node that is not a child here is simply not found and
    // nothing happens.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = m_children[index];
    // Keep it alive through its exit hooks, which may drop other references.
    child->retain();
    // The exit hooks run while the child is still linked, so they can reach the parent and the
    // scene. They are skipped when this node is not running, as the child was then not entered
    // through it.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The hooks may have changed the child list; find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // If a hook already removed the child, that nested call released the list's reference too.
    // Only the guard reference taken above is left to drop, so a second release here would be one
    // too many.
    if (it != m_children.end()) {
        child->m_parent = nullptr;
        m_children.erase(it);
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This can drop the last reference and delete the node, so callers without a reference of
    // their own must not touch it afterwards.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!FISH_CHECK(child != nullptr && child->m_parent == this)) return;
    m_reorderDirty = true;
    // A new arrival number is taken even when z stays the same. With A, B, C all at z 0,
    // reordering A to 0 gives B, C, A.
    child->m_orderOfArrival = g_nextArrival++;
    child->m_localZOrder = localZOrder;
}

void Node::setLocalZOrder(int z) {
    // With a parent the change has to go through it, because the parent owns the dirty flag for
    // sorting. Without one the value is just stored, and addChild(child) uses it later.
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_localZOrder = z;
}

void Node::sortAllChildren() {
    if (!m_reorderDirty) return;
    // std::sort on the full key (z, arrival) is stable in effect and, unlike
    // std::stable_sort, never allocates.
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    // The cast gives nullptr when the topmost ancestor is not a Scene, as in a detached subtree. A
    // scene asked about itself returns itself.
    return const_cast<Scene*>(dynamic_cast<const Scene*>(n));
}

// --- transform -----------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    m_position = p;
    // Only this node's flag is needed: the cached matrix maps to the parent's space, so the
    // children's matrices stay valid when this node moves.
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    m_transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    m_transformDirty = true;
}

void Node::setScale(float s) {
    m_scaleX = m_scaleY = s;
    m_transformDirty = true;
}

void Node::setScaleX(float sx) {
    m_scaleX = sx;
    m_transformDirty = true;
}

void Node::setScaleY(float sy) {
    m_scaleY = sy;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotationX = m_rotationY = degrees;
    m_transformDirty = true;
}

void Node::setRotationX(float degrees) {
    m_rotationX = degrees;
    m_transformDirty = true;
}

void Node::setRotationY(float degrees) {
    m_rotationY = degrees;
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_transformDirty = true;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(
        Rect{0.f, 0.f, m_contentSize.width, m_contentSize.height});
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cache is mutable, so this const getter may rewrite it. The returned reference shows
    // later rebuilds; copy it to keep a value.
    if (!m_transformDirty) return m_transform;
    // parent = T(position) · R · S · T(−anchor). Rotations are clockwise in
    // degrees; the x rotation turns the y axis and the y rotation the x axis,
    // so equal angles give a plain rotation.
    const Vec2 ap = getAnchorPointInPoints();
    // Negated because positive angles in the sine and cosine turn counter-clockwise with y up. At
    // 90 degrees on both axes and scale 1, a is 0 and b is -1, so the node's x axis points down.
    const float rx = -degreesToRadians(m_rotationX);
    const float ry = -degreesToRadians(m_rotationY);
    AffineTransform t;
    t.a = std::cos(ry) * m_scaleX;
    t.b = std::sin(ry) * m_scaleX;
    t.c = -std::sin(rx) * m_scaleY;
    t.d = std::cos(rx) * m_scaleY;
    Vec2 p = m_position;
    // Adding the anchor offset cancels the one subtracted below, so an unscaled, unrotated node
    // has its corner at m_position. Scale and rotation still turn about the anchor.
    if (m_ignoreAnchor) p += ap;
    // Chosen so that the anchor lands on p. For position (100, 50), size 40 x 20, anchor (0.5,
    // 0.5) and scale 2, ap is (20, 10) and the translation is (100 - 40, 50 - 20) = (60, 30). The
    // anchor then maps to (40 + 60, 20 + 30) = (100, 50).
    t.tx = p.x - (t.a * ap.x + t.c * ap.y);
    t.ty = p.y - (t.b * ap.x + t.d * ap.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The order matters: the node's own transform applies first, then each ancestor's, up to and
    // including the root's.
    for (const Node* p = m_parent; p; p = p->m_parent) t = concat(t, p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    // Each call climbs to the root and inverts the result. To convert many points, fetch
    // getWorldToNodeTransform() once.
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With size 40 x 20 and a centred anchor, the node-space point (25, 10) becomes (5, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

// --- appearance ----------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
    // The flag tested is the parent's, not this node's. The recursion goes up until a parent does
    // not cascade; 128 under a displayed 128 gives 16384 / 255 = 64, rounded down.
    if (m_parent && m_parent->m_cascadeOpacity)
        return static_cast<std::uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
    return m_opacity;
}

Color3B Node::getDisplayedColor() const {
    if (m_parent && m_parent->m_cascadeColor) {
        Color3B p = m_parent->getDisplayedColor();
        return {static_cast<std::uint8_t>(m_color.r * p.r / 255),
                static_cast<std::uint8_t>(m_color.g * p.g / 255),
                static_cast<std::uint8_t>(m_color.b * p.b / 255)};
    }
    return m_color;
}

// --- life-cycle ----------------------------------------------------------

void Node::onEnter() {
    // onExit() leaves this flag set, so it is cleared here. Otherwise a node entering again would
    // tell newly added children that the transition had finished.
    m_transitionFinished = false;
    m_running = true;
    // Children may be added or removed by the hooks; walk by index.
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnter();
    // Comes after the children's hooks, so this node's actions and timers are resumed once they
    // have entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their hooks is linked but not
    // entered.
    m_running = false;
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->cleanup();
}

// --- actions -------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!FISH_CHECK(action != nullptr)) return nullptr;
    // Passing m_paused lets an action be started before the node enters: it waits until onEnter()
    // calls resume(). The scheduling calls below pass it for the same reason.
    actions().addAction(action, this, m_paused);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ----------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to this node and does not keep it alive; the destructor's
    // unscheduling ends its use. The call is virtual, so a derived update() runs.
    scheduler().scheduleUpdate(this, priority, m_paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(SchedulerFunc fn, const std::string& key) {
    schedule(std::move(fn), 0.f, kRepeatForever, 0.f, key);
}

void Node::schedule(SchedulerFunc fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, kRepeatForever, 0.f, key);
}

void Node::schedule(SchedulerFunc fn, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(fn), this, key, interval, repeat, delay, m_paused);
}

void Node::scheduleOnce(SchedulerFunc fn, float delay, const std::string& key) {
    // A repeat of 0 means one call, since a timer fires repeat + 1 times.
    schedule(std::move(fn), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
    // The flag is kept as well as telling the managers, because actions and timers added from now
    // on read it to start paused.
    m_paused = true;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    m_paused = false;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

void Node::pauseRecursively() {
    pause();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->pauseRecursively();
}

void Node::resumeRecursively() {
    resume();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->resumeRecursively();
}

// --- drawing -------------------------------------------------------------

DrawContext Node::makeDrawContext(const AffineTransform& parentTransform,
                                  const Color3B& inheritedColor,
                                  std::uint8_t inheritedOpacity) const {
    DrawContext ctx;
    // Same order as in getNodeToWorldTransform(): own transform first, then the parent's, which
    // already contains all ancestors above it.
    ctx.transform = concat(getNodeToParentTransform(), parentTransform);
    ctx.displayedOpacity = static_cast<std::uint8_t>(m_opacity * inheritedOpacity / 255);
    ctx.displayedColor = {static_cast<std::uint8_t>(m_color.r * inheritedColor.r / 255),
                          static_cast<std::uint8_t>(m_color.g * inheritedColor.g / 255),
                          static_cast<std::uint8_t>(m_color.b * inheritedColor.b / 255)};
    return ctx;
}

void Node::visitChildren(Renderer& renderer, const DrawContext& ctx, bool negativeZ) {
    // White and 255 are neutral in makeDrawContext(): v * 255 / 255 is v. A node that does not
    // cascade therefore also cuts off what it inherited from its own ancestors.
    const Color3B color = m_cascadeColor ? ctx.displayedColor : Color3B::WHITE;
    const std::uint8_t opacity = m_cascadeOpacity ? ctx.displayedOpacity : 255;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        Node* child = m_children[i];
        // Each of the two passes goes over the whole list and takes one sign of z; a child at z 0
        // belongs to the pass after draw().
        if ((child->m_localZOrder < 0) != negativeZ) continue;
        child->visit(renderer, ctx.transform, color, opacity);
    }
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform,
                 const Color3B& inheritedColor, std::uint8_t inheritedOpacity) {
    // Hides the whole subtree, since children are reached only from here. A pending sort stays
    // pending until the node is shown again.
    if (!m_visible) return;
    sortAllChildren();
    const DrawContext ctx = makeDrawContext(parentTransform, inheritedColor, inheritedOpacity);
    visitChildren(renderer, ctx, true);
    draw(renderer, ctx);
    visitChildren(renderer, ctx, false);
}

void Node::visitClipped(Renderer& renderer, const AffineTransform& parentTransform,
                        const Color3B& inheritedColor, std::uint8_t inheritedOpacity,
                        const Rect& localClip) {
    sortAllChildren();
    const DrawContext ctx = makeDrawContext(parentTransform, inheritedColor, inheritedOpacity);
    // The clip is given in this node's space, so it goes through the full transform first. It
    // covers this node's own draw() as well as its children, and must be popped below or it would
    // also cut what is drawn next. Visibility is left to the calling override.
    renderer.pushClipRect(ctx.transform.apply(localClip));
    visitChildren(renderer, ctx, true);
    draw(renderer, ctx);
    visitChildren(renderer, ctx, false);
    renderer.popClipRect();
}

void Node::visit(Renderer& renderer) {
    visit(renderer, AffineTransform::IDENTITY, Color3B::WHITE, 255);
}

}  // namespace engine
