// Data-driven pictures: every UI sheet and standalone picture described in
// Resources/source/art/ui.json as a stack of layers (panel, circle, icon,
// text, glow, rays, ring, line, shade, pile, suit, chain, sweep, burst).
// A piece may carry "range": [a, b] ({i} in names and texts) and "anim":
// {"name", "count", "delay"} (frames <base>_01.. with the phase {t}).
#include "tools/artgen/Context.h"
#include "tools/artgen/Icons.h"
#include "tools/artgen/PlistWriter.h"
#include "tools/artgen/Sheet.h"

#include <cmath>
#include <cstdio>

namespace artgen {

namespace {

// Replaces each occurrence of both tokens; the loops end because no replacement contains a token.
// With i = 12, "{rank}_{i}" becomes "Q_12".
std::string subst(std::string s, int i) {
    static const char* ranks[14] = {"",  "A", "2", "3",  "4", "5", "6",
                                    "7", "8", "9", "10", "J", "Q", "K"};
    for (std::size_t p; (p = s.find("{i}")) != std::string::npos;)
        s.replace(p, 3, std::to_string(i));
    // Outside 1..13 the rank is index 0, an empty string, so the token just disappears.
    for (std::size_t p; (p = s.find("{rank}")) != std::string::npos;)
        s.replace(p, 6, ranks[(i >= 1 && i <= 13) ? i : 0]);
    return s;
}

// The default applies only when the key is absent.
Rgba col(const Json::Value& v, const char* key, const char* def) {
    return parseColour(v.get(key, def).asString());
}

// Colour lists cycle with the range index (so ranges can vary their look).
Rgba pick(const Json::Value& v, const char* key, const char* def, int i) {
    // A missing key yields a null value here, not an error, so it falls through to the default in
    // col. With three colours, index 4 picks the second one.
    const Json::Value& x = v[key];
    if (x.isArray() && !x.empty()) return parseColour(x[static_cast<int>(i % x.size())].asString());
    return col(v, key, def);
}

// Builds the outline only and leaves filling to the caller. Suits 1, 2 and 3 are heart, spade and
// diamond, and any other number gives a club. y grows downwards, so cy + r is the bottom.
void suitPath(cairo_t* cr, int suit, double cx, double cy, double r) {
    cairo_new_path(cr);
    if (suit == 1) {  // heart
        cairo_move_to(cr, cx, cy + r * 0.85);
        cairo_curve_to(cr, cx - r * 1.2, cy, cx - r * 0.6, cy - r * 0.95, cx, cy - r * 0.35);
        cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.95, cx + r * 1.2, cy, cx, cy + r * 0.85);
    } else if (suit == 3) {  // diamond
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r * 0.7, cy);
        cairo_line_to(cr, cx, cy + r);
        cairo_line_to(cr, cx - r * 0.7, cy);
    } else if (suit == 2) {  // spade
        cairo_move_to(cr, cx, cy - r * 0.9);
        cairo_curve_to(cr, cx + r * 1.2, cy, cx + r * 0.6, cy + r * 0.8, cx + r * 0.05,
                       cy + r * 0.35);
        cairo_line_to(cr, cx + r * 0.3, cy + r * 0.9);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.9);
        cairo_line_to(cr, cx - r * 0.05, cy + r * 0.35);
        cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.8, cx - r * 1.2, cy, cx, cy - r * 0.9);
    } else {  // club
        // The circles and the stem overlap but run in the same direction, so cairo's default
        // winding rule fills them as one solid shape. The new sub-path keeps the circles from
        // being joined by lines.
        for (auto [dx, dy] : {std::pair{0.0, -0.45}, {-0.45, 0.1}, {0.45, 0.1}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + dx * r, cy + dy * r, r * 0.38, 0, 2 * M_PI);
        }
        cairo_move_to(cr, cx - r * 0.1, cy);
        cairo_line_to(cr, cx + r * 0.1, cy);
        cairo_line_to(cr, cx + r * 0.3, cy + r * 0.9);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.9);
    }
    cairo_close_path(cr);
}

// Paints one layer over what the canvas already holds. i is the range index, for texts and colour
// choice, and t the animation phase. Branches must finish with an empty path, since cairo_restore
// in drawPiece does not discard one.
void drawLayer(cairo_t* cr, const Json::Value& L, double w, double h, int i, double t) {
    std::string k = L.get("k", "").asString();
    // dx and dy are fractions of the picture size, so 0.25 on a width of 200 shifts the layer 50
    // pixels; s scales around the shifted centre.
    double s = L.get("s", 1.0).asDouble(), dx = L.get("dx", 0.0).asDouble() * w,
           dy = L.get("dy", 0.0).asDouble() * h;
    double cx = w / 2 + dx, cy = h / 2 + dy, m = std::min(w, h);
    // inset is in pixels. The line width defaults to 5 percent of the shorter side, but at least
    // 1.5 so that small pictures keep a visible outline.
    double inset = L.get("inset", 2.0).asDouble(),
           lw = L.get("lw", std::max(1.5, m * 0.05)).asDouble();
    if (k == "panel") {
        double pw = (w - 2 * inset) * s, ph = (h - 2 * inset) * L.get("sy", s).asDouble();
        // Without "r" the corner radius is a quarter of the shorter side. A negative value asks
        // for half of it, which makes a pill shape.
        double r = L.isMember("r") ? L["r"].asDouble() : std::min(pw, ph) * 0.25;
        if (r < 0) r = std::min(pw, ph) / 2;
        roundedRect(cr, cx - pw / 2, cy - ph / 2, pw, ph, r);
        const Json::Value& f = L["fill"];
        Rgba a = parseColour(f.get(0u, "#3a6ab8").asString()),
             b = parseColour(f.get(1u, f.get(0u, "#1a3a70").asString()).asString());
        // "cycle" replaces both gradient colours with the single one chosen by the range index.
        if (L.isMember("cycle")) a = b = pick(L, "cycle", "#ffffff", i);
        // When the two colours match in red and green, the top is lightened by a quarter, so a
        // panel of one colour still gets a gradient.
        setLinear(cr, 0, cy - ph / 2, 0, cy + ph / 2,
                  shade(a, a.r == b.r && a.g == b.g ? 1.25 : 1.0), b);
        // The path is preserved because the gloss and the outline still need it.
        cairo_fill_preserve(cr);
        // top gloss
        cairo_save(cr);
        // Confines the gloss to the panel's rounded shape. The gloss fades out at mid-height.
        cairo_clip_preserve(cr);
        setLinear(cr, 0, cy - ph / 2, 0, cy,
                  withAlpha({1, 1, 1, 1}, L.get("gloss", 0.3).asDouble()), {1, 1, 1, 0});
        cairo_fill_preserve(cr);
        // Drops the clip but keeps the path, which cairo does not save with the state. With the
        // clip still active, the outer half of the outline would be cut away.
        cairo_restore(cr);
        if (L.isMember("line")) {
            setColour(cr, col(L, "line", "#000000"));
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
        // A panel without "line" still has its preserved path here, and the next layer would
        // otherwise paint it again.
        cairo_new_path(cr);
    } else if (k == "circle") {
        double r = (m / 2 - inset) * s;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        const Json::Value& f = L["fill"];
        Rgba a = parseColour(f.get(0u, "#ffffff").asString()),
             b = parseColour(f.get(1u, "#3a6ab8").asString());
        // Shifting the gradient centre up and left makes the disc look like a lit ball.
        setRadial(cr, cx - r * 0.3, cy - r * 0.35, 0, r * 1.35, a, b);
        if (L.isMember("line"))
            fillAndOutline(cr, col(L, "line", "#000000"), lw);
        else
            cairo_fill(cr);
    } else if (k == "icon") {
        drawIcon(cr, subst(L.get("icon", "?").asString(), i), cx, cy, m * s, t,
                 col(L, "tint", "#ffffff"));
    } else if (k == "text") {
        std::string str = subst(L.get("text", "").asString(), i);
        double size = h * L.get("size", 0.55).asDouble();
        double tw = textWidth(cr, str, size);
        // Shrinks text that is too wide to 92 percent of the picture: at width 200 a text of 230
        // is scaled by 184 / 230 = 0.8. The default outline is then derived from the reduced size.
        if (tw > w * 0.92) size *= w * 0.92 / tw;
        text(cr, str, cx, cy, size, pick(L, "fill", "#ffffff", i), col(L, "line", "#1a2a4a"),
             L.get("olw", std::max(1.0, size * 0.08)).asDouble());
    } else if (k == "glow") {
        glow(cr, cx, cy, m / 2 * s, col(L, "col", "#ffffffaa"));
    } else if (k == "rays") {
        // The rays turn by 30 degrees over the animation. With the default 12 rays that is one
        // spacing, so the loop closes.
        rays(cr, cx, cy, m / 2 * s, L.get("n", 12).asInt(), col(L, "col", "#fff2a0cc"),
             t * M_PI / 6);
    } else if (k == "ring") {
        cairo_arc(cr, cx, cy, (m / 2 - lw) * s, 0, 2 * M_PI);
        setColour(cr, col(L, "col", "#ffffff"));
        cairo_set_line_width(cr, lw);
        // A single dash length means d on and d off, a period of 2 * d. The offset travels one
        // such period as t goes from 0 to 1, so the dashes seem to run without a jump.
        if (L.isMember("dash")) {
            double d = L["dash"].asDouble() * m;
            cairo_set_dash(cr, &d, 1, t * d * 2);
        }
        cairo_stroke(cr);
        // Switches dashes off again so that later strokes are solid.
        cairo_set_dash(cr, nullptr, 0, 0);
    } else if (k == "line") {
        // The band has full strength in the middle and fades to zero alpha at both sides. The
        // outer stops repeat the colour, so only the transparency changes.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        Rgba c = col(L, "col", "#bfe9ff");
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, c.a);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, cy - h * s / 2, w, h * s);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else if (k == "shade") {  // tints everything drawn so far (pressed / disabled looks)
        cairo_save(cr);
        // ATOP paints only where the picture already has coverage, so transparent surroundings
        // stay transparent. The result depends on layer order: layers added later are not tinted.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        setColour(cr, col(L, "col", "#00000066"));
        cairo_paint(cr);
        cairo_restore(cr);
    } else if (k == "pile") {  // a heap of icons, small to big
        int n = L.get("n", 3).asInt();
        std::string icon = L.get("icon", "coin").asString();
        double is = m * L.get("is", 0.38).asDouble();
        // Drawn from the last icon to the first, so the bottom row ends up in front.
        for (int j = n - 1; j >= 0; --j) {
            // Rows hold three, two and one icons, which suits a heap of up to six. With n = 4,
            // icon 3 is alone in the second row and rowN = 1 centres it.
            int row = j < 3 ? 0 : j < 5 ? 1 : 2;
            int inRow = row == 0 ? j : row == 1 ? j - 3 : j - 5;
            int rowN = row == 0 ? std::min(n, 3) : row == 1 ? std::min(n - 3, 2) : 1;
            double px = cx + (inRow - (rowN - 1) / 2.0) * is * 0.8,
                   py = cy + h * 0.22 - row * is * 0.55;
            drawIcon(cr, icon, px, py, is, 0);
        }
    } else if (k == "suit") {
        // Without an explicit "suit" the range index is used, so a range of 1 to 4 yields all four
        // suits from one description.
        int suit = L.isMember("suit") ? L["suit"].asInt() : i;
        suitPath(cr, suit, cx, cy, m / 2 * s * 0.85);
        // Heart and diamond are the odd numbers 1 and 3.
        bool red = suit % 2 == 1;
        setLinear(cr, 0, cy - m / 2, 0, cy + m / 2,
                  red ? parseColour("#ff5a5a") : parseColour("#4a4a5a"),
                  red ? parseColour("#b00a1a") : parseColour("#0a0a14"));
        fillAndOutline(cr, parseColour("#ffffff"), std::max(1.0, m * 0.04));
    } else if (k == "chain") {  // chain links breaking apart over the animation
        // Two diagonals of nine links cross in the centre. Links on either side of the middle move
        // outwards by gap: with m = 100 and t = 0.5 it is 17.5, so the outermost link goes from 48
        // to 65.5.
        double gap = t * m * 0.35;
        for (int d = 0; d < 2; ++d) {
            double ang = d == 0 ? M_PI / 4 : -M_PI / 4;
            for (int j = -4; j <= 4; ++j) {
                double off = j * m * 0.12 + (j > 0 ? gap : j < 0 ? -gap : 0);
                double lx = cx + off * std::cos(ang), ly = cy + off * std::sin(ang);
                cairo_save(cr);
                cairo_translate(cr, lx, ly);
                cairo_rotate(cr, ang + (j % 2 ? M_PI / 2 : 0) * 0 + (j % 2) * 0.0);
                // Alternate links are flatter, which suggests links seen from different sides. j %
                // 2 is -1 for negative odd values, which still counts as true.
                cairo_scale(cr, 1, j % 2 ? 0.45 : 0.7);
                cairo_arc(cr, 0, 0, m * 0.07, 0, 2 * M_PI);
                // Restoring before the stroke keeps the squashed ellipse but gives it a pen of
                // even width; stroking under the scale would flatten the line as well.
                cairo_restore(cr);
                setColour(cr, parseColour("#c8ccd8"));
                cairo_set_line_width(cr, m * 0.025);
                // The light wide stroke is followed by a thin dark one along the same path, giving
                // each link a metal edge.
                cairo_stroke_preserve(cr);
                setColour(cr, parseColour("#5a606a"));
                cairo_set_line_width(cr, m * 0.008);
                cairo_stroke(cr);
            }
        }
        if (t > 0) glow(cr, cx, cy, m * 0.2 * t, parseColour("#fff2a0cc"));
        drawIcon(cr, "lock", cx, cy + gap * 0.5, m * 0.25, 0);
    } else if (k == "sweep") {  // diagonal light band crossing the picture
        // The band's centre moves from half a width left of the picture to half a width beyond its
        // right edge, so it enters from outside at t = 0.
        double x = -w * 0.5 + t * w * 2;
        cairo_pattern_t* p = cairo_pattern_create_linear(x - w * 0.25, 0, x + w * 0.25, h * 0.3);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        // The light is limited to a disc around the picture centre, whatever dx, dy and s say.
        cairo_arc(cr, w / 2, h / 2, m / 2 - 2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else if (k == "burst") {
        // The glow grows from 40 percent to full size while it fades out.
        double fade = 1 - t;
        glow(cr, cx, cy, m / 2 * (0.4 + 0.6 * t), withAlpha(col(L, "col", "#fff2a0"), fade));
    } else if (k == "bar") {  // progress bar body with a bright top line
        // The radius is half the bar's height, so both ends are round. The bar spans the whole
        // picture apart from inset and does not use dx, dy or s.
        double r = (h - 2 * inset) / 2;
        roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
        const Json::Value& f = L["fill"];
        setLinear(cr, 0, 0, 0, h, parseColour(f.get(0u, "#8aff7a").asString()),
                  parseColour(f.get(1u, "#1aa83a").asString()));
        fillAndOutline(cr, col(L, "line", "#0a3a10"), std::max(1.0, h * 0.08));
    } else {
        // Only reported: the other layers are still drawn and the job does not fail.
        std::fprintf(stderr, "ui.json: unknown layer kind \"%s\"\n", k.c_str());
    }
}

// Draws the layers in list order, the first at the bottom. Each is wrapped in save and restore so
// that clips, transforms and line settings do not reach the next one.
Canvas drawPiece(const Json::Value& piece, int i, double t) {
    int w = piece["size"][0].asInt(), h = piece["size"][1].asInt();
    Canvas cv(w, h);
    for (const auto& L : piece["layers"]) {
        cairo_save(cv.cr());
        drawLayer(cv.cr(), L, w, h, i, t);
        cairo_restore(cv.cr());
    }
    return cv;
}

// Expands one piece description into (name, canvas) pairs and its animation.
template <class Add>
bool expand(const Json::Value& piece, const Context& ctx, const std::string& category,
            const std::string& sheetPlist, Add add) {
    // A piece without "range" runs once with i = 0. Ranges include both ends, so [1, 3] gives
    // three pictures.
    int a = 0, b = 0;
    if (piece.isMember("range")) {
        a = piece["range"][0].asInt();
        b = piece["range"][1].asInt();
    }
    const Json::Value& anim = piece["anim"];
    for (int i = a; i <= b; ++i) {
        std::string name = subst(piece["name"].asString(), i);
        if (anim.isObject()) {
            int n = anim.get("count", 6).asInt();
            Animation an{anim["name"].asString(), {}, anim.get("delay", 0.08).asDouble(), 1};
            for (int f = 1; f <= n; ++f) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "%s_%02d.png", name.c_str(), f);
                // Six frames get the phases 0, 1/6 up to 5/6. Phase 1 is left out because a
                // looping animation would show the same state twice in a row.
                Canvas cv = drawPiece(piece, i, double(f - 1) / n);
                // The preview must be taken before the canvas is moved into add, and one frame
                // stands for the whole animation.
                if (f == 1) ctx.preview(category, buf, cv);
                an.frames.push_back(buf);
                add(std::string(buf), std::move(cv));
            }
            // Written once all frames are known; a failure here also skips the remaining indices
            // of this piece.
            if (!writeAnimationPlist(ctx.imgs + "/" + an.name + ".plist", {an}, {sheetPlist}))
                return false;
        } else {
            Canvas cv = drawPiece(piece, i, 0);
            ctx.preview(category, name, cv);
            add(name, std::move(cv));
        }
    }
    return true;
}

bool sheetJob(const Context& ctx, const std::string& base, const Json::Value& pieces) {
    Sheet sheet(base);
    bool ok = true;
    // expand stands left of "&& ok", so one failed piece does not keep the others from being
    // drawn.
    for (const auto& p : pieces)
        ok = expand(p, ctx, "ui", base + ".plist",
                    [&](const std::string& n, Canvas&& c) { sheet.add(n, std::move(c)); }) &&
             ok;
    // The sheet is written even after a piece has failed, while the job still reports the failure.
    return sheet.write(ctx.imgs) && ok;
}

bool filesJob(const Context& ctx, const Json::Value& pieces) {
    bool ok = true;
    // The callback may clear ok during expand. The outer ok is read only after expand returns, so
    // a failed save survives the assignment.
    for (const auto& p : pieces)
        ok = expand(p, ctx, "ui_files", "",
                    [&](const std::string& n, Canvas&& c) {
                        if (!c.savePng(ctx.imgs + "/" + n)) {
                            std::fprintf(stderr, "%s/%s:0: cannot write\n", ctx.imgs.c_str(),
                                         n.c_str());
                            ok = false;
                        }
                    }) &&
             ok;
    return ok;
}

}  // namespace

// Makes one job per sheet and one for all standalone files. The jobs capture the name by value and
// look their data up in the context they receive, so they hold no reference into this function.
void addUiJobs(const Context& ctx, std::vector<Job>& jobs) {
    const Json::Value& sheets = ctx.ui["sheets"];
    for (const auto& name : sheets.getMemberNames())
        jobs.push_back(
            {name, [name](const Context& c) { return sheetJob(c, name, c.ui["sheets"][name]); }});
    jobs.push_back({"ui_files", [](const Context& c) { return filesJob(c, c.ui["files"]); }});
}

}  // namespace artgen
