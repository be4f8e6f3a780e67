// Hand-written data files (Resources/EHD) ship as they are: copied into the
// output, plus "fish_config_temp.ini", the configuration fallback, which the
// game wants identical to "fish_config.ini".
#pragma once

#include <string>

#include "OutputTree.h"

namespace contentgen {

// Copies every regular file of dir (README.md excepted); ".ini" and ".conf"
// files are marked cipherable. False with one line per unreadable file.
bool copyHandWritten(const std::string& dir, OutputTree& out);

}  // namespace contentgen
