// SteadyLevel: the content of one fish-world level with a steady population
// of about 300 fish, written into a temporary directory — 60 big paths of 600
// points (15 s on screen), a single fish every 2 frames and a 6-fish group
// every 150 frames, 300-s periods, 12 fish types. The fish-world and server
// benchmarks run on it.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace fishbench {

constexpr int kBigPaths = 60;
constexpr int kPathPoints = 600;
constexpr int kFishTypes = 12;

// A path crossing the screen left to right (or right to left) with a gentle wave.
inline std::string PathText(int id, int points) {
    std::ostringstream out;
    out << "1,2,3\n";
    const bool leftToRight = id % 2 == 0;
    const double y0 = 80 + (id * 37) % 480;
    for (int i = 0; i < points; ++i) {
        const double x = leftToRight ? -200 + i * 2.5 : 1336 - i * 2.5;
        const double y = y0 + 40 * std::sin(i / 60.0 + id);
        out << "(" << static_cast<int>(x) << "," << static_cast<int>(y) << ","
            << (leftToRight ? 90 : 270) << ",0)\n";
    }
    return out.str();
}

// Big paths 1..count of kPathPoints points and the path lists naming them
// (no small or task paths).
inline void WriteBigPaths(const fishtest::TempDir& dir, int count) {
    std::string list;
    for (int id = 1; id <= count; ++id) {
        const std::string name = "track/big/" + std::to_string(id) + ".dat";
        dir.write(name, PathText(id, kPathPoints));
        list += name + "\n";
    }
    dir.write("trackbig.dat", list);
    dir.write("tracksmall.dat", "");
    dir.write("tracktask.dat", "");
}

// Paths, script, swatch, gate and fish catalogue of level 1 into dir; with
// `perStep` fish (instead of one) every 2 frames, about 300 × perStep live.
inline void WriteSteadyLevel(const fishtest::TempDir& dir, int perStep = 1) {
    WriteBigPaths(dir, kBigPaths);

    std::string script = "1\n";
    for (int k = 0; k < 6; ++k) script += "(1,3," + std::to_string(1 + 12 * k) + ",7,0,0)\n";
    dir.write("script/1.dat", script);
    dir.write("script.dat", "script/1.dat\n");
    dir.write("LineUp.dat", "");

    std::ostringstream swatch;
    for (int frame = 1; frame <= 12000; ++frame) {
        if (frame % 150 == 0) {
            swatch << "(100," << frame << ",1,0,0,0,0,0,0)\n";
        } else if (frame % 2 == 0) {
            for (int k = 0; k < perStep; ++k)
                swatch << "(" << 1 + (frame + k) % kFishTypes << "," << frame << ","
                       << 1 + (frame * 7 + k * 13) % kBigPaths << ",0,0,0,0,0,0)\n";
        }
    }
    dir.write("swatch/1.dat", swatch.str());
    dir.write("randSwatch.dat", "swatch/1.dat\n");
    dir.write("toll.conf", "[1]\nTOLL_GATE_BACKGROUND=1,2,3\nTOLL_GATE_CON_TIME=300\n");

    std::ostringstream conf;
    for (int t = 1; t <= kFishTypes; ++t) {
        conf << "[" << t << "]\nPLIST_NAME=fish_" << t << ".plist\n"
             << "POINT_INFO=0,38,29|0,0,29|0,-38,29\nLIFE_GOLD_VALUE=" << t << "," << 2 * t
             << "\nANIM_NAME=fish_" << t << "_anim\nFRAME_PREFIX=fish_" << t << "\n";
    }
    dir.write("toll1_fish.conf", conf.str());
}

}  // namespace fishbench
