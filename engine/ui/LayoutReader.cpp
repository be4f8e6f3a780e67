/*
 * Turns a JSON layout text into a tree of UI widgets. The loader reads and parses the text, checks
 * the top level, then hands the root object to a Builder, which makes one widget per object,
 * applies the fields of its kind, then the common ones, and then recurses into its children.
 * Unreadable files, bad JSON and a missing root give nullptr; a bad field inside a widget is
 * logged and building goes on. The parsed document and the line lookup are shared by reference
 * throughout the build, so both must outlive it.
 */
#include "engine/ui/LayoutReader.h"

#include <memory>
#include <set>

#include "engine/graphics/Image.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollPanel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace engine::ui {

namespace {
// Largest text size a layout may ask for.
constexpr float kMaxFontSize = 512.f;

// Also the value assumed when a layout gives no version.
constexpr int kLayoutVersion = 1;

// Used only to spot unknown fields: a field read for every kind must be listed here too, or it is
// applied and still reported as unknown.
const std::set<std::string> kCommonFields = {
    "name",    "kind",  "position", "size",     "anchor",    "tag",
    "z",       "scale", "rotation", "visible",  "touchable", "bright",
    "opacity", "color", "children", "template", "clip"};

// The extra fields one kind accepts beyond the common ones. The sets are function statics, so the
// returned reference stays valid after the call.
const std::set<std::string>& kindFields(const std::string& kind) {
    static const std::set<std::string> image = {"picture", "stretch"};
    static const std::set<std::string> button = {
        "picture", "pressedPicture", "disabledPicture", "text", "font", "fontSize", "textColor"};
    static const std::set<std::string> text = {"text",      "font",  "fontSize",
                                               "textColor", "align", "box"};
    static const std::set<std::string> atlas = {"text", "picture", "cellSize", "cellCount",
                                                "firstChar"};
    static const std::set<std::string> panel = {"picture", "backgroundColor"};
    static const std::set<std::string> scroll = {"direction", "innerSize", "bounce", "inertia",
                                                 "itemSpacing"};
    static const std::set<std::string> none;
    if (kind == "image") return image;
    if (kind == "button") return button;
    if (kind == "text") return text;
    if (kind == "atlas") return atlas;
    if (kind == "panel") return panel;
    if (kind == "scroll") return scroll;
    return none;
}

// Anything not matched becomes a Panel, "panel" included. A kind added to the list in
// Builder::build and to applyKind needs a line here as well; otherwise applyKind would cast a
// Panel to the wrong class.
Widget* makeWidget(const std::string& kind) {
    if (kind == "image") return ImageView::create();
    if (kind == "button") return Button::create();
    if (kind == "text") return Text::create();
    if (kind == "atlas") return TextAtlas::create();
    if (kind == "scroll") return ScrollPanel::create();
    return Panel::create();
}

// Loads one picture field; a missing picture is reported and false returned.
template <class Load>
bool loadPicture(const LayoutFields& f, const char* key, Load&& load) {
    std::string name;
    if (!f.getString(key, name)) return false;
    // An empty name counts as no picture: nothing is logged and the loader is not called, but the
    // caller still gets false.
    if (name.empty()) return false;
    if (!load(name)) {
        f.report(key, "names picture '" + name + "', which was not found");
        return false;
    }
    return true;
}

// Builds widgets recursively from parsed objects. Its only state is the reference to the layout
// source, so one Builder serves the whole tree and the source has to live as long as it does.
class Builder {
public:
    explicit Builder(const LayoutSource& source) : m_source(source) {}
    Widget* build(const Json::Value& object);

private:
    void applyCommon(const LayoutFields& f, Widget& w);
    void applyKind(const LayoutFields& f, Widget& w, const std::string& kind, const Size* size);
    void applyImage(const LayoutFields& f, ImageView& w, const Size* size);
    void applyButton(const LayoutFields& f, Button& w, const Size* size);
    void applyText(const LayoutFields& f, Text& w);
    void applyAtlas(const LayoutFields& f, TextAtlas& w);
    void applyPanel(const LayoutFields& f, Panel& w, const Size* size);
    void applyScroll(const LayoutFields& f, ScrollPanel& w, const Size* size);
    void addChildren(const LayoutFields& f, Widget& parent);

    const LayoutSource& m_source;
};

// Makes the widget for one object with everything below it. Returns nullptr only when the widget
// itself cannot be created; an absent, malformed or unknown kind falls back to a panel.
Widget* Builder::build(const Json::Value& object) {
    LayoutFields f(m_source, object, "");
    std::string name;
    // The name is read first so that later reports can carry it; a problem with the name field
    // itself is reported without one.
    f.getString("name", name);
    f.setWidget(name);

    std::string kind;
    if (!f.has("kind")) {
        f.report(nullptr, "has no 'kind' (built as a panel)");
        kind = "panel";
    } else if (!f.getString("kind", kind)) {
        // No report here, since getString has already logged the malformed field.
        kind = "panel";
    } else if (kind != "panel" && kind != "image" && kind != "button" && kind != "text" &&
               kind != "atlas" && kind != "scroll") {
        f.report("kind", "'" + kind + "' is not a widget kind (built as a panel)");
        kind = "panel";
    }
    Widget* w = makeWidget(kind);
    if (w == nullptr) return nullptr;
    w->setName(name);

    // A copy, because the fields of this kind are merged in and the shared set must stay as it is.
    std::set<std::string> known = kCommonFields;
    const auto& extra = kindFields(kind);
    known.insert(extra.begin(), extra.end());
    f.reportUnknown(known);

    // Images and buttons take their picture's size: "size" counts for them
    // only when the picture is missing or the image is stretched. Texts and
    // atlases follow their text.
    Size size;
    const bool hasSize = f.getSize("size", size);
    // A null pointer means no usable size was given, which keeps that case apart from an explicit
    // [0, 0].
    applyKind(f, *w, kind, hasSize ? &size : nullptr);
    applyCommon(f, *w);
    addChildren(f, *w);
    return w;
}

// Applies the fields every kind shares. The locals are reused from field to field, so each may be
// read only after its getter has returned true.
void Builder::applyCommon(const LayoutFields& f, Widget& w) {
    int i = 0;
    float n = 0.f, sx = 1.f, sy = 1.f;
    bool b = false;
    Vec2 v;
    Color3B c;
    if (f.getVec2("anchor", v)) w.setAnchorPoint(v);
    if (f.getVec2("position", v)) w.setPosition(v);
    if (f.getInt("tag", i)) w.setTag(i);
    if (f.getInt("z", i)) w.setLocalZOrder(i);
    if (f.getScale("scale", sx, sy)) {
        w.setScaleX(sx);
        w.setScaleY(sy);
    }
    if (f.getNumber("rotation", n)) w.setRotation(n);
    if (f.getBool("visible", b)) w.setVisible(b);
    if (f.getBool("touchable", b)) w.setTouchEnabled(b);
    if (f.getBool("bright", b)) w.setBright(b);
    // A scroll panel keeps clipping even when the layout says false; for the other kinds the field
    // decides.
    if (f.getBool("clip", b)) w.setClippingEnabled(b || dynamic_cast<ScrollPanel*>(&w) != nullptr);
    if (f.getNumber("opacity", n)) {
        if (n < 0.f || n > 255.f) {
            f.report("opacity", "must be 0..255");
        } else {
            // The fraction is cut off, so 127.9 becomes 127. The range test above must come first,
            // as converting a float outside 0..255 to this type is undefined.
            w.setOpacity(static_cast<std::uint8_t>(n));
        }
    }
    if (f.getColor3("color", c)) w.setColor(c);
}

// The casts are unchecked and rely on w having been made by makeWidget from this same kind string.
void Builder::applyKind(const LayoutFields& f, Widget& w, const std::string& kind,
                        const Size* size) {
    if (kind == "image") applyImage(f, static_cast<ImageView&>(w), size);
    if (kind == "button") applyButton(f, static_cast<Button&>(w), size);
    if (kind == "text") applyText(f, static_cast<Text&>(w));
    if (kind == "atlas") applyAtlas(f, static_cast<TextAtlas&>(w));
    if (kind == "panel") applyPanel(f, static_cast<Panel&>(w), size);
    if (kind == "scroll") applyScroll(f, static_cast<ScrollPanel&>(w), size);
}

void Builder::applyImage(const LayoutFields& f, ImageView& w, const Size* size) {
    bool stretch = false;
    if (f.getBool("stretch", stretch)) w.setStretchToSize(stretch);
    // Set before loading so that a stretched picture has its target size; without stretching, the
    // picture's own size then replaces it.
    if (size != nullptr) w.setContentSize(*size);
    const bool shown =
        loadPicture(f, "picture", [&](const std::string& p) { return w.loadTexture(p); });
    // Reached when the picture field is absent, empty or names a missing picture: the widget ends
    // up with the declared size.
    if (size != nullptr && !shown) w.setContentSize(*size);
}

void Builder::applyButton(const LayoutFields& f, Button& w, const Size* size) {
    loadPicture(f, "picture", [&](const std::string& p) { return w.loadTextureNormal(p); });
    // Only the normal picture decides the size, so a button whose pressed or disabled picture
    // alone loads still takes the declared one.
    if (size != nullptr && !w.hasNormalPicture()) w.setContentSize(*size);
    loadPicture(f, "pressedPicture", [&](const std::string& p) { return w.loadTexturePressed(p); });
    loadPicture(f, "disabledPicture",
                [&](const std::string& p) { return w.loadTextureDisabled(p); });
    std::string font = "BAUHAUSB.ttf", text;
    float fontSize = 24.f;
    Color3B color;
    f.getString("font", font);
    // Kept apart from fontSize so that a refused value leaves the default: 600 is reported and the
    // title gets 24, while 512 is still accepted.
    float askedSize = 0.f;
    if (f.getNumber("fontSize", askedSize)) {
        if (askedSize > 0.f && askedSize <= kMaxFontSize) {
            fontSize = askedSize;
        } else {
            f.report("fontSize", "must be above 0 and at most 512");
        }
    }
    w.setTitleFont(font, fontSize);
    if (f.getColor3("textColor", color)) w.setTitleColor(color);
    if (f.getString("text", text)) w.setTitleText(text);
}

void Builder::applyText(const LayoutFields& f, Text& w) {
    std::string s;
    float n = 0.f;
    Size box;
    Color3B color;
    if (f.getString("font", s)) w.setFontName(s);
    if (f.getNumber("fontSize", n)) {
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(n > 0.f && n <= kMaxFontSize)) {
            f.report("fontSize", "must be above 0 and at most 512");
        } else {
            w.setFontSize(n);
        }
    }
    if (f.getSize("box", box)) w.setTextAreaSize(box);
    if (f.getString("align", s)) {
        if (s == "left") {
            w.setTextHorizontalAlignment(TextHAlignment::Left);
        } else if (s == "center") {
            w.setTextHorizontalAlignment(TextHAlignment::Center);
        } else if (s == "right") {
            w.setTextHorizontalAlignment(TextHAlignment::Right);
        } else {
            f.report("align", "must be \"left\", \"center\" or \"right\"");
        }
    }
    if (f.getColor3("textColor", color)) w.setTextColor(color);
    if (f.getString("text", s)) w.setText(s);
}

// Gathers text, picture, cell size and first character, then applies them in a single setProperty
// call. Each early return leaves the atlas without any of them, its text included.
void Builder::applyAtlas(const LayoutFields& f, TextAtlas& w) {
    std::string text, picture, first = "0";
    f.getString("text", text);
    // size() counts bytes, so a character that takes several in UTF-8, such as an accented letter,
    // is refused and "0" is used.
    if (f.getString("firstChar", first) && first.size() != 1) {
        f.report("firstChar", "must be one character");
        first = "0";
    }
    if (!f.getString("picture", picture) || picture.empty()) {
        f.report(nullptr, "atlas has no 'picture'");
        return;
    }
    // Checked ahead of loading so that the log can tell a picture that is not found from one that
    // cannot be read.
    if (resolvePicture(picture).path.empty()) {
        f.report("picture", "names picture '" + picture + "', which was not found");
        return;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(picture);
    if (texture == nullptr) {
        f.report("picture", "names picture '" + picture + "', which cannot be read");
        return;
    }
    Size cell;
    int count = 0;
    // A valid cellSize wins and cellCount is then not looked at; an absent or malformed one falls
    // through to the count.
    if (f.getSize("cellSize", cell)) {
        if (cell.width < 1.f || cell.height < 1.f) {
            f.report("cellSize", "must be at least [1, 1]");
            return;
        }
    } else {
        if (!f.getInt("cellCount", count)) count = 10;
        if (count < 1) {
            f.report("cellCount", "must be at least 1");
            count = 10;
        }
        const int width = texture->getPixelsWide();
        // Only reported; the division below rounds down. A picture 200 wide with 10 cells gives 20
        // per cell; one 205 wide also gives 20, and its last 5 columns belong to no counted cell.
        if (width % count != 0) {
            f.report("cellCount", "does not divide the picture's width " + std::to_string(width));
        }
        cell =
            Size{static_cast<float>(width / count), static_cast<float>(texture->getPixelsHigh())};
    }
    // Fractions in cellSize are dropped here, so 12.5 becomes 12. Going through unsigned char
    // keeps the first character's code from being negative where char is signed.
    w.setProperty(text, picture, static_cast<int>(cell.width), static_cast<int>(cell.height),
                  static_cast<unsigned char>(first[0]));
}

void Builder::applyPanel(const LayoutFields& f, Panel& w, const Size* size) {
    Color4B color;
    // The background is stretched to the panel, so the size goes first.
    if (size != nullptr) w.setContentSize(*size);
    if (f.getColor4("backgroundColor", color)) w.setBackgroundColor(color);
    loadPicture(f, "picture", [&](const std::string& p) { return w.setBackgroundImage(p); });
}

// viewSize is the panel's own size on screen, while the local size holds innerSize, the extent of
// the container that scrolls inside it.
void Builder::applyScroll(const LayoutFields& f, ScrollPanel& w, const Size* viewSize) {
    std::string s;
    bool b = false;
    float n = 0.f;
    Size size;
    if (viewSize != nullptr) w.setContentSize(*viewSize);
    if (f.getString("direction", s)) {
        if (s == "vertical") {
            w.setDirection(ScrollDirection::Vertical);
        } else if (s == "horizontal") {
            w.setDirection(ScrollDirection::Horizontal);
        } else if (s == "both") {
            w.setDirection(ScrollDirection::Both);
        } else {
            f.report("direction", "must be \"vertical\", \"horizontal\" or \"both\"");
        }
    }
    if (f.getSize("innerSize", size)) w.setInnerContainerSize(size);
    if (f.getBool("bounce", b)) w.setBounceable(b);
    if (f.getBool("inertia", b)) w.setInertia(b);
    if (f.getNumber("itemSpacing", n)) w.setItemSpacing(n);
}

// Builds the children in file order, each complete with its own subtree before it is attached.
// Items that are not objects, or whose widget could not be made, are skipped and the rest still
// load.
void Builder::addChildren(const LayoutFields& f, Widget& parent) {
    if (!f.has("children")) return;
    const Json::Value& children = f.object()["children"];
    if (!children.isArray()) {
        f.report("children", "must be an array of widgets");
        return;
    }
    auto* scroll = dynamic_cast<ScrollPanel*>(&parent);
    for (Json::ArrayIndex i = 0; i < children.size(); ++i) {
        const Json::Value& child = children[i];
        if (!child.isObject()) {
            f.report("children", "item " + std::to_string(i) + " is not a widget object (skipped)");
            continue;
        }
        Widget* w = build(child);
        if (w == nullptr) continue;
        // A second reader over the same object, since "template" concerns the parent and build
        // does not read it.
        LayoutFields cf(m_source, child, w->getName());
        bool isTemplate = false;
        cf.getBool("template", isTemplate);
        if (isTemplate && scroll != nullptr) {
            if (scroll->getItemTemplate() != nullptr) {
                cf.report("template", "replaces an earlier item template");
            }
            // A template is handed to the scroll panel instead of being added as a child. With
            // several, the last one wins and each replacement is logged.
            scroll->setItemTemplate(w);
            continue;
        }
        if (isTemplate)
            cf.report("template", "only counts inside a scroll panel (added as a child)");
        // Children of a scroll panel go into its inner container, not the panel itself, so that
        // they move with the scrolled content.
        Widget* host = scroll != nullptr ? scroll->getInnerContainer() : &parent;
        // The z-order and tag were set by applyCommon while the child had no parent; passing them
        // on keeps the layout's values.
        host->addChild(w, w->getLocalZOrder(), w->getTag());
    }
}

// Squeezes a parser message that may span lines into one log line: line breaks and tabs become
// spaces, runs of spaces shrink to one, and both ends are trimmed, so "a", two newlines and " b "
// give "a b".
std::string oneLine(std::string text) {
    for (char& ch : text)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    std::string out;
    for (char ch : text) {
        if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += ch;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

Widget* LayoutReader::load(const std::string& file) {
    std::string text;
    if (!FileUtils::getInstance().readFile(file, text)) {
        logLine(LogLevel::Error, "layout %s: file not found or unreadable", file.c_str());
        return nullptr;
    }
    return loadFromString(text, file);
}

// Here `file` only labels messages; nothing is read from disk, so any name will do for text from
// elsewhere.
Widget* LayoutReader::loadFromString(const std::string& text, const std::string& file) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Text after the closing brace makes the parse fail instead of being ignored.
    builder["failIfExtra"] = true;
    // A key given twice in one object is an error; otherwise one value would silently replace the
    // other.
    builder["rejectDupKeys"] = true;
    Json::Value doc;
    std::string errors;
    if (!parseJsonText(text, doc, errors, builder)) {
        logLine(LogLevel::Error, "layout %s: not JSON: %s", file.c_str(), oneLine(errors).c_str());
        return nullptr;
    }
    if (!doc.isObject()) {
        logLine(LogLevel::Error, "layout %s: the top level is not an object", file.c_str());
        return nullptr;
    }
    LayoutSource source(file, text);
    LayoutFields top(source, doc, "");
    int version = kLayoutVersion;
    // Another version is logged but does not stop the load. An absent or malformed version skips
    // the message through the short circuit.
    if (top.getInt("version", version) && version != kLayoutVersion) {
        logLine(LogLevel::Error, "layout %s:%d: version %d is not %d (read as %d)", file.c_str(),
                source.lineOf(doc["version"]), version, kLayoutVersion, kLayoutVersion);
    }
    for (const std::string& member : doc.getMemberNames()) {
        // designSize is accepted without a report, though its value is not used here.
        if (member != "version" && member != "root" && member != "designSize") {
            logLine(LogLevel::Error, "layout %s:%d: top-level field '%s' is unknown (ignored)",
                    file.c_str(), source.lineOf(doc[member]), member.c_str());
        }
    }
    // isMember goes first because indexing a non-const Json::Value with a missing key inserts a
    // null member.
    if (!doc.isMember("root") || !doc["root"].isObject()) {
        logLine(LogLevel::Error, "layout %s: no root widget object", file.c_str());
        return nullptr;
    }
    Builder b(source);
    return b.build(doc["root"]);
}

}  // namespace engine::ui
