/*
 * Checks how a picture file becomes RGBA pixels and how bad input is turned away. The tests write
 * small pictures into a ResourceDir, which is the only search path while it lives, and open them
 * by bare name through engine::Image. They follow a load through its stages: the format comes from
 * the name, an enciphered form is preferred, the header gives the size, and a failure leaves a log
 * line and an empty image. A log capture has to exist before the call whose message it checks.
 */
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "engine/graphics/Image.h"
#include "engine/platform/Log.h"
#include "engine/platform/VrxkCipher.h"

namespace {

// Gives each pixel a colour that tells its place: red is x * 40, green is y * 40, blue is 0 and
// alpha is 255, so gradient(4, 2) is 0xA05000FF. Keep x and y at 6 or below: 7 * 40 = 280 no
// longer fits a byte, and in y the excess would spill into red.
std::uint32_t gradient(int x, int y) {
    return (static_cast<std::uint32_t>(x * 40) << 24) | (static_cast<std::uint32_t>(y * 40) << 16) |
           0x00FF;
}

// The name is matched without regard to case and only its last path part counts: in "dir.png/file"
// the dot belongs to the directory, so the format is Unknown.
TEST(ImageFormatTest, FormatFollowsTheLowerCasedInnerName) {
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
    EXPECT_EQ(img.rgba().size(), 5u * 3u * 4u);
    // The two opposite corners pin the row order. With rows stored bottom first, pixel (0, 0)
    // would read gradient(0, 2), which is 0x005000FF, not 0x000000FF.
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
    // Works in place on the finished PNG bytes, so the whole file is enciphered, header included.
    // Loading has to undo this before the decoder can recognise the data.
    engine::vrxkApply(bytes.data(), bytes.size());
    fishtest::writeBytes(dir.file("pic.png.vrxk"), bytes);

    engine::PictureSource src = engine::resolvePicture("pic.png");
    EXPECT_TRUE(src.enciphered);
    // The caller asks for pic.png, yet the source names the .vrxk file; the flag and the path
    // travel together in PictureSource so that initWithSource knows to decipher.
    EXPECT_EQ(src.path, dir.file("pic.png.vrxk"));
    engine::Image img;
    ASSERT_TRUE(img.initWithSource(src));
    // The width is a second witness beside the colour: the enciphered picture is 6 wide, the plain
    // one 4.
    EXPECT_EQ(img.width(), 6);
    EXPECT_EQ(img.pixel(1, 1), 0x0000FFFFu);
}

TEST(ImageTest, EncipheredJpegUsesTheInnerNamesFormat) {
    fishtest::ResourceDir dir;
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("tmp.jpg"), 8, 8, 0x10C010FF, true));
    std::vector<unsigned char> bytes = fishtest::readBytes(dir.file("tmp.jpg"));
    engine::vrxkApply(bytes.data(), bytes.size());
    // No plain t_bg_7.jpg exists, so the load below can succeed only through this file. The format
    // has to come from the name without .vrxk.
    fishtest::writeBytes(dir.file("t_bg_7.jpg.vrxk"), bytes);
    engine::Image img;
    ASSERT_TRUE(img.initWithFile("t_bg_7.jpg"));
    EXPECT_EQ(img.width(), 8);
}

TEST(ImageTest, FailuresAreLoggedWithTheName) {
    fishtest::ResourceDir dir;
    // One capture serves all the cases below, so each uses its own file name and a message cannot
    // be mistaken for an earlier one.
    engine::ScopedLogCapture log;
    engine::Image img;
    EXPECT_FALSE(img.initWithFile("missing.png"));
    EXPECT_TRUE(log.contains("missing.png: picture not found"));

    dir.write("broken.png", "not a png at all");
    EXPECT_FALSE(img.initWithFile("broken.png"));
    EXPECT_TRUE(log.contains("broken.png: cannot decode"));
    // Content of a format the engine does not use never reaches its decoder.
    dir.write("vector.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\"/>");
    EXPECT_FALSE(img.initWithFile("vector.png"));
    EXPECT_TRUE(log.contains("vector.png: cannot decode: not a PNG, JPEG, TIFF or WebP picture"));

    // The bytes here are a sound PNG, as writeSolidPicture saves PNG unless told otherwise. The
    // refusal therefore comes from the name alone.
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("odd.bmp"), 2, 2, 0xFFFFFFFF));
    EXPECT_FALSE(img.initWithFile("odd.bmp"));
    EXPECT_TRUE(log.contains("odd.bmp: unknown picture format"));
    EXPECT_TRUE(img.empty());
}

TEST(ImageTest, HeadersGiveTheSizeAndHugePicturesAreRefusedBeforeDecoding) {
    fishtest::ResourceDir dir;
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("small.png"), 7, 5, 0xFF0000FF));
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("small.jpg"), 16, 8, 0x808080FF, true));
    std::vector<unsigned char> png = fishtest::readBytes(dir.file("small.png"));
    std::vector<unsigned char> jpg = fishtest::readBytes(dir.file("small.jpg"));
    int w = 0, h = 0;
    ASSERT_TRUE(engine::pictureSizeFromHeader(png.data(), png.size(), w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    ASSERT_TRUE(engine::pictureSizeFromHeader(jpg.data(), jpg.size(), w, h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);

    // The same files announcing a huge size: the size is in the header only.
    auto setPng = [&](std::uint32_t width, std::uint32_t height) {
        std::vector<unsigned char> b = png;
        for (int i = 0; i < 4; ++i) {
            // A PNG keeps width at bytes 16 to 19 and height at 20 to 23, high byte first: 16000
            // is 0x3E80, stored as 00 00 3E 80. The chunk checksum is left as it was, so the
            // expected message has to come from the size check.
            b[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
            b[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
        }
        return b;
    };
    auto setJpg = [&](int width, int height) {
        // Walks the segments to the start of frame (C0..C2) and patches it.
        std::vector<unsigned char> b = jpg;
        // Skips the two-byte start-of-image marker; the first segment begins right after it.
        std::size_t i = 2;
        while (i + 9 < b.size() && b[i] == 0xFF) {
            if (b[i + 1] >= 0xC0 && b[i + 1] <= 0xC2) {
                // In a start of frame the height comes before the width, after the marker, a
                // two-byte length and one precision byte. 9000 is 0x2328, stored as 23 28.
                b[i + 5] = static_cast<unsigned char>(height >> 8);
                b[i + 6] = static_cast<unsigned char>(height);
                b[i + 7] = static_cast<unsigned char>(width >> 8);
                b[i + 8] = static_cast<unsigned char>(width);
                break;
            }
            // The stored length counts its own two bytes but not the marker, hence the extra 2. A
            // segment of length 16 at offset 2 leads to the next one at 20.
            i += 2 + ((b[i + 2] << 8) | b[i + 3]);
        }
        return b;
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        engine::ImageFormat format;
        const char* expected;
    } cases[] = {
        {"huge.png", setPng(16000, 16000), engine::ImageFormat::Png,
         "huge.png: 16000 x 16000 pixels is larger than a picture may be"},
        {"wide.png", setPng(8193, 1), engine::ImageFormat::Png, "wide.png: 8193 x 1 pixels"},
        {"area.png", setPng(8192, 2049), engine::ImageFormat::Png, "area.png: 8192 x 2049"},
        {"endless.png", setPng(0xFFFFFFFFu, 1), engine::ImageFormat::Png,
         "endless.png: 2147483647 x 1"},
        {"huge.jpg", setJpg(9000, 9000), engine::ImageFormat::Jpeg, "huge.jpg: 9000 x 9000 pixels"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case makes the count of exactly one line below hold for that
        // case alone.
        engine::ScopedLogCapture log;
        engine::Image img;
        EXPECT_FALSE(img.initWithEncodedData(c.bytes.data(), c.bytes.size(), c.format, c.name));
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        // A search limited to position 0 is a prefix test, so an expected text may stop before the
        // end of the message. For endless.png the stored width 4294967295 has to be reported as
        // 2147483647, the largest int, and not as a negative number.
        EXPECT_EQ(log.lines()[0].text.rfind(c.expected, 0), 0u) << log.lines()[0].text;
        EXPECT_TRUE(img.empty());
    }
    // Truncated or foreign data gives no size and is left to the decoder.
    EXPECT_FALSE(engine::pictureSizeFromHeader(png.data(), 20, w, h));
    // Starts like a JPEG, but the byte where the next marker should begin is 0x00, so the segment
    // walk has nothing to follow. The 20 PNG bytes above end just before the height.
    const unsigned char junk[] = {0xFF, 0xD8, 0x00, 0x00, 0x00};
    EXPECT_FALSE(engine::pictureSizeFromHeader(junk, sizeof junk, w, h));
}

}  // namespace
