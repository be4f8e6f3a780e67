// XML property lists (".plist"): the description format shared by sprite
// sheets, animations and particle systems.
//
// A plist is read into a PlistValue tree. Dictionaries keep their file order.
// Accessors are forgiving in the way these files need: a number may be stored
// as <real>, <integer> or <string>, a flag as <true/>, <false/>, <integer> or
// <string>; a missing key reads as the Null value. Bad input (not XML, not a
// plist, a <dict> whose <key> has no value, an unknown element, nesting deeper
// than kPlistMaxDepth) is reported
// as one log line "<file>:<line>: <reason>" and the read fails.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Bool, Date, Data, Array, Dict };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string s, Type t = Type::String);
    static PlistValue makeInteger(long long v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    static PlistValue makeArray();
    static PlistValue makeDict();

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }
    bool isString() const { return m_type == Type::String; }

    // Scalars, converted where that makes sense (strings are parsed).
    std::string asString() const;
    double asDouble(double def = 0.0) const;
    float asFloat(float def = 0.0f) const { return static_cast<float>(asDouble(def)); }
    int asInt(int def = 0) const;
    bool asBool(bool def = false) const;

    // Dictionary access: the value of a key, or the shared Null value.
    const PlistValue& operator[](const std::string& key) const;
    // The value of a key, or nullptr.
    const PlistValue* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    const std::vector<Entry>& entries() const { return m_dict; }
    void set(const std::string& key, PlistValue v);

    // Array access.
    const std::vector<PlistValue>& items() const { return m_array; }
    void push(PlistValue v) { m_array.push_back(std::move(v)); }
    std::size_t size() const { return m_type == Type::Dict ? m_dict.size() : m_array.size(); }

    // The line of the source file the value starts on (0 when not parsed).
    int line() const { return m_line; }
    void setLine(int line) { m_line = line; }

private:
    Type m_type = Type::Null;
    int m_line = 0;
    std::string m_text;  // String, Date, Data (base64 text as written)
    double m_number = 0.0;
    bool m_flag = false;
    std::vector<PlistValue> m_array;
    std::vector<Entry> m_dict;
};

// Deepest nesting of arrays and dictionaries a plist may have; the engine's
// own files nest fewer than six levels. Deeper input fails to parse.
constexpr int kPlistMaxDepth = 64;

// Parses plist XML text. nameForLog names the source in error lines.
bool parsePlist(const std::string& xml, const std::string& nameForLog, PlistValue& out);

// Reads a plist through the file utilities' lookup. A missing file is logged
// as "<file>:0: file not found".
bool readPlistFile(const std::string& name, PlistValue& out);

// Logs a loader error about a value: "<file>:<line>: <reason>".
void logPlistError(const std::string& file, const PlistValue& at, const std::string& reason);

// The geometry strings of sprite sheets: "{x,y}" and "{{x,y},{w,h}}".
bool parsePlistPoint(const std::string& s, float& x, float& y);
bool parsePlistRect(const std::string& s, float& x, float& y, float& w, float& h);

// Base64 decoding of <data> and embedded textures; false on a bad character.
bool decodeBase64(const std::string& text, std::string& out);

}  // namespace engine
