/*
 * Checks the two kinds of text label: LabelTTF, laid out and rendered from a font file, and
 * LabelAtlas, cut from a picture with cells of equal width. The font tests first settle which file
 * a name leads to, then measure wrapping, line widths and content size, and at last look at the
 * rendered pixels. FontLibrary is shared by the whole process, so its aliases and fallback are put
 * back around each font test. Where exact widths depend on the font, the tests compare
 * measurements with each other instead of with fixed numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <algorithm>

#include "GraphicsFixtures.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/platform/Log.h"

namespace {

using engine::FontLibrary;
using engine::LabelAtlas;
using engine::LabelTTF;
using engine::RefPtr;
using engine::Size;

// Two different files, so a test can tell which rule answered: the bold one is the fallback, the
// regular one stands for an alias or a shipped font. Both must be installed on the machine that
// runs the tests.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// PictureTest is a base, so the resource directory is the search path and the picture caches are
// empty before SetUp runs, and they last until after TearDown. It does not touch the font
// settings, which is why they are handled here.
class LabelTest : public ::testing::Test, public fishtest::PictureTest {
protected:
    // Sets the same state as TearDown, so neither settings left by other tests nor a test that
    // stops half-way can affect the next one.
    void SetUp() override {
        FontLibrary::getInstance().clearFontAliases();
        FontLibrary::getInstance().setFallbackFontFile(kDejaVuBold);
    }
    void TearDown() override {
        FontLibrary::getInstance().clearFontAliases();
        FontLibrary::getInstance().setFallbackFontFile(kDejaVuBold);
    }
};

TEST_F(LabelTest, FontNamesResolveThroughAliasesFilesAndTheFallback) {
    FontLibrary& fonts = FontLibrary::getInstance();
    // No such file shipped: the fallback.
    EXPECT_EQ(fonts.resolveFontFile("BAUHAUSB.ttf"), kDejaVuBold);
    fonts.setFontAlias("BAUHAUSB.ttf", kDejaVu);
    EXPECT_EQ(fonts.resolveFontFile("BAUHAUSB.ttf"), kDejaVu);
    // With the alias gone, only the file copied next or the fallback can answer the last check.
    fonts.clearFontAliases();
    // A font file along the search paths wins over the fallback.
    std::filesystem::copy_file(kDejaVu, dir.file("BAUHAUSB.ttf"));
    EXPECT_EQ(fonts.resolveFontFile("BAUHAUSB.ttf"), dir.file("BAUHAUSB.ttf"));
}

TEST_F(LabelTest, AFontNameIsResolvedOnceUntilTheFontSettingsChange) {
    FontLibrary& fonts = FontLibrary::getInstance();
    // The tests below compare font pointers: the same pointer means the remembered answer was
    // used, a different one means another font or size was opened.
    TTF_Font* fallback = fonts.getFont("BAUHAUSB.ttf", 20);
    ASSERT_NE(fallback, nullptr);
    // Labels ask on every layout and draw: the answer is remembered, so a
    // file appearing later is not looked for...
    std::filesystem::copy_file(kDejaVu, dir.file("BAUHAUSB.ttf"));
    EXPECT_EQ(fonts.getFont("BAUHAUSB.ttf", 20), fallback);
    EXPECT_NE(fonts.getFont("BAUHAUSB.ttf", 21), fallback) << "per size";
    // ...until an alias, the fallback or the search paths change.
    fonts.setFontAlias("Other.ttf", kDejaVu);
    // The alias set above is for another name, yet it makes this name be looked up again: a change
    // of settings drops all remembered answers, not just the one it concerns.
    TTF_Font* shipped = fonts.getFont("BAUHAUSB.ttf", 20);
    EXPECT_NE(shipped, fallback);
    EXPECT_EQ(fonts.getFont("BAUHAUSB.ttf", 20), shipped);
    {
        // Swaps the search path for an empty directory, which puts the copied file out of reach.
        // The old path returns at the end of the block.
        fishtest::ResourceDir empty;
        // The very pointer from the start is expected, so a change of settings must not close a
        // font that is already open.
        EXPECT_EQ(fonts.getFont("BAUHAUSB.ttf", 20), fallback);
        fonts.setFallbackFontFile("/nonexistent/font.ttf");
        EXPECT_EQ(fonts.getFont("BAUHAUSB.ttf", 20), nullptr);
    }
}

TEST_F(LabelTest, FontSizesOutsideAnyTextAreHeldToTheRange) {
    // NaN needs its own care: every ordered comparison with it is false, so a clamp that only asks
    // "too small?" or "too large?" lets it through.
    for (float size : {2.21475e11f, 1e30f, -5.f, 0.f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()}) {
        const engine::TextMetrics metrics("BAUHAUSB.ttf", size);
        EXPECT_TRUE(std::isfinite(metrics.lineHeight())) << size;
        EXPECT_LE(metrics.lineHeight(), 4 * engine::kMaxFontPixels) << size;
        engine::RefPtr<engine::LabelTTF> label =
            engine::LabelTTF::create("abc", "BAUHAUSB.ttf", size);
        ASSERT_TRUE(label) << size;
        EXPECT_TRUE(std::isfinite(label->getContentSize().width)) << size;
    }
}

TEST_F(LabelTest, LayingOutAgainLeavesNoLinesOfTheOldText) {
    RefPtr<LabelTTF> label = LabelTTF::create("one two three four five six seven eight",
                                              "BAUHAUSB.ttf", 20, Size(90, 0));
    // More lines than the two set next, so any line left over from the old text would show.
    ASSERT_GT(label->getLineCount(), 2);
    label->setString("nine\nten");
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"nine", "ten"}));
    EXPECT_EQ(label->getLineWidths().size(), 2u);
    label->setString("");
    // Empty text still has one line, an empty one, but takes no height.
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{""}));
    EXPECT_EQ(label->getContentSize().height, 0.f);
    // A zero size takes the box away. Without this the 90 wide box would still wrap the long text
    // set next.
    label->setDimensions(Size::ZERO);
    label->setString("a very long line that would wrap in a box");
    EXPECT_EQ(label->getLineCount(), 1);
}

TEST_F(LabelTest, WrapsToTheBoxWidthWordByWord) {
    const std::string text = "the quick brown fox jumps over the lazy dog again and again";
    RefPtr<LabelTTF> one = LabelTTF::create(text, "BAUHAUSB.ttf", 20);
    // Stops here if no real font was found, as the checks below would then measure the approximate
    // metric.
    ASSERT_FALSE(one->isApproximate());
    EXPECT_EQ(one->getLineCount(), 1);
    EXPECT_FLOAT_EQ(one->getContentSize().width, one->getUnwrappedWidth());
    EXPECT_FLOAT_EQ(one->getContentSize().height, one->getLineHeight());
    EXPECT_GT(one->getLineHeight(), 20.f * 0.9f);

    const float width = 150.f;
    RefPtr<LabelTTF> box =
        LabelTTF::create(text, "BAUHAUSB.ttf", 20, Size(width, 0), engine::TextHAlignment::Left);
    const int lines = box->getLineCount();
    EXPECT_GE(lines, static_cast<int>(box->getUnwrappedWidth() / width));
    EXPECT_GT(lines, 2);
    std::string joined;
    for (int i = 0; i < lines; ++i) {
        EXPECT_LE(box->getLineWidths()[i], width) << box->getLines()[i];
        // The space at which a line is broken belongs to neither line, so joining with single
        // spaces has to give back the exact text.
        joined += (i ? " " : "") + box->getLines()[i];
    }
    EXPECT_EQ(joined, text);
    // Greedy: the next line's first word would not have fitted on this one.
    engine::TextMetrics m("BAUHAUSB.ttf", 20);
    for (int i = 0; i + 1 < lines; ++i) {
        std::string next = box->getLines()[i + 1];
        // When the next line is a single word, find gives npos and substr takes the whole line, so
        // the check holds for that case too. The metrics must use the label's font name and size.
        EXPECT_GT(m.lineWidth(box->getLines()[i] + " " + next.substr(0, next.find(' '))), width);
    }
    // The width is the box's, not that of the longest line. The height given as 0 means it grows
    // with the number of lines.
    EXPECT_EQ(box->getContentSize(), Size(width, lines * box->getLineHeight()));
    EXPECT_FLOAT_EQ(box->getUnwrappedWidth(), one->getUnwrappedWidth());

    // A fixed box keeps its size whatever the text.
    RefPtr<LabelTTF> fixed = LabelTTF::create(text, "BAUHAUSB.ttf", 30, Size(500, 120));
    EXPECT_EQ(fixed->getContentSize(), Size(500, 120));
}

TEST_F(LabelTest, NewlinesOverLongWordsAndCombiningMarks) {
    RefPtr<LabelTTF> two = LabelTTF::create("short\nmuch longer line", "BAUHAUSB.ttf", 24);
    ASSERT_EQ(two->getLineCount(), 2);
    EXPECT_FLOAT_EQ(two->getContentSize().width, two->getLineWidths()[1]);
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * two->getLineHeight());

    // A word wider than the box is cut between characters.
    RefPtr<LabelTTF> cut = LabelTTF::create("MMMMMMMMMMMMMMMM", "BAUHAUSB.ttf", 20, Size(60, 0));
    EXPECT_GT(cut->getLineCount(), 2);
    std::string rejoined;
    for (const auto& l : cut->getLines()) {
        // An empty line would mean a cut was made before any character was placed. Rejoining
        // without spaces then shows that cutting inside a word loses nothing.
        EXPECT_FALSE(l.empty());
        rejoined += l;
    }
    EXPECT_EQ(rejoined, "MMMMMMMMMMMMMMMM");

    // A mark never starts a line: "e" + combining acute stays together.
    RefPtr<LabelTTF> marks = LabelTTF::create(
        "e\xCC\x81"
        "a",
        "BAUHAUSB.ttf", 20, Size(1, 0));
    // The box is narrower than any letter, so each line takes one character however wide it is:
    // the accented e, then the a. The literal above is split because a hex escape swallows all hex
    // digits after it, and \x81a would be one escape.
    ASSERT_EQ(marks->getLineCount(), 2);
    EXPECT_EQ(marks->getLines()[0], "e\xCC\x81");
}

TEST_F(LabelTest, WithoutAnyFontTheMetricIsApproximateAndLoggedOnce) {
    FontLibrary::getInstance().setFallbackFontFile("/nonexistent/font.ttf");
    engine::ScopedLogCapture log;
    // The approximate width is 0.6 of the size per character: 0.6 * 20 * 4 = 48 here and 0.6 * 10
    // * 8 = 48 for the second label. The two sizes differ, yet the missing name may be logged only
    // once.
    RefPtr<LabelTTF> a = LabelTTF::create("abcd", "Missing.ttf", 20);
    RefPtr<LabelTTF> b = LabelTTF::create("abcdefgh", "Missing.ttf", 10);
    EXPECT_TRUE(a->isApproximate());
    EXPECT_EQ(a->getContentSize(), Size(0.6f * 20 * 4, 20));
    EXPECT_FLOAT_EQ(b->getUnwrappedWidth(), 0.6f * 10 * 8);
    EXPECT_EQ(log.countContaining("Missing.ttf: font not found"), 1);
    EXPECT_EQ(a->getTexture(), nullptr);  // nothing to draw with
}

TEST_F(LabelTest, RendersWhiteGlyphsPlacedByTheAlignment) {
    // Scans column by column from the left and returns the first x with a pixel more than half
    // opaque, which passes over the faint edges of smoothed glyphs. A picture without ink gives
    // -1.
    auto firstInkColumn = [](const engine::Image& img) {
        for (int x = 0; x < img.width(); ++x) {
            for (int y = 0; y < img.height(); ++y) {
                if ((img.pixel(x, y) & 0xFF) > 128) return x;
            }
        }
        return -1;
    };
    RefPtr<LabelTTF> left =
        LabelTTF::create("Hi", "BAUHAUSB.ttf", 20, Size(200, 40), engine::TextHAlignment::Left);
    RefPtr<LabelTTF> right =
        LabelTTF::create("Hi", "BAUHAUSB.ttf", 20, Size(200, 40), engine::TextHAlignment::Right);
    ASSERT_NE(left->getTexture(), nullptr);
    const engine::Image& l = left->getTexture()->getImage();
    EXPECT_EQ(l.width(), 200);
    EXPECT_EQ(l.height(), 40);
    EXPECT_LT(firstInkColumn(l), 10);
    EXPECT_GT(firstInkColumn(right->getTexture()->getImage()), 150);
    EXPECT_EQ(l.pixel(0, 0) >> 8, 0xFFFFFFu);  // white glyphs, coverage in alpha

    // A text change re-renders into the same texture under a new revision.
    engine::Texture2D* tex = left->getTexture();
    // Kept from before the change. The pointer stays the same after it, so the revision is what
    // tells a user of the texture that its pixels are new.
    const auto revision = tex->revision();
    left->setString("Hello there");
    EXPECT_EQ(left->getTexture(), tex);
    EXPECT_NE(tex->revision(), revision);

    fishtest::RecordingRenderer r;
    left->setColor(engine::Color3B(255, 215, 0));
    left->visit(r);
    ASSERT_EQ(r.calls.size(), 1u);
    // The label colour goes into the vertices while the glyphs in the texture stay white, so the
    // colour is applied when drawing.
    EXPECT_EQ(r.calls[0].vertices[0].color, engine::Color4B(255, 215, 0, 255));
}

// These labels use no font, so the picture fixture alone is enough.
class LabelAtlasTest : public ::testing::Test, public fishtest::PictureTest {};

TEST_F(LabelAtlasTest, DigitAtlasCellsAndContentSize) {
    ASSERT_TRUE(
        fishtest::writeSolidPicture(dir.file("numberlabel_small.png"), 180, 26, 0xFFFFFFFF));
    RefPtr<LabelAtlas> label = LabelAtlas::createWithCellCount("1024", "numberlabel_small.png");
    // The cell count and first character are left to their defaults: 180 / 10 = 18, with '0' in
    // cell 0.
    EXPECT_EQ(label->getCellWidth(), 18);
    EXPECT_EQ(label->getCellHeight(), 26);
    EXPECT_EQ(label->getFirstCharacter(), '0');
    EXPECT_EQ(label->getContentSize(), Size(72, 26));
    ASSERT_EQ(label->getQuads().size(), 4u);
    EXPECT_FLOAT_EQ(label->getQuads()[0].bl.u, 18.f / 180.f);  // '1' is cell 1
    EXPECT_FLOAT_EQ(label->getQuads()[1].bl.u, 0.f);           // '0'
    // The fourth character starts after three cells: 3 * 18 = 54.
    EXPECT_EQ(label->getQuads()[3].bl.pos, engine::Vec2(54, 0));
    label->setString("7");
    EXPECT_EQ(label->getContentSize(), Size(18, 26));

    fishtest::RecordingRenderer r;
    label->setString("123");
    label->visit(r);
    ASSERT_EQ(r.calls.size(), 1u);  // one call for the whole label
    // Three characters make three quads of four vertices.
    EXPECT_EQ(r.calls[0].vertices.size(), 12u);
}

TEST_F(LabelAtlasTest, OtherCharacterMapsAndCharactersOutsideTheAtlas) {
    // 16 cells from '*': "*+,-./0123456789".
    ASSERT_TRUE(
        fishtest::writeSolidPicture(dir.file("numberlabel_fishmulity.png"), 224, 20, 0xFFFFFFFF));
    RefPtr<LabelAtlas> label =
        LabelAtlas::createWithCellCount("*12-30", "numberlabel_fishmulity.png", '*', 16);
    EXPECT_EQ(label->getCellWidth(), 14);
    EXPECT_EQ(label->getContentSize(), Size(84, 20));
    // The cell is the distance from the first character: '-' is 45 and '*' is 42, so cell 3, which
    // starts at pixel 42 of 224.
    EXPECT_FLOAT_EQ(label->getQuads()[3].bl.u, 3 * 14.f / 224.f);  // '-'
    // A character without a cell keeps its place but draws nothing.
    label->setString("1a2");
    EXPECT_EQ(label->getContentSize(), Size(42, 20));
    EXPECT_EQ(label->getQuads().size(), 2u);
    // The second quad belongs to '2', the third character, so it sits at 2 * 14 = 28. A quad's
    // index is therefore not its character's index once one is left out.
    EXPECT_EQ(label->getQuads()[1].bl.pos, engine::Vec2(28, 0));
}

TEST_F(LabelAtlasTest, WidthNotAMultipleOfTheCellCountIsAFailedCheck) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("odd.png"), 105, 20, 0xFFFFFFFF));
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("even.png"), 100, 20, 0xFFFFFFFF));
    // 105 / 10 leaves a remainder of 5. The picture below, 100 wide, divides evenly, and one that
    // cannot be found counts as a failure.
    EXPECT_FALSE(LabelAtlas::cellWidthDivides("odd.png", 10));
    EXPECT_TRUE(LabelAtlas::cellWidthDivides("even.png", 10));
    EXPECT_FALSE(LabelAtlas::cellWidthDivides("missing.png", 10));
    engine::ScopedLogCapture log;
    RefPtr<LabelAtlas> label = LabelAtlas::createWithCellCount("12", "odd.png");
    EXPECT_EQ(log.countContaining("function:createWithCellCount"), 1);
    // The failed check is logged but the label is still made, with the cell width rounded down
    // from 10.5 to 10.
    EXPECT_EQ(label->getCellWidth(), 10);
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    // The explicit-cell form does not check.
    log.clear();
    RefPtr<LabelAtlas> plain = LabelAtlas::create("12", "odd.png", 10, 20, '0');
    // The log was cleared just above, or the failed check of the first label would be counted
    // here.
    EXPECT_EQ(log.countContaining("function:"), 0);
    EXPECT_EQ(plain->getContentSize(), Size(20, 20));
}

}  // namespace
