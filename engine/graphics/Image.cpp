/*
 * Locates picture files, reads their bytes and decodes them to packed RGBA. Loading by name
 * resolves a PictureSource, reads and if needed deciphers it, decodes through SDL_image, and ends
 * in initWithRgba, the one function here that sets the image's members. A load that fails at any
 * step therefore leaves the image as it was. FileUtils is consulted only while resolving; the
 * later steps work from the PictureSource alone.
 */
#include "engine/graphics/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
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

std::string lowerExtension(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "art.v2/logo" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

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
    // Decoding may run on several threads; call_once makes later callers wait until the first has
    // finished initialising.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Lets unique_ptr free the surfaces on every return path.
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
    // Without this, an empty name would look for a file called just the suffix.
    if (name.empty()) return src;
    const FileUtils& files = FileUtils::getInstance();
    const std::string ciphered = name + kVrxkSuffix;
    if (files.isFileExist(ciphered)) {
        src.path = files.fullPathForFilename(ciphered);
        src.enciphered = true;
    } else if (files.isFileExist(name)) {
        src.path = files.fullPathForFilename(name);
    }
    // A picture that was not found leaves the path empty; nothing is logged until its bytes are
    // asked for.
    return src;
}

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
    // Works directly on the buffer just read, so the byte count stays the same.
    if (source.enciphered) vrxkApply(out.data(), out.size());
    return true;
}

bool Image::initWithEncodedData(const unsigned char* data, std::size_t size, ImageFormat format,
                                const std::string& nameForLog) {
    const char* type = sdlTypeFor(format);
    if (type == nullptr) {
        log("%s: unknown picture format", nameForLog.c_str());
        return false;
    }
    // A file of zero bytes is read successfully and is stopped here.
    if (data == nullptr || size == 0) {
        log("%s: empty picture file", nameForLog.c_str());
        return false;
    }
    initCodecsOnce();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> decoded(IMG_LoadTyped_RW(rw, 1, type));
    if (!decoded) {
        log("%s: cannot decode: %s", nameForLog.c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what pixel
    // relies on.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
        SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        log("%s: cannot convert to RGBA: %s", nameForLog.c_str(), SDL_GetError());
        return false;
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one by one because a surface's pitch may include padding after the w * 4
    // bytes of pixels, while the result must have none.
    for (int y = 0; y < h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * w * 4, src + y * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return initWithRgba(w, h, std::move(pixels));
}

bool Image::initWithSource(const PictureSource& source) {
    std::vector<unsigned char> bytes;
    if (!readPictureBytes(source, bytes)) return false;
    // The format comes from the picture's own name, not the path: an enciphered path ends in the
    // cipher suffix and would count as unknown.
    return initWithEncodedData(bytes.data(), bytes.size(), imageFormatFromName(source.name),
                               source.name);
}

bool Image::initWithFile(const std::string& name) {
    return initWithSource(resolvePicture(name));
}

bool Image::initWithRgba(int width, int height, std::vector<std::uint8_t> rgba) {
    // The buffer must match the size exactly: 2 by 3 pixels need 24 bytes. The factors are widened
    // first so that the product does not overflow int.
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

std::uint32_t Image::pixel(int x, int y) const {
    // Points outside the picture read as 0, the same as fully transparent black.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const std::uint8_t* p = m_rgba.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    // Red ends up in the highest byte: the bytes 255, 128, 0, 255 give 0xFF8000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

}  // namespace engine
