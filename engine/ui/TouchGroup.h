// TouchGroup: a layer that hosts widgets and hands them touches. It is one
// handler of the touch dispatcher with its own priority (lower is served
// first); the widgets inside it are hit-tested by the group itself.
//
// At the start of a touch the group picks the top-most widget under it (in
// reverse drawing order) that is touchable, visible with all its ancestors
// and not clipped away; plain nodes between the group and its widgets are
// walked through, and another touch group inside is left to itself. The
// picked widget then gets the touch's moves and its end. A drag inside a
// scroll panel is handed over to the panel (ScrollPanel.h).
//
// Swallowing (what later handlers see):
//   Hits (default) — a touch that begins on a touchable widget is claimed and
//                    swallowed; others pass on to lower handlers;
//   All            — every touch is claimed and swallowed while the group is
//                    visible (modal groups);
//   None           — touches on widgets are claimed but not swallowed.
// One touch at a time is followed; a second finger is ignored (and, with
// All, still swallowed).
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollPanel;

enum class TouchSwallow { Hits, All, None };

class TouchGroup : public Layer {
public:
    TouchGroup();
    ~TouchGroup() override;
    static TouchGroup* create(int priority = 0, TouchSwallow swallow = TouchSwallow::Hits);
    bool init(int priority, TouchSwallow swallow);
    using Layer::init;

    // Adds a widget tree (a layout root) to the group.
    void addWidget(Widget* widget, int zOrder = 0);
    void removeWidget(Widget* widget);
    // Depth-first search by name among the group's widgets.
    Widget* findWidget(const std::string& name) const;

    void setSwallowMode(TouchSwallow mode);
    TouchSwallow getSwallowMode() const { return m_swallow; }

    // The widget a touch at this world point would go to, or nullptr.
    Widget* widgetAt(const Vec2& worldPoint) const;
    // The widget following the current touch, or nullptr.
    Widget* getTouchedWidget() const { return m_target.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    void finish(Touch* touch, bool cancelled);

    TouchSwallow m_swallow = TouchSwallow::Hits;
    RefPtr<Widget> m_target;
    RefPtr<ScrollPanel> m_scroll;
    int m_touchId = -1;
};

}  // namespace engine::ui
