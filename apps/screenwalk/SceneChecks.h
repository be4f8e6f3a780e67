// SceneChecks: the faults a program can see on a screen, read off the scene
// graph (texts) and the drawn picture (letterbox bars).
//
//   for (const std::string& f : checkTexts(scene)) report(f);
//
// Texts: every label that shows (visible, with text, not transparent) must
//   - lie inside the design area (1136 x 640);
//   - lie inside the picture it is written on (its parent, when that is a
//     sprite: a panel, a plate; or a picture beside it that its middle is
//     on: a tip box, an overlay's plate);
//   - lie inside the frame of the popup or alert it belongs to;
//   - not run into another label of the same parent.
// Popups: a popup or alert on the scene shows at least one readable text or
//   row of digits (the compare intro, whose only caption is a picture, is
//   let through).
// Bars: with letterboxing, every pixel outside the design area is black.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
namespace sdl {
class OffscreenTarget;
}
}  // namespace engine

namespace screens {

// Slack in design units for anti-aliased glyph edges.
constexpr float kSlack = 2.f;

std::vector<std::string> checkTexts(engine::Node* scene);

// Black bars around the design area of a letterboxed frame (none when the
// frame has the design's aspect).
std::vector<std::string> checkBars(const engine::sdl::OffscreenTarget& target);

}  // namespace screens
