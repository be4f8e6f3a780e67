// ImageView (kind "image"): a widget showing one picture, a sprite frame or a
// file (frame cache first). Its size follows the picture unless stretching is
// on, in which case the picture fills the widget's size. A missing picture
// shows nothing and keeps the size the widget had.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& picture);
    const char* getKind() const override { return "image"; }

    // Swaps the picture; false when it is missing (nothing is shown then).
    bool loadTexture(const std::string& picture);
    const std::string& getPicture() const { return m_picture.name(); }
    bool hasPicture() const { return m_picture.loaded(); }
    // The sprite showing the picture (nullptr when none), e.g. to flip it.
    Sprite* getPictureSprite() const { return m_picture.sprite(); }

    // On: the picture is stretched to the widget's size. Off (default): the
    // widget takes the picture's size.
    void setStretchToSize(bool on);
    bool isStretchToSize() const { return m_stretch; }

    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;

private:
    PicturePart m_picture;
    bool m_stretch = false;
};

}  // namespace engine::ui
