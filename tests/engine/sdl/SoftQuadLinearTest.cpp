// Filtered quads: the four-pixel kernels give, bit for bit, what the
// one-pixel path gives on random turned and scaled quads; both match a plain
// reference of the filter where the sampling points are known exactly;
// pixels on texel centres draw what nearest sampling draws; a sprite's edge
// does not darken, and no texel of a neighbouring frame bleeds in.
#include "engine/sdl/SoftQuadLinear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace engine;
using namespace engine::sdl;

// The surface, the clip and the scanning loops share this size. Quad corners are drawn from ranges
// somewhat wider than it, so some quads hang off an edge and clipping is tested too.
constexpr int kW = 160, kH = 120;
// Two channel orders with alpha and one layout without, because texels are converted to the
// surface's own layout and blending has to hold in each.
const Uint32 kFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                           SDL_PIXELFORMAT_XRGB8888};
const SDL_Rect kClip{0, 0, kW, kH};

// Owns its SDL surface and frees it at the end of the scope. Pass it by reference, as differing
// does: a copy would free the same surface twice.
struct Surface {
    SDL_Surface* s;
    explicit Surface(Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format)) {
        // Alpha 200 rather than 255, so that blending of the destination's alpha is tested as
        // well. referencePixel's caller repeats these four numbers as the colour below, and the
        // two must stay in step.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 90, 140, 200));
    }
    ~Surface() { SDL_FreeSurface(s); }
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels
    // rather than by kW. Coordinates are not checked here.
    Uint32& px(int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }
    SDL_Color at(int x, int y) {
        SDL_Color c;
        SDL_GetRGBA(px(x, y), s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // XRGB8888 has an alpha mask of 0, which is how a layout without alpha is recognised.
    bool hasAlpha() const { return s->format->Amask != 0; }
};

// Pixels that differ (the byte a surface without alpha leaves unused is not
// compared).
int differing(Surface& a, Surface& b) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const SDL_Color p = a.at(x, y), q = b.at(x, y);
            // Counts pixels, not channels: one that differs in all its channels still adds 1.
            if (p.r != q.r || p.g != q.g || p.b != q.b || (a.hasAlpha() && p.a != q.a)) ++n;
        }
    return n;
}

// Builds rows of straight RGBA, not yet multiplied by alpha. Clear texels get random colours too,
// so a filter that lets the colour of a clear texel through shows up as a difference.
std::vector<std::uint8_t> randomPicture(std::mt19937& rng, int tw, int th) {
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(tw * th * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(uni(0, 255));
        // A quarter of the texels are clear, a quarter opaque and half lie between (1 to 254), so
        // neighbouring taps often mix all three kinds.
        const int kind = uni(0, 3);
        rgba[i + 3] = static_cast<std::uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : uni(1, 254));
    }
    return rgba;
}

// White at full alpha changes nothing, the black ones draw shadows, and the rest colour, fade or
// do both. The tests pick by uni(0, 5), so a tint added here is not drawn by them until that upper
// bound grows.
const Color4B kTints[] = {{255, 255, 255, 255}, {0, 0, 0, 128},      {0, 0, 0, 255},
                          {200, 120, 30, 255},  {255, 255, 255, 90}, {90, 200, 255, 170}};

TEST(SoftQuadLinearTest, FourPixelKernelsMatchTheOnePixelPathBitForBit) {
    // A fixed seed repeats the same quads from run to run, so a failure can be reproduced.
    std::mt19937 rng(20270103);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int tw = 24, th = 16;
    const std::vector<std::uint8_t> rgba = randomPicture(rng, tw, th);
    for (const Uint32 format : kFormats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Surface packed(format), scalar(format);
        std::vector<std::uint32_t> texels;
        // One conversion serves both surfaces, since they share a format.
        convertTexels(packed.s, rgba.data(), tw, th, texels);
        // The quads pile up without clearing, so later ones blend over many different destination
        // colours. The surfaces are compared once, after the last quad.
        for (int q = 0; q < 150; ++q) {
            // The fractions 0.37 and 0.81 keep this corner off the pixel grid, so sampling points
            // fall between texel centres even when the angle is 0.
            const float cx = static_cast<float>(uni(-20, 180)) + 0.37f;
            const float cy = static_cast<float>(uni(-20, 140)) + 0.81f;
            const float angle = static_cast<float>(uni(0, 359)) * 3.14159265f / 180.f;
            const float w = static_cast<float>(uni(6, 90)), h = static_cast<float>(uni(6, 70));
            const float c = std::cos(angle), sn = std::sin(angle);
            // Part of the picture now and then (a frame of a sheet).
            const float u0 = q % 3 == 0 ? 0.25f : 0.f, v1 = q % 4 == 0 ? 0.5f : 1.f;
            // Three corners fix the quad: br lies w along the turned base and tl lies h at right
            // angles to it, straight above bl at angle 0 because y points down. A u0 of 0.25
            // starts the frame at column 6 of 24, and a v1 of 0.5 ends it at row 8 of 16.
            const SoftPoint bl{cx, cy, u0, v1};
            const SoftPoint br{cx + w * c, cy + w * sn, 1.f, v1};
            const SoftPoint tl{cx + h * sn, cy - h * c, u0, 0.f};
            const Color4B tint = kTints[uni(0, 5)];
            const BlendMode blend = uni(0, 3) == 0 ? BlendMode::Additive : BlendMode::Alpha;
            ASSERT_TRUE(drawSoftQuadLinear(packed.s, kClip, texels.data(), tw, th, bl, br, tl, tint,
                                           blend));
            // The switch is not tied to a surface, so it is set only around the second draw. The
            // result is kept and asserted after the switch is back, because a failing ASSERT
            // leaves the test at once and later tests would stay on the one-pixel path.
            setSoftQuadLinearScalarOnly(true);
            const bool drawn =
                drawSoftQuadLinear(scalar.s, kClip, texels.data(), tw, th, bl, br, tl, tint, blend);
            setSoftQuadLinearScalarOnly(false);
            ASSERT_TRUE(drawn);
        }
        EXPECT_EQ(differing(packed, scalar), 0);
    }
}

// --- a plain reference of the filter -------------------------------------------

std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    // Divides a * b by 255, rounded to nearest, without a division. For 255 and 200: x = 51128, x
    // >> 8 = 199, and (51128 + 199) >> 8 = 200, so multiplying by 255 gives the value back; x >> 8
    // alone would give 199.
    const std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// Channels are 0 to 255 but held in 32 bits, so products and sums do not wrap before they are
// scaled or capped.
struct Rgba {
    std::uint32_t r, g, b, a;
};

// One filtered, tinted pixel over `below`, from the RGBA picture, at texel
// position (u, v) of the pixel centre, all by channel.
Rgba referencePixel(const std::vector<std::uint8_t>& rgba, int tw, int th, double u, double v,
                    const Color4B& tint, const Rgba& below, bool additive, bool hasAlpha) {
    // Positions become 16.16 fixed point, less half a texel because texel centres lie at .5. For u
    // = 2.75: 180224 - 32768 = 147456, which is 2.25, so x0 = 2 and fx = 64: three parts of texel
    // 2 to one of texel 3.
    const std::int64_t us = static_cast<std::int64_t>(u * 65536.0) - 32768;
    const std::int64_t vs = static_cast<std::int64_t>(v * 65536.0) - 32768;
    // Floor, not a plain cast, because the position is negative in the first half texel. For u =
    // 0.25 it is -0.25, giving x0 = -1 and fx = 192; a cast would give 0 and a negative remainder.
    const int x0 = static_cast<int>(std::floor(static_cast<double>(us) / 65536.0));
    const int y0 = static_cast<int>(std::floor(static_cast<double>(vs) / 65536.0));
    const std::uint32_t fx = static_cast<std::uint32_t>((us - x0 * 65536LL) >> 8);
    const std::uint32_t fy = static_cast<std::uint32_t>((vs - y0 * 65536LL) >> 8);
    // Taps beyond the picture repeat its border texel. Colour is multiplied by alpha before the
    // filter weighs it, so a clear texel adds no colour; alpha itself is returned as it is.
    auto tap = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, tw - 1);
        y = std::clamp(y, 0, th - 1);
        const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * tw + x) * 4)];
        return channel == 3 ? std::uint32_t{p[3]} : mul255(p[channel], p[3]);
    };
    std::uint32_t out[4];
    for (int ch = 0; ch < 4; ++ch) {
        // The two weights add up to 256 and 128 rounds the shift. Each row is rounded to 8 bits
        // before the rows are mixed, so filtering down first and across second could differ in the
        // last bit.
        const std::uint32_t top =
            (tap(x0, y0, ch) * (256 - fx) + tap(x0 + 1, y0, ch) * fx + 128) >> 8;
        const std::uint32_t bottom =
            (tap(x0, y0 + 1, ch) * (256 - fx) + tap(x0 + 1, y0 + 1, ch) * fx + 128) >> 8;
        out[ch] = (top * (256 - fy) + bottom * fy + 128) >> 8;
    }
    // The filtered colour already carries its alpha, so the tint's colour is multiplied by the
    // tint's alpha before it is applied. A tint channel of 90 at alpha 170 becomes 60. The order
    // of the roundings matters for an exact match.
    const std::uint32_t tc[3] = {tint.r, tint.g, tint.b};
    for (int ch = 0; ch < 3; ++ch) out[ch] = mul255(out[ch], mul255(tc[ch], tint.a));
    out[3] = mul255(out[3], tint.a);
    if (out[3] == 0) return below;
    // Additive blending caps each colour at 255 and leaves the destination's alpha as it was.
    if (additive)
        return Rgba{std::min(255u, below.r + out[0]), std::min(255u, below.g + out[1]),
                    std::min(255u, below.b + out[2]), below.a};
    // The colour is already weighted by alpha, so only the destination is scaled. With alpha 128,
    // ia is 127 and a channel of 40 below contributes 20.
    const std::uint32_t ia = 255 - out[3];
    return Rgba{out[0] + mul255(below.r, ia), out[1] + mul255(below.g, ia),
                out[2] + mul255(below.b, ia), hasAlpha ? out[3] + mul255(below.a, ia) : 0};
}

// Upright quads scaled by powers of two, mirrored or not, at quarter-pixel
// offsets: every pixel centre's texel position is exact in binary, so the
// reference knows where each pixel samples.
TEST(SoftQuadLinearTest, BothPathsMatchAPlainReferenceOfTheFilter) {
    std::mt19937 rng(31);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int tw = 8, th = 8;
    const std::vector<std::uint8_t> rgba = randomPicture(rng, tw, th);
    const float scales[] = {0.5f, 1.f, 2.f, 4.f};
    const float offsets[] = {0.f, 0.25f, 0.75f};
    for (const bool scalarOnly : {false, true}) {
        SCOPED_TRACE(scalarOnly ? "one pixel at a time" : "four pixels per step");
        // Set once for the whole pass, as both paths are held to the same reference instead of to
        // each other.
        setSoftQuadLinearScalarOnly(scalarOnly);
        for (const Uint32 format : kFormats) {
            SCOPED_TRACE(SDL_GetPixelFormatName(format));
            for (int q = 0; q < 60; ++q) {
                // A fresh surface for each quad, so the colour under each pixel is known to be the
                // fill colour.
                Surface s(format);
                std::vector<std::uint32_t> texels;
                convertTexels(s.s, rgba.data(), tw, th, texels);
                const float sx = scales[uni(0, 3)], sy = scales[uni(0, 3)];
                float ox = offsets[uni(0, 2)];
                const float oy = offsets[uni(0, 2)];
                // At the picture's size on texel centres the nearest path
                // draws (another test); here a quarter pixel off.
                if (sx == 1.f && sy == 1.f && ox == 0.f && oy == 0.f) ox = 0.25f;
                const float x0 = static_cast<float>(uni(-10, 120)) + ox;
                const float y0 = static_cast<float>(uni(-10, 90)) + oy;
                // The sizes run from 4 to 32 pixels and are whole numbers, which the test for
                // covered pixels below relies on.
                const float w = tw * sx, h = th * sy;
                const bool flipX = uni(0, 1) == 1, flipY = uni(0, 1) == 1;
                // Mirroring swaps the texture coordinates and leaves the screen corners in place,
                // so the covered pixels do not change.
                const float ul = flipX ? 1.f : 0.f, ur = 1.f - ul;
                const float vt = flipY ? 1.f : 0.f, vb = 1.f - vt;
                // y down: bl is the lower left corner on the screen.
                const SoftPoint bl{x0, y0 + h, ul, vb}, br{x0 + w, y0 + h, ur, vb},
                    tl{x0, y0, ul, vt};
                const Color4B tint = kTints[uni(0, 5)];
                const bool additive = uni(0, 3) == 0;
                const Rgba below{40, 90, 140, s.hasAlpha() ? 200u : 255u};
                ASSERT_TRUE(drawSoftQuadLinear(s.s, kClip, texels.data(), tw, th, bl, br, tl, tint,
                                               additive ? BlendMode::Additive : BlendMode::Alpha));
                int wrong = 0;
                for (int y = 0; y < kH; ++y) {
                    for (int x = 0; x < kW; ++x) {
                        const double cx = x + 0.5 - x0, cy = y + 0.5 - y0;
                        Rgba want = below;
                        // The offsets 0, 0.25 and 0.75 leave pixel centres a fraction of .5, .75
                        // or .25 from the edge, and w and h are whole. No centre lies on an edge,
                        // so the result does not hang on which side owns it.
                        if (cx >= 0 && cx < w && cy >= 0 && cy < h) {
                            // Back from screen to texels: at scale 2, cx = 5.5 gives u = 2.75, or
                            // 8 - 2.75 = 5.25 when mirrored.
                            double u = cx / sx, v = cy / sy;
                            if (flipX) u = tw - u;
                            if (flipY) v = th - v;
                            want = referencePixel(rgba, tw, th, u, v, tint, below, additive,
                                                  s.hasAlpha());
                        }
                        const SDL_Color got = s.at(x, y);
                        if (got.r != want.r || got.g != want.g || got.b != want.b ||
                            (s.hasAlpha() && got.a != want.a))
                            ++wrong;
                    }
                }
                EXPECT_EQ(wrong, 0) << "quad " << q << " at " << x0 << "," << y0 << " scale " << sx
                                    << "x" << sy << (flipX ? " flipped" : "");
            }
        }
    }
    // The last pass leaves the one-pixel path switched on, so the kernels are restored for tests
    // that follow in the same process.
    setSoftQuadLinearScalarOnly(false);
}

// On texel centres (upright at the picture's size, or turned by right
// angles) every pixel reads one texel: the picture nearest sampling draws,
// whatever the tint.
TEST(SoftQuadLinearTest, PixelsOnTexelCentresDrawAsNearest) {
    std::mt19937 rng(5);
    const int tw = 12, th = 10;
    const std::vector<std::uint8_t> rgba = randomPicture(rng, tw, th);
    struct Case {
        const char* name;
        SoftPoint bl, br, tl;
    };
    // The sides match the 12 by 10 picture pixel for pixel. In the last case the texel rows run up
    // the screen, so the quad covers 10 by 12 pixels.
    const Case cases[] = {
        {"upright", {20, 40, 0, 1}, {32, 40, 1, 1}, {20, 30, 0, 0}},
        {"upside down", {32, 30, 0, 1}, {20, 30, 1, 1}, {32, 40, 0, 0}},
        {"a quarter turn", {50, 50, 0, 1}, {50, 38, 1, 1}, {60, 50, 0, 0}},
    };
    for (const Uint32 format : kFormats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (const Color4B& tint : kTints) {
                Surface filtered(format), nearest(format);
                std::vector<std::uint32_t> texels;
                convertTexels(filtered.s, rgba.data(), tw, th, texels);
                // Goes through drawSoftQuad with linear sampling asked for, not straight to
                // drawSoftQuadLinear, so the choice of path is tested along with the pixels.
                ASSERT_TRUE(drawSoftQuad(filtered.s, kClip, texels.data(), tw, th, c.bl, c.br, c.tl,
                                         tint, BlendMode::Alpha, nullptr, Sampling::Linear));
                ASSERT_TRUE(drawSoftQuad(nearest.s, kClip, texels.data(), tw, th, c.bl, c.br, c.tl,
                                         tint, BlendMode::Alpha));
                EXPECT_EQ(differing(filtered, nearest), 0);
            }
        }
    }
}

// A quad half a pixel off the texel centres is filtered (the dispatch does
// not take every upright quad to the nearest path).
TEST(SoftQuadLinearTest, HalfPixelOffsetIsFiltered) {
    Surface filtered(SDL_PIXELFORMAT_ARGB8888), nearest(SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(6);
    const std::vector<std::uint8_t> rgba = randomPicture(rng, 8, 8);
    std::vector<std::uint32_t> texels;
    convertTexels(filtered.s, rgba.data(), 8, 8, texels);
    // The quad keeps the picture's size, but its corners lie on pixel centres. Pixel 21, with its
    // centre at 21.5, samples u = 1.0: halfway between the centres of texels 0 and 1, so both
    // weigh 128.
    const SoftPoint bl{20.5f, 38.5f, 0, 1}, br{28.5f, 38.5f, 1, 1}, tl{20.5f, 30.5f, 0, 0};
    ASSERT_TRUE(drawSoftQuad(filtered.s, kClip, texels.data(), 8, 8, bl, br, tl,
                             Color4B{255, 255, 255, 255}, BlendMode::Alpha, nullptr,
                             Sampling::Linear));
    ASSERT_TRUE(drawSoftQuad(nearest.s, kClip, texels.data(), 8, 8, bl, br, tl,
                             Color4B{255, 255, 255, 255}, BlendMode::Alpha));
    // The quad covers about 64 pixels. A floor of 20 leaves room for clear texels and chance
    // matches, yet fails if the filter was skipped.
    EXPECT_GT(differing(filtered, nearest), 20);
}

// A white disc on clear black texels, turned and enlarged over white: a
// filter of straight colours would draw a grey ring where the disc meets its
// clear surround; weighted by alpha, every pixel stays white.
TEST(SoftQuadLinearTest, EdgesFadeToTheBackgroundWithoutDarkening) {
    const int n = 16;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
            // A disc of radius 6 about the middle leaves two clear texels at each side, so its
            // whole outline meets clear black ones.
            if (dx * dx + dy * dy > 36.f) continue;
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    for (const Uint32 format : kFormats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Surface s(format);
        SDL_FillRect(s.s, nullptr, SDL_MapRGBA(s.s->format, 255, 255, 255, 255));
        std::vector<std::uint32_t> texels;
        convertTexels(s.s, rgba.data(), n, n, texels);
        // Sixteen texels over 70 pixels is more than four pixels to a texel, which puts many
        // samples between the disc and its surround.
        const float c = std::cos(0.5f), sn = std::sin(0.5f), size = 70.f;
        const SoftPoint bl{40, 100, 0, 1}, br{40 + size * c, 100 + size * sn, 1, 1},
            tl{40 + size * sn, 100 - size * c, 0, 0};
        // The second tint draws a half clear disc over the first. White weighted by alpha a gives
        // a + (255 - a) = 255, so the check can ask for exactly 255 with no tolerance.
        for (const Color4B& tint : {Color4B{255, 255, 255, 255}, Color4B{255, 255, 255, 128}})
            ASSERT_TRUE(drawSoftQuadLinear(s.s, kClip, texels.data(), n, n, bl, br, tl, tint,
                                           BlendMode::Alpha));
        int darker = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const SDL_Color p = s.at(x, y);
                if (p.r < 255 || p.g < 255 || p.b < 255) ++darker;
            }
        EXPECT_EQ(darker, 0);
    }
}

// Two frames side by side in one sheet: a quad of the left (red) frame,
// turned and enlarged, never reads the right (blue) one.
TEST(SoftQuadLinearTest, TapsStayInsideTheQuadsFrame) {
    const int tw = 16, th = 8;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(tw * th * 4));
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * tw + x) * 4)];
            p[0] = x < 8 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 8 ? 0 : 255;
            p[3] = 255;
        }
    Surface s(SDL_PIXELFORMAT_ARGB8888);
    // On black, any blue in the result must have come from the right frame's texels.
    SDL_FillRect(s.s, nullptr, SDL_MapRGBA(s.s->format, 0, 0, 0, 255));
    std::vector<std::uint32_t> texels;
    convertTexels(s.s, rgba.data(), tw, th, texels);
    const float c = std::cos(0.3f), sn = std::sin(0.3f), size = 60.f;
    // br stops at u = 0.5, the border between columns 7 and 8. At u = 7.9 the filter would take
    // columns 7 and 8, and 8 is blue, so the tap has to be held at 7. At 7.5 pixels to a texel,
    // several pixels along that edge are affected.
    const SoftPoint bl{30, 90, 0, 1}, br{30 + size * c, 90 + size * sn, 0.5f, 1},
        tl{30 + size * sn, 90 - size * c, 0, 0};
    ASSERT_TRUE(drawSoftQuadLinear(s.s, kClip, texels.data(), tw, th, bl, br, tl,
                                   Color4B{255, 255, 255, 255}, BlendMode::Alpha));
    int blue = 0, red = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const SDL_Color p = s.at(x, y);
            blue += p.b > 0 ? 1 : 0;
            red += p.r > 0 ? 1 : 0;
        }
    EXPECT_EQ(blue, 0);
    // The quad's area is about 3600 pixels and it lies wholly on the surface. This keeps the blue
    // check from passing because nothing was drawn.
    EXPECT_GT(red, 1000);
}

}  // namespace
