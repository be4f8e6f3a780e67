// Internal to the layout reader: typed reads of one widget object of a
// layout file. Every malformed field is reported in one log line naming the
// file, the line, the widget and the reason, and is then left out.
#pragma once

#include <json/json.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine::ui {

// The layout text, for turning value offsets into line numbers.
class LayoutSource {
public:
    LayoutSource(std::string file, const std::string& text);
    const std::string& file() const { return m_file; }
    // 1-based line of a value (0 when the reader gave no offset).
    int lineOf(const Json::Value& value) const;

private:
    std::string m_file;
    std::vector<std::size_t> m_lineStarts;
};

class LayoutFields {
public:
    LayoutFields(const LayoutSource& source, const Json::Value& object, std::string widget);

    const Json::Value& object() const { return m_object; }
    const std::string& widget() const { return m_widget; }
    void setWidget(std::string name) { m_widget = std::move(name); }
    bool has(const char* key) const { return m_object.isMember(key); }

    // Each returns true and fills `out` when the field is present and well
    // formed; false when absent (silently) or malformed (logged).
    bool getString(const char* key, std::string& out) const;
    bool getNumber(const char* key, float& out) const;
    bool getInt(const char* key, int& out) const;
    bool getBool(const char* key, bool& out) const;
    bool getVec2(const char* key, Vec2& out) const;              // [x, y]
    bool getSize(const char* key, Size& out) const;              // [w, h], not negative
    bool getScale(const char* key, float& sx, float& sy) const;  // s or [sx, sy]
    bool getColor3(const char* key, Color3B& out) const;         // [r, g, b]
    bool getColor4(const char* key, Color4B& out) const;         // [r, g, b] or [r, g, b, a]

    // Logs one line about a field (or about the widget when key is null).
    void report(const char* key, const std::string& reason) const;
    // Logs each member not in `known`.
    void reportUnknown(const std::set<std::string>& known) const;

private:
    bool numbers(const char* key, std::size_t minCount, std::size_t maxCount,
                 std::vector<float>& out, const char* shape) const;

    const LayoutSource& m_source;
    const Json::Value& m_object;
    std::string m_widget;
};

}  // namespace engine::ui
