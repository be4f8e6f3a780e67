// The packed row kernels of the direct quad drawing give, bit for bit, the
// pictures of the one-channel-at-a-time path: the same random quads (turned,
// scaled, hanging off the surface; plain, tinted and black-tinted shadows;
// every blend mode) drawn through the packed kernels and through the general
// path into two copies of the same surface; pictures of one colour too.
// Copies that go by runs of texels draw what the plain paths draw.
#include "engine/sdl/SoftQuad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using namespace engine;
using namespace engine::sdl;

struct Surface {
    SDL_Surface* s;
    explicit Surface(Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    SDL_Color at(int x, int y) const {
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

// The same random quads of a tw × th picture through both paths leave the
// same pixels in every surface layout.
void expectBothPathsAlike(const std::vector<std::uint8_t>& rgba, int tw, int th,
                          std::mt19937& rng) {
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const Uint32 format :
         {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_XRGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const bool withAlpha = format != SDL_PIXELFORMAT_XRGB8888;
        Surface packed(format), general(format);
        ASSERT_TRUE(softDrawSupports(packed.s));
        ASSERT_TRUE(softDrawSupports(general.s));
        for (Surface* s : {&packed, &general})
            SDL_FillRect(s->s, nullptr, SDL_MapRGBA(s->s->format, 40, 90, 140, 200));
        std::vector<std::uint32_t> tp, tg;
        convertTexels(packed.s, rgba.data(), tw, th, tp);
        convertTexels(general.s, rgba.data(), tw, th, tg);
        // Every other packed quad takes its shadows from the alphas alone.
        std::vector<std::uint8_t> alphas;
        texelAlphas(tp, alphas);
        SoftRuns runs;
        texelRuns(tp, tw, th, runs);
        const SDL_Rect clip{0, 0, 160, 120};
        const Color4B tints[] = {{255, 255, 255, 255}, {0, 0, 0, 128},      {0, 0, 0, 255},
                                 {200, 120, 30, 255},  {255, 255, 255, 90}, {90, 200, 255, 170}};
        const BlendMode blends[] = {BlendMode::Alpha, BlendMode::Alpha, BlendMode::Alpha,
                                    BlendMode::Additive, BlendMode::Opaque};
        for (int q = 0; q < 120; ++q) {
            const float cx = static_cast<float>(uni(-20, 180)),
                        cy = static_cast<float>(uni(-20, 140));
            const float angle = static_cast<float>(uni(0, 359)) * 3.14159265f / 180.f;
            const float w = static_cast<float>(uni(6, 70)), h = static_cast<float>(uni(6, 50));
            const float c = std::cos(angle), sn = std::sin(angle);
            const SoftPoint bl{cx, cy, 0.f, 1.f};
            const SoftPoint br{cx + w * c, cy + w * sn, 1.f, 1.f};
            const SoftPoint tl{cx + h * sn, cy - h * c, 0.f, 0.f};
            const Color4B tint = tints[uni(0, 5)];
            const BlendMode blend = blends[uni(0, 4)];
            ASSERT_TRUE(drawSoftQuad(packed.s, clip, tp.data(), tw, th, bl, br, tl, tint, blend,
                                     q % 2 ? alphas.data() : nullptr));
            setSoftQuadGeneralOnly(true);
            const bool drawn =
                drawSoftQuad(general.s, clip, tg.data(), tw, th, bl, br, tl, tint, blend);
            setSoftQuadGeneralOnly(false);
            ASSERT_TRUE(drawn);
        }
        // Upright copies (tinted ones take the same kernels; every other
        // packed one goes by the texels' runs).
        for (int q = 0; q < 40; ++q) {
            const SDL_Rect src{uni(0, tw - 1), uni(0, th - 1), uni(1, tw), uni(1, th)};
            const int dx = uni(-10, 160), dy = uni(-10, 120);
            const Color4B tint = tints[uni(0, 5)];
            drawSoftCopy(packed.s, clip, tp.data(), tw, th, src, dx, dy, tint, BlendMode::Alpha,
                         alphas.data(), q % 2 ? &runs : nullptr);
            setSoftQuadGeneralOnly(true);
            drawSoftCopy(general.s, clip, tg.data(), tw, th, src, dx, dy, tint, BlendMode::Alpha);
            setSoftQuadGeneralOnly(false);
        }
        int differ = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                const SDL_Color p = packed.at(x, y), g = general.at(x, y);
                if (p.r != g.r || p.g != g.g || p.b != g.b || (withAlpha && p.a != g.a)) ++differ;
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

TEST(SoftQuadTest, PackedKernelsMatchTheGeneralPathBitForBit) {
    std::mt19937 rng(20260102);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // A 24 x 16 picture: opaque, clear and half-clear texels.
    const int tw = 24, th = 16;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(tw * th * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(uni(0, 255));
        const int kind = uni(0, 3);
        rgba[i + 3] = static_cast<std::uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : uni(1, 254));
    }
    // Eight pixels at a time (where this CPU can) and four at a time.
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "eight at a time" : "four at a time");
        setSoftQuadWideRows(wide);
        expectBothPathsAlike(rgba, tw, th, rng);
    }
    setSoftQuadWideRows(true);
}

// Long rows of sprite-like texels (runs of clear, opaque and half-clear
// texels, as at a fish's outline) through both widths and the general path.
TEST(SoftQuadTest, LongRowsMatchTheGeneralPathAtBothWidths) {
    std::mt19937 rng(8);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int tw = 96, th = 64;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(tw * th * 4));
    for (int y = 0; y < th; ++y) {
        int x = 0;
        while (x < tw) {
            const int run = uni(1, 20), kind = uni(0, 2);
            for (int k = 0; k < run && x < tw; ++k, ++x) {
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * tw + x) * 4)];
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(uni(0, 255));
                p[3] = static_cast<std::uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : uni(1, 254));
            }
        }
    }
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "eight at a time" : "four at a time");
        setSoftQuadWideRows(wide);
        expectBothPathsAlike(rgba, tw, th, rng);
    }
    setSoftQuadWideRows(true);
}

// Pictures of one colour (coloured rectangles, read once and filled where
// the result does not depend on the destination) against the general path:
// opaque, half clear, clear.
TEST(SoftQuadTest, OneColourPicturesMatchTheGeneralPath) {
    std::mt19937 rng(7);
    for (const std::uint8_t alpha : {255, 128, 0}) {
        SCOPED_TRACE(static_cast<int>(alpha));
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {8, 40, 82, alpha});
        expectBothPathsAlike(rgba, 2, 2, rng);
    }
}

// A tint with alpha 0 (faded-out sprites) leaves every pixel as it was, for
// turned quads and upright copies alike.
TEST(SoftQuadTest, ClearTintLeavesTheSurfaceAlone) {
    Surface s(SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s.s, nullptr, SDL_MapRGBA(s.s->format, 40, 90, 140, 200));
    const std::vector<std::uint8_t> rgba(8 * 8 * 4, 255);
    std::vector<std::uint32_t> texels;
    convertTexels(s.s, rgba.data(), 8, 8, texels);
    const SDL_Rect clip{0, 0, 160, 120};
    for (const Color4B tint : {Color4B{255, 255, 255, 0}, Color4B{0, 0, 0, 0}}) {
        ASSERT_TRUE(drawSoftQuad(s.s, clip, texels.data(), 8, 8, {10, 40, 0, 1}, {50, 30, 1, 1},
                                 {20, 0, 0, 0}, tint, BlendMode::Alpha));
        drawSoftCopy(s.s, clip, texels.data(), 8, 8, SDL_Rect{0, 0, 8, 8}, 60, 60, tint,
                     BlendMode::Alpha);
    }
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            const SDL_Color c = s.at(x, y);
            ASSERT_TRUE(c.r == 40 && c.g == 90 && c.b == 140 && c.a == 200) << x << "," << y;
        }
    }
}

}  // namespace

// Runs along each row: opaque and partly clear texels apart, clear ones
// between; pictures too wide for the columns get none.
TEST(SoftQuadTest, TexelRunsSplitRowsByCoverage) {
    struct Case {
        std::vector<int> alphas;             // one row
        std::vector<std::vector<int>> runs;  // begin, end, opaque
    };
    const Case cases[] = {
        {{0, 0, 0}, {}},
        {{255, 255, 255}, {{0, 3, 1}}},
        {{0, 255, 255, 0, 255}, {{1, 3, 1}, {4, 5, 1}}},
        {{10, 255, 255, 128, 0, 1}, {{0, 1, 0}, {1, 3, 1}, {3, 4, 0}, {5, 6, 0}}},
        {{254, 254, 0, 0, 255}, {{0, 2, 0}, {4, 5, 1}}},
    };
    for (const Case& c : cases) {
        const int w = static_cast<int>(c.alphas.size());
        std::vector<std::uint32_t> texels;
        // Two rows: the case, then the same row reversed.
        for (int a : c.alphas) texels.push_back(static_cast<std::uint32_t>(a) << 24 | 0x123456u);
        for (int i = w - 1; i >= 0; --i)
            texels.push_back(static_cast<std::uint32_t>(c.alphas[i]) << 24 | 0x654321u);
        SoftRuns runs;
        texelRuns(texels, w, 2, runs);
        ASSERT_EQ(runs.rowStart.size(), 3u);
        ASSERT_EQ(runs.rowStart[0], 0u);
        ASSERT_EQ(runs.rowStart[1], c.runs.size());
        ASSERT_EQ(runs.rowStart[2], 2 * c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const SoftRun& r = runs.runs[i];
            EXPECT_EQ(r.begin, c.runs[i][0]);
            EXPECT_EQ(r.end, c.runs[i][1]);
            EXPECT_EQ(r.opaque, c.runs[i][2] == 1);
            // Mirrored in the second row, in reverse order.
            const SoftRun& m = runs.runs[2 * c.runs.size() - 1 - i];
            EXPECT_EQ(m.begin, w - c.runs[i][1]);
            EXPECT_EQ(m.end, w - c.runs[i][0]);
            EXPECT_EQ(m.opaque, r.opaque);
        }
    }
    SoftRuns wide;
    wide.runs.push_back(SoftRun{0, 1, true});  // emptied
    texelRuns(std::vector<std::uint32_t>(70000, 0xFF000000u), 70000, 1, wide);
    EXPECT_TRUE(wide.rowStart.empty());
    EXPECT_TRUE(wide.runs.empty());
}
