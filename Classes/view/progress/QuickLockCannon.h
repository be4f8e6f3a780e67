// QuickLockCannon: popup 37, "this scene needs a higher cannon".
//
// A small frame with the message (a format such as "unlock_cannon_first"
// with the multiple in it) and two buttons on the common background: unlock
// (tag 0, "qlc_bt_unlock.png") and not now (tag 1, "qlc_bt_no_unlock.png").
// Either closes the popup; unlock then removes popup 33 when it is on the
// scene and, while the view has a player record, opens the cannon unlock
// list (the open-list callback).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/shell/popup/PopupLayer.h"

class QuickLockCannon : public PopupLayer {
public:
    static constexpr int kTagUnlock = 0;
    static constexpr int kTagNoUnlock = 1;

    QuickLockCannon();
    static void registerPopup();
    // Creates, enters and opens the popup on scene with the message and the
    // level screen as socket sink.
    static QuickLockCannon* open(engine::Scene* scene, SocketSink* sink, const std::string& format,
                                 uint16_t multiple, std::function<void()> openList);

    using PopupLayer::init;
    bool init() override;
    void onEnter() override;
    void setMessage(const std::string& format, uint16_t multiple);
    void callbackBt(int tag) override;
    using PopupLayer::callbackBt;

private:
    std::function<void()> m_fnOpenList;
};
