// ScrollPanel (kind "scroll"): a widget that shows a window (its own size)
// onto an inner container and scrolls it by drag, with inertia and a bounce
// at the ends (ScrollMotion.h). It always clips to its rectangle. Anchored
// at its bottom-left corner by default; takes touches on its empty area.
//
// Children given in a layout, and items, live in the inner container
// (getInnerContainer()); addChild() on the panel itself adds above the
// window (decoration that does not scroll).
//
// Items: an item template (a widget kept outside the drawn tree, "template":
// true in a layout, found by findWidget like a child) is cloned with
// cloneItem(), filled by code and appended with addItem(). Items are laid
// out one after another along the direction — from the top down when
// vertical, from the left when horizontal — with the item spacing between
// them, centred across; the inner container grows to hold them (never
// smaller than the window).
//
// Touches reach the panel through its touch group: a touch that begins on a
// widget inside the panel goes to that widget; once it moves more than the
// drag threshold (10 units) the panel takes it over as a drag and the widget
// gets Canceled, so a drag across buttons scrolls instead of pressing.
#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollPanel : public Widget {
public:
    static constexpr float kDragThreshold = 10.f;

    static ScrollPanel* create();
    static ScrollPanel* create(const Size& size);
    bool init() override;
    const char* getKind() const override { return "scroll"; }

    Widget* getInnerContainer() const { return m_inner.get(); }
    // The scrolled area; never smaller than the window. Keeps the top of the
    // content where it is when the height changes.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return m_inner->getContentSize(); }

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return m_motion.direction(); }
    void setBounceable(bool on) { m_motion.setBounceable(on); }
    bool isBounceable() const { return m_motion.isBounceable(); }
    void setInertia(bool on) { m_motion.setInertia(on); }
    bool hasInertia() const { return m_motion.hasInertia(); }

    // Content offset: the inner container's position in the window.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const { return m_motion.offset(); }
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    // Shows the start of the content (its top when vertical, its left side).
    void jumpToStart();
    bool isDragging() const { return m_motion.isDragging(); }

    // --- items --------------------------------------------------------------
    // The template is kept (retained), not shown; nullptr clears it.
    void setItemTemplate(Widget* item);
    Widget* getItemTemplate() const { return m_template.get(); }
    // A fresh copy of the template (nullptr without one).
    Widget* cloneItem() const;
    void setItemSpacing(float spacing);
    float getItemSpacing() const { return m_spacing; }
    void addItem(Widget* item);
    void removeAllItems();
    std::size_t getItemCount() const { return m_items.size(); }
    Widget* getItem(std::size_t index) const;

    // --- touch takeover (the touch group calls these) ---------------------
    void interceptTouchBegan(const Touch& touch);
    // True once the touch has become the panel's drag.
    bool interceptTouchMoved(const Touch& touch);
    void interceptTouchEnded(const Touch& touch, bool cancelled);

    void onEnter() override;
    void update(float dt) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    bool clonesChild(const Widget& child) const override { return &child != m_inner.get(); }
    void onSizeChanged() override;

private:
    void applyOffset();
    void layoutItems();

    RefPtr<Widget> m_inner;
    RefPtr<Widget> m_template;
    std::vector<RefPtr<Widget>> m_items;
    ScrollMotion m_motion;
    float m_spacing = 0.f;
    bool m_tracking = false;
    bool m_dragging = false;
};

}  // namespace engine::ui
