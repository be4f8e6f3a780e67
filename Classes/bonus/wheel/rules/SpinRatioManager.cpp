/*
 * Loads and checks the wheel's table, then serves it from one shared instance. The text passes
 * from the file through loadFromText(), which builds a separate list and hands it to m_items only
 * after every entry has passed. Any failure goes through refuse(), which leaves the list empty, so
 * a half-read table is never visible. The stored ratios are running sums, which is the form
 * SpinDraw compares its draw against.
 */
#include "Classes/bonus/wheel/rules/SpinRatioManager.h"

#include <json/json.h>

#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {
constexpr const char* kFile = "spinRatio.json";

// A missing key reads as a JSON null, so it fails the same test as a value of the wrong kind. out
// changes only on success.
bool readInt(const Json::Value& e, const char* key, int& out) {
    const Json::Value& v = e[key];
    if (!v.isInt()) return false;
    out = v.asInt();
    return true;
}

bool readRatio(const Json::Value& e, const char* key, int& out) {
    const Json::Value& v = e[key];
    if (!v.isNumeric()) return false;
    const double d = v.asDouble();
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(d >= 0.0 && d <= 1.0)) return false;
    // The cast cuts off what lies past the fourth decimal: 0.12345 becomes 1234.
    out = static_cast<int>(d * SpinRatioManager::kScale);
    return true;
}
}  // namespace

SpinRatioManager* SpinRatioManager::getInstance() {
    // The static is initialised once, on the first call. A refused table still gives an instance,
    // one whose isUsable() is false.
    static SpinRatioManager* instance = [] {
        auto* m = new SpinRatioManager();
        m->loadSpinRatioFromConfigFile();
        return m;
    }();
    return instance;
}

// Always returns false, so a failed check can log, clear the table and leave in one statement.
bool SpinRatioManager::refuse(const std::string& source, const std::string& why) {
    m_items.clear();
    m_error = why;
    engine::logLine(engine::LogLevel::Error, "%s: %s; the lucky wheel is off", source.c_str(),
                    why.c_str());
    return false;
}

bool SpinRatioManager::loadSpinRatioFromConfigFile() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string text;
    const std::string path = files.fullPathForFilename(kFile);
    if (path.empty() || !files.readFile(path, text)) return refuse(kFile, "cannot be read");
    return loadFromText(text, kFile);
}

bool SpinRatioManager::loadFromText(const std::string& text, const std::string& source) {
    m_items.clear();
    m_error.clear();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        // The reader's message carries the line and column.
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' '))
            errors.pop_back();
        // Line breaks inside the parser's message become spaces, which keeps the refusal on one
        // log line.
        for (char& c : errors)
            if (c == '\n') c = ' ';
        return refuse(source, "not JSON: " + errors);
    }
    // The kind is tested before the lookup, because JsonCpp does not allow a lookup by name on a
    // value such as a number or an array.
    if (!root.isObject() || !root["items"].isArray()) return refuse(source, "no array \"items\"");
    const Json::Value& list = root["items"];
    if (list.size() != kItems)
        return refuse(source, "\"items\" holds " + std::to_string(list.size()) +
                                  " entries, the wheel has " + std::to_string(kItems));
    std::vector<SpinItemInfo> items;
    int freeSum = 0, paidSum = 0;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = list[i];
        const std::string at = "item " + std::to_string(i) + ": ";
        if (!e.isObject()) return refuse(source, at + "not an object");
        SpinItemInfo info;
        int freeRatio = 0, paidRatio = 0;
        if (!readInt(e, "id", info.id)) return refuse(source, at + "\"id\" is not an integer");
        if (!readInt(e, "type", info.type))
            return refuse(source, at + "\"type\" is not an integer");
        if (!readInt(e, "count", info.count))
            return refuse(source, at + "\"count\" is not an integer");
        // Only the range is checked. Two items may share an id, and getSpinItemInfoById() then
        // returns the first.
        if (info.id < 0 || info.id >= kItems)
            return refuse(source, at + "id " + std::to_string(info.id) + " is not 0..9");
        if (info.type < 1 || info.type > 3)
            return refuse(source, at + "type " + std::to_string(info.type) + " is not 1..3");
        if (info.count < 0) return refuse(source, at + "negative count");
        if (!readRatio(e, "freeRatio", freeRatio))
            return refuse(source, at + "\"freeRatio\" is not a number between 0 and 1");
        if (!readRatio(e, "paidRatio", paidRatio))
            return refuse(source, at + "\"paidRatio\" is not a number between 0 and 1");
        // Ratios 0.25, 0 and 0.5 are kept as 2500, 2500 and 7500. After the first item, a ratio of
        // 0 repeats the previous sum, which leaves that item no draw that could win it.
        freeSum += freeRatio;
        paidSum += paidRatio;
        // Tested after each item, so the sums stay far from overflowing an int.
        if (freeSum > kScale || paidSum > kScale)
            return refuse(source, at + "the odds pass 1 in total");
        info.freeRatio = freeSum;
        info.paidRatio = paidSum;
        items.push_back(info);
    }
    m_items = std::move(items);
    return true;
}

const SpinItemInfo* SpinRatioManager::getSpinItemInfoById(int id) const {
    if (m_items.empty()) {
        engine::logCheckFailed(__FILE__, "can not found item info by this id", __LINE__);
        return nullptr;
    }
    for (const SpinItemInfo& info : m_items)
        if (info.id == id) return &info;
    return &m_items.back();
}
