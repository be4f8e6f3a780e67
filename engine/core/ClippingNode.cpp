/*
 * Draws a node's subtree inside a rectangle given in the node's own space, or as a plain node when
 * clipping is off.
 */
#include "engine/core/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createWithInit<ClippingNode>();
}

ClippingNode* ClippingNode::create(const Rect& clippingRect) {
    return createWithInit<ClippingNode>(clippingRect);
}

bool ClippingNode::init(const Rect& clippingRect) {
    m_clipRect = clippingRect;
    return true;
}

Rect ClippingNode::getWorldClippingRect() const {
    // Uses the node's full transform up to the world, so moved or scaled ancestors move or scale
    // the result.
    return getNodeToWorldTransform().apply(m_clipRect);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform,
                         const Color3B& inheritedColor, std::uint8_t inheritedOpacity) {
    // Checked first, so a hidden node sets up no clip.
    if (!isVisible()) return;
    if (!m_clipping) {
        Node::visit(renderer, parentTransform, inheritedColor, inheritedOpacity);
        return;
    }
    visitClipped(renderer, parentTransform, inheritedColor, inheritedOpacity, m_clipRect);
}

}  // namespace engine
