// BossNotice: the banner that warns of a boss (notification 111).
//
// "toll_component_super_boss" (task 6), "toll_component_small_boss" (13) or
// "toll_component_big_boss" (11, 12, 19, 23) on the banner plate, the boss
// swimming in its own animation beside the text and its lowest multiple
// under it. It shows for the notice time (at least 2 s), then fades out;
// a new notice replaces one still showing. Other task ids show nothing.
#pragma once

#include <cstdint>

namespace engine {
class Node;
}

class BossNotice {
public:
    static constexpr int kTag = 330;
    static constexpr int kZ = 900;

    // The text key of a boss task, or null for any other task.
    static const char* textKey(std::uint8_t task);
    // Shows the banner on `ui`; false (and nothing shown) for a non-boss task.
    static bool show(engine::Node& ui, std::uint8_t task, std::uint8_t fishType,
                     std::uint8_t seconds);
};
