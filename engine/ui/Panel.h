// Panel (kind "panel"): a container widget of a given size. It may show a
// background picture stretched to its size and/or a plain background colour,
// and may clip its children to its rectangle. Panels are anchored at their
// bottom-left corner by default and take no touches unless asked to.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Panel : public Widget {
public:
    static Panel* create();
    static Panel* create(const Size& size);
    bool init() override;
    const char* getKind() const override { return "panel"; }

    // Background picture stretched to the panel; false when missing.
    bool setBackgroundImage(const std::string& picture);
    const std::string& getBackgroundImage() const { return m_background.name(); }
    // Background colour; alpha 0 (the default) draws none.
    void setBackgroundColor(const Color4B& color) { m_backgroundColor = color; }
    const Color4B& getBackgroundColor() const { return m_backgroundColor; }

    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;

private:
    PicturePart m_background;
    Color4B m_backgroundColor{0, 0, 0, 0};
};

}  // namespace engine::ui
