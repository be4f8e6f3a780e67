#include "Classes/view/popups/GamePopups.h"

#include "Classes/bonus/compare/view/CompareConfirm.h"
#include "Classes/bonus/compare/view/GameCompareView.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/shell/popup/AlertMessageLayer.h"
#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shop/screen/QuickPayPopup.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "Classes/view/menu/FishMulityPopup.h"
#include "Classes/view/menu/IOSReviewPopup.h"
#include "Classes/view/menu/OptionLayer.h"
#include "Classes/view/menu/SharePopupLayer.h"
#include "Classes/view/progress/LockCannonPopup.h"
#include "Classes/view/progress/QuickLockCannon.h"
#include "Classes/view/score/LevelUpPopup.h"
#include "engine/core/Scene.h"

namespace {
// A popup class T with `static T* create(engine::Scene*)`.
template <class T>
PopupLayer* popup(engine::Scene* scene) {
    return T::create(scene);
}
// A plain layer T with `static T* create()`, put on the scene directly.
template <class T>
engine::Node* layer() {
    return T::create();
}
using Mode = PopupLayer::SceneLayerMode;
}  // namespace

void registerGamePopups() {
    GameViewLayer::alertShower() = [](const std::string& text) {
        AlertMessageLayer::createSimpleMsg(text, 0.f);
    };

    // Popups, one line each, in number order.
    LevelUpPopup::registerPopup();     // 1
    LockCannonPopup::registerPopup();  // 2
    PopupLayer::registerPopup(POPUP_FISH_MULITY, &popup<FishMulityPopup>);
    PopupLayer::registerPopup(POPUP_SHARE, &popup<SharePopupLayer>);
    PopupLayer::registerPopup(POPUP_QUICK_PAY, &popup<QuickPayPopup>);
    PopupLayer::registerPopup(POPUP_IOS_REVIEW, &popup<IOSReviewPopup>);
    GameCompareView::registerPopup();  // 34
    CompareConfirm::registerPopup();   // 35
    QuickLockCannon::registerPopup();  // 37

    // Layers on the scene itself (number as tag), one line each, in number order.
    PopupLayer::registerSceneLayer(POPUP_OPTION, &layer<OptionLayer>, OptionLayer::kZOrder);
    PopupLayer::registerSceneLayer(POPUP_SHOP, &layer<ShopLayer>, ShopLayer::kZOrder);
    PopupLayer::registerSceneLayer(POPUP_LOADING_ALERT, &layer<LoadingAlertLayer>,
                                   PopupTags::kMessageZ, Mode::Replace);
}
