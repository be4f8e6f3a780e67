// A texture: a decoded picture kept in main memory as 8-bit RGBA, ready for
// a renderer to upload (it is the RenderTexture the scene graph draws with).
//
// The texel format the texture was asked for (32-bit RGBA or 16-bit RGBA
// 4-4-4-4, the texture cache's default at load time) is recorded on it; the
// pixels stay 8-bit RGBA, and a back end may honour the format when it
// uploads. revision() is unique across all textures and changes whenever the
// pixels change (a label re-rendering its text), so a renderer can key its
// uploads by (pointer, revision) without mistaking a new texture that reuses
// a freed address for an old one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/graphics/Image.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGBA4444 };

class Texture2D : public Ref, public RenderTexture {
public:
    // A texture holding the image (autoreleased); nullptr when the image is empty.
    static Texture2D* create(Image image, PixelFormat format = PixelFormat::RGBA8888);
    bool init(Image image, PixelFormat format);

    int getPixelsWide() const { return m_image.width(); }
    int getPixelsHigh() const { return m_image.height(); }
    // Size in design units (one texel is one unit).
    Size getContentSize() const;
    PixelFormat getPixelFormat() const { return m_format; }
    const Image& getImage() const { return m_image; }

    // Replaces the pixels (keeps the format) and takes a new revision.
    void setImage(Image image);
    // The same, handing back the old pixel buffer for the caller to reuse.
    std::vector<std::uint8_t> replaceImage(Image image);

    // RenderTexture.
    int pixelsWide() const override { return m_image.width(); }
    int pixelsHigh() const override { return m_image.height(); }
    const std::uint8_t* rgbaPixels() const override;
    std::uint64_t revision() const override { return m_revision; }

    // The name the texture cache knows it by ("" when not cached).
    const std::string& getKey() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }

    // True for the texture cache's white 2 x 2 stand-in for missing pictures.
    bool isDefaultTexture() const { return m_isDefault; }
    void markAsDefaultTexture() { m_isDefault = true; }

private:
    Image m_image;
    PixelFormat m_format = PixelFormat::RGBA8888;
    std::uint64_t m_revision = 0;
    std::string m_key;
    bool m_isDefault = false;
};

}  // namespace engine
