// Button (kind "button"): a widget with a normal, a pressed and a disabled
// picture and an optional title.
//
// Look: while a touch is held on it, the pressed picture (or, without one,
// the normal picture darkened); when not bright ("dimmed"), the disabled
// picture (or the normal one greyed). Bright is a look only: a dimmed button
// still takes touches, so on/off switches can show their state with it. Use
// setTouchEnabled(false) to make a button untouchable. The button's size
// follows its normal picture; buttons are touchable when created.
//
// The touch-ended callback (Widget::setTouchEndedCallback) runs when a touch
// is released on the button, which is how screens react to buttons.
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    const char* getKind() const override { return "button"; }

    // Each returns false when the picture is missing; "" clears the slot.
    bool loadTextureNormal(const std::string& picture);
    bool loadTexturePressed(const std::string& picture);
    bool loadTextureDisabled(const std::string& picture);
    const std::string& getNormalPicture() const { return m_normal.name(); }
    bool hasNormalPicture() const { return m_normal.loaded(); }
    const std::string& getPressedPicture() const { return m_pressed.name(); }
    const std::string& getDisabledPicture() const { return m_disabled.name(); }

    // Title drawn centred on the button (an empty text removes it).
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFont(const std::string& fontName, float fontSize);
    void setTitleColor(const Color3B& color);
    // The title label (nullptr until a title text is set).
    LabelTTF* getTitleLabel() const { return m_title.get(); }

    // Which picture shows now ("" when none): for tests and tools.
    const std::string& getShownPicture() const;

    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    const PicturePart* shownPart() const;
    void placeParts();

    PicturePart m_normal, m_pressed, m_disabled;
    RefPtr<LabelTTF> m_title;
    std::string m_titleFont = "BAUHAUSB.ttf";
    float m_titleSize = 24.f;
    Color3B m_titleColor = Color3B::WHITE;
};

}  // namespace engine::ui
