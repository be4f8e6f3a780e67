/*
 * Turns JSON members into typed values and bad members into log lines that point at the source. A
 * getter first asks has(), then checks the type and range, and writes its output only once
 * everything has passed, so a caller can preset a default and ignore a false result. Failures go
 * through report(), which gets the line number from LayoutSource. LayoutFields keeps references to
 * the source and the JSON object, so both must outlive it.
 */
#include "engine/ui/LayoutFields.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine::ui {

// Records the offset at which each line begins: the text "a\nbc" gives 0 and 2. The list is sorted
// by construction, which the binary search in lineOf() needs.
LayoutSource::LayoutSource(std::string file, const std::string& text) : m_file(std::move(file)) {
    m_lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') m_lineStarts.push_back(i + 1);
}

int LayoutSource::lineOf(const Json::Value& value) const {
    const std::ptrdiff_t offset = value.getOffsetStart();
    if (offset <= 0 && value.getOffsetLimit() <= 0) return 0;
    const auto at = static_cast<std::size_t>(offset);
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), at);
    return static_cast<int>(it - m_lineStarts.begin());
}

LayoutFields::LayoutFields(const LayoutSource& source, const Json::Value& object,
                           std::string widget)
    : m_source(source), m_object(object), m_widget(std::move(widget)) {}

// A field that is absent has no position of its own, so the line of the whole widget object is
// given instead.
void LayoutFields::report(const char* key, const std::string& reason) const {
    const Json::Value& at = (key != nullptr && m_object.isMember(key)) ? m_object[key] : m_object;
    const std::string name = m_widget.empty() ? std::string("(unnamed)") : "'" + m_widget + "'";
    if (key != nullptr) {
        logLine(LogLevel::Error, "layout %s:%d: widget %s: field '%s' %s", m_source.file().c_str(),
                m_source.lineOf(at), name.c_str(), key, reason.c_str());
    } else {
        logLine(LogLevel::Error, "layout %s:%d: widget %s: %s", m_source.file().c_str(),
                m_source.lineOf(at), name.c_str(), reason.c_str());
    }
}

void LayoutFields::reportUnknown(const std::set<std::string>& known) const {
    for (const std::string& member : m_object.getMemberNames()) {
        if (known.count(member) == 0) report(member.c_str(), "is unknown here (ignored)");
    }
}

// A member written as null still counts as present, so it is reported as malformed and not passed
// over like an absent one.
bool LayoutFields::getString(const char* key, std::string& out) const {
    if (!has(key)) return false;
    const Json::Value& v = m_object[key];
    if (!v.isString()) {
        report(key, "must be a string");
        return false;
    }
    out = v.asString();
    return true;
}

bool LayoutFields::getNumber(const char* key, float& out) const {
    if (!has(key)) return false;
    const Json::Value& v = m_object[key];
    // Booleans are refused by name so that true can never be read as the number 1.
    if (!v.isNumeric() || v.isBool()) {
        report(key, "must be a number");
        return false;
    }
    out = v.asFloat();
    return true;
}

bool LayoutFields::getInt(const char* key, int& out) const {
    if (!has(key)) return false;
    const Json::Value& v = m_object[key];
    // The test is on the value, not the spelling: 3.0 passes, while 3.5 or a number too large for
    // int is reported.
    if (!v.isInt() || v.isBool()) {
        report(key, "must be a whole number");
        return false;
    }
    out = v.asInt();
    return true;
}

bool LayoutFields::getBool(const char* key, bool& out) const {
    if (!has(key)) return false;
    const Json::Value& v = m_object[key];
    if (!v.isBool()) {
        report(key, "must be true or false");
        return false;
    }
    out = v.asBool();
    return true;
}

// Reads an array of minCount to maxCount numbers; `shape` completes the log text "must be ...".
// Callers check has() first, since an absent field would be logged here as malformed.
bool LayoutFields::numbers(const char* key, std::size_t minCount, std::size_t maxCount,
                           std::vector<float>& out, const char* shape) const {
    const Json::Value& v = m_object[key];
    bool ok = v.isArray() && v.size() >= minCount && v.size() <= maxCount;
    for (Json::ArrayIndex i = 0; ok && i < v.size(); ++i) ok = v[i].isNumeric() && !v[i].isBool();
    if (!ok) {
        report(key, std::string("must be ") + shape);
        return false;
    }
    out.clear();
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) out.push_back(v[i].asFloat());
    return true;
}

bool LayoutFields::getVec2(const char* key, Vec2& out) const {
    std::vector<float> n;
    if (!has(key) || !numbers(key, 2, 2, n, "[x, y]")) return false;
    out = Vec2{n[0], n[1]};
    return true;
}

bool LayoutFields::getSize(const char* key, Size& out) const {
    std::vector<float> n;
    if (!has(key) || !numbers(key, 2, 2, n, "[width, height]")) return false;
    // Zero is allowed, so [0, 0] is a valid size.
    if (n[0] < 0.f || n[1] < 0.f) {
        report(key, "must not be negative");
        return false;
    }
    out = Size{n[0], n[1]};
    return true;
}

bool LayoutFields::getScale(const char* key, float& sx, float& sy) const {
    if (!has(key)) return false;
    const Json::Value& v = m_object[key];
    // A single number sets both axes: 2 gives sx = sy = 2.
    if (v.isNumeric() && !v.isBool()) {
        sx = sy = v.asFloat();
        return true;
    }
    std::vector<float> n;
    if (!numbers(key, 2, 2, n, "a number or [sx, sy]")) return false;
    sx = n[0];
    sy = n[1];
    return true;
}

namespace {

// Must pass before the casts to uint8_t, because converting a float outside the target's range is
// undefined in C++. Fractions inside the range are cut off, so 127.9 becomes 127.
bool byteRange(const std::vector<float>& n) {
    return std::all_of(n.begin(), n.end(), [](float c) { return c >= 0.f && c <= 255.f; });
}

}  // namespace

bool LayoutFields::getColor3(const char* key, Color3B& out) const {
    std::vector<float> n;
    if (!has(key) || !numbers(key, 3, 3, n, "[r, g, b] of 0..255")) return false;
    if (!byteRange(n)) {
        report(key, "must be [r, g, b] of 0..255");
        return false;
    }
    out = Color3B{static_cast<std::uint8_t>(n[0]), static_cast<std::uint8_t>(n[1]),
                  static_cast<std::uint8_t>(n[2])};
    return true;
}

bool LayoutFields::getColor4(const char* key, Color4B& out) const {
    std::vector<float> n;
    if (!has(key) || !numbers(key, 3, 4, n, "[r, g, b] or [r, g, b, a] of 0..255")) return false;
    if (!byteRange(n)) {
        report(key, "must be [r, g, b] or [r, g, b, a] of 0..255");
        return false;
    }
    // Three entries mean opaque: the missing alpha becomes 255.
    out = Color4B{static_cast<std::uint8_t>(n[0]), static_cast<std::uint8_t>(n[1]),
                  static_cast<std::uint8_t>(n[2]),
                  static_cast<std::uint8_t>(n.size() == 4 ? n[3] : 255.f)};
    return true;
}

}  // namespace engine::ui
