// bonus_shots OUTDIR [LANG]: pictures of the compare and golden-toad games on
// the level screen of the shipped content, drawn by SDL's software renderer
// into OUTDIR/bonus-<LANG>-*.png: the compare intro, a wait with its
// countdown, the card flipped by the server's answer, the result and the end
// screen; the golden-toad offer, the betting panel (with the message of a
// start without a bet), the pointer spinning, the wheel stopped on the
// server's cell and the menu.
#include <cstdio>
#include <string>

#include "Classes/bonus/compare/view/CompareConfirm.h"
#include "Classes/bonus/compare/view/GameCompareView.h"
#include "Classes/bonus/jinchan/view/GameJinchanView.h"
#include "Classes/bonus/jinchan/view/JinchanOfferButton.h"
#include "Classes/common/TextConf.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/UILayer.h"
#include "bench/effects/EffectsLevel.h"
#include "engine/sdl/RenderTarget.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bonus_shots OUTDIR [en|in|th|vi]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string lang = argc > 2 ? argv[2] : "en";
    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    if (!target) {
        std::fprintf(stderr, "bonus_shots: no offscreen target\n");
        return 1;
    }
    effectsbench::Level level("bonus_shots_data");
    TextConf::load(lang);
    level.frames(6.5f);  // the first-play notice has faded
    auto shot = [&](const char* name) {
        engine::Director::getInstance().drawScene(target->renderer());
        const std::string path = out + "/bonus-" + lang + "-" + name + ".png";
        if (target->screenshot(path)) std::printf("%s\n", path.c_str());
    };
    TollViewLayer* screen = level.level();
    engine::Scene* scene = screen->getScene();
    LevelBonusGames& bonus = *screen->getBonusGames();

    // The compare game: a boss paid 20000, the server opens the game.
    screen->getServer()->SendCompare(20000);
    screen->onDataEvent(SUB_S_COMPARE_START, nullptr, 0);
    // As the level's offer does after the boss's win display (the popup table
    // of the game is not installed here).
    GameViewLayer::m_bCompare = true;
    screen->getUILayer()->setReadyCompare(false);
    CompareConfirm::open(scene, screen);
    level.frames(0.6f);
    shot("compare-intro");
    level.frames(2.4f);
    auto* game = dynamic_cast<GameCompareView*>(PopupLayer::findPopup(POPUP_GAME_COMPARE, scene));
    if (game == nullptr) {
        std::fprintf(stderr, "bonus_shots: no compare game\n");
        return 1;
    }
    level.frames(5.3f);  // the countdown shows 3
    shot("compare-wait");
    game->callbackBt(GameCompareView::kTagBig);
    level.frames(0.2f);
    shot("compare-flip");
    level.frames(1.0f);
    shot("compare-result");
    for (int i = 0; i < 2000 && !game->isEnding(); ++i) {
        level.frames(0.05f);
        if (game->isWaitingForGuess() && game->getCountdown() < GameCompareView::kCountdown)
            game->callbackBt(GameCompareView::kTagSmall);
    }
    level.frames(0.8f);  // the amount has slid in
    shot("compare-end");
    level.frames(3.0f);

    // The golden toad: the offer after a big win, then one game.
    bonus.addJinchanButton();
    level.frames(1.2f);
    shot("jinchan-offer");
    JinchanOfferButton* offer = JinchanOfferButton::find(screen->getUILayer());
    if (offer) offer->tap();
    level.frames(2.5f);
    GameJinchanView* view = GameJinchanView::find(scene);
    if (view == nullptr || !view->isVisible()) {
        std::fprintf(stderr, "bonus_shots: no golden-toad screen\n");
        return 1;
    }
    view->callbackBt(GameJinchanView::kTagStart);  // no bet yet: the message
    level.frames(0.5f);
    shot("jinchan-nobet");
    level.frames(1.7f);
    view->callbackBt(GameJinchanView::kTagChip + 1);
    view->callbackBt(GameJinchanView::kTagSlot + 4);
    view->callbackBt(GameJinchanView::kTagSlot + 4);
    view->callbackBt(GameJinchanView::kTagSlot + 1);
    level.frames(1.0f);
    shot("jinchan-betting");
    view->callbackBt(GameJinchanView::kTagStart);
    level.frames(6.5f);
    shot("jinchan-spin");
    for (int i = 0; i < 400 && view->isSpinning(); ++i) level.frames(0.05f);
    level.frames(0.3f);
    shot("jinchan-stop");
    level.frames(2.6f);
    shot("jinchan-menu");
    return 0;
}
