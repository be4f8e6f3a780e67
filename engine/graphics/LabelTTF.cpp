/*
 * Lays out a text in lines, rasterises it into one white picture and draws that picture as a
 * single tinted quad. Setters that affect measurement run layout(), which updates the lines, their
 * widths and the content size at once and marks the picture stale. The picture itself is made only
 * when getTexture() is next asked for it, so several changes in a row cost one rasterisation.
 * render() relies on the lines, widths and line height left by the last layout(), so those must
 * always be refreshed together.
 */
#include "engine/graphics/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "engine/graphics/Font.h"
#include "engine/graphics/GlyphRuns.h"
#include "engine/graphics/QuadDrawing.h"

namespace engine {

namespace {
// A size the font library can open: 1..kMaxFontPixels (not a number: 1).
float heldFontSize(float size) {
    // The negated test also catches NaN, for which every comparison is false; "size < 1.f" would
    // let it through.
    if (!(size >= 1.f)) return 1.f;
    return size > kMaxFontPixels ? kMaxFontPixels : size;
}
}  // namespace

namespace {

// Frees the rendered and converted surfaces when a line is done or skipped.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

LabelTTF* LabelTTF::create() {
    return create("", "", 12.f);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment) {
    // The label is handed to the autorelease pool only after it is initialised, so a caller that
    // wants to keep it must retain it.
    auto* label = new (std::nothrow) LabelTTF();
    if (label != nullptr &&
        label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
    // All fields are stored before layout(), which reads them to measure.
    m_text = text;
    m_fontName = fontName;
    m_fontSize = heldFontSize(fontSize);
    m_dimensions = dimensions;
    m_hAlign = hAlignment;
    m_vAlign = vAlignment;
    layout();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    // An unchanged text keeps its layout and picture, so setting the same string on every frame
    // costs only a comparison.
    if (text == m_text) return;
    m_text = text;
    layout();
}

void LabelTTF::setFontName(const std::string& name) {
    m_fontName = name;
    layout();
}

void LabelTTF::setFontSize(float size) {
    m_fontSize = heldFontSize(size);
    layout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    m_dimensions = dimensions;
    layout();
}

// Alignment moves lines inside the box without changing their breaks or widths, so only the
// picture is made again.
void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
    m_hAlign = a;
    m_renderDirty = true;
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
    m_vAlign = a;
    m_renderDirty = true;
}

void LabelTTF::layout() {
    TextMetrics metrics(m_fontName, m_fontSize);
    m_approximate = metrics.approximate();
    m_lineHeight = metrics.lineHeight();
    // The unwrapped width treats the text as one line, with each line break measured as a space.
    if (m_text.find('\n') == std::string::npos) {
        m_unwrappedWidth = metrics.lineWidth(m_text);
    } else {
        // Kept between layouts, so that text laid out again reuses its room.
        thread_local std::string oneLine;
        oneLine.assign(m_text);
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        m_unwrappedWidth = metrics.lineWidth(oneLine);
    }
    metrics.wrap(m_text, m_dimensions.width, m_lines);
    m_lineWidths.clear();
    float widest = 0.f;
    // m_lineWidths stays parallel to m_lines; render() looks up a line's width by the same index.
    for (const std::string& line : m_lines) {
        // The text on one line was measured above.
        m_lineWidths.push_back(m_lines.size() == 1 && line == m_text ? m_unwrappedWidth
                                                                     : metrics.lineWidth(line));
        widest = std::max(widest, m_lineWidths.back());
    }
    // Three lines of height 20 make 60, but an empty text has no height, whatever number of lines
    // wrap() gave.
    const float textHeight =
        m_text.empty() ? 0.f : m_lineHeight * static_cast<float>(m_lines.size());
    Size size(widest, textHeight);
    // A positive dimension fixes that side of the box; zero or less lets it follow the text.
    if (m_dimensions.width > 0.f) size.width = m_dimensions.width;
    if (m_dimensions.height > 0.f) size.height = m_dimensions.height;
    setContentSize(size);
    m_renderDirty = true;
}

// Rasterises every line in white into one RGBA picture of the content size,
// placed by the alignments; glyph parts outside the box are clipped.
void LabelTTF::render() const {
    // Cleared before the early return below, so a label with nothing to draw does not try again on
    // each draw until something marks it stale.
    m_renderDirty = false;
    // Rounding up keeps a fractional last column or row: a width of 10.2 gets 11 pixels.
    const int w = static_cast<int>(std::ceil(getContentSize().width));
    const int h = static_cast<int>(std::ceil(getContentSize().height));
    // Rounds to the nearest whole size, so 12.4 opens 12 and 12.5 opens 13.
    TTF_Font* font =
        FontLibrary::getInstance().getFont(m_fontName, static_cast<int>(m_fontSize + 0.5f));
    if (m_text.empty() || font == nullptr || w <= 0 || h <= 0) {
        m_texture = nullptr;
        return;
    }
    // The buffer of the picture before, when there was one, is filled again.
    std::vector<std::uint8_t> pixels = std::move(m_spare);
    // assign() works on whatever the moved buffer holds and zeroes every byte, so no old coverage
    // survives when the size stays the same.
    pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Colour is white even where alpha is 0, so blending between neighbouring texels brings in no
    // dark fringe; only alpha carries the glyphs.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    const float textHeight = m_lineHeight * static_cast<float>(m_lines.size());
    float top = 0.f;
    // With a box of 100 and text of 60, Center starts at 20 and Bottom at 40. Text taller than the
    // box gives a negative top, and the overflow is clipped.
    if (m_vAlign == TextVAlignment::Center) top = (static_cast<float>(h) - textHeight) * 0.5f;
    if (m_vAlign == TextVAlignment::Bottom) top = static_cast<float>(h) - textHeight;
    for (std::size_t li = 0; li < m_lines.size(); ++li) {
        // An empty line draws nothing but still takes its height, since y0 is counted from the
        // line's index.
        if (m_lines[li].empty()) continue;
        float left = 0.f;
        if (m_hAlign == TextHAlignment::Center)
            left = (static_cast<float>(w) - m_lineWidths[li]) * 0.5f;
        if (m_hAlign == TextHAlignment::Right) left = static_cast<float>(w) - m_lineWidths[li];
        // floor() rounds towards the left for negative positions too: -0.5 becomes -1, where a
        // plain cast would give 0.
        const int x0 = static_cast<int>(std::floor(left));
        const int y0 = static_cast<int>(std::floor(top + m_lineHeight * static_cast<float>(li)));
        // Digits and the like from the kept glyphs, the same pixels the font
        // library gives, without its buffers.
        if (GlyphRuns::getInstance().draw(font, m_lines[li], pixels.data(), w, h, x0, y0)) continue;
        SurfacePtr glyphs(
            TTF_RenderUTF8_Blended(font, m_lines[li].c_str(), SDL_Color{255, 255, 255, 255}));
        if (!glyphs) continue;
        // Blended text comes as 32-bit pixels with alpha, read straight from
        // them; any other layout is converted first.
        SurfacePtr converted;
        const SDL_Surface* rgba = glyphs.get();
        // The loop below copies four bytes per pixel and needs an alpha mask, so both are required
        // to read the surface directly.
        if (rgba->format->BytesPerPixel != 4 || rgba->format->Amask == 0) {
            converted.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
            if (!converted) continue;
            rgba = converted.get();
        }
        const std::uint32_t alphaMask = rgba->format->Amask;
        const unsigned alphaShift = rgba->format->Ashift;
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            const int dy = y0 + y;
            if (dy < 0 || dy >= h) continue;
            for (int x = 0; x < rgba->w; ++x) {
                const int dx = x0 + x;
                if (dx < 0 || dx >= w) continue;
                std::uint32_t texel = 0;
                // Alpha is taken by the surface's own mask and shift, whatever the channel order:
                // with mask 0xFF000000 and shift 24, 0x80FFFFFF gives 0x80.
                std::memcpy(&texel, src + y * rgba->pitch + x * 4, sizeof texel);
                const auto a = static_cast<std::uint8_t>((texel & alphaMask) >> alphaShift);
                std::uint8_t& dst = pixels[(static_cast<std::size_t>(dy) * w + dx) * 4 + 3];
                // Keeping the larger value stops a line's transparent pixels from erasing parts of
                // a neighbouring line that reach into its rows.
                dst = std::max(dst, a);
            }
        }
    }
    Image image;
    image.initWithRgba(w, h, std::move(pixels));
    // An existing texture object is kept and given the new pixels, so its pointer stays the same;
    // the buffer it hands back is kept for the next render.
    if (m_texture) {
        m_spare = m_texture->replaceImage(std::move(image));
    } else {
        m_texture = Texture2D::create(std::move(image));
    }
}

// May rasterise, and returns nullptr when the text is empty, the font is not available or the box
// has no area.
Texture2D* LabelTTF::getTexture() const {
    if (m_renderDirty) render();
    return m_texture.get();
}

bool LabelTTF::getTexturedQuad(TexturedQuad& q) const {
    Texture2D* tex = getTexture();
    if (tex == nullptr) return false;
    const float w = static_cast<float>(tex->getPixelsWide());
    const float h = static_cast<float>(tex->getPixelsHigh());
    // The picture is the content box rounded up; its top edge sits on the box's top.
    const float bottom = getContentSize().height - h;
    q.texture = tex;
    q.blend = BlendMode::Alpha;
    q.bl.pos = Vec2(0.f, bottom);
    q.br.pos = Vec2(w, bottom);
    q.tl.pos = Vec2(0.f, bottom + h);
    q.tr.pos = Vec2(w, bottom + h);
    // Row 0 of the picture is its top, so v is 0 at the top corners and 1 at the bottom ones.
    q.bl.u = 0.f, q.bl.v = 1.f;
    q.br.u = 1.f, q.br.v = 1.f;
    q.tl.u = 0.f, q.tl.v = 0.f;
    q.tr.u = 1.f, q.tr.v = 0.f;
    // Colour and opacity are read each time the quad is built, so changing them needs no new
    // picture.
    q.bl.color = q.br.color = q.tl.color = q.tr.color = Color4B(getColor(), getOpacity());
    return true;
}

// Draws nothing when there is no texture to show.
void LabelTTF::draw(Renderer& renderer, const DrawContext& ctx) {
    TexturedQuad q;
    if (getTexturedQuad(q)) drawQuadInContext(renderer, q, ctx);
}

}  // namespace engine
