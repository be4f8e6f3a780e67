/*
 * Keeps a decoded picture and stamps it with a fresh revision from one shared counter each time
 * init or setImage stores pixels.
 */
#include "engine/graphics/Texture2D.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t nextRevision() {
    static std::atomic<std::uint64_t> counter{0};
    // Counting starts at 1, so revision 0 marks a texture whose init has not succeeded.
    return ++counter;
}

}  // namespace

Texture2D* Texture2D::create(Image image, PixelFormat format) {
    return createWithInit<Texture2D>(std::move(image), format);
}

bool Texture2D::init(Image image, PixelFormat format) {
    if (image.empty()) return false;
    m_image = std::move(image);
    m_format = format;
    m_revision = nextRevision();
    return true;
}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(m_image.width()), static_cast<float>(m_image.height()));
}

void Texture2D::setImage(Image image) {
    m_image = std::move(image);
    m_revision = nextRevision();
}

std::vector<std::uint8_t> Texture2D::replaceImage(Image image) {
    // The buffer has to be moved out before setImage runs, since that overwrites m_image.
    std::vector<std::uint8_t> old = std::move(m_image.rgba());
    setImage(std::move(image));
    return old;
}

const std::uint8_t* Texture2D::rgbaPixels() const {
    return m_image.empty() ? nullptr : m_image.rgba().data();
}

}  // namespace engine
