/*
 * Shows and hides an overlay that blocks input while something is in progress. init() builds a
 * touch group with a centred node and loads the layout into it. The two static functions put the
 * overlay on the current scene and take it off again, finding it by its tag, so callers need not
 * keep a pointer.
 */
#include "Classes/shell/popup/LoadingAlertLayer.h"

#include "Classes/shell/popup/PopupIds.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"

namespace {
// A scene already queued to replace the running one is preferred, so the overlay survives the
// switch.
engine::Scene* runningScene() {
    engine::Director& d = engine::Director::getInstance();
    return d.getNextScene() != nullptr ? d.getNextScene() : d.getRunningScene();
}
}  // namespace

LoadingAlertLayer* LoadingAlertLayer::create() {
    return engine::createWithInit<LoadingAlertLayer>();
}

bool LoadingAlertLayer::init() {
    if (!engine::Layer::init()) return false;
    auto* group = engine::ui::TouchGroup::create(kTouchPriority, engine::ui::TouchSwallow::All);
    addChild(group);
    engine::Director& d = engine::Director::getInstance();
    engine::Node* node = engine::Node::create();
    node->setPosition(d.getVisibleOrigin() + engine::Vec2{d.getVisibleSize().width / 2.f,
                                                          d.getVisibleSize().height / 2.f});
    group->addChild(node);
    // If the layout does not load, the touch group is already in place and the overlay still
    // blocks, just without a picture.
    if (engine::ui::Widget* root = engine::ui::LayoutReader::load("LoadingAlertLayer.json")) {
        node->addChild(root);
        if (engine::ui::Widget* img = root->findWidget("ld__img")) {
            img->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 360.f)));
        }
    }
    return true;
}

// Shows do not nest: old overlays go first, so two shows are ended by one
// removeFromRunningScene().
LoadingAlertLayer* LoadingAlertLayer::showOnRunningScene() {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return nullptr;
    while (engine::Node* old = scene->getChildByTag(PopupTags::kBlocking)) scene->removeChild(old);
    LoadingAlertLayer* layer = create();
    if (layer != nullptr) scene->addChild(layer, PopupTags::kMessageZ, PopupTags::kBlocking);
    return layer;
}

void LoadingAlertLayer::removeFromRunningScene() {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return;
    while (engine::Node* old = scene->getChildByTag(PopupTags::kBlocking)) scene->removeChild(old);
}
