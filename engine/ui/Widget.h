// Widget: the base of every UI element a layout builds. A widget is a Node,
// so it takes actions, children (other widgets or ordinary nodes such as
// captions) and the usual transform setters.
//
// What a widget adds to a node:
//   - a kind ("panel", "image", "button", "text", "atlas", "scroll"; see the
//     layout format in docs/ui-layouts.md) and a name to be found by;
//   - touch: widgets do not register with the touch dispatcher themselves;
//     the TouchGroup that hosts them hit-tests its widgets and hands the touch
//     to the top-most touchable one. A widget reports Began, Moved, Ended (the
//     touch was released on it) or Canceled (released elsewhere, or taken over
//     by a scrolling panel) to its listener; the touch-ended callback runs on
//     Ended only;
//   - a bright state (lit or dimmed look; buttons show their disabled
//     picture). It changes the look only: a dimmed widget still takes touches;
//   - clipping of its subtree to its content rectangle (panels can ask for
//     it; scroll panels always clip), through the renderer's clip rectangle;
//   - clone(), a deep copy of the widget and its widget children (ordinary
//     nodes added by code are not copied), used for item templates.
// Widgets cascade their opacity and colour to their children, so fading a
// panel fades what it holds.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine::ui {

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget : public Node {
public:
    using TouchListener = std::function<void(Widget*, TouchEventType)>;
    using EndedCallback = std::function<void(Widget*)>;

    // Use create(); public so that the create() helpers can construct.
    Widget();
    ~Widget() override;
    static Widget* create();
    bool init() override;

    // The kind name used in layout files.
    virtual const char* getKind() const { return "widget"; }

    // --- finding ------------------------------------------------------------
    // This widget or the first descendant widget with that name, depth first
    // in child order (item templates of scroll panels included); nullptr.
    Widget* findWidget(const std::string& name);
    // The direct child widget with that name, or nullptr.
    Widget* getChildWidget(const std::string& name) const;

    // --- size ---------------------------------------------------------------
    void setContentSize(const Size& size) override;
    void setSize(const Size& size) { setContentSize(size); }
    const Size& getSize() const { return getContentSize(); }

    // --- state --------------------------------------------------------------
    // Whether the hosting touch group hands touches to this widget.
    virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Lit (true) or dimmed look.
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    // True while a touch that began on the widget is held over it.
    bool isHighlighted() const { return m_highlighted; }
    // Clips this widget's subtree to its content rectangle.
    void setClippingEnabled(bool on) { m_clipping = on; }
    bool isClippingEnabled() const { return m_clipping; }

    // --- events -------------------------------------------------------------
    // Every touch phase (replaces the previous listener; nullptr clears).
    void addTouchEventListener(TouchListener listener) { m_listener = std::move(listener); }
    // Called when a touch is released on the widget (after the listener).
    void setTouchEndedCallback(EndedCallback callback) { m_ended = std::move(callback); }

    // --- hit testing --------------------------------------------------------
    // True when the world point lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when a clipping ancestor (or this widget, when it clips) hides the point.
    bool isClippedAt(const Vec2& worldPoint) const;

    // --- touch entry points (the touch group calls these) ------------------
    virtual void touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);

    // --- copies -------------------------------------------------------------
    // A deep copy (autoreleased) without parent, listener or callbacks.
    Widget* clone() const;

    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               const Color3B& inheritedColor, std::uint8_t inheritedOpacity) override;
    using Node::visit;

protected:
    // A new widget of the same class (clone() copies into it).
    virtual Widget* createCloneInstance() const;
    // Copies what the class adds to Widget (called from base to derived).
    virtual void copySpecialProperties(const Widget& from);
    // False for children the class copies itself (a scroll panel's container).
    virtual bool clonesChild(const Widget& child) const {
        (void)child;
        return true;
    }
    // Follow-ups of state changes.
    virtual void onSizeChanged() {}
    virtual void onLookChanged() {}
    void setHighlighted(bool on);
    // Draws a node the widget owns (not a child) with the widget's transform.
    static void drawPart(Node* part, Renderer& renderer, const DrawContext& ctx);

private:
    void copyNodeProperties(const Widget& from);
    void fire(TouchEventType type);

    bool m_touchEnabled = false;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_clipping = false;
    TouchListener m_listener;
    EndedCallback m_ended;
};

}  // namespace engine::ui
