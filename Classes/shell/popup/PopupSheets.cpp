/*
 * Keeps one list of the loaded sheets, each with a use count and the numbers of the popups using
 * it. Popups join a sheet by loading it and leave through release(), which unloads the sheet once
 * its count reaches zero.
 */
#include "Classes/shell/popup/PopupSheets.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"

namespace {
std::vector<PlistReference>& sheets() {
    static std::vector<PlistReference> list;
    return list;
}
}  // namespace

void PopupSheets::add(const std::string& plist, int popup, bool bit32) {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // The default format is shared by all texture loading, so it is restored afterwards; otherwise
    // later pictures would load with this sheet's depth.
    const engine::PixelFormat before = textures.getDefaultPixelFormat();
    textures.setDefaultPixelFormat(bit32 ? engine::PixelFormat::RGBA8888
                                         : engine::PixelFormat::RGBA4444);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
    textures.setDefaultPixelFormat(before);

    auto& list = sheets();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const PlistReference& r) { return plist == r.szPlist; });
    if (it == list.end()) {
        PlistReference ref;
        // The array starts zeroed and the last byte is never written, so the name stays
        // terminated.
        std::strncpy(ref.szPlist, plist.c_str(), sizeof(ref.szPlist) - 1);
        list.push_back(ref);
        it = list.end() - 1;
    }
    ++it->iCount;
    if (it->vcPopup.size() < kMaxUsers) it->vcPopup.push_back(popup);
}

void PopupSheets::release(int popup) {
    auto& list = sheets();
    for (auto it = list.begin(); it != list.end();) {
        auto user = std::find(it->vcPopup.begin(), it->vcPopup.end(), popup);
        if (user == it->vcPopup.end()) {
            ++it;
            continue;
        }
        it->vcPopup.erase(user);
        // With popups 3 and 10 on a sheet, release(3) lowers the count from 2 to 1 and the sheet
        // stays; release(10) brings it to 0 and unloads it.
        if (--it->iCount > 0) {
            ++it;
            continue;
        }
        const std::string plist = it->szPlist;
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plist);
        engine::TextureCache::getInstance().removeTextureForKey(
            engine::SpriteFrameCache::defaultTextureName(plist));
        it = list.erase(it);
    }
}

const std::vector<PlistReference>& PopupSheets::list() {
    return sheets();
}

void PopupSheets::clear() {
    sheets().clear();
}
