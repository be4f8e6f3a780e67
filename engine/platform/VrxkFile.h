#pragma once
// Reading a data file that may ship enciphered.
//
// Every text and data file of the game may ship as "<name>.vrxk" (see
// VrxkCipher.h) instead of plain. This is the one place that knows the rule:
// the enciphered form wins when both are on the search paths.

#include <string>

namespace engine {

// Finds "<name>.vrxk" on the search paths and returns it deciphered in out, or
// else the plain file. False, with out empty, when neither can be read.
bool readFilePreferVrxk(const std::string& name, std::string& out);

}  // namespace engine
