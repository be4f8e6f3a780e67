// LogonLayer: the start screen. A plain layer (not a GameLayer) that is the
// server's data sink while it is shown; it ignores every notification.
//
// Built from "LoginLayer.json" inside a touch group; widget tags:
// lucky_spin_btn 1, daily_btn 2, shop_btn 3 (hidden), start_btn 5,
// coin_add_btn 6, diamond_add_btn 7, diamond_panel 8, coin_panel 9, fb_btn 10,
// wapp_btn 12. Buttons react at the end of a touch with sound 12:
//   1 lucky wheel, 2 daily bonus, 3/6/7/8/9 shop (z 1000, tag 11, one only)
//   — each through its ShellHooks entry —, 5 level 1, 10/12 share.
// 1.5 s after it is built the daily-bonus popup is offered once per run
// (DailyRecords::dailyBonusDue). On entry the day's login reward (request 119,
// LoginReward.h) is claimed when one is due. Observes "change_user_info" (labels and the
// celebration rain), "pay_result" and "ad_is_ready" (0.5 s later) and
// "update_share_bonus_times" (share buttons). The back key closes an open
// message or asks whether to quit.
#pragma once

#include <string>

#include "Classes/core/FishInterfaces.h"
#include "engine/core/Layer.h"

namespace engine::ui {
class TouchGroup;
class Widget;
}  // namespace engine::ui

class LogonLayer : public engine::Layer, public DataSink {
public:
    static constexpr int kShareReward = 300;
    static constexpr int kShopTag = 11;
    static constexpr int kCoinRainTag = 1001;
    static constexpr int kPearlRainTag = 1002;
    static constexpr int kLoginNoticeTag = 1003;
    static constexpr float kLoginNoticeSeconds = 3.f;

    static LogonLayer* create();
    using engine::Layer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // DataSink: notifications are ignored; requests go to the server.
    void onDataEvent(unsigned short wSubCmdID, const void* pData,
                     unsigned short wDataSize) override;
    void onScoreEvent(ChangeScore* pScore) override;
    void sendData(unsigned short wSubCmdID) override;
    void sendData(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize) override;

    // Button handling by tag (what a touch ending on the button does).
    void onButton(int tag);
    // Share channel 1 ("fb_btn") or 2 ("wapp_btn").
    void share(int channel);
    // The platform's share answer "<channel>,<result>" (handled 0.5 s later).
    void onShareAnswer(const std::string& answer);
    // The login reward (request 119) once the network time is known: when the
    // screen enters and when a network time arrives ("web_time_arrived"); a
    // paid reward shows as a notice at the top (tag kLoginNoticeTag) that
    // fades after kLoginNoticeSeconds and takes no touch.
    void offerLoginReward();
    // The daily-bonus offer rule, run once 1.5 s after the screen is built.
    void checkDailyBonus(float dt);
    // Coin and pearl labels from the server's player record.
    void refreshLabels();
    // Red dots and "+300" captions of the share buttons from the share record.
    void refreshShareButtons();

    engine::ui::Widget* findWidget(const std::string& name) const;
    engine::ui::TouchGroup* getTouchGroup() const { return m_pGroup; }
    // The share text sent for a channel (for tests).
    static std::string shareText(int channel);

private:
    void buildDecoration();
    void handleShareAnswer(const std::string& answer);
    void onChangeUserInfo();
    void celebrate();
    void showMessage(const std::string& text);

    engine::ui::TouchGroup* m_pGroup = nullptr;
};
