#include "apps/screenwalk/SceneChecks.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "Classes/bonus/compare/view/CompareConfirm.h"
#include "Classes/shell/popup/PopupFrame.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Node.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/sdl/RenderTarget.h"
#include "engine/sdl/ViewMapping.h"

namespace screens {
namespace {

constexpr float kDesignW = 1136.f;
constexpr float kDesignH = 640.f;
constexpr float kTitleTab = 24.f;  // how far a title's middle may stand above its frame

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(engine::Rect{0.f, 0.f, size.width, size.height});
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack &&
           inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack &&
           inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Overlap area of two boxes, over the smaller box's area.
float overlapShare(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    if (w <= 0.f || h <= 0.f) return 0.f;
    const float smaller = std::min(a.size.width * a.size.height, b.size.width * b.size.height);
    return smaller > 0.f ? w * h / smaller : 0.f;
}

// Shows: visible up the tree, some text, not transparent, not shrunk to nothing.
bool shows(const engine::LabelTTF* label) {
    if (!label->isVisibleInTree() || label->getString().empty()) return false;
    if (label->getString().find_first_not_of(" \t\n") == std::string::npos) return false;
    const engine::Rect box = worldBox(label);
    return label->getDisplayedOpacity() >= 128 && box.size.width > 1.f && box.size.height > 1.f;
}

std::string describe(const engine::LabelTTF* label) {
    std::string text = label->getString().substr(0, 40);
    std::replace(text.begin(), text.end(), '\n', ' ');
    const engine::Rect b = worldBox(label);
    char where[96];
    std::snprintf(where, sizeof where, " at [%.0f..%.0f]x[%.0f..%.0f]", b.getMinX(), b.getMaxX(),
                  b.getMinY(), b.getMaxY());
    return "\"" + text + "\"" + where;
}

// A label a clipping ancestor hides completely (a card scrolled out of a
// strip) is not on the screen at all.
bool clippedAway(const engine::LabelTTF* label) {
    const engine::Rect box = worldBox(label);
    for (const engine::Node* n = label->getParent(); n != nullptr; n = n->getParent())
        if (auto* clip = dynamic_cast<const engine::ClippingNode*>(n))
            if (!clip->getWorldClippingRect().intersectsRect(box)) return true;
    return false;
}

void collectLabels(engine::Node* node, std::vector<engine::LabelTTF*>& out) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
        if (shows(label) && !clippedAway(label)) out.push_back(label);
    }
    for (engine::Node* child : node->getChildren()) collectLabels(child, out);
}

// A digit label (stakes, coins, wins drawn from a digit sheet) that shows.
bool showsDigits(engine::Node* node) {
    auto* digits = dynamic_cast<engine::LabelAtlas*>(node);
    if (digits == nullptr || !digits->isVisibleInTree()) return false;
    if (digits->getString().empty() || digits->getDisplayedOpacity() < 128) return false;
    const engine::Rect box = worldBox(digits);
    return box.size.width > 1.f && box.size.height > 1.f;
}

// Something to read: a text or a row of digits.
bool hasReading(engine::Node* node) {
    if (!node->isVisible()) return false;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
        if (shows(label)) return true;
    }
    if (showsDigits(node)) return true;
    for (engine::Node* child : node->getChildren())
        if (hasReading(child)) return true;
    return false;
}

// Popups whose caption is a picture in every language, with nothing else to
// read: the compare game's intro only flies its "big or small" banner in.
bool captionIsAPicture(const PopupFrame* popup) {
    return dynamic_cast<const CompareConfirm*>(popup) != nullptr;
}

const PopupFrame* popupOf(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (auto* frame = dynamic_cast<const PopupFrame*>(n)) return frame;
    return nullptr;
}

// The frame of a popup in world units: its size centred on the design's
// centre, grown by the popup's own scale while it opens.
engine::Rect frameBox(const PopupFrame* popup) {
    const engine::Size size = popup->getPopSize();
    const engine::AffineTransform t = popup->getNodeToWorldTransform();
    return t.apply(engine::Rect{568.f - size.width * 0.5f, 320.f - size.height * 0.5f, size.width,
                                size.height});
}

// Inside a popup's frame; a title may sit on its top edge, as a tab does.
bool insideFrame(const engine::Rect& box, const engine::Rect& frame) {
    if (box.getMinX() < frame.getMinX() - kSlack || box.getMaxX() > frame.getMaxX() + kSlack)
        return false;
    const float midY = (box.getMinY() + box.getMaxY()) * 0.5f;
    return box.getMinY() >= frame.getMinY() - kSlack && midY <= frame.getMaxY() + kTitleTab;
}

}  // namespace

std::vector<std::string> checkTexts(engine::Node* scene) {
    std::vector<std::string> out;
    if (!scene) return out;
    std::vector<engine::LabelTTF*> labels;
    collectLabels(scene, labels);
    const engine::Rect design{0.f, 0.f, kDesignW, kDesignH};
    for (engine::LabelTTF* label : labels) {
        const engine::Rect box = worldBox(label);
        if (!inside(box, design)) out.push_back("off screen: " + describe(label));
        auto* plate = dynamic_cast<const engine::Sprite*>(label->getParent());
        if (plate && plate->getContentSize().width > 0.f && !inside(box, worldBox(plate)))
            out.push_back("outside its panel: " + describe(label));
        // A text written over a picture beside it (a tip box, a plate of the
        // same layer) ends inside the picture it starts in. A popup's own
        // lines answer to its frame instead (its lights shine behind them).
        engine::Node* parent = label->getParent();
        if (parent && !dynamic_cast<PopupFrame*>(parent)) {
            const engine::Vec2 mid{box.getMidX(), box.getMidY()};
            for (engine::Node* sibling : parent->getChildren()) {
                auto* picture = dynamic_cast<engine::Sprite*>(sibling);
                if (!picture || !picture->isVisible() || picture->getContentSize().width <= 0.f)
                    continue;
                const engine::Rect under = worldBox(picture);
                if (under.containsPoint(mid) && under.size.width < kDesignW * 0.9f &&
                    !inside(box, under)) {
                    out.push_back("over the edge of its plate: " + describe(label));
                    break;
                }
            }
        }
        const PopupFrame* popup = popupOf(label);
        if (popup && popup->getPopSize().width > 0.f && !insideFrame(box, frameBox(popup)))
            out.push_back("outside its popup: " + describe(label));
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i]->getParent() == labels[j]->getParent() &&
                overlapShare(worldBox(labels[i]), worldBox(labels[j])) > 0.2f)
                out.push_back("runs into another text: " + describe(labels[i]) + " and " +
                              describe(labels[j]));

    // Every popup on the scene has something to read: a text or digits (the
    // compare game's captions are pictures beside its stake digits).
    for (engine::Node* child : scene->getChildren()) {
        auto* popup = dynamic_cast<PopupFrame*>(child);
        if (!popup || !popup->isVisible() || captionIsAPicture(popup)) continue;
        if (!hasReading(popup))
            out.push_back("a popup shows no text: " + std::string(typeid(*popup).name()));
    }
    return out;
}

std::vector<std::string> checkBars(const engine::sdl::OffscreenTarget& target) {
    std::vector<std::string> out;
    const int w = target.pixelWidth();
    const int h = target.pixelHeight();
    const engine::sdl::ViewMapping m =
        engine::sdl::ViewMapping::make(w, h, engine::sdl::ScalePolicy::Letterbox);
    const int left = static_cast<int>(m.offsetX + 0.5f);
    const int top = static_cast<int>(m.offsetY + 0.5f);
    const int right = left + static_cast<int>(m.designWidth * m.scaleX + 0.5f);
    const int bottom = top + static_cast<int>(m.designHeight * m.scaleY + 0.5f);
    int lit = 0;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            if (x >= left && x < right && y >= top && y < bottom) continue;
            const SDL_Color c = target.pixelAt(x, y);
            if (c.r > 8 || c.g > 8 || c.b > 8) ++lit;
        }
    if (lit > 0) out.push_back("drawn in the letterbox bars: " + std::to_string(lit) + " pixels");
    return out;
}

}  // namespace screens
