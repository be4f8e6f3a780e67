/*
 * Draws a node's sprite subtree in as few renderer calls as it can. During a visit the real
 * renderer is wrapped in a batching one, and the normal node traversal draws into that. Triangles
 * pile up in two vectors and go out when the texture, blend mode or clip rectangle changes, when
 * 16-bit indices would run out, or at the end of the visit. The vectors come from a shared pool of
 * spares, so a node holds none between visits. Capacity sizes those vectors; it does not limit the
 * number of children.
 */
#include "engine/graphics/SpriteBatchNode.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Collects consecutive draws of one texture and blend mode into a single
// drawTriangles call on the real renderer.
class BatchingRenderer final : public Renderer {
public:
    BatchingRenderer(Renderer& target, std::vector<Vertex>& vertices,
                     std::vector<std::uint16_t>& indices)
        : m_target(target), m_vertices(vertices), m_indices(indices) {
        m_vertices.clear();
        m_indices.clear();
    }
    ~BatchingRenderer() override { flush(); }

    void beginFrame(const Color4B& clear) override { m_target.beginFrame(clear); }
    void endFrame() override { m_target.endFrame(); }
    void pushClipRect(const Rect& r) override {
        // The pending triangles were collected under the old clip rectangle, so they must reach
        // the target before it changes.
        flush();
        m_target.pushClipRect(r);
    }
    void popClipRect() override {
        flush();
        m_target.popClipRect();
    }
    void drawTriangles(const RenderTexture* texture, const Vertex* vertices,
                       std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount, BlendMode blend) override {
        // Indices are 16-bit, so a batch holds at most 65535 vertices: 16383 quads make 65532, and
        // the next quad would make 65536, so the batch goes out first. The flush must precede the
        // two assignments, because it draws with the stored texture and blend mode.
        if (texture != m_texture || blend != m_blend || m_vertices.size() + vertexCount > 0xFFFF) {
            flush();
            m_texture = texture;
            m_blend = blend;
        }
        // Incoming indices count from the caller's own first vertex and are shifted to where its
        // vertices land: with 8 vertices pending, index 2 becomes 10.
        const auto base = static_cast<std::uint16_t>(m_vertices.size());
        m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
        const std::size_t at = m_indices.size();
        m_indices.resize(at + indexCount);
        std::uint16_t* out = m_indices.data() + at;
        for (std::size_t i = 0; i < indexCount; ++i)
            out[i] = static_cast<std::uint16_t>(base + indices[i]);
    }

    void flush() {
        if (!m_indices.empty()) {
            m_target.drawTriangles(m_texture, m_vertices.data(), m_vertices.size(),
                                   m_indices.data(), m_indices.size(), m_blend);
        }
        // Clearing keeps the vectors' memory for the next batch.
        m_vertices.clear();
        m_indices.clear();
    }

private:
    Renderer& m_target;
    const RenderTexture* m_texture = nullptr;
    BlendMode m_blend = BlendMode::Alpha;
    // The batch node's buffers, reused frame after frame.
    std::vector<Vertex>& m_vertices;
    std::vector<std::uint16_t>& m_indices;
};

// Draw buffers lent to one batch-node visit at a time (main thread only, as
// drawing is); a visit inside another borrows a second pair.
struct DrawBuffers {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

class BorrowedBuffers {
public:
    // Room for `quads` quads, with headroom so that growing sprite counts
    // regrow the buffers only now and then.
    explicit BorrowedBuffers(std::size_t quads) {
        std::vector<std::unique_ptr<DrawBuffers>>& spare = spares();
        if (spare.empty()) {
            m_buffers = std::make_unique<DrawBuffers>();
        } else {
            m_buffers = std::move(spare.back());
            spare.pop_back();
        }
        // For 40 quads a pair that is too small grows to 240 vertices and 360 indices, enough for
        // 60 quads before it must grow again.
        if (m_buffers->vertices.capacity() < quads * 4)
            m_buffers->vertices.reserve(quads * 4 + quads * 2);
        if (m_buffers->indices.capacity() < quads * 6)
            m_buffers->indices.reserve(quads * 6 + quads * 3);
    }
    ~BorrowedBuffers() {
        std::vector<std::unique_ptr<DrawBuffers>>& spare = spares();
        if (spare.capacity() == spare.size()) spare.reserve(spare.size() + 4);
        spare.push_back(std::move(m_buffers));
    }
    BorrowedBuffers(const BorrowedBuffers&) = delete;
    BorrowedBuffers& operator=(const BorrowedBuffers&) = delete;
    DrawBuffers& operator*() const { return *m_buffers; }

private:
    static std::vector<std::unique_ptr<DrawBuffers>>& spares() {
        static std::vector<std::unique_ptr<DrawBuffers>> s;
        return s;
    }
    std::unique_ptr<DrawBuffers> m_buffers;
};

}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    Texture2D* tex = TextureCache::getInstance().addImage(file);
    if (tex == nullptr) return nullptr;
    return createWithTexture(tex, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    auto* node = new (std::nothrow) SpriteBatchNode();
    if (node != nullptr && node->initWithTexture(texture, capacity)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (texture == nullptr) return false;
    m_texture = texture;
    m_capacity = capacity;
    return true;
}

void SpriteBatchNode::setCapacity(std::size_t capacity) {
    if (!FISH_CHECK(capacity >= getChildrenCount())) capacity = getChildrenCount();
    m_capacity = capacity;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!FISH_CHECK(sprite != nullptr)) return;
    if (!FISH_CHECK(sprite->getTexture() == m_texture.get())) return;
    Node::addChild(child, localZOrder, tag);
    // The count already includes the new child. The 30th child on a capacity of 29 gives 30 * 4 /
    // 3 = 40; adding one first lets a capacity of 0 grow to 1.
    if (getChildrenCount() > m_capacity) m_capacity = (m_capacity + 1) * 4 / 3;
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentTransform,
                            const Color3B& inheritedColor, std::uint8_t inheritedOpacity) {
    if (!isVisible()) return;
    // Room for a quad per sprite of the capacity at once rather than growing
    // through the first frames.
    const BorrowedBuffers buffers(std::max(m_capacity, getChildrenCount()));
    // Declared after the buffers so that it is destroyed before they are handed back, as its
    // destructor flushes from them. A batch node inside this subtree receives this object as its
    // renderer, so its own flush lands in this batch.
    BatchingRenderer batch(renderer, (*buffers).vertices, (*buffers).indices);
    Node::visit(batch, parentTransform, inheritedColor, inheritedOpacity);
    batch.flush();
}

}  // namespace engine
