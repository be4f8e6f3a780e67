// Particle systems (Particle Designer keys) in EHD/partical, each with a
// small texture beside it: coin and diamond rain, the tide front, bubbles,
// gold sparks and the level-up star burst.
#include "tools/artgen/Context.h"
#include "tools/artgen/Icons.h"
#include "tools/artgen/PlistWriter.h"

#include <cmath>
#include <cstdio>

namespace artgen {

namespace {
using Values = std::map<std::string, double>;

// Defaults shared by every emitter; each system overrides what it needs.
Values base() {
    // Each of these keys reaches the plist, since writeParticlePlist writes the map out whole; a
    // key absent both here and in an override is absent from the file. The order of this list has
    // no effect, because std::map sorts by key.
    return {{"angle", 90},
            {"angleVariance", 10},
            {"blendFuncDestination", 771},
            {"blendFuncSource", 770},
            {"duration", -1},
            {"emitterType", 0},
            {"finishColorAlpha", 0},
            {"finishColorBlue", 1},
            {"finishColorGreen", 1},
            {"finishColorRed", 1},
            {"finishColorVarianceAlpha", 0},
            {"finishColorVarianceBlue", 0},
            {"finishColorVarianceGreen", 0},
            {"finishColorVarianceRed", 0},
            {"finishParticleSize", 20},
            {"finishParticleSizeVariance", 0},
            {"gravityx", 0},
            {"gravityy", 0},
            {"maxParticles", 50},
            {"maxRadius", 0},
            {"maxRadiusVariance", 0},
            {"minRadius", 0},
            {"particleLifespan", 2},
            {"particleLifespanVariance", 0.5},
            {"positionType", 0},
            {"radialAccelVariance", 0},
            {"radialAcceleration", 0},
            {"rotatePerSecond", 0},
            {"rotatePerSecondVariance", 0},
            {"rotationEnd", 0},
            {"rotationEndVariance", 0},
            {"rotationStart", 0},
            {"rotationStartVariance", 0},
            {"sourcePositionVariancex", 0},
            {"sourcePositionVariancey", 0},
            {"sourcePositionx", 0},
            {"sourcePositiony", 0},
            {"speed", 100},
            {"speedVariance", 20},
            {"startColorAlpha", 1},
            {"startColorBlue", 1},
            {"startColorGreen", 1},
            {"startColorRed", 1},
            {"startColorVarianceAlpha", 0},
            {"startColorVarianceBlue", 0},
            {"startColorVarianceGreen", 0},
            {"startColorVarianceRed", 0},
            {"startParticleSize", 20},
            {"startParticleSizeVariance", 4},
            {"tangentialAccelVariance", 0},
            {"tangentialAcceleration", 0}};
}

// The table is taken by value, so the caller's own map is left as it was and base() can be layered
// over again for each system.
Values with(Values v, const Values& over) {
    // An override replaces the default under the same key: duration -1 becomes 3 for the rain. A
    // key that base() lacks is added rather than rejected, so a misspelt one leaves the default in
    // force and puts an extra entry in the file.
    for (const auto& [k, x] : over) v[k] = x;
    return v;
}

// Draws one square particle picture and saves it beside the plists that name it. Three looks are
// drawn right here; other icon names go to drawIcon. The file name must match the one later passed
// to writeParticlePlist, because the plist holds only that name.
bool texture(const Context& ctx, const std::string& name, int size, const std::string& icon) {
    Canvas cv(size, size);
    cairo_t* cr = cv.cr();
    // Half the size serves as the centre on both axes and as the largest radius that fits: 16 for
    // a 32 px texture.
    double r = size / 2.0;
    if (icon == "bubble") {
        // The circle stops 2 px short of the border, radius 14 in a 32 px texture, which leaves
        // room for the outline drawn along it.
        cairo_arc(cr, r, r, r - 2, 0, 2 * M_PI);
        // The gradient centre lies up and left of the middle, at 11.2 instead of 16 for a 32 px
        // texture, so the bubble looks round and lit from one side.
        setRadial(cr, r * 0.7, r * 0.7, 0, r, parseColour("#ffffff55"), parseColour("#bff4ff99"));
        fillAndOutline(cr, parseColour("#ffffffdd"), 1.5);
        // A small bright spot near the gradient centre serves as the reflection; it comes after
        // the outline so that nothing covers it.
        glow(cr, r * 0.65, r * 0.6, r * 0.3, parseColour("#ffffffee"));
    } else if (icon == "soft") {
        glow(cr, r, r, r, parseColour("#ffffffff"));
    } else if (icon == "spark") {
        // The halo goes first and the star on top, so the white core stays sharp against the
        // yellow.
        glow(cr, r, r, r, parseColour("#fff2a0ff"));
        // An inner radius far below the outer one makes thin rays: 2.4 against 14.4 for a 32 px
        // texture.
        starPath(cr, r, r, r * 0.9, r * 0.15, 4);
        setColour(cr, parseColour("#ffffff"));
        cairo_fill(cr);
    } else {
        // The icon box is a little smaller than the canvas, 45.6 of 48 px, which leaves 1.2 px
        // free on each side.
        drawIcon(cr, icon, r, r, size * 0.95);
    }
    // The preview call comes before the save, so it is made even when the save then fails.
    ctx.preview("particles", name, cv);
    return cv.savePng(ctx.partical + "/" + name);
}

// Draws the textures, then writes the plists that refer to them. The result is true only if every
// texture and every plist was written.
bool particlesJob(const Context& ctx) {
    // The chain stops at the first texture that fails, and the later ones are not drawn. The
    // plists below are still attempted, but the job then reports failure.
    bool ok = texture(ctx, "ptex_coin.png", 48, "coin") &&
              texture(ctx, "ptex_diamond.png", 48, "diamond") &&
              texture(ctx, "ptex_bubble.png", 32, "bubble") &&
              texture(ctx, "ptex_foam.png", 32, "soft") &&
              texture(ctx, "ptex_spark.png", 32, "spark") &&
              texture(ctx, "ptex_star.png", 48, "star");
    const std::string dir = ctx.partical + "/";
    // Rain: emitted along the top edge over the whole width, falling; about 3 s of emission.
    Values rain = with(base(), {{"angle", 270},
                                {"angleVariance", 8},
                                {"duration", 3},
                                {"maxParticles", 120},
                                {"gravityy", -300},
                                {"speed", 120},
                                {"speedVariance", 60},
                                {"particleLifespan", 2.6},
                                {"particleLifespanVariance", 0.4},
                                {"sourcePositionVariancex", 568},
                                {"startParticleSize", 40},
                                {"startParticleSizeVariance", 12},
                                {"finishParticleSize", 36},
                                {"finishColorAlpha", 1},
                                {"rotatePerSecondVariance", 0},
                                {"rotationStartVariance", 180},
                                {"rotationEnd", 360},
                                {"rotationEndVariance", 180}});
    // Both rains use one table and differ only in the texture name. The horizontal variance of 568
    // reaches to either side of the source, so it covers 1136 units, the width of the scene
    // pictures. With 3 s of emission and a lifespan of up to 2.6 + 0.4 s, the last drops vanish
    // about 6 s after the start. The writer call stands left of && here and below, so an earlier
    // failure never skips a later file.
    ok = writeParticlePlist(dir + "spinCoinRain.plist", rain, "ptex_coin.png") && ok;
    ok = writeParticlePlist(dir + "spinDiamondRain.plist", rain, "ptex_diamond.png") && ok;
    // Tide front: a vertical band of foam that travels with its emitter (grouped).
    ok = writeParticlePlist(dir + "part_tides.plist",
                            with(base(), {{"angle", 180},
                                          {"angleVariance", 20},
                                          {"maxParticles", 260},
                                          {"speed", 60},
                                          {"speedVariance", 40},
                                          {"particleLifespan", 1.2},
                                          {"particleLifespanVariance", 0.4},
                                          {"sourcePositionVariancey", 320},
                                          {"sourcePositionVariancex", 30},
                                          {"positionType", 2},
                                          {"startParticleSize", 46},
                                          {"startParticleSizeVariance", 20},
                                          {"finishParticleSize", 12},
                                          {"startColorAlpha", 0.85},
                                          {"startColorBlue", 1},
                                          {"startColorGreen", 0.98},
                                          {"startColorRed", 0.92}}),
                            "ptex_foam.png") &&
         ok;
    // Bubbles: a short finite burst rising from one point.
    for (int i = 1; i <= 3; ++i) {
        // The longest name, "bubble_game_3.plist", has 19 characters and a terminator, well inside
        // the 40 bytes.
        char name[40];
        std::snprintf(name, sizeof name, "bubble_game_%d.plist", i);
        // The three variants grow with i. Variant 1 emits for 1.5 s with at most 18 particles that
        // grow from 14 to 20; variant 3 emits for 2.5 s with at most 34 that grow from 22 to 28.
        // The terms start from double literals because the map holds doubles. Gravity points the
        // same way as the launch angle, so bubbles speed up as they rise: from 70 to about 210
        // after 3.5 s.
        ok = writeParticlePlist(dir + name,
                                with(base(), {{"angle", 90},
                                              {"angleVariance", 12},
                                              {"duration", 1.0 + 0.5 * i},
                                              {"maxParticles", 10.0 + 8 * i},
                                              {"gravityy", 40},
                                              {"speed", 70},
                                              {"speedVariance", 30},
                                              {"particleLifespan", 3.5},
                                              {"particleLifespanVariance", 1},
                                              {"sourcePositionVariancex", 20.0 * i},
                                              {"startParticleSize", 10.0 + 4 * i},
                                              {"startParticleSizeVariance", 8},
                                              {"finishParticleSize", 16.0 + 4 * i},
                                              {"finishColorAlpha", 0.2},
                                              {"startColorAlpha", 0.9}}),
                                "ptex_bubble.png") &&
             ok;
    }
    // Gold sparks: finite burst in every direction; the size never changes.
    ok = writeParticlePlist(dir + "gold_fly.plist",
                            with(base(), {{"angleVariance", 180},
                                          {"duration", 0.3},
                                          {"maxParticles", 80},
                                          {"gravityy", -200},
                                          {"speed", 320},
                                          {"speedVariance", 120},
                                          {"particleLifespan", 1.2},
                                          {"particleLifespanVariance", 0.3},
                                          {"startParticleSize", 26},
                                          {"startParticleSizeVariance", 0},
                                          {"finishParticleSize", 26},
                                          {"finishParticleSizeVariance", 0},
                                          {"startColorBlue", 0.4},
                                          {"startColorGreen", 0.85},
                                          {"finishColorBlue", 0.1},
                                          {"finishColorGreen", 0.6}}),
                            "ptex_spark.png") &&
         ok;
    // A variance of 180 around the default angle of 90 covers the full circle. The stars shrink
    // from 40 to 10 while the default finish alpha of 0 fades them out, and the last ones are gone
    // about 2.4 s after the start (0.5 + 1.5 + 0.4). Only blue is lowered at the start, so the
    // tint goes from yellow to plain white.
    ok = writeParticlePlist(dir + "level_star_anim.plist",
                            with(base(), {{"angleVariance", 180},
                                          {"duration", 0.5},
                                          {"maxParticles", 60},
                                          {"speed", 260},
                                          {"speedVariance", 80},
                                          {"particleLifespan", 1.5},
                                          {"particleLifespanVariance", 0.4},
                                          {"startParticleSize", 40},
                                          {"startParticleSizeVariance", 14},
                                          {"finishParticleSize", 10},
                                          {"rotationEnd", 360},
                                          {"rotationEndVariance", 180},
                                          {"startColorBlue", 0.6}}),
                            "ptex_star.png") &&
         ok;
    return ok;
}
}  // namespace

// The whole set is a single job, so the textures and the plists that name them are produced
// together.
void addParticleJobs(std::vector<Job>& jobs) {
    jobs.push_back({"particles", particlesJob});
}

}  // namespace artgen
