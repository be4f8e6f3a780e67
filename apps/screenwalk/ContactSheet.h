// ContactSheet: the screenshots of a walk on one PNG, in rows, each under
// its name; a screen with findings has its name in red with their count.
#pragma once

#include <string>
#include <vector>

namespace screens {

struct SheetTile {
    std::string picture;  // PNG file
    std::string caption;
    int findings = 0;
};

// Writes the sheet to path; false (logged) when nothing could be written.
bool writeContactSheet(const std::vector<SheetTile>& tiles, const std::string& path,
                       const std::string& title, int columns = 4, double scale = 0.3);

}  // namespace screens
