/*
 * Builds the common base of a start-screen popup: a translucent black backdrop at z-order -1,
 * beneath the layer's other children, then the touch group.
 */
#include "Classes/shell/popup/StartPopup.h"

#include "engine/core/Layer.h"

namespace StartPopup {

engine::ui::TouchGroup* addDimmedTouchGroup(engine::Layer* layer, int touchPriority) {
    engine::ui::TouchGroup* group =
        engine::ui::TouchGroup::create(touchPriority, engine::ui::TouchSwallow::All);
    // The start screen darkens behind the popup.
    layer->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 150}, 1136.f, 640.f), -1);
    layer->addChild(group);
    return group;
}

}  // namespace StartPopup
