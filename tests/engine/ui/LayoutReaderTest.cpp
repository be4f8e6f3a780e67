/*
 * Feeds layout documents to LayoutReader and checks the widget tree that comes back together with
 * the log lines written on the way. The fixture first makes a few pictures of known size, since
 * widgets take their content size from them. Valid layouts are checked through findWidget and the
 * getters. A bad field costs one log line and leaves the rest of the tree standing, while a
 * document that cannot be read as a layout gives a null root and one line. ScopedLogCapture has to
 * exist before the load whose lines it is to hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixtures.h"
#include "engine/platform/Log.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Each test gets a new fixture with its own pictures. Their sizes are part of the tests: 40 x 30
// for buttons, 20 x 22 for the coin, and a strip 100 wide that splits into ten digit cells of 10.
class LayoutReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        res.picture("bt_add.png", 40, 30, 0xFF0000FF);
        res.picture("bt_add_d.png", 40, 30, 0x800000FF);
        res.picture("panel_bg.png", 8, 8, 0x0000FFFF);
        res.picture("digits.png", 100, 14, 0xFFFFFFFF);
        res.picture("coin1.png", 20, 22, 0xFFFF00FF);
    }
    // Declared before the scene, so it is built first and destroyed last.
    uitest::Resources res;
    uitest::RunningScene running;
};

// A start-screen-like layout: panels holding buttons, texts, an atlas and a
// scroll panel with an item template.
const char* kStartLayout = R"({
  "version": 1,
  "designSize": [1136, 640],
  "root": {
    "name": "root", "kind": "panel", "size": [1136, 640],
    "children": [
      { "name": "coin_panel", "kind": "panel", "position": [40, 560], "size": [300, 60],
        "tag": 9, "picture": "panel_bg.png",
        "children": [
          { "name": "coin_add_btn", "kind": "button", "position": [270, 30], "tag": 6,
            "picture": "bt_add.png", "disabledPicture": "bt_add_d.png" },
          { "name": "coin_label", "kind": "text", "position": [120, 30], "text": "12345",
            "font": "BAUHAUSB.ttf", "fontSize": 25, "textColor": [255, 215, 0] }
        ] },
      { "name": "shop_btn", "kind": "button", "position": [900, 80], "tag": 3,
        "picture": "bt_add.png", "visible": false, "touchable": false },
      { "name": "light", "kind": "image", "position": [568, 320], "picture": "coin1.png",
        "anchor": [0.5, 0], "scale": [2, 3], "rotation": 45, "opacity": 128, "z": 4 },
      { "name": "label", "kind": "atlas", "text": "2048", "picture": "digits.png",
        "cellCount": 10, "firstChar": "0" },
      { "name": "scrollPanel", "kind": "scroll", "position": [100, 100], "size": [400, 200],
        "direction": "horizontal", "itemSpacing": 5,
        "children": [
          { "name": "item", "kind": "panel", "size": [120, 180], "template": true,
            "children": [
              { "name": "item_img", "kind": "image", "position": [60, 100], "picture": "coin1.png" },
              { "name": "sku_count", "kind": "text", "position": [60, 40], "text": "100" }
            ] }
        ] }
    ]
  }
})";

TEST_F(LayoutReaderTest, BuildsNestedWidgetsAndFindsThemByName) {
    ScopedLogCapture log;
    // The second argument only names the document in messages; the text itself comes from the
    // string. The raw widget pointers taken below are borrowed from the tree that root holds.
    RefPtr<Widget> root = LayoutReader::loadFromString(kStartLayout, "LoginLayer.json");
    ASSERT_TRUE(root);
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    // Nested find, and the panel holding the button.
    Widget* add = root->findWidget("coin_add_btn");
    ASSERT_NE(add, nullptr);
    EXPECT_STREQ(add->getKind(), "button");
    EXPECT_EQ(add->getTag(), 6);
    // The same button is reached three ways. findWidget searches all levels below the root, while
    // getChildWidget looks at direct children only and so succeeds from coin_panel but not from
    // the root.
    EXPECT_EQ(add->getParent(), root->findWidget("coin_panel"));
    EXPECT_EQ(root->findWidget("coin_panel")->getTag(), 9);
    EXPECT_EQ(root->findWidget("coin_panel")->getChildWidget("coin_add_btn"), add);
    EXPECT_EQ(root->getChildWidget("coin_add_btn"), nullptr);  // not a direct child
    EXPECT_EQ(root->findWidget("nothing"), nullptr);

    // A button takes its picture's size, is touchable, lit, centred on its position.
    EXPECT_EQ(add->getContentSize(), (Size{40, 30}));
    EXPECT_TRUE(add->isTouchEnabled());
    EXPECT_TRUE(add->isBright());
    EXPECT_EQ(add->getPosition(), (Vec2{270, 30}));
    EXPECT_EQ(add->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    // The static_cast relies on the kind checked above.
    auto* button = static_cast<Button*>(add);
    EXPECT_EQ(button->getShownPicture(), "bt_add.png");
    // Turning the button dim switches to disabledPicture without loading the layout again.
    button->setBright(false);
    EXPECT_EQ(button->getShownPicture(), "bt_add_d.png");

    Widget* shop = root->findWidget("shop_btn");
    ASSERT_NE(shop, nullptr);
    // Both fields are set to false in the layout, against the button's defaults, so this shows
    // they are read and not merely defaulted.
    EXPECT_FALSE(shop->isVisible());
    EXPECT_FALSE(shop->isTouchEnabled());

    // dynamic_cast gives null for a missing widget and for one of another kind, so the single
    // assert below covers both.
    auto* coins = dynamic_cast<Text*>(root->findWidget("coin_label"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getText(), "12345");
    EXPECT_EQ(coins->getFontSize(), 25.f);
    EXPECT_EQ(coins->getTextColor(), (Color3B{255, 215, 0}));
    coins->setText("99");
    EXPECT_EQ(coins->getText(), "99");

    Widget* light = root->findWidget("light");
    EXPECT_EQ(light->getAnchorPoint(), (Vec2{0.5f, 0.f}));
    EXPECT_EQ(light->getScaleX(), 2.f);
    EXPECT_EQ(light->getScaleY(), 3.f);
    EXPECT_EQ(light->getRotation(), 45.f);
    EXPECT_EQ(light->getOpacity(), 128);
    EXPECT_EQ(light->getLocalZOrder(), 4);
    // Still the picture's own 20 x 22: the scale of 2 by 3 does not enter the content size.
    EXPECT_EQ(light->getContentSize(), (Size{20, 22}));
    auto* image = static_cast<ImageView*>(light);
    // The layout gave this image no size, so a newly loaded picture replaces the old content size.
    EXPECT_TRUE(image->loadTexture("bt_add.png"));
    EXPECT_EQ(light->getContentSize(), (Size{40, 30}));

    auto* digits = dynamic_cast<TextAtlas*>(root->findWidget("label"));
    ASSERT_NE(digits, nullptr);
    EXPECT_TRUE(digits->hasPicture());
    // The cell width is the picture's width over cellCount, 100 / 10 = 10, and the widget is as
    // wide as its text: four digits make 40, one digit makes 10.
    EXPECT_EQ(digits->getContentSize(), (Size{40, 14}));  // 4 cells of 10 x 14
    digits->setText("7");
    EXPECT_EQ(digits->getContentSize(), (Size{10, 14}));

    // Panels sit on their bottom-left corner.
    EXPECT_EQ(root->findWidget("coin_panel")->getAnchorPoint(), Vec2::ZERO);
}

TEST_F(LayoutReaderTest, ScrollPanelKeepsItsTemplateOutOfTheTreeAndClonesIt) {
    RefPtr<Widget> root = LayoutReader::loadFromString(kStartLayout, "ShopLayer.json");
    ASSERT_TRUE(root);
    auto* scroll = dynamic_cast<ScrollPanel*>(root->findWidget("scrollPanel"));
    ASSERT_NE(scroll, nullptr);
    // The search from the root goes through the scroll panel to its template, although the
    // template has no parent and does not count as an item.
    Widget* item = root->findWidget("item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item, scroll->getItemTemplate());
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(scroll->getItemCount(), 0u);

    for (int i = 0; i < 4; ++i) {
        // cloneItem only makes the copy. It joins the panel at addItem, after its text has been
        // changed.
        Widget* copy = scroll->cloneItem();
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, item);
        auto* count = dynamic_cast<Text*>(copy->findWidget("sku_count"));
        ASSERT_NE(count, nullptr);
        // Each copy gets its own number, 1000 to 4000, so that a copy sharing its text widget with
        // the template or with another copy would be noticed.
        count->setText(std::to_string((i + 1) * 1000));
        auto* img = dynamic_cast<ImageView*>(copy->findWidget("item_img"));
        ASSERT_NE(img, nullptr);
        // The picture has to come along with the copy, since nothing here loads it again.
        EXPECT_EQ(img->getPicture(), "coin1.png");
        EXPECT_TRUE(img->hasPicture());
        scroll->addItem(copy);
    }
    // The template is untouched by the copies.
    EXPECT_EQ(static_cast<Text*>(item->findWidget("sku_count"))->getText(), "100");
    // Laid out from the left with 5 between items, centred across.
    ASSERT_EQ(scroll->getItemCount(), 4u);
    // Items are 120 wide with a gap of 5, so they start at 0, 125, 250 and 375. Across, an item of
    // 180 in a panel of 200 leaves 20, half of it below: y = 10.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(scroll->getItem(i)->getPosition(), (Vec2{i * 125.f, 10.f})) << i;
    }
    // The gap counts only between items, giving 495 for four. That is wider than the panel's 400,
    // so the inner size follows the items along the scroll direction and the panel across it.
    EXPECT_EQ(scroll->getInnerContainerSize(), (Size{4 * 120 + 3 * 5, 200}));
    EXPECT_EQ(static_cast<Text*>(scroll->getItem(3)->findWidget("sku_count"))->getText(), "4000");
    // Found through the panel now, the first clone before the template.
    EXPECT_EQ(root->findWidget("sku_count"), scroll->getItem(0)->findWidget("sku_count"));
}

TEST_F(LayoutReaderTest, MissingPictureIsOneLineAndTheRestIsBuilt) {
    const char* text = R"({"root": {"name": "root", "kind": "panel", "children": [
  {"name": "close_btn", "kind": "button", "picture": "bt_close.png", "size": [50, 40]},
  {"name": "icon", "kind": "image", "picture": "nope.png"},
  {"name": "spin_btn", "kind": "button", "picture": "bt_add.png"}
]}})";
    ScopedLogCapture log;
    RefPtr<Widget> root = LayoutReader::loadFromString(text, "SpinLayer.json");
    ASSERT_TRUE(root);
    // One line for each missing picture; spin_btn, whose picture exists, adds none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text,
              "layout SpinLayer.json:2: widget 'close_btn': field 'picture' names picture "
              "'bt_close.png', which was not found");
    EXPECT_EQ(log.lines()[1].text,
              "layout SpinLayer.json:3: widget 'icon': field 'picture' names picture 'nope.png', "
              "which was not found");

    auto* close = dynamic_cast<Button*>(root->findWidget("close_btn"));
    ASSERT_NE(close, nullptr);
    // With no picture loaded the button reports an empty name, not the one the layout asked for.
    EXPECT_EQ(close->getShownPicture(), "");
    EXPECT_EQ(close->getContentSize(), (Size{50, 40}));  // the size stands in for the picture
    EXPECT_FALSE(static_cast<ImageView*>(root->findWidget("icon"))->hasPicture());
    EXPECT_EQ(static_cast<Button*>(root->findWidget("spin_btn"))->getShownPicture(), "bt_add.png");
}

TEST_F(LayoutReaderTest, MalformedFieldsAreReportedAndLeftOut) {
    // Each row holds a single mistake, because the loop expects exactly one log line. Expected is
    // a piece of the message, not the whole. In the cellCount row, 100 / 7 leaves a remainder of
    // 2, so the cells would not be whole.
    struct Case {
        const char* widget;  // the widget's JSON without braces
        const char* expected;
    } cases[] = {
        {R"("name": "w", "kind": "panel", "position": "left")", "field 'position' must be [x, y]"},
        {R"("name": "w", "kind": "panel", "position": [1, 2, 3])",
         "field 'position' must be [x, y]"},
        {R"("name": "w", "kind": "panel", "size": [10, -1])", "field 'size' must not be negative"},
        {R"("name": "w", "kind": "panel", "tag": 1.5)", "field 'tag' must be a whole number"},
        {R"("name": "w", "kind": "panel", "visible": 1)", "field 'visible' must be true or false"},
        {R"("name": "w", "kind": "panel", "color": [300, 0, 0])",
         "field 'color' must be [r, g, b]"},
        {R"("name": "w", "kind": "panel", "positon": [1, 2])", "field 'positon' is unknown here"},
        {R"("name": "w", "kind": "slider")", "field 'kind' 'slider' is not a widget kind"},
        {R"("name": "w")", "widget 'w': has no 'kind'"},
        {R"("name": "w", "kind": "text", "align": "middle")", "field 'align' must be \"left\""},
        {R"("name": "w", "kind": "scroll", "direction": "up")", "field 'direction' must be"},
        {R"("name": "w", "kind": "atlas", "picture": "digits.png", "cellCount": 7)",
         "field 'cellCount' does not divide the picture's width 100"},
        {R"("name": "w", "kind": "atlas", "picture": "digits.png", "firstChar": "01")",
         "field 'firstChar' must be one character"},
        {R"("name": "w", "kind": "panel", "children": {})", "field 'children' must be an array"},
        {R"("name": "w", "kind": "panel", "children": [3])", "item 0 is not a widget object"},
        {R"("name": "w", "kind": "image", "template": true)", "only counts inside a scroll panel"},
        {R"("name": "w", "kind": "text", "fontSize": 221475000000)",
         "field 'fontSize' must be above 0 and at most 512"},
        {R"("name": "w", "kind": "button", "picture": "bt_add.png", "fontSize": 1e30)",
         "field 'fontSize' must be above 0 and at most 512"},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("{\"root\": {\"name\": \"root\", \"kind\": \"panel\",\n") +
            "\"children\": [\n{" + c.widget + "},\n{\"name\": \"after\", \"kind\": \"panel\"}]}}";
        ScopedLogCapture log;
        RefPtr<Widget> root = LayoutReader::loadFromString(text, "bad.json");
        ASSERT_TRUE(root) << c.widget;
        ASSERT_EQ(log.lines().size(), 1u) << c.widget;
        const std::string& line = log.lines()[0].text;
        // rfind with position 0 can match only at the start, so this checks the prefix without
        // searching the whole line.
        EXPECT_EQ(line.rfind("layout bad.json:3: widget 'w': ", 0), 0u) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        // The widget and its sibling are still there.
        EXPECT_NE(root->findWidget("w"), nullptr) << c.widget;
        // This holds for the rows with an unknown or missing kind as well: those widgets can still
        // be found by name.
        EXPECT_NE(root->findWidget("after"), nullptr) << c.widget;
    }
}

TEST_F(LayoutReaderTest, DeeplyNestedDocumentIsRefusedWithOneLine) {
    // Each step opens an object and an array, about 10000 levels in all, and none is closed. The
    // reader must give up with an ordinary message instead of exhausting the stack.
    std::string text = "{\"root\": ";
    for (int i = 0; i < 5000; ++i) text += "{\"a\": [";
    ScopedLogCapture log;
    // Refusal shows as an empty RefPtr, as for other text that is not JSON.
    EXPECT_FALSE(LayoutReader::loadFromString(text, "deep.json"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("layout deep.json: not JSON: ", 0), 0u)
        << log.lines()[0].text;
}

// Three bad fields in one widget: a tag that is a string, a position with one number and a
// touchable that is a string. Each leaves its own default, and the valid picture beside them does
// not change that.
TEST_F(LayoutReaderTest, MalformedFieldKeepsTheWidgetsDefault) {
    RefPtr<Widget> root = LayoutReader::loadFromString(
        R"({"root": {"name": "b", "kind": "button", "picture": "bt_add.png", "tag": "x",
                     "position": [5], "touchable": "no"}})",
        "b.json");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getTag(), kInvalidTag);
    EXPECT_EQ(root->getPosition(), Vec2::ZERO);
    // The default for a button is touchable, so the word "no" must not be taken for false.
    EXPECT_TRUE(root->isTouchEnabled());
}

TEST_F(LayoutReaderTest, FilesThatAreNotLayoutsYieldNothing) {
    // Two stages of refusal: text that does not parse, and JSON that parses but lacks an object at
    // the top or under root. The last row starts with a complete object, so it shows that text
    // after the document is refused too.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "layout broken.json: not JSON: "},
        {"{\"root\": {\"name\": \"a\", \"kind\": \"panel\",}", "layout broken.json: not JSON: "},
        {"<xml/>", "layout broken.json: not JSON: "},
        {"[1, 2]", "layout broken.json: the top level is not an object"},
        {"{\"version\": 1}", "layout broken.json: no root widget object"},
        {"{\"root\": []}", "layout broken.json: no root widget object"},
        {"{\"root\": {}} trailing", "layout broken.json: not JSON: "},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        EXPECT_EQ(LayoutReader::loadFromString(c.text, "broken.json"), nullptr) << c.text;
        // One cause, one line: a parse failure must not be followed by a second complaint about
        // the missing root.
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_EQ(log.lines()[0].text.rfind(c.expected, 0), 0u) << log.lines()[0].text;
        // Whatever the parser reports has to fit on a single log line, even when the input was
        // empty.
        EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
    }
}

TEST_F(LayoutReaderTest, LoadsFilesThroughTheSearchPaths) {
    // The file is written under a bare name and loaded by that name, so finding it depends on the
    // search paths.
    res.write("OptionLayer.json", R"({"root": {"name": "root", "kind": "panel", "children": [
        {"name": "music_btn", "kind": "button", "picture": "bt_add.png", "tag": 0}]}})");
    RefPtr<Widget> root = LayoutReader::load("OptionLayer.json");
    ASSERT_TRUE(root);
    // Tag 0 is a real tag and must come through as written, not be treated as absent.
    EXPECT_EQ(root->findWidget("music_btn")->getTag(), 0);

    ScopedLogCapture log;
    // A missing file gives the same null result as a broken one; only the message tells them
    // apart.
    EXPECT_EQ(LayoutReader::load("Missing.json"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "layout Missing.json: file not found or unreadable");
}

TEST_F(LayoutReaderTest, PicturesComeFromTheFrameCacheFirst) {
    // A frame named like a file wins over the file.
    Texture2D* sheet = TextureCache::getInstance().addImage("panel_bg.png");
    ASSERT_NE(sheet, nullptr);
    // The frame is a 4 x 6 piece of another picture, registered under the name of an existing 40 x
    // 30 file. The content size then tells which source was used: 4 x 6 for the frame, 40 x 30 for
    // the file.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, Rect{0, 0, 4, 6}),
                                                   "bt_add.png");
    // The root here is an image without a name, so neither a panel nor a name is needed at the
    // top.
    RefPtr<Widget> root = LayoutReader::loadFromString(
        R"({"root": {"kind": "image", "picture": "bt_add.png"}})", "f");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getContentSize(), (Size{4, 6}));
}

}  // namespace

namespace {

// The example of docs/ui-layouts.md is a valid layout: with none of its
// pictures present, the only complaints are the missing pictures.
TEST_F(LayoutReaderTest, TheDocumentedExampleLoads) {
    std::string doc;
    // FISH_SOURCE_DIR must be a string literal, since it is joined to the path by placing the two
    // side by side. The test reads the source tree, so that tree has to be present when it runs.
    ASSERT_TRUE(FileUtils::getInstance().readFile(FISH_SOURCE_DIR "/docs/ui-layouts.md", doc));
    // The opening mark is 8 characters long with its newline, hence start + 8 for the first
    // character of the JSON. Only the first such block in the document is tested.
    const std::size_t start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // The search for the closing mark starts after the opening one, which would otherwise be found
    // again.
    const std::size_t end = doc.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    ScopedLogCapture log;
    RefPtr<Widget> root =
        LayoutReader::loadFromString(doc.substr(start + 8, end - start - 8), "example.json");
    ASSERT_TRUE(root);
    // Passes with no lines as well as with several, as long as each is about a missing picture. An
    // unknown or malformed field in the example would give another message and fail here.
    for (const auto& line : log.lines()) {
        EXPECT_NE(line.text.find("which was not found"), std::string::npos) << line.text;
    }
    // Two names from the example must be found, so a load that logged nothing else but dropped
    // widgets would still fail.
    EXPECT_NE(root->findWidget("coin_add_btn"), nullptr);
    EXPECT_NE(root->findWidget("sku_price"), nullptr);
}

}  // namespace
