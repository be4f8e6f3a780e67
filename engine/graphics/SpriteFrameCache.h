// The sprite-frame cache: frames by global name, loaded from sprite-sheet
// descriptions (".plist", TexturePacker formats 0 to 3: trimmed and rotated
// frames, offsets, source sizes, format-3 aliases). The keys are listed in
// docs/formats.md.
//
// Each loaded sheet remembers the frames it brought, so a sheet's frames can
// be dropped again on their own. A sheet already loaded is not read twice.
// The sheet's picture is, in this order: the texture handed in; the
// metadata's "textureFileName" (next to the description); the description's
// name cut at its first "." with ".png" appended.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/graphics/SpriteFrame.h"

namespace engine {

class PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads a sheet; its picture through the texture cache. False (logged)
    // when the description or its picture cannot be read. Bad frame entries
    // are logged with file and line and skipped.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Loads a sheet onto an already loaded texture (the async loading path).
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Loads a sheet onto the named picture.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureName);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Adds one frame under a name (replacing a frame of that name).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of that name, or nullptr (not logged: lookups that fall back
    // to files ask here first).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    std::size_t getFrameCount() const { return m_frames.size(); }
    // Counts every change of the frames (loads, additions, removals): what a
    // cache built from frame lookups compares to know it is still right.
    unsigned long getGeneration() const { return m_generation; }

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames a sheet brought (frames since replaced by another sheet stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops every frame that uses the texture.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops every frame and forgets every sheet.
    void removeSpriteFrames();

    // The sheet picture's name for a description (the rule above, without metadata).
    static std::string defaultTextureName(const std::string& plist);

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, Texture2D* texture, std::string textureName);
    void addFramesFromDict(const std::string& plist, const PlistValue& frames, int format,
                           Texture2D* texture);

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;
    };
    std::map<std::string, Entry> m_frames;
    std::map<std::string, std::vector<std::string>> m_sheets;
    unsigned long m_generation = 0;
};

}  // namespace engine
