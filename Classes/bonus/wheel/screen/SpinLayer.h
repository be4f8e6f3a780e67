// SpinLayer: the lucky-wheel popup of the start screen.
//
// "SpinLayer.json" with its origin at the lower-left corner of the visible
// area; its "centre" node holds the wheel ("pan" with "item0".."item9", each
// showing its prize picture and count), the close, spin and free-spin
// buttons and the captions, and opens with sound 13 and a 0.2 s back-out
// scale from 0.2.
//
// A paid spin takes 10 pearls at once (saved); with fewer the shop opens
// instead. A free spin follows a rewarded advertisement answered "1" (1 s
// later). The draw uses the paid or the free odds (SpinDraw.h), the wheel
// turns onto the drawn item (SpinPlan.h, sound 103 looped, then 104), and
// 1 s after it stops the prize is paid: coins or pearls (saved, celebration
// of that kind, "change_user_info"), or for id 9 a new spin with the same
// odds at no charge. Both spin buttons are dimmed and refused while a spin
// runs; closing stops a spin and pays nothing for it. The free-spin button
// follows the advertisement-ready flag ("ad_is_ready", 0.5 s later). When
// the wheel's table was refused, the spin buttons are dimmed and a spin
// logs that the wheel is off.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Layer.h"

class SpinDraw;
namespace engine {
class Node;
namespace ui {
class Button;
class ImageView;
class TouchGroup;
class Widget;
}  // namespace ui
}  // namespace engine

class SpinLayer : public engine::Layer {
public:
    static constexpr int kTag = 1011;
    static constexpr int kTouchPriority = -1300;
    static constexpr int kSpinCost = 10;
    static constexpr int kSpinAgainId = 9;

    static SpinLayer* create();
    static SpinLayer* openOn(engine::Node* scene);
    SpinLayer();
    ~SpinLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onSpinBtnCallback();
    void onFreeSpinBtnCallback();
    void onCloseBtnCallback();
    void onPlayAdCallback(const std::string& answer);
    void setFreeBtnVisible();

    bool isSpinning() const { return m_bSpinning; }
    int getLuckyId() const { return m_iLuckyId; }
    int getLastId() const { return m_iLastId; }
    int getSpinType() const { return m_iSpinType; }
    engine::Node* getWheel() const { return m_pWheel; }
    engine::ui::Widget* findWidget(const std::string& name) const;
    // Spins paid out this run (the autoplay counts them).
    static int spinsThisRun();

private:
    void initView();
    void initItem();
    void initEvent();
    void changeBtnStatus();
    void startSpin(int spinType);
    void getSpinResult();
    void spinStart();
    void spinSoundCallfunc();
    void spinEnd();

    std::unique_ptr<SpinDraw> m_pDraw;
    engine::ui::TouchGroup* m_pGroup = nullptr;
    engine::Node* m_pCentre = nullptr;
    engine::Node* m_pWheel = nullptr;
    engine::ui::Button* m_pSpin = nullptr;
    engine::ui::Button* m_pFree = nullptr;
    engine::ui::ImageView* m_pSpinIcon = nullptr;
    engine::ui::ImageView* m_pFreeIcon = nullptr;
    engine::Node* m_pFreeCaption = nullptr;
    int m_iLastId = 0;
    int m_iLuckyId = 0;
    int m_iSpinType = 2;
    bool m_bSpinning = false;
};
