// CompareConfirm: popup 35, the compare game's intro. On entering it asks
// the server for the stake (request 121 with 1; the answer 128 arrives in
// initData before the call returns) and plays its sound; once opened, the
// "gc_come.png" banner flies in from the right over its background flying
// in from the left, drifts and leaves (1.6 s), then the popup closes and
// opens the game (popup 34) with the stake. When the server had no game to
// offer (no stake came back) the intro ends the offer instead (request 123
// with 0), so the level never waits for a game that does not exist.
#pragma once

#include "Classes/shell/popup/PopupLayer.h"

class SocketSink;

class CompareConfirm : public PopupLayer {
public:
    static constexpr float kIntroSeconds = 1.6f;

    static CompareConfirm* open(engine::Scene* scene, SocketSink* sink);
    static void registerPopup();

    CompareConfirm();
    using PopupLayer::init;
    bool init() override;
    void onEnter() override;
    void showFinish() override;
    // Notification 128: the stake of the game.
    void initData(long long lStake, SocketSink* sink);
    long long getStake() const { return m_lStake; }
    // The intro has ended: the game popup opens (or the offer ends).
    void introEnd();

private:
    SocketSink* sink() const;
    long long m_lStake = 0;
    bool m_bIntro = false;
};
