/*
 * Carries out a scene change by acting as a scene itself while it shows the two others. onEnter
 * starts the incoming scene and the clock, update adds up time until finish asks the director for
 * the switch, and onExit and cleanup pass the end on to the outgoing scene. The draw methods turn
 * getProgress into a choice of scene and opacity. Touch dispatch goes off in onEnter and on again
 * in onExit, so the two must stay paired.
 */
#include "engine/core/Transition.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!FISH_CHECK(inScene != nullptr)) return false;
    if (!Scene::init()) return false;
    m_duration = std::max(duration, 0.f);
    m_in = inScene;
    Director& director = Director::getInstance();
    // The scene on screen when the transition is made is the one it leaves.
    m_out = director.getRunningScene();
    // With the same scene on both sides, the transition would enter it and then exit it. A null
    // outgoing scene is accepted, hence the checks on m_out elsewhere.
    if (!FISH_CHECK(m_in.get() != m_out.get())) return false;
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which also avoids dividing by it.
    if (m_duration <= 0.f) return 1.f;
    return static_cast<float>(std::min(1.0, m_elapsed / m_duration));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getTouchDispatcher().setDispatchEvents(false);
    if (m_out) m_out->onExitTransitionDidStart();
    m_in->onEnter();
    m_elapsed = 0.0;
    m_finished = false;
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    // The small tolerance absorbs rounding in the summed frame times: 1.9999995 of 2 seconds
    // counts as done instead of costing another frame.
    if (m_elapsed + 1e-6 >= m_duration) finish();
}

void TransitionScene::finish() {
    // The flag keeps a further update before the switch from asking for it twice.
    m_finished = true;
    unscheduleUpdate();
    Director::getInstance().replaceScene(m_in.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getTouchDispatcher().setDispatchEvents(true);
    if (m_out) m_out->onExit();
    m_in->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_out) m_out->cleanup();
}

void TransitionScene::drawScene(Renderer& renderer, Scene* scene, std::uint8_t opacity) {
    if (!scene) return;
    if (opacity == 255) {
        scene->visit(renderer);
        return;
    }
    if (opacity == 0) return;
    renderer.pushLayerOpacity(opacity);
    scene->visit(renderer);
    renderer.popLayerOpacity();
}

void TransitionScene::draw(Renderer& renderer, const DrawContext&) {
    drawScene(renderer, getProgress() < 0.5f ? m_out.get() : m_in.get(), 255);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createWithInit<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    m_fadeColor = color;
    return initWithDuration(duration, scene);
}

void TransitionFade::draw(Renderer& renderer, const DrawContext& ctx) {
    // First half: the old scene under a veil growing to the colour; second
    // half: the new scene under a veil fading away.
    const float p = getProgress();
    float veil;
    if (p < 0.5f) {
        drawScene(renderer, m_out.get(), 255);
        veil = p * 2.f;
    } else {
        drawScene(renderer, m_in.get(), 255);
        // At p = 0.25 and at p = 0.75 the veil is 0.5, an alpha of 127. At p = 0.5 it is 1, so the
        // change of scene is fully covered.
        veil = (1.f - p) * 2.f;
    }
    const Size win = Director::getInstance().getWinSize();
    renderer.drawSolidRect(Rect{Vec2::ZERO, win},
                           Color4B{m_fadeColor, static_cast<std::uint8_t>(veil * 255.f)}, ctx);
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return createWithInit<TransitionCrossFade>(duration, scene);
}

void TransitionCrossFade::draw(Renderer& renderer, const DrawContext&) {
    const float p = getProgress();
    // The new scene is drawn opaque beneath, and the old one on top thins out: at p = 0.25 its
    // opacity is 191.
    drawScene(renderer, m_in.get(), 255);
    drawScene(renderer, m_out.get(), static_cast<std::uint8_t>((1.f - p) * 255.f));
}

}  // namespace engine
