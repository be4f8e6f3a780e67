// SpriteBatchNode: a node whose children are sprites of its one texture,
// all drawn in one pass (one renderer call for the whole subtree while the
// texture and blend mode stay the same).
//
// Capacity is the number of sprites the batch has room for. It starts at the
// value given to create (29 by default), grows by a third (plus one) when a
// child is added beyond it, and can be read and set; setting it below the
// number of children keeps room for the children (failed check). Only direct
// children count.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    // A batch on the picture file (nullptr when it cannot be loaded).
    static SpriteBatchNode* create(const std::string& file,
                                   std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                              std::size_t capacity = kDefaultCapacity);
    bool initWithTexture(Texture2D* texture, std::size_t capacity);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }

    std::size_t getCapacity() const { return m_capacity; }
    void setCapacity(std::size_t capacity);

    using Node::addChild;
    // Children must be sprites of the batch's texture (else a failed check and
    // the child is refused).
    void addChild(Node* child, int localZOrder, int tag) override;

    using Node::visit;
    // Draws the subtree through one batched renderer call per run of quads,
    // collected in draw buffers that every batch node borrows for its visit
    // and hands back (kept for the next one, so nodes made during play, or
    // visited inside another, grow no buffers of their own).
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               const Color3B& inheritedColor, std::uint8_t inheritedOpacity) override;

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> m_texture;
    std::size_t m_capacity = kDefaultCapacity;
};

}  // namespace engine
