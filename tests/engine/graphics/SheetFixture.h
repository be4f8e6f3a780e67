// A small sprite sheet written by the tests: "units.png" (64 x 32) with
// "units.plist" (format 2) holding a plain, a rotated and a trimmed frame,
// plus frames "walk_01.png" .. "walk_04.png" for the animation tests.
#pragma once

#include <string>

#include "GraphicsFixtures.h"

namespace fishtest {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kYellow = 0xFFFF00FF;
constexpr std::uint32_t kGrey = 0x808080FF;

// Sheet layout (texels, origin top-left):
//   plain.png  (0,0) 16x8, red
//   rot.png    stored rotated at (20,0), 10 wide x 6 tall on the sheet; the
//              picture is 6 wide x 10 tall. Its bottom-left corner is the
//              region's top-left texel (green), its top-right corner the
//              region's bottom-right texel (yellow), the rest blue.
//   trim.png   (40,0) 10x10 grey, untrimmed 20x20, offset (2,-3)
//   walk_0N    (8*(N-1), 16) 8x8, one grey level per frame
inline std::uint32_t sheetColour(int x, int y) {
    if (x < 16 && y < 8) return kRed;
    if (x >= 20 && x < 30 && y < 6) {
        if (x == 20 && y == 0) return kGreen;
        if (x == 29 && y == 5) return kYellow;
        return kBlue;
    }
    if (x >= 40 && x < 50 && y < 10) return kGrey;
    if (y >= 16 && y < 24 && x < 32) {
        auto level = static_cast<std::uint32_t>(0x20 * (x / 8 + 1));
        return (level << 24) | (level << 16) | (level << 8) | 0xFF;
    }
    return 0x00000000;
}

inline const char* kUnitsPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>plain.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{16,8}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{16,8}</string>
        </dict>
        <key>rot.png</key>
        <dict>
            <key>frame</key><string>{{20,0},{6,10}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{6,10}</string>
        </dict>
        <key>trim.png</key>
        <dict>
            <key>frame</key><string>{{40,0},{10,10}}</string>
            <key>offset</key><string>{2,-3}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{20,20}</string>
        </dict>
        <key>walk_01.png</key>
        <dict><key>frame</key><string>{{0,16},{8,8}}</string></dict>
        <key>walk_02.png</key>
        <dict><key>frame</key><string>{{8,16},{8,8}}</string></dict>
        <key>walk_03.png</key>
        <dict><key>frame</key><string>{{16,16},{8,8}}</string></dict>
        <key>walk_04.png</key>
        <dict><key>frame</key><string>{{24,16},{8,8}}</string></dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{64,32}</string>
        <key>textureFileName</key><string>units.png</string>
    </dict>
</dict>
</plist>
)";

inline bool writeUnitsSheet(const TempDir& dir) {
    dir.write("units.plist", kUnitsPlist);
    return writePicture(dir.file("units.png"), 64, 32, sheetColour);
}

}  // namespace fishtest
