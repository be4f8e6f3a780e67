// MaryCallback: what the ring cells and reels of the slot-ring screen report
// back to the screen (GameMaryView implements it).
#pragma once

#include "engine/core/Geometry.h"

class CenterCell;

class MaryCallback {
public:
    virtual ~MaryCallback() = default;
    // A reel has stopped on its type.
    virtual void runFinish(CenterCell* cell) = 0;
    // Draws frame picture "m_frame_<frame>.png" behind reel `reel` at position.
    virtual void createCellFrame(unsigned char frame, const engine::Vec2& position,
                                 unsigned char reel) = 0;
    // Adds the round's win to the shown total.
    virtual void drawUpdateScore() = 0;
    // The ring cell's win animation has ended.
    virtual void winFinish() = 0;
    // The exit cell has reached the centre.
    virtual void showBomb() = 0;
    // A reel's win animation has ended: its frame animation stops.
    virtual void cellWinEnd(CenterCell* cell) = 0;
};
