#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/sdl/RenderTarget.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// A 2 × 2 picture: red, green / blue, white (top row first).
class TinyTexture : public RenderTexture {
public:
    int pixelsWide() const override { return 2; }
    int pixelsHigh() const override { return 2; }
    const std::uint8_t* rgbaPixels() const override { return m_px; }

private:
    std::uint8_t m_px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
};

Vertex vert(float x, float y, float u, float v, Color4B c = Color4B::WHITE) {
    Vertex out;
    out.pos = {x, y};
    out.color = c;
    out.u = u;
    out.v = v;
    return out;
}

bool near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
}

}  // namespace

TEST(ViewMappingTest, DesignPointsMapBothWaysAtTwoWindowSizes) {
    struct Case {
        int w, h;
        ScalePolicy policy;
        float px, py;  // where the design point (568, 320) lands
        float bottomLeftY;
    } cases[] = {
        {1136, 640, ScalePolicy::Stretch, 568, 320, 640},
        {568, 640, ScalePolicy::Stretch, 284, 320, 640},
        {1136, 1280, ScalePolicy::Letterbox, 568, 640, 960},
    };
    for (const auto& c : cases) {
        auto m = ViewMapping::make(c.w, c.h, c.policy);
        EXPECT_FLOAT_EQ(m.toPixelX(568), c.px);
        EXPECT_FLOAT_EQ(m.toPixelY(320), c.py);
        EXPECT_FLOAT_EQ(m.toPixelY(0), c.bottomLeftY);
        Vec2 back = m.toDesign(m.toPixelX(100), m.toPixelY(50));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 50, 1e-3);
    }
}

TEST(SdlRendererTest, OffscreenFrameShowsTexturedAndPlainGeometryAndClips) {
    auto target = OffscreenTarget::create(1136, 640);
    ASSERT_TRUE(target);
    TinyTexture tex;
    Renderer& r = target->renderer();
    r.beginFrame(Color4B{10, 20, 30, 255});
    // A plain yellow rectangle at the bottom left.
    r.drawQuad(nullptr, vert(0, 0, 0, 0, Color4B{255, 255, 0, 255}),
               vert(100, 0, 0, 0, Color4B{255, 255, 0, 255}),
               vert(0, 100, 0, 0, Color4B{255, 255, 0, 255}),
               vert(100, 100, 0, 0, Color4B{255, 255, 0, 255}), BlendMode::Alpha);
    // The 2 × 2 picture stretched over (500..700, 300..500): top-left red.
    r.drawQuad(&tex, vert(500, 300, 0, 1), vert(700, 300, 1, 1), vert(500, 500, 0, 0),
               vert(700, 500, 1, 0), BlendMode::Alpha);
    // A clipped rectangle: only x < 950 survives.
    r.pushClipRect(Rect{900, 0, 50, 640});
    r.drawQuad(nullptr, vert(900, 0, 0, 0, Color4B{255, 0, 255, 255}),
               vert(1000, 0, 0, 0, Color4B{255, 0, 255, 255}),
               vert(900, 100, 0, 0, Color4B{255, 0, 255, 255}),
               vert(1000, 100, 0, 0, Color4B{255, 0, 255, 255}), BlendMode::Alpha);
    r.popClipRect();
    r.endFrame();
    target->present();

    EXPECT_TRUE(near(target->pixelAt(50, 590), 255, 255, 0));     // design (50, 50)
    EXPECT_TRUE(near(target->pixelAt(300, 300), 10, 20, 30));     // background
    EXPECT_TRUE(near(target->pixelAt(520, 160), 255, 0, 0));      // picture top-left
    EXPECT_TRUE(near(target->pixelAt(680, 320), 255, 255, 255));  // picture bottom-right
    EXPECT_TRUE(near(target->pixelAt(920, 600), 255, 0, 255));    // inside the clip
    EXPECT_TRUE(near(target->pixelAt(980, 600), 10, 20, 30));     // clipped away

    fishtest::TempDir dir;
    ASSERT_TRUE(target->screenshot(dir.file("shots/frame.png")));
    SDL_Surface* png = IMG_Load(dir.file("shots/frame.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1136);
    EXPECT_EQ(png->h, 640);
    SDL_FreeSurface(png);
}

TEST(SdlRendererTest, DrawsWithTheSameTextureMergeIntoOneCall) {
    auto target = OffscreenTarget::create(320, 180);
    ASSERT_TRUE(target);
    TinyTexture tex;
    Renderer& r = target->renderer();
    // Upright quads would become plain copies or be drawn directly; force
    // the geometry path.
    target->renderer().setCopyUprightQuads(false);
    target->renderer().setSoftQuads(false);
    r.beginFrame(Color4B::BLACK);
    for (int i = 0; i < 100; ++i) {
        float x = static_cast<float>(i * 10);
        r.drawQuad(&tex, vert(x, 0, 0, 1), vert(x + 8, 0, 1, 1), vert(x, 8, 0, 0),
                   vert(x + 8, 8, 1, 0), BlendMode::Alpha);
    }
    r.drawQuad(nullptr, vert(0, 0, 0, 0), vert(1, 0, 0, 0), vert(0, 1, 0, 0), vert(1, 1, 0, 0),
               BlendMode::Additive);
    r.endFrame();
    EXPECT_EQ(target->renderer().lastFrameStats().geometryCalls, 2u);
    EXPECT_EQ(target->renderer().lastFrameStats().triangles, 202u);
    EXPECT_EQ(target->renderer().lastFrameStats().uploads, 1u);
    // The next frame reuses the upload.
    r.beginFrame(Color4B::BLACK);
    r.drawQuad(&tex, vert(0, 0, 0, 1), vert(8, 0, 1, 1), vert(0, 8, 0, 0), vert(8, 8, 1, 0),
               BlendMode::Alpha);
    r.endFrame();
    EXPECT_EQ(target->renderer().lastFrameStats().uploads, 0u);
}

// A picture whose size changes, as a label's does when its text does: w × 1
// texels of one colour, a new revision each time.
class ResizedTexture : public RenderTexture {
public:
    void set(int w, std::uint8_t red) {
        m_w = w;
        m_px.assign(static_cast<std::size_t>(w) * 4, 255);
        for (int x = 0; x < w; ++x) m_px[static_cast<std::size_t>(x) * 4 + 1] = red ? 0 : 255;
        ++m_revision;
    }
    int pixelsWide() const override { return m_w; }
    int pixelsHigh() const override { return 1; }
    const std::uint8_t* rgbaPixels() const override { return m_px.data(); }
    std::uint64_t revision() const override { return m_revision; }

private:
    int m_w = 0;
    std::vector<std::uint8_t> m_px;
    std::uint64_t m_revision = 0;
};

TEST(SdlRendererTest, APictureBackAtAnEarlierSizeReusesThatTexture) {
    auto target = OffscreenTarget::create(64, 32);
    ASSERT_TRUE(target);
    SdlRenderer& r = target->renderer();
    r.setDesignSize(64.f, 32.f);
    r.setSoftQuads(false);
    ResizedTexture tex;
    struct Step {
        int w;
        std::uint8_t red;
        std::size_t created;  // textures made for this frame's upload
    } steps[] = {
        {4, 1, 1},  // first use
        {6, 0, 1},  // a new size
        {4, 0, 0},  // back at 4: the texture of the first frame
        {6, 1, 0},  // and at 6 again
        {6, 0, 0},  // same size, new pixels: updated in place
        {5, 1, 1},  // a size not seen before
    };
    for (const Step& s : steps) {
        tex.set(s.w, s.red);
        r.beginFrame(Color4B::BLACK);
        const float w = static_cast<float>(s.w);
        r.drawQuad(&tex, vert(0, 0, 0, 1), vert(w, 0, 1, 1), vert(0, 1, 0, 0), vert(w, 1, 1, 0),
                   BlendMode::Opaque);
        r.endFrame();
        SCOPED_TRACE(testing::Message() << "width " << s.w);
        EXPECT_EQ(r.lastFrameStats().uploads, 1u);
        EXPECT_EQ(r.lastFrameStats().created, s.created);
        // The reused texture shows this frame's pixels, not those of before.
        const ViewMapping& m = r.mapping();
        const SDL_Color c =
            target->pixelAt(static_cast<int>(m.toPixelX(0.5f)), static_cast<int>(m.toPixelY(0.5f)));
        EXPECT_TRUE(s.red ? near(c, 255, 0, 255) : near(c, 255, 255, 255))
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(SdlRendererTest, UprightQuadsAreCopiesAndRotatedOnesGeometry) {
    auto target = OffscreenTarget::create(320, 180);
    ASSERT_TRUE(target);
    TinyTexture tex;
    Renderer& r = target->renderer();
    r.beginFrame(Color4B::BLACK);
    for (int i = 0; i < 10; ++i) {
        float x = static_cast<float>(i * 20);
        r.drawQuad(&tex, vert(x, 0, 0, 1), vert(x + 8, 0, 1, 1), vert(x, 8, 0, 0),
                   vert(x + 8, 8, 1, 0), BlendMode::Alpha);
    }
    // A rotated diamond and a horizontally flipped quad cannot be copies.
    r.drawQuad(&tex, vert(50, 40, 0, 1), vert(60, 50, 1, 1), vert(40, 50, 0, 0), vert(50, 60, 1, 0),
               BlendMode::Alpha);
    r.drawQuad(&tex, vert(100, 40, 1, 1), vert(110, 40, 0, 1), vert(100, 50, 1, 0),
               vert(110, 50, 0, 0), BlendMode::Alpha);
    r.endFrame();
    const auto& st = target->renderer().lastFrameStats();
    // (2 x 2 texels drawn at 2 x 2 pixels here: copied straight into the surface.)
    EXPECT_EQ(st.copies + st.softCopies, 10u);
    EXPECT_EQ(st.softQuads, 2u);  // drawn straight into the offscreen surface
    EXPECT_EQ(st.geometryCalls, 0u);
    EXPECT_EQ(st.triangles, 24u);
}

TEST(SdlRendererTest, DirectlyDrawnRotatedQuadsShowEachTexelWhereItBelongs) {
    // A 45-degree diamond of the 2 x 2 picture: its left corner is the
    // picture's top-left texel (red), top is top-right (green), right is
    // bottom-right (white), bottom is bottom-left (blue).
    TinyTexture tex;
    auto target = OffscreenTarget::create(200, 200);
    ASSERT_TRUE(target);
    target->renderer().setDesignSize(200, 200);
    Renderer& r = target->renderer();
    r.beginFrame(Color4B{10, 20, 30, 255});
    r.drawQuad(&tex, vert(100, 20, 0, 1), vert(180, 100, 1, 1), vert(20, 100, 0, 0),
               vert(100, 180, 1, 0), BlendMode::Alpha);
    r.endFrame();
    target->present();
    EXPECT_EQ(target->renderer().lastFrameStats().softQuads, 1u);
    EXPECT_TRUE(near(target->pixelAt(60, 100), 255, 0, 0));
    EXPECT_TRUE(near(target->pixelAt(100, 60), 0, 255, 0));
    EXPECT_TRUE(near(target->pixelAt(140, 100), 255, 255, 255));
    EXPECT_TRUE(near(target->pixelAt(100, 140), 0, 0, 255));
    EXPECT_TRUE(near(target->pixelAt(10, 10), 10, 20, 30));  // outside the diamond
    EXPECT_TRUE(near(target->pixelAt(190, 190), 10, 20, 30));
}

TEST(SdlRendererTest, LayerOpacityCompositesTheSubtreeOnce) {
    auto target = OffscreenTarget::create(200, 100);
    ASSERT_TRUE(target);
    sdl::SdlRenderer& r = target->renderer();
    r.setDesignSize(200, 100);
    const Color4B red{255, 0, 0, 255};
    r.beginFrame(Color4B::BLACK);
    r.pushLayerOpacity(128);
    // Two overlapping opaque rectangles: inside a layer they do not add up.
    r.drawQuad(nullptr, vert(0, 0, 0, 0, red), vert(100, 0, 0, 0, red), vert(0, 100, 0, 0, red),
               vert(100, 100, 0, 0, red), BlendMode::Alpha);
    r.drawQuad(nullptr, vert(50, 0, 0, 0, red), vert(150, 0, 0, 0, red), vert(50, 100, 0, 0, red),
               vert(150, 100, 0, 0, red), BlendMode::Alpha);
    r.popLayerOpacity();
    r.endFrame();
    target->present();
    SDL_Color a = target->pixelAt(25, 50);
    SDL_Color b = target->pixelAt(75, 50);
    EXPECT_NEAR(a.r, 128, 6);
    EXPECT_NEAR(b.r, 128, 6);
    EXPECT_TRUE(near(target->pixelAt(180, 50), 0, 0, 0));
}

namespace {

// A 6 × 5 picture with every kind of texel: opaque, clear and half
// transparent, in varied colours.
class AlphaTexture : public RenderTexture {
public:
    AlphaTexture() {
        for (int i = 0; i < 30; ++i) {
            std::uint8_t* p = m_px + i * 4;
            p[0] = static_cast<std::uint8_t>(40 * i);
            p[1] = static_cast<std::uint8_t>(255 - 8 * i);
            p[2] = static_cast<std::uint8_t>(90 + 5 * i);
            p[3] = static_cast<std::uint8_t>(i % 3 == 0 ? 255 : i % 3 == 1 ? 0 : 100 + 4 * i);
        }
    }
    int pixelsWide() const override { return 6; }
    int pixelsHigh() const override { return 5; }
    const std::uint8_t* rgbaPixels() const override { return m_px; }

private:
    std::uint8_t m_px[120];
};

// Draws the picture at its own size at several places (some half off the
// output or outside a clip), in each blend mode and with a tint.
void drawUprightScene(Renderer& r, const RenderTexture& tex) {
    r.beginFrame(Color4B{30, 60, 90, 255});
    const Color4B tint{200, 120, 255, 160};
    struct Place {
        float x, y;
        BlendMode blend;
        Color4B color;
    } places[] = {
        {10, 10, BlendMode::Alpha, Color4B::WHITE},    {20.7f, 10.2f, BlendMode::Alpha, tint},
        {30, 10, BlendMode::Additive, Color4B::WHITE}, {40, 10, BlendMode::Opaque, Color4B::WHITE},
        {-3, 20, BlendMode::Alpha, Color4B::WHITE},    {60, 37, BlendMode::Alpha, Color4B::WHITE},
        {12, 12, BlendMode::Alpha, Color4B::WHITE},  // over the first one
    };
    for (const Place& p : places) {
        const Color4B c = p.color;
        r.drawQuad(&tex, vert(p.x, p.y, 0, 1, c), vert(p.x + 6, p.y, 1, 1, c),
                   vert(p.x, p.y + 5, 0, 0, c), vert(p.x + 6, p.y + 5, 1, 0, c), p.blend);
    }
    // Inside a clip that cuts the picture in half.
    r.pushClipRect(Rect{50, 0, 3, 40});
    r.drawQuad(&tex, vert(50, 20, 0, 1), vert(56, 20, 1, 1), vert(50, 25, 0, 0), vert(56, 25, 1, 0),
               BlendMode::Alpha);
    r.popClipRect();
    r.endFrame();
}

}  // namespace

TEST(SdlRendererTest, DirectUprightCopiesMatchSdlsOwnBlits) {
    AlphaTexture tex;
    auto direct = OffscreenTarget::create(80, 40);
    auto viaSdl = OffscreenTarget::create(80, 40);
    ASSERT_TRUE(direct && viaSdl);
    direct->renderer().setDesignSize(80, 40);
    viaSdl->renderer().setDesignSize(80, 40);
    viaSdl->renderer().setSoftQuads(false);
    drawUprightScene(direct->renderer(), tex);
    drawUprightScene(viaSdl->renderer(), tex);
    direct->present();
    viaSdl->present();
    EXPECT_EQ(direct->renderer().lastFrameStats().softCopies, 8u);
    EXPECT_EQ(direct->renderer().lastFrameStats().copies, 0u);
    EXPECT_EQ(viaSdl->renderer().lastFrameStats().copies, 8u);
    int differing = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            SDL_Color a = direct->pixelAt(x, y), b = viaSdl->pixelAt(x, y);
            if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) {
                if (++differing <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(a.r) << " "
                                  << int(a.g) << " " << int(a.b) << " vs " << int(b.r) << " "
                                  << int(b.g) << " " << int(b.b);
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(SdlRendererTest, ScaledUprightQuadsAreCopiesUnlessDrawnIntoTheSurface) {
    // On a software surface they are drawn directly (SDL would make a scaled
    // surface for each copy); elsewhere they stay SDL's filtered copies.
    AlphaTexture tex;
    for (bool direct : {true, false}) {
        auto target = OffscreenTarget::create(80, 40);
        ASSERT_TRUE(target);
        target->renderer().setDesignSize(80, 40);
        target->renderer().setSoftQuads(direct);
        Renderer& r = target->renderer();
        r.beginFrame(Color4B::BLACK);
        r.drawQuad(&tex, vert(10, 10, 0, 1), vert(22, 10, 1, 1), vert(10, 20, 0, 0),
                   vert(22, 20, 1, 0), BlendMode::Alpha);
        r.endFrame();
        target->present();
        const auto& st = target->renderer().lastFrameStats();
        EXPECT_EQ(st.copies, direct ? 0u : 1u);
        EXPECT_EQ(st.softQuads, direct ? 1u : 0u);
        // The top-left texel (opaque) covers the top-left 2 x 2 pixels.
        SDL_Color c = target->pixelAt(10, 20);
        EXPECT_TRUE(near(c, 0, 255, 90)) << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
}

TEST(SdlRendererTest, QuadsInAnyTriangleOrderAreQuadsAndOtherShapesStayGeometry) {
    AlphaTexture tex;
    // A bar given as bottom-left, bottom-right, top-right, top-left, split
    // into two triangles in the orders bars, fans and strips use.
    const Vertex bar[4] = {vert(10, 10, 0, 1), vert(16, 10, 1, 1), vert(16, 15, 1, 0),
                           vert(10, 15, 0, 0)};
    const std::uint16_t orders[][6] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 3, 1, 2}, {2, 3, 0, 0, 1, 2}};
    for (const auto& order : orders) {
        auto target = OffscreenTarget::create(80, 40);
        ASSERT_TRUE(target);
        target->renderer().setDesignSize(80, 40);
        Renderer& r = target->renderer();
        r.beginFrame(Color4B::BLACK);
        r.drawTriangles(&tex, bar, 4, order, 6, BlendMode::Alpha);
        // A trapezoid in strip order is no parallelogram: SDL rasterises it.
        const Vertex trap[4] = {vert(30, 10, 0, 1), vert(40, 10, 1, 1), vert(32, 15, 0, 0),
                                vert(38, 15, 1, 0)};
        const std::uint16_t stripIdx[6] = {0, 1, 2, 2, 1, 3};
        r.drawTriangles(&tex, trap, 4, stripIdx, 6, BlendMode::Alpha);
        r.endFrame();
        target->present();
        const auto& st = target->renderer().lastFrameStats();
        EXPECT_EQ(st.softCopies, 1u) << order[0] << order[1] << order[2];
        EXPECT_EQ(st.geometryCalls, 1u);
        // The bar's top-left texel landed at its top-left pixel.
        SDL_Color c = target->pixelAt(10, 25);
        EXPECT_TRUE(near(c, 0, 255, 90)) << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
}

// With bars kept, nothing reaches them: neither plain geometry, nor the
// directly drawn picture paths, nor a clip pushed wider than the design area.
TEST(SdlRendererTest, LetterboxBarsStayBlackWhateverIsDrawnPastTheDesignArea) {
    const struct { int w, h; } windows[] = {{960, 720}, {700, 700}, {1200, 500}};
    for (const auto& win : windows) {
        SCOPED_TRACE(testing::Message() << win.w << "x" << win.h);
        auto target = OffscreenTarget::create(win.w, win.h);
        ASSERT_TRUE(target);
        SdlRenderer& r = target->renderer();
        r.setPolicy(ScalePolicy::Letterbox);
        TinyTexture tex;
        r.beginFrame(Color4B{10, 20, 30, 255});
        const Color4B red{255, 0, 0, 255};
        r.drawQuad(nullptr, vert(-600, -600, 0, 0, red), vert(1736, -600, 0, 0, red),
                   vert(-600, 1240, 0, 0, red), vert(1736, 1240, 0, 0, red), BlendMode::Alpha);
        r.drawQuad(&tex, vert(-300, -300, 0, 1), vert(1436, -300, 1, 1), vert(-300, 940, 0, 0),
                   vert(1436, 940, 1, 0), BlendMode::Alpha);
        r.pushClipRect(Rect{-1000, -1000, 4000, 4000});
        r.drawQuad(nullptr, vert(-600, -600, 0, 0, red), vert(1736, -600, 0, 0, red),
                   vert(-600, 1240, 0, 0, red), vert(1736, 1240, 0, 0, red), BlendMode::Alpha);
        r.popClipRect();
        r.endFrame();
        target->present();

        const ViewMapping& m = r.mapping();
        const int left = static_cast<int>(std::lround(m.offsetX));
        const int top = static_cast<int>(std::lround(m.offsetY));
        const int right = left + static_cast<int>(std::lround(m.designWidth * m.scaleX));
        const int bottom = top + static_cast<int>(std::lround(m.designHeight * m.scaleY));
        ASSERT_TRUE(left > 1 || top > 1);
        for (int y = 0; y < win.h; y += 7) {
            for (int x = 0; x < win.w; x += 7) {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                if (inside) continue;
                const SDL_Color c = target->pixelAt(x, y);
                ASSERT_TRUE(c.r == 0 && c.g == 0 && c.b == 0) << "bar pixel " << x << "," << y;
            }
        }
        EXPECT_FALSE(near(target->pixelAt(win.w / 2, win.h / 2), 10, 20, 30));
    }
}
