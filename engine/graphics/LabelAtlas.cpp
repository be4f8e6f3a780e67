/*
 * Draws text from a picture divided into equal cells, one for each character code counting up from
 * a first character. The creators all pass through createWithTexture, and each text change
 * rebuilds the quads in label coordinates. Drawing only transforms and colours those quads and
 * submits them together, so moving or tinting a label rebuilds nothing. Texture, cell size and
 * first character are set at initialisation, which is why setString need compare only the text.
 */
#include "engine/graphics/LabelAtlas.h"

#include <algorithm>
#include <new>

#include "engine/graphics/TextureCache.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr std::size_t kMinRoom = 8;  // characters a label has room for from the start
}  // namespace

LabelAtlas* LabelAtlas::createWithTexture(const std::string& text, Texture2D* texture,
                                          int cellWidth, int cellHeight, int firstCharacter) {
    auto* label = new (std::nothrow) LabelAtlas();
    if (label != nullptr &&
        label->initWithString(text, texture, cellWidth, cellHeight, firstCharacter)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& picture, int cellWidth,
                               int cellHeight, int firstCharacter) {
    // If no texture comes back, the label is still made: it has a size from the given cells but
    // draws nothing.
    Texture2D* tex = TextureCache::getInstance().addImage(picture);
    return createWithTexture(text, tex, cellWidth, cellHeight, firstCharacter);
}

LabelAtlas* LabelAtlas::createWithCellCount(const std::string& text, const std::string& picture,
                                            int firstCharacter, int cellCount) {
    Texture2D* tex = TextureCache::getInstance().addImage(picture);
    // The cell size stays 0 without a texture or with a bad count, giving a label of zero size
    // that draws nothing.
    int cellWidth = 0;
    int cellHeight = 0;
    if (FISH_CHECK(cellCount > 0) && tex != nullptr) {
        FISH_CHECK(tex->getPixelsWide() % cellCount == 0);
        // The picture is taken as a single row of cells: 120 pixels with 10 cells gives cells 12
        // wide and as high as the picture.
        cellWidth = tex->getPixelsWide() / cellCount;
        cellHeight = tex->getPixelsHigh();
    }
    return createWithTexture(text, tex, cellWidth, cellHeight, firstCharacter);
}

// Fetches the picture through the texture cache to learn its width, so asking may load it.
bool LabelAtlas::cellWidthDivides(const std::string& picture, int cellCount) {
    Texture2D* tex = TextureCache::getInstance().addImage(picture);
    return tex != nullptr && cellCount > 0 && tex->getPixelsWide() % cellCount == 0;
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, int cellWidth,
                                int cellHeight, int firstCharacter) {
    m_texture = texture;
    // A negative size becomes 0, which updateQuads treats as having no cells.
    m_cellWidth = cellWidth < 0 ? 0 : cellWidth;
    m_cellHeight = cellHeight < 0 ? 0 : cellHeight;
    m_firstChar = firstCharacter;
    m_text = text;
    // Needs the texture, cell size, first character and text set above.
    updateQuads();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    updateQuads();
}

// One quad per character that has a cell: cells run left to right, then row
// after row down the picture.
void LabelAtlas::updateQuads() {
    // Set before the early returns, so the size is right even when nothing can be drawn. It counts
    // bytes, including those without a cell: a three-byte UTF-8 character takes three places.
    setContentSize(Size(static_cast<float>(m_cellWidth) * static_cast<float>(m_text.size()),
                        static_cast<float>(m_cellHeight)));
    m_quads.clear();
    if (!m_texture || m_cellWidth <= 0 || m_cellHeight <= 0) return;
    const int texW = m_texture->getPixelsWide();
    const int texH = m_texture->getPixelsHigh();
    // Only whole cells count: a picture 100 wide with cells of 12 has 8 per row, and the last 4
    // pixels are unused.
    const int perRow = texW / m_cellWidth;
    const int rows = texH / m_cellHeight;
    if (perRow <= 0 || rows <= 0) return;
    // Quads are drawn with 16-bit indices: at most 16383 characters show.
    const std::size_t shown = std::min<std::size_t>(m_text.size(), 0xFFFF / 4);
    // Room for the whole text at once, so drawing never grows the buffers,
    // and for numbers of up to kMinRoom digits, so a score label counting up
    // from "0" does not grow them digit by digit.
    const std::size_t room = std::max(shown, kMinRoom);
    m_quads.reserve(room);
    m_vertices.reserve(room * 4);
    m_indices.reserve(room * 6);
    for (std::size_t i = 0; i < shown; ++i) {
        // With '0' (48) as first character, '7' (55) gets index 7. The cast keeps bytes above 127
        // from turning negative where char is signed.
        const int index = static_cast<unsigned char>(m_text[i]) - m_firstChar;
        // A character without a cell leaves a gap, because the position below follows its place in
        // the text, not the number of quads made.
        if (index < 0 || index >= perRow * rows) continue;
        // With 5 cells per row of 12 by 16 pixels, index 7 lies in column 2, row 1, so its corner
        // is at (24, 16).
        const float cx = static_cast<float>((index % perRow) * m_cellWidth);
        const float cy = static_cast<float>((index / perRow) * m_cellHeight);
        TexturedQuad q;
        q.texture = m_texture.get();
        const float x = static_cast<float>(i) * static_cast<float>(m_cellWidth);
        const float w = static_cast<float>(m_cellWidth);
        const float h = static_cast<float>(m_cellHeight);
        q.bl.pos = Vec2(x, 0.f);
        q.br.pos = Vec2(x + w, 0.f);
        q.tl.pos = Vec2(x, h);
        q.tr.pos = Vec2(x + w, h);
        const float left = cx / static_cast<float>(texW);
        const float right = (cx + w) / static_cast<float>(texW);
        // Texture v is measured from the top of the picture while label y grows upwards, so the
        // upper corners take the smaller v.
        const float top = cy / static_cast<float>(texH);
        const float bottom = (cy + h) / static_cast<float>(texH);
        q.bl.u = left, q.bl.v = bottom;
        q.br.u = right, q.br.v = bottom;
        q.tl.u = left, q.tl.v = top;
        q.tr.u = right, q.tr.v = top;
        m_quads.push_back(q);
    }
}

void LabelAtlas::draw(Renderer& renderer, const DrawContext& ctx) {
    if (m_quads.empty()) return;
    // All characters share one texture: one call for the whole label.
    const Color4B colour(ctx.displayedColor, ctx.displayedOpacity);
    // Clearing keeps the room reserved in updateQuads, so filling the buffers again allocates
    // nothing.
    m_vertices.clear();
    m_indices.clear();
    for (const TexturedQuad& q : m_quads) {
        // Fits 16 bits thanks to the limit on quads: the last one possible starts at 65528 and
        // ends at 65531.
        const auto base = static_cast<std::uint16_t>(m_vertices.size());
        for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            Vertex out = *v;
            out.pos = ctx.transform.apply(v->pos);
            out.color = colour;
            m_vertices.push_back(out);
        }
        // The corners were added as bottom left, bottom right, top left, top right, so these two
        // triangles share the diagonal 1-2 and wind the same way. The second quad uses 4 to 7.
        for (std::uint16_t k : {0, 1, 2, 2, 1, 3})
            m_indices.push_back(static_cast<std::uint16_t>(base + k));
    }
    renderer.drawTriangles(m_texture.get(), m_vertices.data(), m_vertices.size(), m_indices.data(),
                           m_indices.size(), BlendMode::Alpha);
}

}  // namespace engine
