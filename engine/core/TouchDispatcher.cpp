#include "engine/core/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Numbers the nodes of the tree in drawing order (children with z < 0, the
// node, then the others), skipping hidden subtrees.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    if (!node->isVisible()) return;
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const {
    for (const auto& h : m_handlers)
        if (h->delegate == delegate && !h->removed) return h.get();
    return nullptr;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate) return;
    if (Handler* h = find(delegate)) {
        h->priority = priority;
        h->swallows = swallows;
        return;
    }
    auto h = std::make_unique<Handler>();
    h->delegate = delegate;
    h->priority = priority;
    h->swallows = swallows;
    h->sequence = m_nextSequence++;
    m_handlers.push_back(std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (Handler* h = find(delegate)) h->removed = true;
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

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    if (!m_dispatchEvents) return;
    // A new touch with an id still held (a lost end) starts afresh.
    TouchState& state = m_touches[id];
    state.touch = Touch(id, location);
    state.claimers.clear();

    Node* root = m_orderRoot ? m_orderRoot : Director::getInstance().getRunningScene();
    std::unordered_map<const Node*, int> drawOrder;
    int next = 0;
    if (root) numberInDrawOrder(root, drawOrder, next);

    struct Candidate {
        Handler* handler;
        int order;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(m_handlers.size());
    for (auto& h : m_handlers) {
        if (h->removed) continue;
        int order = -1;
        if (Node* node = h->delegate->touchOrderNode()) {
            // Hidden or off-scene handlers neither get nor swallow the touch.
            auto it = drawOrder.find(node);
            if (it == drawOrder.end() || !node->isVisibleInTree() || !node->isRunning()) continue;
            order = it->second;
        }
        candidates.push_back({h.get(), order});
    }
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
            if (!h->removed) state.claimers.push_back(h->sequence);
            if (h->swallows) break;
        }
    }
    if (--m_dispatching == 0) purge();
}

TouchDispatcher::Handler* TouchDispatcher::findBySequence(std::uint64_t sequence) const {
    for (const auto& h : m_handlers)
        if (h->sequence == sequence) return h->removed ? nullptr : h.get();
    return nullptr;
}

void TouchDispatcher::deliver(int id, const Vec2& location, Phase phase) {
    // Touches that began before dispatch was turned off still move and end.
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    it->second.touch.moveTo(location);
    // Copies: handlers may start or end touches while handling this one.
    Touch touch = it->second.touch;
    const std::vector<std::uint64_t> claimers = it->second.claimers;
    if (phase != Phase::Moved) m_touches.erase(it);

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
