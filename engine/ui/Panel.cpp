/*
 * Draws a filled rectangle with a picture over it, both covering the whole widget. The picture is
 * fitted again on each load and size change, so draw() can use the sprite as it stands. The colour
 * needs no such step, as its rectangle is taken from the current size on each draw.
 */
#include "engine/ui/Panel.h"

namespace engine::ui {

Panel* Panel::create() {
    return createWithInit<Panel>();
}

Panel* Panel::create(const Size& size) {
    Panel* p = create();
    if (p != nullptr) p->setContentSize(size);
    return p;
}

bool Panel::init() {
    // Done at creation, so an "anchor" in a layout, applied later, still wins.
    setAnchorPoint(Vec2::ZERO);
    return true;
}

bool Panel::setBackgroundImage(const std::string& picture) {
    const bool ok = m_background.load(picture);
    m_background.place(getContentSize(), true);
    return ok;
}

void Panel::onSizeChanged() {
    m_background.place(getContentSize(), true);
}

void Panel::draw(Renderer& renderer, const DrawContext& ctx) {
    if (m_backgroundColor.a > 0) {
        const Size& s = getContentSize();
        // Scales the colour's own alpha by the displayed opacity: 128 under an opacity of 128
        // gives 16384 / 255, cut to 64.
        const auto alpha =
            static_cast<std::uint8_t>(m_backgroundColor.a * ctx.displayedOpacity / 255);
        const Color4B c{static_cast<std::uint8_t>(m_backgroundColor.r * ctx.displayedColor.r / 255),
                        static_cast<std::uint8_t>(m_backgroundColor.g * ctx.displayedColor.g / 255),
                        static_cast<std::uint8_t>(m_backgroundColor.b * ctx.displayedColor.b / 255),
                        alpha};
        renderer.drawSolidRect(Rect{0.f, 0.f, s.width, s.height}, c, ctx);
    }
    drawPart(m_background.sprite(), renderer, ctx);
}

Widget* Panel::createCloneInstance() const {
    return Panel::create();
}

void Panel::copySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const Panel&>(from);
    m_backgroundColor = o.m_backgroundColor;
    // Reloads by name through the setter, which also fits the picture to this panel's size.
    if (!o.m_background.name().empty()) setBackgroundImage(o.m_background.name());
}

}  // namespace engine::ui
