// IOSReviewPopup: the rating popup (28), opened from the settings' "rate us"
// button.
//
// A frame with the title "review_popup_title" above it, the request
// "review_popup_text" (or "review_popup_done" once the reward has been paid),
// a "rate" button ("review_popup_rate", tag kTagRate), a "later" button
// ("review_popup_later", tag kTagLater) and the back button. Rate opens the
// store page through the platform bridge (command 160) at the address of the
// installation's settings (FISH_REVIEW_URL; with none set the log says so and
// nothing opens), sends request 125 once (the server pays its reward once per
// player) and closes the popup. Later and back only close it.
#pragma once

#include "Classes/shell/popup/PopupLayer.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

class IOSReviewPopup : public PopupLayer {
public:
    static constexpr int kPopupNumber = 28;
    static constexpr int kTagRate = 1;
    static constexpr int kTagLater = 2;
    static constexpr float kWidth = 600.f;
    static constexpr float kHeight = 300.f;

    static IOSReviewPopup* create(engine::Scene* scene);
    // Opens popup 28 on scene with the level's socket sink; null when it
    // could not be built.
    static IOSReviewPopup* openByNumber(engine::Scene* scene);

    IOSReviewPopup();
    using PopupLayer::init;
    bool init() override;

    void callbackBt(int tag) override;
    using PopupLayer::callbackBt;
    // The rate button's work (also reached by its tap).
    void rate();

    engine::MenuItem* getRateButton() const { return m_pRate; }
    engine::MenuItem* getLaterButton() const { return m_pLater; }
    bool hasRated() const { return m_bRated; }
    // Ratings sent in this run (the bot's `reviews`).
    static int ratingsThisRun();

private:
    engine::MenuItem* captionButton(const char* picture, const char* key, float x, int tag);

    engine::MenuItem* m_pRate = nullptr;
    engine::MenuItem* m_pLater = nullptr;
    bool m_bRated = false;
};
