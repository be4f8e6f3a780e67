// Property-list writers: sprite-sheet descriptions (format 2), animation
// files ({"animations": name -> {frames, delay, loops}, "properties"}) and
// particle-system descriptions (Particle Designer keys). All return false on
// a write failure, logged as "<file>:0: <reason>".
#pragma once

#include "tools/artgen/Sheet.h"

#include <map>
#include <string>
#include <vector>

namespace artgen {

struct Animation {
    std::string name;
    std::vector<std::string> frames;
    double delay = 0.1;
    int loops = 1;
};

bool writeSheetPlist(const std::string& path, const std::string& texture, int w, int h,
                     std::vector<PackedFrame> frames);
// One file may hold several animations; `sheets` are the sheet plists they draw from.
bool writeAnimationPlist(const std::string& path, const std::vector<Animation>& anims,
                         const std::vector<std::string>& sheets);
// Particle description: numbers by key, plus the texture file name.
bool writeParticlePlist(const std::string& path, const std::map<std::string, double>& values,
                        const std::string& texture);
// Writes text to a file; false (logged) on failure.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace artgen
