// The packed row kernels of the direct quad drawing give, bit for bit, the
// pictures of the one-channel-at-a-time path: the same random quads (turned,
// scaled, hanging off the surface; plain, tinted and black-tinted shadows;
// every blend mode) drawn through the packed kernels and through the general
// path into two copies of the same surface; pictures of one colour too.
// Quads that pass over the clear ends of their rows and copies that go by
// runs of texels draw what the plain paths draw.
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
    expectBothPathsAlike(rgba, tw, th, rng);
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

namespace {

// A 48 × 40 atlas: an opaque border (the neighbouring frames) around a
// 40 × 32 frame at (4, 4) holding a disc and a stroke of half-clear texels in
// clear surroundings.
std::vector<std::uint8_t> atlasWithFrame(int& tw, int& th, SDL_Rect& frame) {
    tw = 48;
    th = 40;
    frame = SDL_Rect{4, 4, 40, 32};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(tw * th * 4), 0);
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * tw + x) * 4)];
            const bool inFrame =
                x >= frame.x && x < frame.x + frame.w && y >= frame.y && y < frame.y + frame.h;
            const float dx = static_cast<float>(x - 22), dy = static_cast<float>(y - 20);
            std::uint8_t a = 0;
            if (!inFrame)
                a = 255;
            else if (dx * dx + dy * dy < 90.f)
                a = 255;
            else if (x - y == 14)
                a = 100;
            p[0] = static_cast<std::uint8_t>(x * 5);
            p[1] = static_cast<std::uint8_t>(y * 6);
            p[2] = static_cast<std::uint8_t>(200 - x);
            p[3] = a;
        }
    }
    return rgba;
}

}  // namespace

// The clearance of a frame: each block's radius is the smallest chessboard
// distance from its texels to a texel that is not clear (within the frame and
// its one-texel ring), capped at 255 — checked against a plain search.
TEST(SoftQuadTest, ClearanceIsTheDistanceToTheNearestTexelThatIsNotClear) {
    int tw = 0, th = 0;
    SDL_Rect frame;
    const std::vector<std::uint8_t> rgba = atlasWithFrame(tw, th, frame);
    Surface s(SDL_PIXELFORMAT_ARGB8888);
    std::vector<std::uint32_t> texels;
    convertTexels(s.s, rgba.data(), tw, th, texels);
    const SDL_Rect rects[] = {frame, SDL_Rect{0, 0, 48, 40}, SDL_Rect{10, 6, 9, 5},
                              SDL_Rect{30, 30, 18, 10}};
    for (const SDL_Rect& rect : rects) {
        SCOPED_TRACE(testing::Message()
                     << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h);
        SoftClearance c;
        clearanceOf(texels.data(), tw, th, rect, c);
        const SDL_Rect& a = c.area;
        EXPECT_EQ(a.x, std::max(rect.x - 1, 0));
        EXPECT_EQ(a.y, std::max(rect.y - 1, 0));
        EXPECT_EQ(a.x + a.w, std::min(rect.x + rect.w + 1, tw));
        EXPECT_EQ(a.y + a.h, std::min(rect.y + rect.h + 1, th));
        ASSERT_EQ(c.blocksWide, (a.w + 3) / 4);
        ASSERT_EQ(c.radius.size(), static_cast<std::size_t>(c.blocksWide * ((a.h + 3) / 4)));
        for (int by = 0; by * 4 < a.h; ++by) {
            for (int bx = 0; bx * 4 < a.w; ++bx) {
                int want = 255;
                for (int y = by * 4; y < std::min(by * 4 + 4, a.h); ++y) {
                    for (int x = bx * 4; x < std::min(bx * 4 + 4, a.w); ++x) {
                        for (int oy = 0; oy < a.h; ++oy) {
                            for (int ox = 0; ox < a.w; ++ox) {
                                if ((texels[(a.y + oy) * tw + a.x + ox] >> 24) == 0) continue;
                                want = std::min(want, std::max(std::abs(ox - x), std::abs(oy - y)));
                            }
                        }
                    }
                }
                EXPECT_EQ(c.radius[by * c.blocksWide + bx], want) << bx << "," << by;
            }
        }
    }
}

// Quads drawn with the frame's clearance (passing over the clear ends of
// their rows) leave the pixels drawn without it, in every turn and scale,
// down to texels of the neighbouring frames a rounding brings in.
TEST(SoftQuadTest, QuadsPassingOverClearEndsDrawTheSamePixels) {
    int tw = 0, th = 0;
    SDL_Rect frame;
    const std::vector<std::uint8_t> rgba = atlasWithFrame(tw, th, frame);
    std::mt19937 rng(31);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Surface with(format), without(format);
        for (Surface* s : {&with, &without})
            SDL_FillRect(s->s, nullptr, SDL_MapRGBA(s->s->format, 40, 90, 140, 200));
        std::vector<std::uint32_t> texels;
        convertTexels(with.s, rgba.data(), tw, th, texels);
        std::vector<std::uint8_t> alphas;
        texelAlphas(texels, alphas);
        SoftClearance clearance;
        clearanceOf(texels.data(), tw, th, frame, clearance);
        const float u0 = static_cast<float>(frame.x) / static_cast<float>(tw);
        const float u1 = static_cast<float>(frame.x + frame.w) / static_cast<float>(tw);
        const float v0 = static_cast<float>(frame.y) / static_cast<float>(th);
        const float v1 = static_cast<float>(frame.y + frame.h) / static_cast<float>(th);
        const SDL_Rect clip{0, 0, 160, 120};
        const Color4B tints[] = {{255, 255, 255, 255}, {0, 0, 0, 128}, {255, 255, 255, 90}};
        for (int q = 0; q < 200; ++q) {
            const float cx = static_cast<float>(uni(-30, 170)) + 0.37f,
                        cy = static_cast<float>(uni(-30, 150)) + 0.61f;
            const float angle = static_cast<float>(uni(0, 3599)) * 3.14159265f / 1800.f;
            const float scale = static_cast<float>(uni(25, 400)) / 100.f;
            const float w = 40.f * scale, h = 32.f * scale;
            const float c = std::cos(angle), sn = std::sin(angle);
            const SoftPoint bl{cx, cy, u0, v1};
            const SoftPoint br{cx + w * c, cy + w * sn, u1, v1};
            const SoftPoint tl{cx + h * sn, cy - h * c, u0, v0};
            const Color4B tint = tints[uni(0, 2)];
            ASSERT_TRUE(drawSoftQuad(with.s, clip, texels.data(), tw, th, bl, br, tl, tint,
                                     BlendMode::Alpha, alphas.data(), &clearance));
            ASSERT_TRUE(drawSoftQuad(without.s, clip, texels.data(), tw, th, bl, br, tl, tint,
                                     BlendMode::Alpha, alphas.data()));
        }
        int differ = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const SDL_Color a = with.at(x, y), b = without.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differ;
            }
        EXPECT_EQ(differ, 0);
    }
}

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
