// Small helpers of the progress screens: texts with a value put in their
// place holder, and named animations loaded on first use.
#pragma once

#include <string>

namespace engine {
class Animation;
class Node;
}  // namespace engine

namespace ProgressText {

// text with its first "%d" or "%s" replaced by value (appended after a blank
// when it has none). The text table is data: never used as a format.
std::string withValue(const std::string& text, const std::string& value);
std::string withValue(const std::string& text, long value);
// The animation of that name from the cache, loading "<name>.plist" when it
// is not there yet; null when neither has it.
engine::Animation* findAnimation(const char* name);
// Scales node down (never up) so that it is at most maxWidth wide: a long
// text of another language stays inside its panel.
void fitWidth(engine::Node* node, float maxWidth);

}  // namespace ProgressText
