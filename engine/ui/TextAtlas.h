// TextAtlas (kind "atlas"): a widget showing a digit-atlas label (equal cells
// of consecutive characters from a first character). Its size is the label's.
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    // Cells of the given size. A missing picture still gives a widget, one
    // that draws nothing (hasPicture() is false).
    static TextAtlas* create(const std::string& text, const std::string& picture, int cellWidth,
                             int cellHeight, int firstCharacter);
    const char* getKind() const override { return "atlas"; }

    // (Re)builds the label; false when the picture cannot be loaded.
    bool setProperty(const std::string& text, const std::string& picture, int cellWidth,
                     int cellHeight, int firstCharacter);
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    const std::string& getPicture() const { return m_picture; }
    bool hasPicture() const { return m_label && m_label->getTexture() != nullptr; }
    LabelAtlas* getLabel() const { return m_label.get(); }

    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;

private:
    RefPtr<LabelAtlas> m_label;
    std::string m_text;
    std::string m_picture;
    int m_cellWidth = 0, m_cellHeight = 0, m_firstChar = '0';
};

}  // namespace engine::ui
