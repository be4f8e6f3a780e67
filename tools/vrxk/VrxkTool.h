// The vrxk tool: converts a file to or from the ".vrxk" form.
//
//   vrxk encipher IN OUT   write IN enciphered to OUT
//   vrxk decipher IN OUT   write IN deciphered to OUT
// The key is the game's own setting (FISH_VRXK_KEY or the built-in default,
// engine/platform/VrxkCipher.h). Paths are taken as given, not through the
// game's search paths. Bad input is reported in one line on stderr.
#pragma once

#include <string>
#include <vector>

namespace vrxk {

// Exit codes of runTool.
constexpr int kOk = 0;
constexpr int kIoError = 1;
constexpr int kUsage = 2;

// Runs the tool on its arguments (without the program name).
int runTool(const std::vector<std::string>& args);

}  // namespace vrxk
