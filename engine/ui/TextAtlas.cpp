/*
 * Shows a string through an atlas label that exists only once setProperty has run, so the other
 * methods allow for a null label. Text, picture and cell measures are also kept in fields, from
 * which a clone builds a label of its own. The widget takes the label's size after a rebuild or a
 * change of text.
 */
#include "engine/ui/TextAtlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() {
    return createWithInit<TextAtlas>();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& picture, int cellWidth,
                             int cellHeight, int firstCharacter) {
    TextAtlas* t = create();
    if (t != nullptr) t->setProperty(text, picture, cellWidth, cellHeight, firstCharacter);
    return t;
}

bool TextAtlas::setProperty(const std::string& text, const std::string& picture, int cellWidth,
                            int cellHeight, int firstCharacter) {
    m_text = text;
    m_picture = picture;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_firstChar = firstCharacter;
    m_label = LabelAtlas::create(text, picture, cellWidth, cellHeight, firstCharacter);
    if (m_label) setContentSize(m_label->getContentSize());
    // Having a label is not enough for success; it must also have a texture.
    return hasPicture();
}

void TextAtlas::setText(const std::string& text) {
    m_text = text;
    // Without a label the text is only remembered, and a later setProperty replaces it with its
    // own.
    if (!m_label) return;
    m_label->setString(text);
    setContentSize(m_label->getContentSize());
}

void TextAtlas::onSizeChanged() {
    if (!m_label) return;
    const Size& s = getContentSize();
    m_label->setAnchorPoint(Vec2{0.5f, 0.5f});
    m_label->setPosition(Vec2{s.width * 0.5f, s.height * 0.5f});
}

void TextAtlas::draw(Renderer& renderer, const DrawContext& ctx) {
    drawPart(m_label.get(), renderer, ctx);
}

Widget* TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const TextAtlas&>(from);
    // An empty picture name means there is no label to rebuild.
    if (!o.m_picture.empty()) {
        setProperty(o.m_text, o.m_picture, o.m_cellWidth, o.m_cellHeight, o.m_firstChar);
    }
}

}  // namespace engine::ui
