// TextFit: a label that must stay inside its box (a panel, a plate, a
// button) in every language.
//
//   fitLabel(label, Size{560, 100});
//
// A text wider than the box wraps, centred, at the largest scale (in steps
// of 0.05) at which its lines fit the box, unless one shrunk line would be
// larger (height 0: one line only). Scaled down, never up: the whole text
// shows inside the box.
// The label keeps its position and anchor, so it stays centred where it was
// put. Every call starts again from the unscaled one-line text.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

// Wraps and/or shrinks label into box (its width and height in the label's
// parent's units). A null label or an empty box does nothing.
void fitLabel(engine::LabelTTF* label, const engine::Size& box);

// The room for a text on a plate (a panel picture): its size less a margin
// all round.
engine::Size insideOf(const engine::Node* plate, float margin = 20.f);

// The size label takes on screen (its content times its scale).
engine::Size shownSize(const engine::LabelTTF* label);
