// Access to the generated content under ${FISH_RESOURCES_OUT}/EHD for the
// content tests: the folder, whether it was built, and whole-file reads that
// take the ".vrxk" form (deciphered with the game's key) when that one shipped.
#pragma once

#include <string>
#include <vector>

namespace contenttest {

// <FISH_RESOURCES_OUT>/EHD.
std::string ehdDir();
// True when the content was generated (the list file "trackbig.dat" exists).
bool contentBuilt();

// Reads a shipped file by its name relative to EHD; "<name>.vrxk" wins and is
// deciphered. False when neither form exists.
bool readShipped(const std::string& rel, std::string& out);
// As above from another root (the determinism runs write their own trees).
bool readFrom(const std::string& root, const std::string& rel, std::string& out);

// The lines of a text, split at "\n" (a last line without "\n" is returned
// too, flagged through lastLineUnterminated).
std::vector<std::string> splitLines(const std::string& text, bool* lastLineUnterminated = nullptr);

// Every regular file below root, relative and sorted.
std::vector<std::string> listTree(const std::string& root);

}  // namespace contenttest
