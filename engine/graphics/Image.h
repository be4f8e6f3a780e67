// Decoded pictures and the picture-file lookup.
//
// Every picture is decoded to tightly packed 8-bit RGBA rows, top row first,
// whatever its file format. A picture may ship plain ("a.png") or enciphered
// ("a.png.vrxk"); the enciphered form is looked up first along the search
// paths and deciphered with the ".vrxk" key. The decoder follows the inner
// name's extension (lower-cased): ".png", ".jpg"/".jpeg", ".tif"/".tiff",
// ".webp"; anything else is an unknown format and fails.
//
// Decoding touches no window and no shared state: it may run on a loader thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ImageFormat { Png, Jpeg, Tiff, WebP, Unknown };

// The format named by the lower-cased extension of a picture's name.
ImageFormat imageFormatFromName(const std::string& name);

// Where a picture's bytes come from: the resolved path and whether it is the
// enciphered form. Resolve on the main thread (search paths are not
// thread-safe); read anywhere.
struct PictureSource {
    std::string name;  // the picture's own name, e.g. "t_bg_3.jpg"
    std::string path;  // full path of the file to read; empty when not found
    bool enciphered = false;
};

// Looks "<name>.vrxk" up first, then the plain name.
PictureSource resolvePicture(const std::string& name);

// Largest picture the engine decodes: 8192 pixels per side and 16 777 216
// pixels in all (64 MB as RGBA). A larger one is refused with a line naming
// the file, from its header where the format has one (PNG, JPEG), so the
// memory is never spent.
constexpr int kMaxPictureSide = 8192;
constexpr long long kMaxPicturePixels = 4096LL * 4096;

// The size a PNG or JPEG header announces; false for other data.
bool pictureSizeFromHeader(const unsigned char* data, std::size_t size, int& width, int& height);

class Image {
public:
    Image() = default;

    // Decodes encoded bytes in the given format. Logs "<name>: <reason>" and
    // returns false on failure.
    bool initWithEncodedData(const unsigned char* data, std::size_t size, ImageFormat format,
                             const std::string& nameForLog);
    // Reads (deciphering when enciphered) and decodes a resolved picture.
    bool initWithSource(const PictureSource& source);
    // resolvePicture + initWithSource.
    bool initWithFile(const std::string& name);
    // Adopts raw RGBA pixels (width * height * 4 bytes).
    bool initWithRgba(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    // RGBA bytes, row after row, top row first.
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }
    std::vector<std::uint8_t>& rgba() { return m_rgba; }
    // The pixel at (x, y) as 0xRRGGBBAA (tests and hit checks).
    std::uint32_t pixel(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};

// Reads a picture's bytes: the whole file, deciphered when enciphered. False
// (logged) when missing or unreadable.
bool readPictureBytes(const PictureSource& source, std::vector<unsigned char>& out);

}  // namespace engine
