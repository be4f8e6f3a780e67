// Named animations of the level screen, each shipped as "<name>.plist" and
// read on first use (a missing file is tried once).
#pragma once

namespace engine {
class Animation;
}

// The cached animation of that name, loading "<name>.plist" once; null when absent.
engine::Animation* findViewAnimation(const char* name);

namespace engine {
class Node;
}
// The freeze bomb's bump: after 0.1 s, scale 0.95, 1, 0.95, 1 (0.1 s each,
// bounce ease-out) on node.
void runFreezeBump(engine::Node* node);
