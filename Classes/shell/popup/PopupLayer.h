// PopupLayer: the base of the numbered popups.
//
// A popup takes every touch at priority -256 and swallows it, so nothing
// under it (the cannon at -128) sees a touch while it is shown. Life:
//   createByID(number, scene) -> enter (z-order 100, sound 13) -> actionShow()
//   (scale 0 -> s in 0.2 s, back-out; contents fade in; then open) ...
//   close() / actionMin(remove) -> onRemove(): the dimming layer goes when
//   this popup put it up or no other popup is left; then the previous frame
//   reopens, or the next popup is created, or the previous popup is created
//   again, in that order.
// Once open, a touch that ends outside the frame acts as the back button.
// Popup classes register a factory for their number (the game's table is
// Classes/view/popups/GamePopups.cpp). Some numbers are plain layers put on
// the scene directly (help 4, options 5, shop 11, the busy overlay 52): they
// register a scene layer, which createByID builds and adds itself, answering
// null as it does for a number nobody registered (that one is logged).
#pragma once

#include <functional>
#include <string>

#include "Classes/shell/popup/PopupFrame.h"
#include "Classes/shell/popup/PopupIds.h"
#include "engine/core/RefPtr.h"

class SocketSink;
namespace engine {
class LayerColor;
class MenuItem;
class Scene;
}  // namespace engine

class PopupLayer : public PopupFrame {
public:
    static constexpr int kTouchPriority = -256;
    using Factory = std::function<PopupLayer*(engine::Scene* scene)>;
    using LayerFactory = std::function<engine::Node*()>;
    // How a scene layer meets one already on the scene (same tag).
    enum class SceneLayerMode { KeepFirst, Replace };

    PopupLayer();
    ~PopupLayer() override;
    using PopupFrame::init;
    bool init() override;

    // Popup classes register the factory of their number (a factory builds
    // the popup and adds it to the scene).
    static void registerPopup(int number, Factory factory);
    // A layer that number puts on the scene at zOrder with the number as
    // its tag: only one at a time (KeepFirst: a second open does nothing;
    // Replace: the new one takes the old one's place).
    static void registerSceneLayer(int number, LayerFactory factory, int zOrder,
                                   SceneLayerMode mode = SceneLayerMode::KeepFirst);
    // True when the number has a popup class or a scene layer.
    static bool hasPopup(int number);
    static void clearRegistry();  // tests
    // Builds the popup of that number on scene (null: the running scene),
    // enters and opens it. Scene layers are built and added, and null is
    // answered; a number nobody registered logs "createByID: no popup %d"
    // and answers null.
    static PopupLayer* createByID(int number, engine::Scene* scene);
    // The first popup child of scene with that number, or null.
    static PopupLayer* findPopup(int number, engine::Scene* scene);

    // --- slots in order -----------------------------------------------------
    virtual void minUI();
    virtual void hidden();
    virtual void onRemove();
    virtual void show();
    virtual void close();
    virtual void addtitle(const std::string& name);
    // A picture button at position with tag, served before the popup.
    virtual engine::MenuItem* CreateButton(const std::string& name, const engine::Vec2& position,
                                           int tag);
    // The button named by getButtionNameByID(tag), into parent (null: this).
    virtual engine::MenuItem* addButtonExists(int tag, const engine::Vec2& position,
                                              engine::Node* parent);
    // The shared button background with the icon of tag2 on it, tag `tag`.
    virtual engine::MenuItem* addButtonExists(int tag, int tag2, const engine::Vec2& position,
                                              engine::Node* parent);
    virtual void actionShow();
    virtual void SetPrevFrame(PopupLayer* popup);
    virtual void showFinish();
    virtual void actionMin(bool remove);
    virtual std::string getButtionNameByID(int id);
    virtual bool GetMin();
    // Minimises this popup (removing it when `remove`) and opens popup `next`.
    virtual void initUI(int next, bool remove);
    virtual void addBackground(const std::string& name);
    // Loads a sheet shared with other popups (see PopupSheets.h).
    virtual void addFrame(const std::string& name, bool bit32);
    virtual engine::LayerColor* createLayerColor(const engine::Size& size,
                                                 const engine::Color4B& colour);
    virtual void setSocketSink(SocketSink* sink);
    // "bt_pop_back.png", tag 559513, at the frame's top right corner.
    virtual void addBackButton();
    virtual void deletePlistName(const std::string& name);
    virtual void setPrevID(int number);
    virtual int getPrevID();
    virtual void backPrevPop();
    virtual void setCreateID(int next, int nextPrevious);
    virtual int getCreateID();
    virtual void initCreatePop();

    // Button presses: the click callback first; the back button minimises
    // with removal.
    using GameViewLayer::callbackBt;
    void callbackBt(int tag) override;
    // Acts as the back button when the popup is open and the point lies
    // outside the frame.
    void clickOutSide(const engine::Vec2& point);

    int getPopupID() const { return m_ePopupID; }
    int getPopupNumber() const override { return m_ePopupID; }
    void setClickCallback(ClickCallback* callback) { m_pClickCallback = callback; }
    ClickCallback* getClickCallback() const { return m_pClickCallback; }
    SocketSink* getSocketSink() const { return m_pSocketSink; }
    bool isOpen() const { return m_bOpen; }
    bool isDimmed() const { return m_bDimmed; }
    PopupLayer* getPrevFrame() const { return m_pPrevFrame.get(); }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    bool m_bMin = true;
    int m_ePopupID = POPUP_NONE;  // set by each popup class in its constructor
    SocketSink* m_pSocketSink = nullptr;
    int m_ePrevID = POPUP_NONE;
    int m_eNextID = POPUP_NONE;
    int m_eNextPrevID = POPUP_NONE;
    ClickCallback* m_pClickCallback = nullptr;
    engine::RefPtr<PopupLayer> m_pPrevFrame;
    bool m_bDimmed = false;
    bool m_bOpen = false;

private:
    // Scale the opening grows to: fits a frame wider than the visible area.
    float openScale() const;
};
