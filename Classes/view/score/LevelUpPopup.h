// LevelUpPopup: popup 1, the celebration of a new level and its reward.
//
// On enter it reads the reward of the level computed from the experience
// ("LevelUpGold1" / "LevelUpPearl1" of the configuration) and shows the
// title, the level, its name and the coins at once; it plays "exp_full" over
// the experience bar, then the presentation (lights, stars, the title's
// bounce) and, 1.5 s after the title has landed, credits the reward through
// the server's addUserInfo, fades out and goes.
//
// The reward is paid exactly once per popup: a popup that leaves early (the
// level closes every popup for a bonus game, a touch outside it, the level
// ends) pays on its way out if it has not paid yet, shows the reward on the
// score panel and ends the level-up presentation, so the cannon is free again.
#pragma once

#include <functional>
#include <string>

#include "Classes/shell/popup/PopupLayer.h"

namespace engine {
class Scene;
}

class LevelUpPopup : public PopupLayer {
public:
    static constexpr int kTagExpFull = 16;
    static constexpr int kTagTitle = 17;
    static constexpr int kTagReward = 18;
    static constexpr float kTitleSeconds = 0.7f;
    static constexpr float kPayDelay = 1.5f;
    static constexpr int kSound = 31;
    // The widest line inside the 640-wide frame.
    static constexpr float kLineWidth = 600.f;

    // Registers popup number 1 (idempotent) and opens it on scene.
    static LevelUpPopup* open(engine::Scene* scene);
    static void registerPopup();
    // Reward of level L (0 and 0 outside 1..45 or without a configuration).
    static void rewardOf(int level, long long& coins, long long& pearls);
    // The level whose title is shown: L clamped to 1..45.
    static int titleLevel(int level);
    // text with its first "%d" replaced by number (appended when it has none).
    static std::string withNumber(const std::string& text, const std::string& number);
    // Where the reward goes; unset: the server's addUserInfo.
    using Credit = std::function<void(long long& coins, long long& pearls)>;
    static Credit& creditHook();

    using PopupLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The title, the new level, its name and the reward line (on enter, so the
    // popup is never an empty panel).
    void buildContent();
    // The presentation after "exp_full": lights, stars, the title's bounce.
    void startPresentation();
    // Credits the reward once; false when it was paid already.
    bool payReward();
    bool isPaid() const { return m_bPaid; }
    bool isPresenting() const { return m_bPresenting; }
    int getRewardLevel() const { return m_iLevel; }
    long long getCoins() const { return m_lCoins; }
    long long getPearls() const { return m_lPearls; }

    LevelUpPopup();

private:
    void finish();

    int m_iLevel = 1;
    long long m_lCoins = 0;
    long long m_lPearls = 0;
    bool m_bPaid = false;
    bool m_bPresenting = false;
};
