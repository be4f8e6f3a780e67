/*
 * Builds a highlight from endlessly repeating sprite actions: a turning light that stays, and two
 * rings that can be added and removed on their own. m_bShow records whether the rings are present,
 * so repeated calls neither stack them nor search for them in vain.
 */
#include "Classes/view/score/LightCircle.h"

#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Sprite.h"

LightCircle* LightCircle::create() {
    return engine::createWithInit<LightCircle>();
}

void LightCircle::show(bool withRings) {
    engine::Sprite* light = engine::Sprite::createWithPicture("common_light_bg.png");
    addChild(light, 0);
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 140.f)));
    if (withRings) addCircle();
}

void LightCircle::addCircle() {
    if (m_bShow) return;
    m_bShow = true;
    engine::Sprite* pulse = engine::Sprite::createWithPicture("ui_light1.png");
    pulse->setScale(0.9f);
    addChild(pulse, 1, kTagRing);
    pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1.f), engine::ScaleTo::create(0.3f, 0.9f)})));
    engine::Sprite* ring = engine::Sprite::createWithPicture("ui_light2.png");
    ring->setScale(1.3f);
    addChild(ring, 2, kTagRing);
    ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseOut::create(engine::ScaleTo::create(1.2f, 2.5f), 2.5f),
                                engine::FadeOut::create(1.2f)}),
         engine::CallFuncN::create([](engine::Node* n) {
             n->setScale(1.3f);
             n->setOpacity(255);
         })})));
}

void LightCircle::removeCircle() {
    if (!m_bShow) return;
    m_bShow = false;
    while (engine::Node* ring = getChildByTag(kTagRing)) ring->removeFromParent();
}
