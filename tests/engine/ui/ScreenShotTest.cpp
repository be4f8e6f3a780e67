/*
 * Checks ScreenShot::capture by reading back the PNG it writes: the header bytes give the image
 * size and single pixels give the content. Tests put flat colour layers into the running scene
 * first, so the expected pixels are known exactly. A successful capture returns the path of the
 * file, a failed one an empty string.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "UiFixtures.h"
#include "engine/core/Layer.h"
#include "engine/platform/Log.h"
#include "engine/sdl/RenderTarget.h"
#include "engine/ui/ScreenShot.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A file that cannot be opened yields an empty vector, so callers check the size before indexing.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores integers with the highest byte first: 00 00 04 70 gives 0x470, which is 1136. The
// caller ensures that at + 3 is within the data.
std::uint32_t bigEndian32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

// The colour of one pixel of a PNG file (x right, y down), as 0xRRGGBB.
std::uint32_t pngPixel(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // Real results stay below 0x1000000, so this value cannot equal an expected colour.
    if (loaded == nullptr) return 0xDEADBEEF;
    // RGBA32 fixes the byte order in memory as R, G, B, A, whatever format the file was loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    const std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    SDL_FreeSurface(s);
    return rgb;
}

class ScreenShotTest : public ::testing::Test {
protected:
    uitest::Resources res;
    uitest::RunningScene running;
};

TEST_F(ScreenShotTest, WritesThePngOfTheRunningSceneIntoTheWritableDirectory) {
    LayerColor* sea = LayerColor::create(Color4B{0, 40, 200, 255});
    running.scene->addChild(sea);
    LayerColor* badge = LayerColor::create(Color4B{250, 200, 0, 255}, 100, 50);
    badge->setPosition(0, 0);
    running.scene->addChild(badge);

    const std::string path = ScreenShot::capture("share_screen.png");
    EXPECT_EQ(path, FileUtils::getInstance().getWritablePath() + "share_screen.png");
    const std::vector<unsigned char> bytes = readFile(path);
    ASSERT_GT(bytes.size(), 24u);
    const unsigned char magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(magic, magic + 8, bytes.begin()));
    // The 8-byte signature, a 4-byte length and a 4-byte chunk type come before the width.
    EXPECT_EQ(bigEndian32(bytes, 16), 1136u);  // IHDR width
    EXPECT_EQ(bigEndian32(bytes, 20), 640u);   // IHDR height
    EXPECT_EQ(pngPixel(path, 600, 300), 0x0028C8u);
    EXPECT_EQ(pngPixel(path, 50, 620), 0xFAC800u);  // bottom-left badge (y down in the file)

    // What changed just before the call is in the capture.
    sea->setColor(Color3B{10, 200, 10});
    // The same name is used again, so the second capture must replace the first file.
    ASSERT_FALSE(ScreenShot::capture("share_screen.png").empty());
    EXPECT_EQ(pngPixel(path, 600, 300), 0x0AC80Au);
}

TEST_F(ScreenShotTest, DrawsIntoTheRegisteredTargetWhenThereIsOne) {
    running.scene->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
    auto target = engine::sdl::OffscreenTarget::create(568, 320);
    ASSERT_TRUE(target);
    ScreenShot::setCurrentTarget(target.get());
    const std::string path = ScreenShot::capture("half.png");
    // The target is local to this test, so it is unregistered before it is destroyed.
    ScreenShot::setCurrentTarget(nullptr);
    const std::vector<unsigned char> bytes = readFile(path);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bigEndian32(bytes, 16), 568u);
    EXPECT_EQ(bigEndian32(bytes, 20), 320u);
    EXPECT_EQ(pngPixel(path, 10, 10), 0xFF0000u);
}

TEST_F(ScreenShotTest, FailsWithALogLineWithoutAScene) {
    Director::getInstance().reset();
    ScopedLogCapture log;
    EXPECT_EQ(ScreenShot::capture("share_screen.png"), "");
    EXPECT_TRUE(log.contains("screenshot share_screen.png: no running scene"));
    // An empty name also fails, with a log line of its own.
    EXPECT_EQ(ScreenShot::capture(""), "");
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
