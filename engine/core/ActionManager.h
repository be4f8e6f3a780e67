// ActionManager: runs the actions of every node, one step per frame.
//
// It retains each running action and, while a node has actions, the node
// itself (so a node cannot die under its own running action). Targets step
// in the order they first got an action, actions of a target in the order
// they were run. Actions added during a frame start stepping on the next
// frame; actions removed during a frame are released after it. A finished
// action is stopped and removed right after its last step. A paused target
// (Node::pause) and an action with its own pause switch on are skipped and
// gain no time. Steady stepping allocates nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target (retains both). `paused` applies when the
    // target has no running action yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action with the tag / every action with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame: steps every running action by dt.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots wait for compaction
        bool paused = false;
        bool dead = false;
    };

    Element* find(const Node* target) const;
    // Takes the action at index out of the element (stop() not called).
    void discard(Element& e, std::size_t index);
    // Stops and removes the first (or every) action of target with the tag.
    void removeByTag(int tag, Node* target, bool all);
    void collect();

    using TargetMap = std::unordered_map<const Node*, Element*>;

    std::vector<std::unique_ptr<Element>> m_elements;
    TargetMap m_byTarget;
    // Elements and map entries of targets that ran out of actions, kept for
    // the next targets so that steady play allocates nothing.
    std::vector<std::unique_ptr<Element>> m_spareElements;
    std::vector<TargetMap::node_type> m_spareEntries;
    std::vector<Action*> m_graveyard;
    std::vector<Node*> m_releasing;
    bool m_locked = false;
    bool m_dirty = false;
};

}  // namespace engine
