// Fixture of the menu tests: the shell's (shipped pictures, layouts and
// texts, a fresh store, a test clock, recording audio) with the game's popup
// table registered, a running scene and taps through the director's touch
// path.
#pragma once

#include "Classes/screenbase/GameScene.h"
#include "Classes/view/popups/GamePopups.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "shell/ShellFixture.h"

namespace menutest {

class MenuTest : public fishtest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerGamePopups();
        // The level's pictures (the menu buttons live in the level's sheet).
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("toll_view_ui.plist");
        m_scene = GameScene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        step(1.f / 60.f);
    }

    // A finger down and up at a design point.
    void tap(const engine::Vec2& at) {
        engine::Director& d = engine::Director::getInstance();
        const engine::Vec2 px = d.getView().convertDesignToFrame(at);
        const int id = m_touchId++;
        d.handleTouchBegan(id, px.x, px.y);
        d.handleTouchEnded(id, px.x, px.y);
    }
    // The centre of a node in design coordinates.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2{size.width / 2.f, size.height / 2.f});
    }

    GameScene* m_scene = nullptr;
    int m_touchId = 1;
};

}  // namespace menutest
