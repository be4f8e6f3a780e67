/*
 * Turns raw touch input into calls on registered delegates. touchBegan numbers the handler nodes
 * in draw order, sorts the eligible handlers, asks them in turn and records the claimers in a
 * touch slot. The later phases go through deliver, which looks those claimers up again by sequence
 * number. Nested dispatches share the handler list and the touch slots, so m_dispatching counts
 * the depth: while it is above zero a removal just marks the handler, and the outermost dispatch
 * erases the marked ones on its way out.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const {
    // Marked entries are skipped, so a delegate removed and added again within one dispatch gets a
    // second entry with a new sequence while the old one waits for purge.
    for (const auto& h : m_handlers)
        if (h->delegate == delegate && !h->removed) return h.get();
    return nullptr;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate) return;
    // Registering again changes the settings but keeps the sequence, and with it the handler's
    // place among equals and its claims on touches in progress.
    if (Handler* h = find(delegate)) {
        h->priority = priority;
        h->swallows = swallows;
        return;
    }
    // Each handler has its own heap block because candidates hold raw pointers, which must survive
    // m_handlers growing when a callback registers a delegate.
    auto h = std::make_unique<Handler>();
    h->delegate = delegate;
    h->priority = priority;
    h->swallows = swallows;
    h->sequence = m_nextSequence++;
    m_handlers.push_back(std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (Handler* h = find(delegate)) h->removed = true;
    // Erasing during a dispatch would free a handler whose flags the running loop still reads
    // after its callback returns.
    if (m_dispatching == 0) purge();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : m_handlers) h->removed = true;
    if (m_dispatching == 0) purge();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    return find(delegate) != nullptr;
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (Handler* h = find(delegate)) h->priority = priority;
}

void TouchDispatcher::purge() {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [](const std::unique_ptr<Handler>& h) { return h->removed; }),
                     m_handlers.end());
}

TouchDispatcher::TouchState* TouchDispatcher::findTouch(int id) const {
    for (const auto& t : m_touches)
        if (t->active && t->touch.getId() == id) return t.get();
    return nullptr;
}

TouchDispatcher::Scratch& TouchDispatcher::scratch() {
    // A deque keeps the lists of outer dispatches in place when it grows.
    const auto depth = static_cast<std::size_t>(m_dispatching);
    while (m_scratch.size() <= depth) m_scratch.emplace_back();
    // The callers ask for their lists before they raise m_dispatching, so the outermost dispatch
    // uses index 0 and one started from a callback uses index 1.
    return m_scratch[depth];
}

int* TouchDispatcher::drawOrderOf(const Node* node) {
    // The binary search needs m_drawOrder sorted by node, which numberHandlerNodes does before the
    // tree walk starts.
    auto it = std::lower_bound(m_drawOrder.begin(), m_drawOrder.end(), node,
                               [](const auto& entry, const Node* n) { return entry.first < n; });
    return it != m_drawOrder.end() && it->first == node ? &it->second : nullptr;
}

// Numbers the nodes of the tree in drawing order (children with z < 0, the
// node, then the others), skipping hidden subtrees; only the handler nodes
// keep their number.
void TouchDispatcher::numberInDrawOrder(Node* node, int& next) {
    if (!node->isVisible()) return;
    // Splitting the children at z = 0 below works only on a list in ascending z order.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], next);
    // With leaf children at z -1, 0 and 2 and next at 0, the child at -1 gets 0, this node 1 and
    // the other two 2 and 3.
    const int number = next++;
    if (int* slot = drawOrderOf(node)) *slot = number;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], next);
}

void TouchDispatcher::numberHandlerNodes(Node* root) {
    m_drawOrder.clear();
    for (const auto& h : m_handlers)
        if (!h->removed)
            if (Node* node = h->delegate->touchOrderNode()) m_drawOrder.emplace_back(node, -1);
    std::sort(m_drawOrder.begin(), m_drawOrder.end());
    // Delegates may share a node. One entry must remain, since a lookup finds the first match and
    // a duplicate would keep its -1.
    m_drawOrder.erase(std::unique(m_drawOrder.begin(), m_drawOrder.end()), m_drawOrder.end());
    int next = 0;
    if (root) numberInDrawOrder(root, next);
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    if (!m_dispatchEvents) return;
    // A new touch with an id still held (a lost end) starts afresh.
    TouchState* slot = findTouch(id);
    if (!slot)
        for (const auto& t : m_touches)
            if (!t->active) {
                slot = t.get();
                break;
            }
    if (!slot) {
        // Slots are allocated one by one so that the state reference below stays valid if a
        // callback begins another touch and m_touches grows.
        m_touches.push_back(std::make_unique<TouchState>());
        slot = m_touches.back().get();
    }
    TouchState& state = *slot;
    state.active = true;
    state.touch = Touch(id, location);
    state.claimers.clear();

    numberHandlerNodes(m_orderRoot ? m_orderRoot : Director::getInstance().getRunningScene());

    std::vector<Candidate>& candidates = scratch().candidates;
    candidates.clear();
    for (auto& h : m_handlers) {
        if (h->removed) continue;
        int order = -1;
        if (Node* node = h->delegate->touchOrderNode()) {
            // Hidden or off-scene handlers neither get nor swallow the touch.
            const int* number = drawOrderOf(node);
            // A number still at -1 means the walk from the order root did not reach the node.
            if (!number || *number < 0 || !node->isVisibleInTree() || !node->isRunning()) continue;
            order = *number;
        }
        candidates.push_back({h.get(), order});
    }
    // Priorities -128, -128 and -256 with orders 5, 9 and 1 are asked as -256, then order 9, then
    // order 5. A handler without a node has order -1 and so follows its equals that have one.
    // Sequences are unique, so no two candidates tie.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.handler->priority != b.handler->priority)
            return a.handler->priority < b.handler->priority;
        if (a.order != b.order) return a.order > b.order;
        return a.handler->sequence > b.handler->sequence;
    });

    ++m_dispatching;
    for (const Candidate& c : candidates) {
        Handler* h = c.handler;
        if (h->removed) continue;
        if (h->delegate->onTouchBegan(&state.touch)) {
            // A handler that removed itself in the callback gets no claim, yet its swallow flag
            // still ends the loop.
            if (!h->removed) state.claimers.push_back(h->sequence);
            if (h->swallows) break;
        }
    }
    if (--m_dispatching == 0) purge();
}

TouchDispatcher::Handler* TouchDispatcher::findBySequence(std::uint64_t sequence) const {
    // Claims are kept as numbers, not pointers, because a handler may be erased between two events
    // of a touch; its number then simply finds nothing.
    for (const auto& h : m_handlers)
        if (h->sequence == sequence) return h->removed ? nullptr : h.get();
    return nullptr;
}

void TouchDispatcher::deliver(int id, const Vec2& location, Phase phase) {
    // Touches that began before dispatch was turned off still move and end.
    TouchState* state = findTouch(id);
    if (!state) return;
    state->touch.moveTo(location);
    // Copies: handlers may start or end touches while handling this one.
    Touch touch = state->touch;
    std::vector<std::uint64_t>& claimers = scratch().claimers;
    claimers = state->claimers;
    // The slot is released before the callbacks, so a touch begun by one of them can take it, even
    // with the same id.
    if (phase != Phase::Moved) state->active = false;

    ++m_dispatching;
    for (std::uint64_t seq : claimers) {
        Handler* h = findBySequence(seq);
        if (!h) continue;
        switch (phase) {
            case Phase::Moved:
                h->delegate->onTouchMoved(&touch);
                break;
            case Phase::Ended:
                h->delegate->onTouchEnded(&touch);
                break;
            case Phase::Cancelled:
                h->delegate->onTouchCancelled(&touch);
                break;
        }
        if (h->swallows) break;
    }
    if (--m_dispatching == 0) purge();
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
    deliver(id, location, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) {
    deliver(id, location, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, const Vec2& location) {
    deliver(id, location, Phase::Cancelled);
}

}  // namespace engine
