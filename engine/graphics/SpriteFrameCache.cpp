/*
 * Turns sprite-sheet descriptions into named frames and tracks which sheet brought which name.
 * Loading parses the description, settles its format, finds the picture, records the sheet, then
 * reads and checks the frame entries one by one. Two maps work together: m_frames holds the frame
 * and its present sheet for a name, while m_sheets lists the names a sheet brought, some of which
 * may since have been removed or taken over by another sheet. Removal by sheet therefore compares
 * the two.
 */
#include "engine/graphics/SpriteFrameCache.h"

#include <iterator>

#include "engine/graphics/Plist.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The common form that the sheet formats are read into. When readFrame reports a failure the
// caller drops the whole record, so half-filled fields do not reach the cache.
struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
};

bool rectFrom(const PlistValue& v, Rect& r) {
    float x, y, w, h;
    if (!parsePlistRect(v.asString(), x, y, w, h)) return false;
    r = Rect(x, y, w, h);
    return true;
}

bool pointFrom(const PlistValue& v, Vec2& p) {
    return parsePlistPoint(v.asString(), p.x, p.y);
}

bool sizeFrom(const PlistValue& v, Size& s) {
    return parsePlistPoint(v.asString(), s.width, s.height);
}

// Reads one frame entry in the sheet's format; returns the reason on failure.
const char* readFrame(const PlistValue& d, int format, FrameFields& f) {
    if (!d.isDict()) return "frame entry is not a dictionary";
    switch (format) {
        case 0:
            f.rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(),
                          d["height"].asFloat());
            f.offset = Vec2(d["offsetX"].asFloat(), d["offsetY"].asFloat());
            f.original = Size(d["originalWidth"].asFloat(), d["originalHeight"].asFloat());
            if (!d.has("width") || !d.has("height")) return "missing width or height";
            break;
        case 1:
        case 2:
            if (!rectFrom(d["frame"], f.rect)) return "bad or missing \"frame\"";
            if (d.has("offset") && !pointFrom(d["offset"], f.offset)) return "bad \"offset\"";
            // The untrimmed size starts as the frame's own size, which stands when the sheet gives
            // no "sourceSize".
            f.original = f.rect.size;
            if (d.has("sourceSize") && !sizeFrom(d["sourceSize"], f.original)) {
                return "bad \"sourceSize\"";
            }
            // Only format 2 honours "rotated" here; in a format 1 sheet the key is ignored.
            f.rotated = format == 2 && d["rotated"].asBool();
            break;
        case 3: {
            if (!rectFrom(d["textureRect"], f.rect)) return "bad or missing \"textureRect\"";
            Size spriteSize;
            // "spriteSize" replaces the size from "textureRect" but not its origin. It is parsed
            // into a local, so a value that cannot be read leaves the rectangle as it was instead
            // of failing the frame.
            if (d.has("spriteSize") && sizeFrom(d["spriteSize"], spriteSize)) {
                f.rect.size = spriteSize;
            }
            if (d.has("spriteOffset") && !pointFrom(d["spriteOffset"], f.offset)) {
                return "bad \"spriteOffset\"";
            }
            f.original = f.rect.size;
            if (d.has("spriteSourceSize") && !sizeFrom(d["spriteSourceSize"], f.original)) {
                return "bad \"spriteSourceSize\"";
            }
            f.rotated = d["textureRotated"].asBool();
            for (const PlistValue& a : d["aliases"].items()) f.aliases.push_back(a.asString());
            break;
        }
        default:
            return "unsupported sheet format";
    }
    if (f.rect.size.width < 0 || f.rect.size.height < 0) return "negative frame size";
    // An untrimmed size that is zero or negative in either direction falls back to the trimmed
    // size as a whole: 0 x 40 with a 30 x 20 picture becomes 30 x 20.
    if (f.original.width <= 0 || f.original.height <= 0) f.original = f.rect.size;
    return nullptr;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

std::string SpriteFrameCache::defaultTextureName(const std::string& plist) {
    std::string dir = directoryOf(plist);
    // The dot is searched for after the directory, so dots in folder names do not cut the path:
    // "img.hd/menu.v2.plist" gives "img.hd/menu.png".
    std::string base = plist.substr(dir.size());
    std::size_t dot = base.find('.');
    return dir + (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (texture == nullptr) {
        logLine(LogLevel::Error, "%s:0: no texture given for the sheet", plist.c_str());
        return false;
    }
    return load(plist, texture, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureName) {
    return load(plist, nullptr, textureName);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_sheets.count(plist) != 0;
}

bool SpriteFrameCache::load(const std::string& plist, Texture2D* texture, std::string textureName) {
    // A loaded sheet succeeds at once, whatever texture or picture name comes with this call; to
    // put it on another picture, remove its frames first.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    PlistValue root;
    if (!readPlistFile(plist, root)) return false;
    if (!root.isDict() || !root["frames"].isDict()) {
        logPlistError(plist, root, "no \"frames\" dictionary");
        return false;
    }
    const PlistValue& meta = root["metadata"];
    int format = meta["format"].asInt(-1);
    if (format < 0) {
        // No metadata: tell the format by the keys of the first frame.
        const auto& first = root["frames"].entries();
        // Format 2 is the guess for an empty sheet or a first frame with a "frame" key. Otherwise
        // "textureRect" means 3, and neither key means 0. Format 1 is never guessed, as it differs
        // from 2 only in ignoring "rotated".
        format = 2;
        if (!first.empty() && !first.front().second.has("frame")) {
            format = first.front().second.has("textureRect") ? 3 : 0;
        }
    }
    if (format > 3) {
        logPlistError(plist, meta["format"], "unsupported sheet format " + std::to_string(format));
        return false;
    }
    if (texture == nullptr) {
        // A picture name passed in is used as it stands, while one from the metadata is taken
        // relative to the description: "menu.png" in "ui/menu.plist" becomes "ui/menu.png".
        if (textureName.empty()) {
            std::string named = meta["textureFileName"].asString();
            if (named.empty()) named = meta["realTextureFileName"].asString();
            textureName = named.empty() ? defaultTextureName(plist) : directoryOf(plist) + named;
        }
        texture = TextureCache::getInstance().addImage(textureName);
        if (texture == nullptr) {
            logLine(LogLevel::Error, "%s:0: sheet picture %s cannot be loaded", plist.c_str(),
                    textureName.c_str());
            return false;
        }
    }
    // Recorded only after the last check that can fail the load, so a failed sheet does not count
    // as loaded and a later call tries again.
    m_sheets[plist];
    addFramesFromDict(plist, root["frames"], format, texture);
    return true;
}

void SpriteFrameCache::addFramesFromDict(const std::string& plist, const PlistValue& frames,
                                         int format, Texture2D* texture) {
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // The reference stays valid through the loop, since a std::map does not move its elements.
    std::vector<std::string>& names = m_sheets[plist];
    ++m_generation;
    for (const auto& entry : frames.entries()) {
        FrameFields f;
        if (const char* reason = readFrame(entry.second, format, f)) {
            logPlistError(plist, entry.second, "frame \"" + entry.first + "\": " + reason);
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.original);
        // The bounds check needs the texels really covered: on a 64 x 64 picture, a rotated 60 x
        // 10 frame at (50, 0) covers 10 x 60 and fits, though its unrotated rectangle would reach
        // x 110.
        Rect texels = frame->getTexelRect();
        if (texels.getMinX() < 0 || texels.getMinY() < 0 || texels.getMaxX() > texW ||
            texels.getMaxY() > texH) {
            logPlistError(plist, entry.second,
                          "frame \"" + entry.first + "\" lies outside its picture");
            continue;
        }
        // A frame already under this name is replaced and the name now belongs to this sheet. The
        // earlier sheet still lists it, which is why removal looks at Entry::sheet.
        m_frames[entry.first] = Entry{frame, plist};
        names.push_back(entry.first);
        for (const std::string& alias : f.aliases) {
            // An alias shares the frame object but has its own entry, so it is counted, replaced
            // and removed on its own.
            m_frames[alias] = Entry{frame, plist};
            names.push_back(alias);
        }
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!FISH_CHECK(frame != nullptr)) return;
    m_frames[name] = Entry{frame, ""};
    ++m_generation;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
    ++m_generation;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = m_sheets.find(plist);
    if (sheet == m_sheets.end()) return;
    ++m_generation;
    for (const std::string& name : sheet->second) {
        auto it = m_frames.find(name);
        // The name may be gone or belong to another sheet by now. If a.plist and then b.plist both
        // brought "star", removing a.plist leaves the "star" of b.plist in place.
        if (it != m_frames.end() && it->second.sheet == plist) m_frames.erase(it);
    }
    m_sheets.erase(sheet);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    ++m_generation;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second.frame->getTexture() == texture) {
            // Erasing invalidates the iterator, so the walk goes on from the one erase returns.
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet none of whose frames is left counts as unloaded again.
    for (auto sheet = m_sheets.begin(); sheet != m_sheets.end();) {
        // A listed name counts only while its entry still points to this sheet; one taken over by
        // another sheet does not keep this one loaded. Forgetting the sheet lets load read it
        // again.
        bool used = false;
        for (const std::string& name : sheet->second) {
            auto it = m_frames.find(name);
            if (it != m_frames.end() && it->second.sheet == sheet->first) {
                used = true;
                break;
            }
        }
        sheet = used ? std::next(sheet) : m_sheets.erase(sheet);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps must be emptied together: a sheet record left behind would make load return true
    // without bringing its frames back.
    m_frames.clear();
    m_sheets.clear();
    ++m_generation;
}

}  // namespace engine
