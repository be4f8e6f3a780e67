// LabelAtlas: a text drawn from a character atlas, a picture of equal cells
// side by side (and row after row) holding consecutive characters from a
// first character on. The digit labels use ten cells "0".."9" from '0'.
//
// Content size: (characters × cell width, cell height). A character outside
// the atlas takes its cell but draws nothing.
//
// createWithCellCount() takes the cell width from the picture's width ÷ the
// cell count and the cell height from the picture's height. A width that is
// not a multiple of the cell count is a failed check (logged) and the cell
// width is the quotient rounded down. Callers that report the check under
// their own name test cellWidthDivides() first and then use create().
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& picture, int cellWidth,
                              int cellHeight, int firstCharacter);
    static LabelAtlas* createWithCellCount(const std::string& text, const std::string& picture,
                                           int firstCharacter = '0', int cellCount = 10);
    // A label on an already loaded atlas (nullptr draws nothing).
    static LabelAtlas* createWithTexture(const std::string& text, Texture2D* texture, int cellWidth,
                                         int cellHeight, int firstCharacter);
    // True when the picture loads and its width is a multiple of cellCount.
    static bool cellWidthDivides(const std::string& picture, int cellCount);

    bool initWithString(const std::string& text, Texture2D* texture, int cellWidth, int cellHeight,
                        int firstCharacter);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    int getCellWidth() const { return m_cellWidth; }
    int getCellHeight() const { return m_cellHeight; }
    int getFirstCharacter() const { return m_firstChar; }
    // nullptr when the picture could not be loaded (the label draws nothing).
    Texture2D* getTexture() const { return m_texture.get(); }

    bool hasColorAndOpacity() const override { return true; }

    // Node-space quads of the drawn characters (one per character in the atlas).
    const std::vector<TexturedQuad>& getQuads() const { return m_quads; }
    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    LabelAtlas() = default;

private:
    void updateQuads();

    std::string m_text;
    RefPtr<Texture2D> m_texture;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_firstChar = '0';
    std::vector<TexturedQuad> m_quads;
    std::vector<Vertex> m_vertices;  // draw buffers kept between frames
    std::vector<std::uint16_t> m_indices;
};

}  // namespace engine
