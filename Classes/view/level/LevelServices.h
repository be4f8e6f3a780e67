// LevelServices: what the shell lends the level screen, handed over once at
// creation (TollViewLayer::create). Every member may be left empty: the
// level then logs the popup number, shows a message as a tip in the middle
// and, asked to leave, only tells the server (tests, tools, benchmarks);
// without a golden-toad offer no button shows.
#pragma once

#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

struct LevelServices {
    // Leaves the level for the start screen (tells the server, fades out).
    std::function<void()> leaveLevel;
    // Opens popup number id on the level's scene.
    std::function<void(int id, engine::Scene* scene)> openPopup;
    // True when popup number id can be opened (unset: none can).
    std::function<bool(int id)> hasPopup;
    // Shows the simple message of a text key.
    std::function<void(const char* textKey)> showMessage;
    // Goes to another level from inside this one (its loading screen).
    std::function<void(int toll)> switchLevel;
    // Shows the golden-toad offer button (tag 316) on the level's UI layer.
    std::function<void(engine::Node* ui)> addGoldenToadButton;
};
