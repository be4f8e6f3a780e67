// LayoutReader: builds a widget tree from a UI layout file (JSON, read with
// jsoncpp; the format is described in docs/ui-layouts.md).
//
// Bad input never crashes and is reported in one log line each:
//   - a file that is missing, is not JSON, or has no "root" widget object:
//     "layout <file>: <reason>" and no layout (nullptr);
//   - a malformed field, a missing picture or an unknown kind:
//     "layout <file>:<line>: widget '<name>': <reason>"; the field is left
//     out (a widget of unknown kind is built as a panel) and the rest of the
//     layout is still built.
// Pictures are sprite-frame names or files (frame cache first), so sheets
// a layout uses must be loaded before it is.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class LayoutReader {
public:
    // Reads the file through the file utilities. The root widget
    // (autoreleased), or nullptr (logged).
    static Widget* load(const std::string& file);
    // The same from text; `file` names it in log lines.
    static Widget* loadFromString(const std::string& text, const std::string& file);
};

}  // namespace engine::ui
