// ScreenWalk: every screen and popup of the game, headless, in one language,
// captured and checked.
//
// The walk starts the real game on the shipped content with a fresh store,
// waits for the start screen, opens its quit question, presses start, and
// on the level shows in turn the first-play notice, a tip, a simple message,
// the tide notice, the relief gift ready to claim, the level-up popup while
// it opens and once presented, every popup number the game has registered,
// the menu column and the leave question. Each is written as
// <out>/<NN>-<name>.png and checked (SceneChecks), and a failed check logged
// while a screen shows is one of its findings; the pictures are then put on
// <out>/sheet-<language>.png. With `letterbox` the frame has another
// aspect than the design and the bars are checked too. `quick` walks only
// the start screen, its quit question, the loading screen, the level with
// its notice, the opening level-up popup and the leave question.
#pragma once

#include <string>
#include <vector>

namespace screens {

struct WalkOptions {
    std::string language = "en";
    std::string resources;  // the shipped content's root
    std::string outDir = "screens";
    std::string dataDir;  // a fresh writable directory (the store)
    bool quick = false;
    bool letterbox = false;  // frame 1200 x 500 with bars
    long seed = 7;
};

struct Capture {
    std::string name;
    std::string picture;
    std::vector<std::string> findings;
};

struct WalkReport {
    std::vector<Capture> captures;
    std::vector<std::string> missed;  // steps whose screen never came
    std::string sheet;                // the contact sheet, "" when none was written
    int findingCount() const;
};

// Runs the walk (once per process: it starts the game's singletons).
WalkReport runWalk(const WalkOptions& options);

}  // namespace screens
