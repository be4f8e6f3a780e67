// Layer: a full-screen node that can take touches and the back key.
// LayerColor: a layer filled with one colour (opacity in the alpha).
//
// Touch: setTouchEnabled(true) registers the layer as a targeted handler
// while it is in the running scene, with its touch priority (default 0;
// lower is served first) and swallow flag (default off). See
// TouchDispatcher.h for the order of handlers. Override onTouchBegan and
// return true to claim a touch. Key handling: setKeypadEnabled(true) makes
// the layer receive keyBackClicked() while it is in the running scene.
#pragma once

#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    // Use create(); public so that the create() helpers can construct.
    Layer();
    static Layer* create();
    ~Layer() override;
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // Touch handler defaults: claims nothing.
    bool onTouchBegan(Touch* touch) override;
    Node* touchOrderNode() override { return this; }

    void onEnter() override;
    void onExit() override;

protected:
    void registerTouch();
    void unregisterTouch();

private:
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = false;
    bool m_keypadEnabled = false;
};

class LayerColor : public Layer {
public:
    // Use create(); public so that the create() helpers can construct.
    LayerColor() = default;
    // White, transparent, the size of the design area.
    static LayerColor* create();
    // Of the given colour and opacity, the size of the design area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color, float width, float height);

    bool hasColorAndOpacity() const override { return true; }
    void draw(Renderer& renderer, const DrawContext& ctx) override;
};

}  // namespace engine
