// Scene transitions: a transition is a scene that shows the old (out) scene
// and the new (in) scene for a while, then hands over to the new one.
//
// Life-cycle: when the transition starts, the old scene gets
// onExitTransitionDidStart and the new one onEnter (its actions and timers
// run during the transition); when it ends, the old scene gets onExit (and
// cleanup), then the new one onEnterTransitionDidFinish, and the new scene
// becomes the running scene.
//   replaceScene(TransitionFade::create(2.f, next))               fade through black
//   replaceScene(TransitionFade::create(2.f, next, Color3B::WHITE)) fade through white
//   replaceScene(TransitionCrossFade::create(0.2f, next))         cross-fade
#pragma once

#include "engine/core/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // Use create(); public so that the create() helpers can construct.
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* inScene);
    Scene* getInScene() const { return m_in.get(); }
    Scene* getOutScene() const { return m_out.get(); }
    float getDuration() const { return m_duration; }
    // Fraction of the transition shown so far, 0..1.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    // Hands over to the new scene (at the next scene switch).
    void finish();
    // Draws the given scene at full opacity / as a layer of the opacity.
    void drawScene(Renderer& renderer, Scene* scene, std::uint8_t opacity);

    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    float m_duration = 0.f;
    double m_elapsed = 0.0;
    bool m_finished = false;
};

// Fades the old scene out to a colour, then the new scene in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::BLACK);
    using Scene::init;
    bool init(float duration, Scene* scene, const Color3B& color);
    void draw(Renderer& renderer, const DrawContext& ctx) override;

private:
    Color3B m_fadeColor = Color3B::BLACK;
};

// Shows the old scene fading out over the new one fading in.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    using Scene::init;
    bool init(float duration, Scene* scene) { return initWithDuration(duration, scene); }
    void draw(Renderer& renderer, const DrawContext& ctx) override;
};

}  // namespace engine
