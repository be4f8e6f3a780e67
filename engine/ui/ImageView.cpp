/*
 * Keeps one picture and the widget's size in step. With stretching off, a loaded picture sets the
 * content size; otherwise the picture is placed into the size the widget already has. draw()
 * renders the sprite as it was last placed, so a change of size or mode must place it again first.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return createWithInit<ImageView>();
}

ImageView* ImageView::create(const std::string& picture) {
    ImageView* image = create();
    if (image != nullptr) image->loadTexture(picture);
    return image;
}

bool ImageView::loadTexture(const std::string& picture) {
    const bool ok = m_picture.load(picture);
    if (ok && !m_stretch) {
        setContentSize(m_picture.size());
    } else {
        m_picture.place(getContentSize(), m_stretch);
    }
    return ok;
}

void ImageView::setStretchToSize(bool on) {
    m_stretch = on;
    if (!m_stretch && m_picture.loaded()) {
        setContentSize(m_picture.size());
    } else {
        m_picture.place(getContentSize(), m_stretch);
    }
}

void ImageView::onSizeChanged() {
    m_picture.place(getContentSize(), m_stretch);
}

void ImageView::draw(Renderer& renderer, const DrawContext& ctx) {
    drawPart(m_picture.sprite(), renderer, ctx);
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

// The picture is loaded through m_picture rather than loadTexture(), so the load does not set this
// widget's size from the picture.
void ImageView::copySpecialProperties(const Widget& from) {
    const auto& other = static_cast<const ImageView&>(from);
    m_stretch = other.m_stretch;
    const Size size = getContentSize();
    if (!other.m_picture.name().empty()) m_picture.load(other.m_picture.name());
    // The copied size wins over the picture's (they agree unless stretched).
    setContentSize(size);
}

}  // namespace engine::ui
