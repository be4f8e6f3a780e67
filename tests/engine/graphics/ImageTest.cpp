/*
 * Checks how a picture name becomes pixels: the format is chosen from the name, an enciphered copy
 * is preferred to the plain file, and the result is RGBA with the top row first. The tests write
 * tiny pictures into a directory that is the only search path for the time being, so bare file
 * names resolve there. Failures are checked through the captured log, which must name the picture.
 */
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "engine/graphics/Image.h"
#include "engine/platform/Log.h"
#include "engine/platform/VrxkCipher.h"

namespace {

// Red grows with x and green with y, so a pixel's value tells where it came from: (4, 2) gives
// 0xA05000FF. Coordinates up to 6 fit, as 6 * 40 = 240; 7 would overflow the byte.
std::uint32_t gradient(int x, int y) {
    return (static_cast<std::uint32_t>(x * 40) << 24) | (static_cast<std::uint32_t>(y * 40) << 16) |
           0x00FF;
}

TEST(ImageFormatTest, FormatFollowsTheLowerCasedInnerName) {
    // Besides both spellings and letter case, the last row shows that a dot in a directory name
    // does not count as an extension.
    struct Case {
        const char* name;
        engine::ImageFormat format;
    } cases[] = {
        {"a.png", engine::ImageFormat::Png},       {"A.PNG", engine::ImageFormat::Png},
        {"t_bg_3.jpg", engine::ImageFormat::Jpeg}, {"x.JPEG", engine::ImageFormat::Jpeg},
        {"x.tif", engine::ImageFormat::Tiff},      {"x.TIFF", engine::ImageFormat::Tiff},
        {"x.webp", engine::ImageFormat::WebP},     {"x.bmp", engine::ImageFormat::Unknown},
        {"noext", engine::ImageFormat::Unknown},   {"dir.png/file", engine::ImageFormat::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::imageFormatFromName(c.name), c.format) << c.name;
}

TEST(ImageTest, PngDecodesToRgbaTopRowFirst) {
    fishtest::ResourceDir dir;
    ASSERT_TRUE(fishtest::writePicture(dir.file("grad.png"), 5, 3, gradient));
    engine::Image img;
    ASSERT_TRUE(img.initWithFile("grad.png"));
    EXPECT_EQ(img.width(), 5);
    EXPECT_EQ(img.height(), 3);
    // Four bytes a pixel and no padding between the rows.
    EXPECT_EQ(img.rgba().size(), 5u * 3u * 4u);
    // Opposite corners are enough to notice a flip: upside down, (0, 0) would have green 80
    // instead of 0.
    EXPECT_EQ(img.pixel(0, 0), gradient(0, 0));
    EXPECT_EQ(img.pixel(4, 2), gradient(4, 2));
}

TEST(ImageTest, JpegDecodesOpaque) {
    fishtest::ResourceDir dir;
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("bg.jpg"), 16, 8, 0x808080FF));
    engine::Image img;
    ASSERT_TRUE(img.initWithFile("bg.jpg"));
    EXPECT_EQ(img.width(), 16);
    EXPECT_EQ(img.pixel(3, 3) & 0xFF, 0xFFu);
}

TEST(ImageTest, EncipheredFormIsPreferredAndDeciphered) {
    fishtest::ResourceDir dir;
    // The plain file is red; the enciphered one is blue, so the test sees which was used.
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("pic.png"), 4, 4, 0xFF0000FF));
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("blue.png"), 6, 2, 0x0000FFFF));
    std::vector<unsigned char> bytes = fishtest::readBytes(dir.file("blue.png"));
    // Changes the bytes in place; the loader has to undo this after finding the file by its added
    // suffix.
    engine::vrxkApply(bytes.data(), bytes.size());
    fishtest::writeBytes(dir.file("pic.png.vrxk"), bytes);

    engine::PictureSource src = engine::resolvePicture("pic.png");
    EXPECT_TRUE(src.enciphered);
    EXPECT_EQ(src.path, dir.file("pic.png.vrxk"));
    engine::Image img;
    ASSERT_TRUE(img.initWithSource(src));
    // The width differs too, 6 against 4 in the plain file.
    EXPECT_EQ(img.width(), 6);
    EXPECT_EQ(img.pixel(1, 1), 0x0000FFFFu);
}

TEST(ImageTest, EncipheredJpegUsesTheInnerNamesFormat) {
    fishtest::ResourceDir dir;
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("tmp.jpg"), 8, 8, 0x10C010FF, true));
    std::vector<unsigned char> bytes = fishtest::readBytes(dir.file("tmp.jpg"));
    engine::vrxkApply(bytes.data(), bytes.size());
    fishtest::writeBytes(dir.file("t_bg_7.jpg.vrxk"), bytes);
    engine::Image img;
    // There is no plain t_bg_7.jpg, so only the enciphered file can answer, and its format must
    // come from the name without the suffix.
    ASSERT_TRUE(img.initWithFile("t_bg_7.jpg"));
    EXPECT_EQ(img.width(), 8);
}

TEST(ImageTest, FailuresAreLoggedWithTheName) {
    fishtest::ResourceDir dir;
    engine::ScopedLogCapture log;
    // One image serves all three failures, so the final empty() shows that none of them left
    // pixels behind.
    engine::Image img;
    EXPECT_FALSE(img.initWithFile("missing.png"));
    EXPECT_TRUE(log.contains("missing.png: picture not found"));

    dir.write("broken.png", "not a png at all");
    EXPECT_FALSE(img.initWithFile("broken.png"));
    EXPECT_TRUE(log.contains("broken.png: cannot decode"));

    // The bytes are a valid PNG; the file is refused because of its name alone.
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("odd.bmp"), 2, 2, 0xFFFFFFFF));
    EXPECT_FALSE(img.initWithFile("odd.bmp"));
    EXPECT_TRUE(log.contains("odd.bmp: unknown picture format"));
    EXPECT_TRUE(img.empty());
}

}  // namespace
