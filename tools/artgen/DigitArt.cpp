// Digit atlases: equal cells side by side, one character each, starting at
// the atlas's first character ("numberlabel_*.png", "numberlable_cd.png").
#include "tools/artgen/Context.h"

#include <cstdio>

namespace artgen {

namespace {
// One output file: its characters in cell order, the size of a cell in pixels, and the fill and
// outline colours as hex strings.
struct Atlas {
    const char* file;
    const char* chars;
    int cw, ch;
    const char *fill, *line;
};

// Characters must follow each other in character code order, so that a cell is found by its
// distance from the first one. In the fish table, which starts at '*', the digit 0 is therefore in
// cell 6.
const Atlas kAtlases[] = {
    {"numberlabel_small.png", "0123456789", 18, 26, "#ffffff", "#8a5a00"},
    {"numberlabel_big.png", "0123456789", 32, 44, "#ffd23a", "#6a3000"},
    {"numberlabel_double_small.png", "0123456789", 18, 26, "#ff8a2a", "#5a0a00"},
    {"numberlabel_double_big.png", "0123456789", 32, 44, "#ff5a3a", "#5a2000"},
    {"numberlabel_fishtop.png", "0123456789", 20, 28, "#fff03a", "#3a1a00"},
    {"numberlabel_locklevel.png", "0123456789", 16, 22, "#ffffff", "#0a2a5a"},
    {"numberlabel_pearlscore.png", "0123456789", 16, 22, "#5af0ff", "#0a2a4a"},
    {"numberlabel_lvpopup.png", "0123456789", 30, 40, "#fff27a", "#6a2a00"},
    {"numberlabel_singlewin0.png", "0123456789", 14, 20, "#ffe03a", "#5a2a00"},
    {"numberlabel_singlewin1.png", "0123456789", 14, 20, "#8af0ff", "#0a2a5a"},
    {"numberlabel_lockcannon.png", "0123456789", 28, 38, "#ffffff", "#0a3a7a"},
    {"numberlable_cd.png", "0123456789", 22, 30, "#ffffff", "#303030"},
    {"numberlabel_fishmulity.png", "*+,-./0123456789", 14, 20, "#ffe03a", "#3a1a00"},
    {"numberlabel_win.png", "0123456789", 40, 54, "#ffd23a", "#6a2a00"},
    {"numberlabel_lost.png", "0123456789", 40, 54, "#9ab8d8", "#1a2a4a"},
    {"numberlabel_jc_1.png", "0123456789", 14, 20, "#ffffff", "#5a2a00"},
};

bool atlasJob(const Context& ctx, const Atlas& a) {
    int n = static_cast<int>(std::string(a.chars).size());
    Canvas cv(a.cw * n, a.ch);
    cairo_t* cr = cv.cr();
    for (int i = 0; i < n; ++i) {
        std::string ch(1, a.chars[i]);
        // The cell is left transparent but keeps its place; dropping it would shift every
        // character after it.
        if (ch == "+" || ch == "," || ch == "/") continue;  // never shown by the fish table
        double size = a.ch * 0.92;
        double tw = textWidth(cr, ch, size);
        // Text width grows in step with font size, so this ratio brings a wide character to 95 %
        // of the cell: one 16 wide in a 14 cell is scaled by 13.3 / 16.
        if (tw > a.cw * 0.95) size *= a.cw * 0.95 / tw;
        // Adding 0.5 gives the middle of the cell: cell 6 at width 14 is centred on x = 91. The
        // outline is 6 % of the height, and at least 1 pixel.
        text(cr, ch, a.cw * (i + 0.5), a.ch / 2.0, size, parseColour(a.fill), parseColour(a.line),
             std::max(1.0, a.ch * 0.06));
    }
    // Comes before saving, so the contact sheet gets the picture even when the file cannot be
    // written.
    ctx.preview("digits", a.file, cv);
    std::string path = ctx.imgs + "/" + a.file;
    if (!cv.savePng(path)) {
        std::fprintf(stderr, "%s:0: cannot write\n", path.c_str());
        return false;
    }
    return true;
}
}  // namespace

void addDigitJobs(std::vector<Job>& jobs) {
    jobs.push_back({"digits", [](const Context& ctx) {
                        bool ok = true;
                        // atlasJob stands first so that it runs whatever happened before. With
                        // `ok` in front, one failure would skip the remaining atlases.
                        for (const auto& a : kAtlases) ok = atlasJob(ctx, a) && ok;
                        return ok;
                    }});
}

}  // namespace artgen
