// Targeted single-touch dispatch with priorities and swallowing.
//
// Handlers register with a priority and a swallow flag. At the start of a
// touch the handlers are asked in order; a handler that answers true claims
// the touch and gets its moves, end or cancel. A claiming handler that
// swallows hides the touch from every handler after it.
//
// Order of handlers (settled here, the same everywhere):
//   1. lower priority number first (-1280 before -256 before -128);
//   2. equal priorities: the handler whose node is drawn later (on top) first
//      — so a layer's own buttons (its children) come before the layer, and
//      of two sibling layers the one drawn above comes first;
//   3. still equal (same node, or nodes outside the running scene): the one
//      registered later first.
// Hence a handler inside a swallowing popup (a menu, a scroll or table view)
// takes the popup's priority or a better one: drawn above the popup, it is
// asked first and the popup still swallows everything else.
// A handler whose node is hidden (itself or an ancestor invisible) or not in
// the running scene is skipped: it neither gets nor swallows the touch.
// Moves, ends and cancels go to the claiming handlers in the order they
// claimed; a claiming swallower stops the delivery as well.
// Registration changes during a dispatch take effect for the next touch;
// a handler removed during a dispatch is not called again.
// Once its buffers are warm a dispatch allocates nothing (touch slots, draw
// order and the per-depth candidate lists are kept between touches).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"

namespace engine {

class Node;

// What a touch handler implements (Layer and Menu do).
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Return true to claim the touch.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
    // The node that orders and hides this handler; nullptr for none.
    virtual Node* touchOrderNode() { return nullptr; }
};

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    // Registers (or re-registers with new settings) a handler.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;
    void setPriority(int priority, TouchDelegate* delegate);
    // Turns the whole dispatch off (the director does during transitions).
    void setDispatchEvents(bool on) { m_dispatchEvents = on; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    // Input, in design coordinates.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // The root whose draw order breaks ties (the running scene by default).
    void setOrderRoot(Node* root) { m_orderRoot = root; }

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
        std::uint64_t sequence = 0;
        bool removed = false;
    };
    // A touch slot: the touch in progress (when active) and its claimers
    // (handler sequences, in the order they claimed). Ended touches leave
    // their slot for the next one.
    struct TouchState {
        bool active = false;
        Touch touch;
        std::vector<std::uint64_t> claimers;
    };
    struct Candidate {
        Handler* handler;
        int order;
    };
    // Working lists of one dispatch depth (handlers may dispatch again).
    struct Scratch {
        std::vector<Candidate> candidates;
        std::vector<std::uint64_t> claimers;
    };
    enum class Phase { Moved, Ended, Cancelled };

    Handler* find(const TouchDelegate* delegate) const;
    Handler* findBySequence(std::uint64_t sequence) const;
    TouchState* findTouch(int id) const;
    Scratch& scratch();
    // Fills m_drawOrder with the draw-order number of each handler node.
    void numberHandlerNodes(Node* root);
    void numberInDrawOrder(Node* node, int& next);
    // The number slot of a handler node, nullptr when it is none.
    int* drawOrderOf(const Node* node);
    void deliver(int id, const Vec2& location, Phase phase);
    void purge();

    std::vector<std::unique_ptr<Handler>> m_handlers;
    std::vector<std::unique_ptr<TouchState>> m_touches;
    // (handler node, draw-order number or -1), sorted by node.
    std::vector<std::pair<const Node*, int>> m_drawOrder;
    std::deque<Scratch> m_scratch;
    std::uint64_t m_nextSequence = 1;
    int m_dispatching = 0;
    bool m_dispatchEvents = true;
    Node* m_orderRoot = nullptr;
};

}  // namespace engine
