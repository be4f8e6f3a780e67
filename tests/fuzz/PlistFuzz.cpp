// The property-list reader on any text, then what the game builds from a
// plist: every accessor of the tree and its geometry strings, particle
// descriptions, sprite-sheet frames (on a small texture) and animations.
//
// Input: the plist text.
#include "FuzzSupport.h"
#include "engine/core/Ref.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ParticleConfig.h"
#include "engine/graphics/Plist.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/Texture2D.h"

namespace {

void walk(const engine::PlistValue& v, int depth) {
    FUZZ_ASSERT(depth < 10000);
    (void)v.asString();
    (void)v.asDouble();
    (void)v.asFloat();
    (void)v.asInt();
    (void)v.asBool();
    if (v.isString()) {
        float x, y, w, h;
        (void)engine::parsePlistPoint(v.asString(), x, y);
        (void)engine::parsePlistRect(v.asString(), x, y, w, h);
    }
    if (v.type() == engine::PlistValue::Type::Data) {
        std::string bytes;
        (void)engine::decodeBase64(v.asString(), bytes);
    }
    for (const engine::PlistValue& item : v.items()) walk(item, depth + 1);
    for (const auto& [key, value] : v.entries()) {
        FUZZ_ASSERT(v.find(key) != nullptr);
        walk(value, depth + 1);
    }
    (void)v["frames"];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    const std::string text = fuzz::asString(data, size);

    engine::PlistValue root;
    if (!engine::parsePlist(text, "fuzz.plist", root)) return 0;
    walk(root, 0);
    if (root.isDict()) {
        engine::ParticleConfig particle;
        (void)engine::parseParticleConfig(root, "fuzz.plist", particle);
        (void)engine::AnimationCache::getInstance().addAnimationsWithDictionary(root, "fuzz.plist");
    }

    // The sheet loader reads the file through the lookup.
    static engine::Texture2D* texture = [] {
        engine::Image image;
        image.initWithRgba(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 0x80));
        engine::Texture2D* made = engine::Texture2D::create(std::move(image));
        made->retain();
        return made;
    }();
    box.write("sheet.plist", text);
    auto& frames = engine::SpriteFrameCache::getInstance();
    (void)frames.addSpriteFramesWithFile("sheet.plist", texture);
    frames.removeSpriteFramesFromFile("sheet.plist");
    frames.removeSpriteFrames();
    engine::AnimationCache::getInstance().removeAllAnimations();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
