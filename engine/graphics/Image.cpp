/*
 * Finds a picture's file, reads and deciphers its bytes, and turns them into packed RGBA rows. The
 * usual path runs from a name through resolvePicture, readPictureBytes and initWithEncodedData to
 * initWithRgba, which is where an Image takes its size and pixels. Each step reports failure by
 * returning false, and an Image keeps its previous content until the last step succeeds. The size
 * limits are tested twice, on the header when it can be read and again on the decoded surface.
 */
#include "engine/graphics/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/VrxkCipher.h"

namespace engine {
namespace {

// A dot before the last slash belongs to a directory, so "a.b/c" has no extension, while
// "t_bg_3.JPG" gives ".jpg".
std::string lowerExtension(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = name.substr(dot);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes above 127 can be as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The string only appears in the log, and nullptr marks a format that is refused; the decoder
// itself is picked from the content in initWithEncodedData.
const char* sdlTypeFor(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png:
            return "PNG";
        case ImageFormat::Jpeg:
            return "JPG";
        case ImageFormat::Tiff:
            return "TIF";
        case ImageFormat::WebP:
            return "WEBP";
        case ImageFormat::Unknown:
            break;
    }
    return nullptr;
}

// SDL_image loads its codecs on first use; initialising once up front keeps
// that out of the loader thread's first decode.
void initCodecsOnce() {
    // Threads that arrive while the first call is still running wait for it, so none of them goes
    // on to decode with the codecs half initialised.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Lets unique_ptr free a surface on every early return of the decoding below.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

ImageFormat imageFormatFromName(const std::string& name) {
    std::string ext = lowerExtension(name);
    if (ext == ".png") return ImageFormat::Png;
    if (ext == ".jpg" || ext == ".jpeg") return ImageFormat::Jpeg;
    if (ext == ".tif" || ext == ".tiff") return ImageFormat::Tiff;
    if (ext == ".webp") return ImageFormat::WebP;
    return ImageFormat::Unknown;
}

PictureSource resolvePicture(const std::string& name) {
    PictureSource src;
    src.name = name;
    // Without this return an empty name would be looked up as the bare suffix.
    if (name.empty()) return src;
    const FileUtils& files = FileUtils::getInstance();
    const std::string ciphered = name + kVrxkSuffix;
    if (files.isFileExist(ciphered)) {
        src.path = files.fullPathForFilename(ciphered);
        src.enciphered = true;
    } else if (files.isFileExist(name)) {
        src.path = files.fullPathForFilename(name);
    }
    // When neither form exists the path stays empty, which readPictureBytes reports as not found.
    return src;
}

// The output is emptied first, so a failed read leaves no old bytes behind. An empty file still
// counts as read here and is refused later by initWithEncodedData.
bool readPictureBytes(const PictureSource& source, std::vector<unsigned char>& out) {
    out.clear();
    if (source.path.empty()) {
        log("%s: picture not found", source.name.c_str());
        return false;
    }
    std::ifstream in(source.path, std::ios::binary);
    if (!in) {
        log("%s: cannot open %s", source.name.c_str(), source.path.c_str());
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (source.enciphered) vrxkApply(out.data(), out.size());
    return true;
}

// Reads only the announced size and decodes nothing; width and height are untouched when it
// returns false.
bool pictureSizeFromHeader(const unsigned char* data, std::size_t size, int& width, int& height) {
    auto be16 = [data](std::size_t at) { return (data[at] << 8) | data[at + 1]; };
    auto be32 = [data](std::size_t at) {
        return (static_cast<std::uint32_t>(data[at]) << 24) |
               (static_cast<std::uint32_t>(data[at + 1]) << 16) |
               (static_cast<std::uint32_t>(data[at + 2]) << 8) | data[at + 3];
    };
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data == nullptr) return false;
    // The 24 bytes are the 8-byte signature, the chunk's length and type (4 each), then width at
    // 16 and height at 20.
    if (size >= 24 && std::memcmp(data, kPng, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        const std::uint32_t w = be32(16), h = be32(20);
        // Clamping keeps a huge unsigned value positive as an int: 4294967295 becomes 2147483647,
        // which sizeAllowed then refuses, instead of turning into -1.
        width = static_cast<int>(std::min<std::uint32_t>(w, INT32_MAX));
        height = static_cast<int>(std::min<std::uint32_t>(h, INT32_MAX));
        return true;
    }
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
        // JPEG: walk the marker segments to the first start of frame.
        std::size_t i = 2;
        while (i + 4 <= size) {
            if (data[i] != 0xFF) return false;
            const unsigned char marker = data[i + 1];
            if (marker == 0xFF) {  // fill byte
                ++i;
                continue;
            }
            // These markers stand alone with no length field, so only their two bytes are skipped.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            const std::size_t length = static_cast<std::size_t>(be16(i + 2));
            // C4, C8 and CC lie inside the start-of-frame range but are not frames, so reading a
            // size from them would give nonsense.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                               marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // A frame holds marker (2), length (2), precision (1), height (2) and width (2),
                // so nine bytes must be present.
                if (i + 9 > size) return false;
                height = be16(i + 5);
                width = be16(i + 7);
                return true;
            }
            // The length counts its own two bytes but not the marker. A segment at 2 with length
            // 16 therefore leads to the next marker at 20.
            if (length < 2) return false;
            i += 2 + length;
        }
    }
    return false;
}

namespace {

bool sizeAllowed(int w, int h, const std::string& nameForLog) {
    // Both limits matter: 8192 x 2048 is exactly 16777216 pixels and passes, while 8192 x 8192
    // passes per side but fails on the total. The product is taken as long long so that it cannot
    // overflow an int.
    if (w <= kMaxPictureSide && h <= kMaxPictureSide &&
        static_cast<long long>(w) * h <= kMaxPicturePixels) {
        return true;
    }
    logLine(LogLevel::Error,
            "%s: %d x %d pixels is larger than a picture may be (%d per side, %lld in all)",
            nameForLog.c_str(), w, h, kMaxPictureSide, kMaxPicturePixels);
    return false;
}

}  // namespace

bool Image::initWithEncodedData(const unsigned char* data, std::size_t size, ImageFormat format,
                                const std::string& nameForLog) {
    const char* type = sdlTypeFor(format);
    if (type == nullptr) {
        log("%s: unknown picture format", nameForLog.c_str());
        return false;
    }
    if (data == nullptr || size == 0) {
        log("%s: empty picture file", nameForLog.c_str());
        return false;
    }
    // Refuse a huge picture from its header, before decoding spends the memory.
    int headerW = 0, headerH = 0;
    // Data without a readable header size goes on; only a size that was read and is too large
    // stops here.
    if (pictureSizeFromHeader(data, size, headerW, headerH) &&
        !sizeAllowed(headerW, headerH, nameForLog)) {
        return false;
    }
    // SDL_RWFromConstMem takes its size as an int, so the cast below needs this bound.
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        log("%s: picture file too large", nameForLog.c_str());
        return false;
    }
    initCodecsOnce();
    // The stream reads straight from the caller's bytes without copying them, so it has to be
    // closed before this method returns.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) {
        log("%s: cannot read: %s", nameForLog.c_str(), SDL_GetError());
        return false;
    }
    // Only the engine's own formats are decoded, chosen by the content (a
    // PNG named .jpg still loads): other content (SVG, BMP, ...) never
    // reaches a decoder the game does not use.
    using Loader = SDL_Surface* (*)(SDL_RWops*);
    Loader loader = nullptr;
    // Each probe puts the stream back where it was, so the next probe and the chosen loader both
    // start at the first byte.
    if (IMG_isPNG(rw)) {
        loader = IMG_LoadPNG_RW;
    } else if (IMG_isJPG(rw)) {
        loader = IMG_LoadJPG_RW;
    } else if (IMG_isTIF(rw)) {
        loader = IMG_LoadTIF_RW;
    } else if (IMG_isWEBP(rw)) {
        loader = IMG_LoadWEBP_RW;
    }
    if (loader == nullptr) {
        SDL_RWclose(rw);
        log("%s: cannot decode: not a PNG, JPEG, TIFF or WebP picture (named %s)",
            nameForLog.c_str(), type);
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> decoded(loader(rw));
    SDL_RWclose(rw);
    if (!decoded) {
        log("%s: cannot decode: %s", nameForLog.c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 means the byte order R, G, B, A in memory on any endianness, which is the order
    // rgba() promises.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
        SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        log("%s: cannot convert to RGBA: %s", nameForLog.c_str(), SDL_GetError());
        return false;
    }
    const int w = rgba->w;
    const int h = rgba->h;
    if (!sizeAllowed(w, h, nameForLog)) return false;  // formats without a header check
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        // A surface row may be padded, so the source advances by pitch and the target by w * 4;
        // one copy of the whole block would skew the picture.
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * w * 4, src + y * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return initWithRgba(w, h, std::move(pixels));
}

bool Image::initWithSource(const PictureSource& source) {
    std::vector<unsigned char> bytes;
    if (!readPictureBytes(source, bytes)) return false;
    // The format comes from the name, not the path, because an enciphered path ends in the
    // cipher's suffix and would be an unknown format.
    return initWithEncodedData(bytes.data(), bytes.size(), imageFormatFromName(source.name),
                               source.name);
}

// Includes the search-path lookup, so a loader thread should use initWithSource with a source
// resolved beforehand.
bool Image::initWithFile(const std::string& name) {
    return initWithSource(resolvePicture(name));
}

bool Image::initWithRgba(int width, int height, std::vector<std::uint8_t> rgba) {
    // The signs are tested first, so a negative side is never cast to a huge size. On failure the
    // current picture is kept.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        FISH_CHECK_FAILED();
        return false;
    }
    m_width = width;
    m_height = height;
    m_rgba = std::move(rgba);
    return true;
}

// Outside the picture, and for an empty one, the result is 0, the same as transparent black. Bytes
// 255, 128, 0, 255 give 0xFF8000FF.
std::uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const std::uint8_t* p = m_rgba.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

}  // namespace engine
