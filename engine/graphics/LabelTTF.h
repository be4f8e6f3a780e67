// LabelTTF: a text label in a TrueType font (see Font.h for how names map to files).
//
// Layout happens when the text or a setting changes; glyphs are rasterised
// only when the label is drawn (or its quad is asked for). Lines break at
// "\n" and, when the box has a width, at the box's width (word by word).
//
// Content size: with a box (dimensions) of width W, the width is W and the
// height is the box height, or lines × line height when that is 0. Without a
// box, the widest line × lines × line height. getUnwrappedWidth() is the
// width of the whole text on one line, what tips and alerts size boxes by.
// The glyphs are white; the node's colour tints them. Lines of digits and the
// like are measured and drawn from kept glyph pictures (GlyphRuns.h), the
// same pixels the font library gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class LabelTTF : public Node {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size::ZERO,
                            TextHAlignment hAlignment = TextHAlignment::Center,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // The box; (0, 0) means no box, width 0 means no wrapping.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    // Layout results.
    const std::vector<std::string>& getLines() const { return m_lines; }
    int getLineCount() const { return static_cast<int>(m_lines.size()); }
    float getLineHeight() const { return m_lineHeight; }
    float getUnwrappedWidth() const { return m_unwrappedWidth; }
    // Width of each laid-out line.
    const std::vector<float>& getLineWidths() const { return m_lineWidths; }
    // True when no font file opened and the metrics are approximate.
    bool isApproximate() const { return m_approximate; }

    bool hasColorAndOpacity() const override { return true; }

    // The rendered text (rasterised on first use after a change; nullptr for
    // empty text or without a font).
    Texture2D* getTexture() const;
    bool getTexturedQuad(TexturedQuad& out) const override;
    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    LabelTTF() = default;

private:
    void layout();
    void render() const;

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12.f;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Center;
    TextVAlignment m_vAlign = TextVAlignment::Top;

    std::vector<std::string> m_lines;
    std::vector<float> m_lineWidths;
    float m_lineHeight = 0.f;
    float m_unwrappedWidth = 0.f;
    bool m_approximate = false;

    mutable RefPtr<Texture2D> m_texture;
    mutable std::vector<std::uint8_t> m_spare;  // the previous picture's pixels, to fill again
    mutable bool m_renderDirty = true;
};

}  // namespace engine
