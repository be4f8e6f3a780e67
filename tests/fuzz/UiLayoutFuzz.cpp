// The UI layout reader on any text: the widget tree it builds, searched by
// every name it holds, then released.
//
// Input: the layout JSON. The pictures the seed layouts name exist as
// sprite frames; any other picture is missing.
#include "FuzzSupport.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/UI.h"

namespace {

void addFrames() {
    engine::Image image;
    image.initWithRgba(128, 64, std::vector<std::uint8_t>(128 * 64 * 4, 0xC0));
    engine::Texture2D* texture = engine::Texture2D::create(std::move(image));
    const struct {
        const char* name;
        float w, h;
    } frames[] = {{"bt_add.png", 40, 30},    {"bt_add_d.png", 40, 30}, {"panel_bg.png", 8, 8},
                  {"digits.png", 100, 14},   {"coin1.png", 20, 22},    {"bg.png", 128, 64},
                  {"slider_bar.png", 60, 8}, {"check.png", 16, 16}};
    for (const auto& f : frames) {
        engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, {0, 0, f.w, f.h});
        engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, f.name);
    }
}

int visit(engine::ui::Widget* root, engine::Node* node, int depth) {
    FUZZ_ASSERT(depth < 10000);
    int count = 1;
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        // A search by name finds a widget of that name (not always this one).
        engine::ui::Widget* found = root->findWidget(widget->getName());
        FUZZ_ASSERT(found == nullptr || found->getName() == widget->getName());
    }
    for (engine::Node* child : node->getChildren()) count += visit(root, child, depth + 1);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    (void)fuzz::Sandbox::get();
    static const bool framed = (addFrames(), true);
    (void)framed;
    const std::string text = fuzz::asString(data, size);

    engine::ui::Widget* root = engine::ui::LayoutReader::loadFromString(text, "fuzz.json");
    if (root != nullptr) {
        root->retain();
        (void)visit(root, root, 0);
        root->release();
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
