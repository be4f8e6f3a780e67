/*
 * A touch button made of three optional pictures (normal, pressed, disabled) and an optional
 * title. Loading a picture or changing the size leads to placeParts, which centres the parts,
 * while picture and state changes lead to onLookChanged, which tints the normal picture when the
 * state has none of its own. Drawing asks shownPart for the one picture to show and puts the title
 * over it.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {

// Look of a button without its own pressed or disabled picture.
constexpr Color3B kPressedTint{200, 200, 200};
constexpr Color3B kDimmedTint{128, 128, 128};

// An empty name empties the slot and counts as success, so false means that a named picture failed
// to load.
bool loadSlot(PicturePart& part, const std::string& picture) {
    if (picture.empty()) {
        part.clear();
        return true;
    }
    return part.load(picture);
}

}  // namespace

Button* Button::create() {
    return createWithInit<Button>();
}

// Load results are not passed on: a button comes back even when a picture is missing, and null
// means that creation itself failed.
Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    Button* b = create();
    if (b == nullptr) return nullptr;
    b->loadTextureNormal(normal);
    b->loadTexturePressed(pressed);
    b->loadTextureDisabled(disabled);
    return b;
}

bool Button::init() {
    setTouchEnabled(true);
    return true;
}

// The normal picture sets the button's size, but just when one is loaded; clearing the slot keeps
// the old size. The tint is applied again because the sprite may be new.
bool Button::loadTextureNormal(const std::string& picture) {
    const bool ok = loadSlot(m_normal, picture);
    if (m_normal.loaded()) setContentSize(m_normal.size());
    placeParts();
    onLookChanged();
    return ok;
}

bool Button::loadTexturePressed(const std::string& picture) {
    const bool ok = loadSlot(m_pressed, picture);
    placeParts();
    // Whether the normal picture needs a tint depends on this slot being filled, so the look is
    // worked out again.
    onLookChanged();
    return ok;
}

bool Button::loadTextureDisabled(const std::string& picture) {
    const bool ok = loadSlot(m_disabled, picture);
    placeParts();
    onLookChanged();
    return ok;
}

// Empty text drops the label altogether. Font, size and colour live in the button's own fields, so
// a label made later still gets them.
void Button::setTitleText(const std::string& text) {
    if (text.empty()) {
        m_title = nullptr;
        return;
    }
    if (!m_title) {
        m_title = LabelTTF::create(text, m_titleFont, m_titleSize);
        if (m_title) m_title->setColor(m_titleColor);
    } else {
        m_title->setString(text);
    }
    placeParts();
}

std::string Button::getTitleText() const {
    return m_title ? m_title->getString() : std::string();
}

void Button::setTitleFont(const std::string& fontName, float fontSize) {
    m_titleFont = fontName;
    m_titleSize = fontSize;
    if (m_title) {
        m_title->setFontName(fontName);
        m_title->setFontSize(fontSize);
    }
}

void Button::setTitleColor(const Color3B& color) {
    m_titleColor = color;
    if (m_title) m_title->setColor(color);
}

// Never null, though the part returned may have no picture loaded. Disabled is tested first, so a
// highlight has no effect on a button that is not bright.
const PicturePart* Button::shownPart() const {
    if (!isBright()) return m_disabled.loaded() ? &m_disabled : &m_normal;
    if (isHighlighted() && m_pressed.loaded()) return &m_pressed;
    return &m_normal;
}

const std::string& Button::getShownPicture() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kNone;
    const PicturePart* part = shownPart();
    return part->loaded() ? part->name() : kNone;
}

void Button::placeParts() {
    const Size box = getContentSize();
    // Pressed and disabled pictures are drawn at their own size, centred.
    m_normal.place(box, false);
    m_pressed.place(box, false);
    m_disabled.place(box, false);
    if (m_title) {
        // Anchored at its middle, the title sits at the centre of the box: (100, 40) for 200 × 80.
        m_title->setAnchorPoint(Vec2{0.5f, 0.5f});
        m_title->setPosition(Vec2{box.width * 0.5f, box.height * 0.5f});
    }
}

void Button::onSizeChanged() {
    placeParts();
}

void Button::onLookChanged() {
    // Without a picture of its own, the state shows as a tint of the normal one.
    Color3B tint = Color3B::WHITE;
    if (!isBright() && !m_disabled.loaded()) {
        tint = kDimmedTint;
    } else if (isBright() && isHighlighted() && !m_pressed.loaded()) {
        tint = kPressedTint;
    }
    // White is set as well, which clears the tint left by an earlier state.
    if (Sprite* s = m_normal.sprite()) s->setColor(tint);
}

void Button::draw(Renderer& renderer, const DrawContext& ctx) {
    // Picture first, so that the title lands on top.
    drawPart(shownPart()->sprite(), renderer, ctx);
    drawPart(m_title.get(), renderer, ctx);
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

// `from` must be a Button, as the cast is unchecked. Title font and colour are copied before the
// text because setTitleText builds the label from them.
void Button::copySpecialProperties(const Widget& from) {
    const auto& other = static_cast<const Button&>(from);
    // Loading the normal picture overwrites the size, so it is saved here and restored at the end:
    // a 300 × 100 button with a 200 × 80 picture stays 300 × 100.
    const Size size = getContentSize();
    m_titleFont = other.m_titleFont;
    m_titleSize = other.m_titleSize;
    m_titleColor = other.m_titleColor;
    loadTextureNormal(other.m_normal.name());
    loadTexturePressed(other.m_pressed.name());
    loadTextureDisabled(other.m_disabled.name());
    setTitleText(other.getTitleText());
    setContentSize(size);
}

}  // namespace engine::ui
