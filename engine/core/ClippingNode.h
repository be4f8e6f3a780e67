// ClippingNode: draws its children only inside a rectangle of its own space
// (the clip follows the node's transform; a rotated node clips to the
// bounding box of the turned rectangle). Clipping can be switched off.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(const Rect& clippingRect);
    bool init() override { return true; }
    bool init(const Rect& clippingRect);

    void setClippingRect(const Rect& rect) { m_clipRect = rect; }
    const Rect& getClippingRect() const { return m_clipRect; }
    void setClippingEnabled(bool on) { m_clipping = on; }
    bool isClippingEnabled() const { return m_clipping; }
    // The clip rectangle in world coordinates (axis-aligned bounds).
    Rect getWorldClippingRect() const;

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               const Color3B& inheritedColor, std::uint8_t inheritedOpacity) override;

private:
    Rect m_clipRect;
    bool m_clipping = true;
};

}  // namespace engine
