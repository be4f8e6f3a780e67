/*
 * Shows a string through a label and keeps the widget's size equal to the label's. Changes to the
 * text, font or box go to the label first and then to fitToLabel, while onSizeChanged centres the
 * label in the widget. The setters use m_label without a test, so init must have succeeded before
 * they run.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text* Text::create() {
    return createWithInit<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (t == nullptr) return nullptr;
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setText(text);
    return t;
}

bool Text::init() {
    m_label = LabelTTF::create("", "BAUHAUSB.ttf", 24.f);
    return m_label.get() != nullptr;
}

void Text::fitToLabel() {
    setContentSize(m_label->getContentSize());
}

void Text::setText(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}

void Text::setFontName(const std::string& name) {
    m_label->setFontName(name);
    fitToLabel();
}

void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    fitToLabel();
}

void Text::setTextAreaSize(const Size& box) {
    m_label->setDimensions(box);
    fitToLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    // No refit here: alignment is treated as placing the lines within the label, not as changing
    // its size.
    m_label->setHorizontalAlignment(alignment);
}

void Text::onSizeChanged() {
    const Size& s = getContentSize();
    m_label->setAnchorPoint(Vec2{0.5f, 0.5f});
    m_label->setPosition(Vec2{s.width * 0.5f, s.height * 0.5f});
}

void Text::draw(Renderer& renderer, const DrawContext& ctx) {
    drawPart(m_label.get(), renderer, ctx);
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copySpecialProperties(const Widget& from) {
    // The source must be a Text, as the cast is unchecked. Writing straight to the label instead
    // of through the setters leaves a single refit at the end.
    const LabelTTF& other = *static_cast<const Text&>(from).m_label;
    m_label->setFontName(other.getFontName());
    m_label->setFontSize(other.getFontSize());
    m_label->setDimensions(other.getDimensions());
    m_label->setHorizontalAlignment(other.getHorizontalAlignment());
    m_label->setVerticalAlignment(other.getVerticalAlignment());
    m_label->setColor(other.getColor());
    m_label->setString(other.getString());
    fitToLabel();
}

}  // namespace engine::ui
