// Text (kind "text"): a widget showing a TrueType label. Its size is the
// label's (the box when one is set). The text colour tints the glyphs.
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    const char* getKind() const override { return "text"; }

    void setText(const std::string& text);
    const std::string& getText() const { return m_label->getString(); }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_label->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return m_label->getFontSize(); }
    void setTextColor(const Color3B& color) { m_label->setColor(color); }
    const Color3B& getTextColor() const { return m_label->getColor(); }
    // A fixed box (wrapping at its width); (0, 0) means none.
    void setTextAreaSize(const Size& box);
    const Size& getTextAreaSize() const { return m_label->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return m_label->getHorizontalAlignment(); }
    LabelTTF* getLabel() const { return m_label.get(); }

    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;

private:
    void fitToLabel();

    RefPtr<LabelTTF> m_label;
};

}  // namespace engine::ui
