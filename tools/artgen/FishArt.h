// Fish artwork: draws one swim frame of a fish type into a canvas of the
// type's frame size. The fish is vertical with its head at the BOTTOM of the
// picture (the game turns sprites by heading + 180). `phase` in [0, 1) is the
// position in the swim cycle; frame i of n uses phase i / n so loops are seamless.
#pragma once

#include "tools/artgen/Canvas.h"

#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace artgen {

struct FishStyle {
    std::string kind = "fish", body = "oval", tail = "fork", pattern = "none";
    int count = 0;
    Rgba base, light, dark, fin, accent;
    double fins = 0.6, bend = 0.12;
    std::vector<std::string> extras;
    bool has(const std::string& extra) const;
};

FishStyle fishStyleFrom(const Json::Value& v);
void drawFish(Canvas& c, const FishStyle& s, double phase);

}  // namespace artgen
