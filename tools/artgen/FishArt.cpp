/*
 * Reads a fish style from JSON and draws one swim frame from it. drawFish saves the cairo state,
 * lets beginFishFrame move the origin to the centre and turn the axes, passes the resulting frame
 * to the renderer chosen by kind, and restores the state. An unknown kind falls through to the
 * generic fish. The helpers for eyes and outline width expect that turned frame.
 */
#include "tools/artgen/FishArt.h"

#include "tools/artgen/FishArt_local.h"

#include <json/json.h>

#include <algorithm>

namespace artgen {

bool FishStyle::has(const std::string& extra) const {
    return std::find(extras.begin(), extras.end(), extra) != extras.end();
}

FishStyle fishStyleFrom(const Json::Value& v) {
    FishStyle s;
    s.kind = v.get("kind", "fish").asString();
    s.body = v.get("body", "oval").asString();
    s.tail = v.get("tail", "fork").asString();
    s.pattern = v.get("pattern", "none").asString();
    s.count = v.get("count", 0).asInt();
    s.base = parseColour(v.get("base", "#8fd3ff").asString());
    s.light = parseColour(v.get("light", "#ffffff").asString());
    s.dark = parseColour(v.get("dark", "#204060").asString());
    s.fin = parseColour(v.get("fin", "#bfe9ff").asString());
    s.accent = parseColour(v.get("accent", "#ffffff").asString());
    s.fins = v.get("fins", 0.6).asDouble();
    s.bend = v.get("bend", 0.12).asDouble();
    // A missing "extras" entry reads as null and yields no items, so the list just stays empty.
    for (const auto& e : v["extras"]) s.extras.push_back(e.asString());
    return s;
}

double outlineWidth(const FishFrame& f) {
    // A width of 60 gives 1.8 pixels; the limits keep small fish outlined and large ones from
    // looking heavy.
    return std::clamp(f.wid * 0.03, 1.1, 3.2);
}

FishFrame beginFishFrame(cairo_t* cr, int w, int h, double phase) {
    double m = std::max(2.0, 0.03 * std::min(w, h));
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, M_PI / 2);  // local +x points down the picture: the head is at the bottom
    // Length comes from the picture's height and width from its width, because of the quarter turn
    // above.
    return FishFrame{h - 2 * m, w - 2 * m, phase};
}

void drawEye(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColour(cr, parseColour("#ffffff"));
    fillAndOutline(cr, parseColour("#202020"), std::max(0.6, r * 0.25));
    cairo_arc(cr, x + r * 0.15, y, r * 0.58, 0, 2 * M_PI);
    setColour(cr, parseColour("#101018"));
    cairo_fill(cr);
    cairo_arc(cr, x + r * 0.35, y - r * 0.25, r * 0.22, 0, 2 * M_PI);
    setColour(cr, parseColour("#ffffff"));
    cairo_fill(cr);
}

void drawFish(Canvas& c, const FishStyle& s, double phase) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    FishFrame f = beginFishFrame(cr, c.width(), c.height(), phase);
    if (s.kind == "ray")
        drawRay(cr, s, f);
    else if (s.kind == "turtle")
        drawTurtle(cr, s, f);
    else if (s.kind == "cephalopod")
        drawCephalopod(cr, s, f);
    else if (s.kind == "toad")
        drawToad(cr, s, f);
    else
        drawGenericFish(cr, s, f);
    cairo_restore(cr);
}

}  // namespace artgen
