// GoldSimpleLayer: a small coin and pearl flight for popups.
//
// Every 0.08 s one coin ("anim_coin_10") and one pearl ("pearl_anim") set off
// from their start points: rise (10, 110) in 0.29 s (ease-out 3) while fading
// in, (10, -90) in 0.29 s (ease-in 3), then to their target at 1000 units a
// second, and are removed. The callback hears the first arrival once and the
// last one.
#pragma once

#include "Classes/screenbase/GameViewLayer.h"

class GoldFlyCallback {
public:
    virtual ~GoldFlyCallback() = default;
    virtual void goldFlyFirst() = 0;
    virtual void goldFlyAll() = 0;
};

class GoldSimpleLayer : public GameViewLayer {
public:
    // A flight layer added to layer.
    static GoldSimpleLayer* create(engine::Node* layer);
    void initGold(int count, const engine::Vec2& from, const engine::Vec2& to);
    void initPearl(int count, const engine::Vec2& from, const engine::Vec2& to);
    void setCallback(GoldFlyCallback* callback) { m_pCallback = callback; }
    void onEnter() override;
    int flyingCount() const { return m_iFlying; }

    GoldSimpleLayer() = default;

private:
    void launch(float dt);
    void startOne(bool gold);
    void arrived();

    GoldFlyCallback* m_pCallback = nullptr;
    int m_iGold = 0;
    int m_iPearl = 0;
    engine::Vec2 m_goldFrom, m_goldTo, m_pearlFrom, m_pearlTo;
    int m_iFlying = 0;
    bool m_bFirst = false;
    bool m_bStarted = false;
};
