/*
 * Draws the same label twice, once with its lines composed from kept glyphs and once by SDL_ttf,
 * and requires equal sizes, line widths and pixels. GlyphRuns::setEnabled picks the path, and
 * drawLabel copies what the label produced into a Drawn for comparison. Other cases check which
 * lines qualify, that rejected text is left to the font library, and that closing the fonts drops
 * what was prepared for them. Both the font library and GlyphRuns are shared by the process, so
 * the fixture sets them up and puts them back around each case.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "GraphicsFixtures.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/GlyphRuns.h"
#include "engine/graphics/LabelTTF.h"

namespace {

using engine::FontLibrary;
using engine::GlyphRuns;
using engine::LabelTTF;
using engine::RefPtr;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

// These are system paths, so the DejaVu fonts must be installed there for the fixture to use them.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// What a label gives: its size, line widths and picture.
struct Drawn {
    Size size;
    std::vector<float> widths;
    // Both stay 0, and rgba empty, when the label has no texture.
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
};

// Builds one label and copies out its results, so that two drawings can be compared after their
// labels are gone. A label that cannot be created gives an empty Drawn.
Drawn drawLabel(const std::string& text, const std::string& font, float size, const Size& box,
                TextHAlignment h, TextVAlignment v) {
    Drawn out;
    RefPtr<LabelTTF> label = LabelTTF::create(text, font, size, box, h, v);
    if (!label) return out;
    out.size = label->getContentSize();
    out.widths = label->getLineWidths();
    if (engine::Texture2D* tex = label->getTexture()) {
        out.w = tex->getImage().width();
        out.h = tex->getImage().height();
        out.rgba = tex->getImage().rgba();
    }
    return out;
}

class GlyphRunsTest : public ::testing::Test, public fishtest::PictureTest {
protected:
    void SetUp() override {
        // Aliases left by earlier tests go first, so that Plain.ttf is the only one in force.
        FontLibrary::getInstance().clearFontAliases();
        FontLibrary::getInstance().setFallbackFontFile(kDejaVuBold);
        FontLibrary::getInstance().setFontAlias("Plain.ttf", kDejaVu);
    }
    void TearDown() override {
        // Needed because a case may end with composing switched off, as the one on reopened fonts
        // does.
        GlyphRuns::getInstance().setEnabled(true);
        FontLibrary::getInstance().clearFontAliases();
        FontLibrary::getInstance().setFallbackFontFile(kDejaVuBold);
    }
};

TEST_F(GlyphRunsTest, OnlyLinesOfPlainCharactersQualify) {
    // Lower-case x qualifies but X does not, and a single space does. An empty line is refused,
    // and so is text with a line break, since the check is meant for one line at a time.
    struct Case {
        const char* line;
        bool plain;
    } cases[] = {
        {"00:00", true}, {"1,234.5", true},       {"+10 %", true},
        {"x10", true},   {"-5/7", true},          {" ", true},
        {"", false},     {"12a", false},          {"X10", false},
        {"1\n2", false}, {"\xe0\xb8\x81", false},  // a Thai letter
    };
    for (const Case& c : cases) EXPECT_EQ(GlyphRuns::isPlain(c.line), c.plain) << c.line;
}

TEST_F(GlyphRunsTest, TheFontsOfTheseTestsPassTheirCheck) {
    // Otherwise every comparison below would compare the font library with itself.
    for (const char* name : {"BAUHAUSB.ttf", "Plain.ttf"}) {
        for (int size : {12, 25, 40}) {
            // The check is made per opened font, so each name is tried at a small, a middle and a
            // large size.
            TTF_Font* font = FontLibrary::getInstance().getFont(name, size);
            ASSERT_NE(font, nullptr) << name;
            EXPECT_TRUE(GlyphRuns::getInstance().composes(font)) << name << " " << size;
        }
    }
}

// Every label of plain text comes out the same, pixel for pixel, whether its
// lines are composed from the kept glyphs or drawn by the font library: sizes,
// alignments, several lines, a box that clips the text on every side.
TEST_F(GlyphRunsTest, LabelsOfPlainTextMatchTheFontLibraryPixelForPixel) {
    // The last two have several lines. In "8\n\n8" the middle line is empty, which isPlain
    // refuses, so that label mixes both kinds of line.
    const char* texts[] = {"00:00", "59:59", "12:34", "1,234.5",  "+100",  "x10",
                           "10 %",  "-5/7",  " 7 ",   "1\n22:10", "8\n\n8"};
    // No box, one with room to spare and one too small for most of the text, where the alignment
    // decides which part is cut off.
    const Size boxes[] = {Size::ZERO, Size(200, 80), Size(24, 14)};
    const TextHAlignment hs[] = {TextHAlignment::Left, TextHAlignment::Center,
                                 TextHAlignment::Right};
    const TextVAlignment vs[] = {TextVAlignment::Top, TextVAlignment::Bottom};
    // With the lists as they stand this reaches 2 fonts x 4 sizes x 11 texts x 3 boxes x 3 x 2
    // alignments = 1584.
    int compared = 0;
    for (const char* font : {"BAUHAUSB.ttf", "Plain.ttf"}) {
        for (float size : {12.f, 20.f, 25.f, 33.f}) {
            for (const char* text : texts) {
                for (const Size& box : boxes) {
                    for (TextHAlignment h : hs) {
                        for (TextVAlignment v : vs) {
                            // The reference is drawn with composing off. The switch must go back
                            // on before the second drawing, or both would come from the font
                            // library.
                            GlyphRuns::getInstance().setEnabled(false);
                            const Drawn theirs = drawLabel(text, font, size, box, h, v);
                            GlyphRuns::getInstance().setEnabled(true);
                            const Drawn mine = drawLabel(text, font, size, box, h, v);
                            const std::string what = std::string(font) + " " +
                                                     std::to_string(size) + " \"" + text + "\" " +
                                                     std::to_string(box.width);
                            // Sizes and widths are checked before the pixels, so a failure names
                            // the first thing that differs rather than just an unequal picture.
                            ASSERT_EQ(mine.size.width, theirs.size.width) << what;
                            ASSERT_EQ(mine.size.height, theirs.size.height) << what;
                            ASSERT_EQ(mine.widths, theirs.widths) << what;
                            ASSERT_EQ(mine.w, theirs.w) << what;
                            ASSERT_EQ(mine.h, theirs.h) << what;
                            // A plain comparison keeps pixel bytes out of the failure message;
                            // what identifies the label.
                            ASSERT_TRUE(mine.rgba == theirs.rgba) << what;
                            ++compared;
                        }
                    }
                }
            }
        }
    }
    // Fails if one of the lists is emptied and the loops compare nothing.
    EXPECT_GT(compared, 0);
}

TEST_F(GlyphRunsTest, MixedTextGoesToTheFontLibrary) {
    TTF_Font* font = FontLibrary::getInstance().getFont("BAUHAUSB.ttf", 20);
    ASSERT_NE(font, nullptr);
    int width = -1;
    EXPECT_FALSE(GlyphRuns::getInstance().measure(font, "Gold 12", width));
    // A refused text leaves the output untouched, so the caller's -1 is still there.
    EXPECT_EQ(width, -1);
    EXPECT_TRUE(GlyphRuns::getInstance().measure(font, "12", width));
    int w = 0, h = 0;
    // SDL_ttf's own measurement is the reference: the composed width must equal it exactly.
    ASSERT_EQ(TTF_SizeUTF8(font, "12", &w, &h), 0);
    EXPECT_EQ(width, w);
    EXPECT_FALSE(GlyphRuns::getInstance().measure(nullptr, "12", width));
}

TEST_F(GlyphRunsTest, FontsClosedAndOpenedAgainAreTakenAfresh) {
    const Drawn before = drawLabel("03:07", "Plain.ttf", 22, Size::ZERO, TextHAlignment::Center,
                                   TextVAlignment::Top);
    // Makes every TTF_Font pointer obtained so far invalid. A font opened later can get the same
    // address, so a pointer alone does not prove that kept glyphs still fit.
    FontLibrary::getInstance().closeAll();
    // Another font at the same size: whatever the library hands out now is
    // prepared again, never drawn from glyphs kept for a closed font.
    const Drawn bold = drawLabel("03:07", "BAUHAUSB.ttf", 22, Size::ZERO, TextHAlignment::Center,
                                 TextVAlignment::Top);
    GlyphRuns::getInstance().setEnabled(false);
    const Drawn boldTheirs = drawLabel("03:07", "BAUHAUSB.ttf", 22, Size::ZERO,
                                       TextHAlignment::Center, TextVAlignment::Top);
    const Drawn plainTheirs = drawLabel("03:07", "Plain.ttf", 22, Size::ZERO,
                                        TextHAlignment::Center, TextVAlignment::Top);
    EXPECT_TRUE(bold.rgba == boldTheirs.rgba);
    // The first picture was composed before the fonts were closed; it must match what the library
    // draws with the font opened again.
    EXPECT_TRUE(before.rgba == plainTheirs.rgba);
}

}  // namespace
