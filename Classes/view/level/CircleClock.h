// CircleClock: the 15-second clock of the double cannon.
//
// Fifteen segments "circle_single.png" (anchor (0.5, -2)) around the clock's
// centre; segment i (0..14, tag i) starts turned (i + 1) * 24 degrees and
// turns back to 0 over i + 1 seconds, so the clock loses one segment a
// second. A segment reaching 0 plays "double_timeup" four times at the
// centre + (0, 64) while it moves to the centre and fades, ticks (sound 25)
// when it is one of the last five (10..14), and goes.
#pragma once

#include "Classes/screenbase/GameViewLayer.h"

class CircleClock : public GameViewLayer {
public:
    static constexpr int kSegments = 15;
    static constexpr float kDegreesPerSegment = 24.f;
    static constexpr int kTickFrom = 10;  // the segments that tick
    static constexpr int kTickSound = 25;

    // A clock on `layer` (not yet drawn).
    static CircleClock* create(engine::Node* layer);
    using GameViewLayer::init;
    // Draws the 15 segments and starts them turning.
    void drawCircle();
    // Segments still showing.
    int segmentsLeft() const;

private:
    void segmentDone(int i);
};
