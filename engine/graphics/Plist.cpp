/*
 * Parses property list XML into a tree of PlistValue and offers lenient conversions from its
 * values. parsePlist() lets pugixml build the document, then a Reader walks it recursively,
 * copying text and numbers out and stamping each value with its source line for later messages.
 * The first failure is logged, stops the walk and discards the partial tree. Parsing is strict
 * about numbers and structure, while the as...() methods fall back to a default. Points,
 * rectangles and base64 data stay as text in the tree until the helpers at the end decode them.
 */
#include "engine/graphics/Plist.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Stands in for a missing key in operator[]. Its own dictionary is empty, so chained lookups such
// as v["a"]["b"] are harmless when "a" is absent.
const PlistValue kNull;

// Counts newlines from the start of the text, which is fine for the single parse error it serves;
// Reader keeps a table because it needs a line for each value.
int lineOf(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// Holds references to the text and the name, so both must outlive it. Once ok is false it stays
// false, and the loops below end.
struct Reader {
    const std::string& xml;
    const std::string& name;
    bool ok = true;
    int depth = 0;
    // Offsets at which lines begin, in ascending order as the binary search in lineAt() requires.
    std::vector<std::size_t> lineStarts;

    Reader(const std::string& x, const std::string& n) : xml(x), name(n) {
        lineStarts.push_back(0);
        for (std::size_t i = 0; i < xml.size(); ++i) {
            if (xml[i] == '\n') lineStarts.push_back(i + 1);
        }
    }

    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(),
                                   static_cast<std::size_t>(offset));
        return static_cast<int>(it - lineStarts.begin());
    }

    void fail(const pugi::xml_node& at, const char* reason, const char* detail = "") {
        // Only the first failure is reported; the ones that follow while the recursion unwinds
        // would only blur it.
        if (!ok) return;
        ok = false;
        engine::logLine(LogLevel::Error, "%s:%d: %s%s", name.c_str(), lineAt(at.offset_debug()),
                        reason, detail);
    }

    // Takes the element's first piece of text; an empty element gives an empty string.
    static std::string textOf(const pugi::xml_node& n) { return n.text().get(); }

    // Wraps readValue() so that the depth count and the line number are handled in one place for
    // values of every kind. Nested values must come through here, not through readValue(), or the
    // depth bound would not see them.
    PlistValue read(const pugi::xml_node& n) {
        // Arrays and dictionaries recurse: a bound keeps a hostile file from
        // running the stack out.
        if (depth >= kPlistMaxDepth) {
            fail(n, "nested deeper than ", std::to_string(kPlistMaxDepth).c_str());
            return PlistValue();
        }
        ++depth;
        PlistValue v = readValue(n);
        --depth;
        v.setLine(lineAt(n.offset_debug()));
        return v;
    }

    PlistValue readValue(const pugi::xml_node& n) {
        const char* tag = n.name();
        if (std::strcmp(tag, "dict") == 0) return readDict(n);
        if (std::strcmp(tag, "array") == 0) {
            PlistValue arr = PlistValue::makeArray();
            for (pugi::xml_node c = n.first_child(); c && ok; c = c.next_sibling()) {
                // The walk can meet nodes that are not elements, such as stray text between items.
                if (c.type() != pugi::node_element) continue;
                arr.push(read(c));
            }
            return arr;
        }
        if (std::strcmp(tag, "string") == 0) return PlistValue::makeString(textOf(n));
        // Dates and data keep their raw text under their own type. asString() returns it, while
        // asDouble() gives its default for both.
        if (std::strcmp(tag, "date") == 0) {
            return PlistValue::makeString(textOf(n), PlistValue::Type::Date);
        }
        if (std::strcmp(tag, "data") == 0) {
            return PlistValue::makeString(textOf(n), PlistValue::Type::Data);
        }
        if (std::strcmp(tag, "true") == 0) return PlistValue::makeBool(true);
        if (std::strcmp(tag, "false") == 0) return PlistValue::makeBool(false);
        if (std::strcmp(tag, "integer") == 0 || std::strcmp(tag, "real") == 0) {
            std::string t = textOf(n);
            const char* begin = t.c_str();
            char* end = nullptr;
            // strtod sets errno on a range error but does not clear it on success, so an old value
            // would look like a failure.
            errno = 0;
            double v = std::strtod(begin, &end);
            while (end != nullptr && std::isspace(static_cast<unsigned char>(*end))) ++end;
            // The whole text must be a number: "12 " passes, "12px" and 1e999 do not. The bound
            // for integers lies just under the largest long long, about 9.22e18, so the cast below
            // cannot overflow.
            if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v) ||
                (tag[0] == 'i' && std::fabs(v) >= 9.2e18)) {
                fail(n, "bad number: ", t.c_str());
                return PlistValue();
            }
            // An integer element written with a fraction is accepted and cut: 3.7 becomes 3.
            if (tag[0] == 'i') return PlistValue::makeInteger(static_cast<long long>(v));
            return PlistValue::makeReal(v);
        }
        fail(n, "unknown element <", (std::string(tag) + ">").c_str());
        return PlistValue();
    }

    // Walks the children in pairs, a key and then its value. A key given twice keeps the later
    // value, because set() replaces.
    PlistValue readDict(const pugi::xml_node& n) {
        PlistValue dict = PlistValue::makeDict();
        pugi::xml_node c = n.first_child();
        auto nextElement = [](pugi::xml_node x) {
            while (x && x.type() != pugi::node_element) x = x.next_sibling();
            return x;
        };
        for (c = nextElement(c); c && ok; c = nextElement(c.next_sibling())) {
            if (std::strcmp(c.name(), "key") != 0) {
                fail(c, "expected <key> in <dict>, found <", (std::string(c.name()) + ">").c_str());
                break;
            }
            std::string key = textOf(c);
            pugi::xml_node v = nextElement(c.next_sibling());
            if (!v) {
                fail(c, "key without value: ", key.c_str());
                break;
            }
            dict.set(key, read(v));
            // Moves on to the value, so that the loop's own step goes to the next key.
            c = v;
        }
        return dict;
    }
};

// Succeeds only with exactly count numbers: "{{1,2},{3,4}}" gives four. A fifth number fails,
// since commas are not skipped after the last one. On failure out may be partly filled, which is
// why the callers pass a local array.
bool parseNumberList(const std::string& s, float* out, int count) {
    // Accepts any braces and spaces around comma-separated numbers.
    int found = 0;
    const char* p = s.c_str();
    while (*p != '\0' && found < count) {
        while (*p == '{' || *p == '}' || *p == ',' ||
               std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        }
        if (*p == '\0') break;
        char* end = nullptr;
        double v = std::strtod(p, &end);
        if (end == p) return false;
        out[found++] = static_cast<float>(v);
        p = end;
    }
    while (*p == '{' || *p == '}' || std::isspace(static_cast<unsigned char>(*p))) ++p;
    return found == count && *p == '\0';
}

}  // namespace

PlistValue PlistValue::makeString(std::string s, Type t) {
    PlistValue v;
    v.m_type = t;
    v.m_text = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(long long n) {
    PlistValue v;
    v.m_type = Type::Integer;
    // Integers share the double field with reals, so they are exact only up to 2^53:
    // 9007199254740993 is kept as 9007199254740992.
    v.m_number = static_cast<double>(n);
    return v;
}

PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.m_type = Type::Real;
    v.m_number = d;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.m_type = Type::Bool;
    v.m_flag = b;
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.m_type = Type::Array;
    return v;
}

PlistValue PlistValue::makeDict() {
    PlistValue v;
    v.m_type = Type::Dict;
    return v;
}

std::string PlistValue::asString() const {
    switch (m_type) {
        case Type::String:
        case Type::Date:
        case Type::Data:
            return m_text;
        case Type::Integer:
            return std::to_string(static_cast<long long>(m_number));
        case Type::Real: {
            char buf[64];
            // Seventeen significant digits are enough to read the same double back, at the price
            // of output such as 0.10000000000000001 for 0.1.
            std::snprintf(buf, sizeof buf, "%.17g", m_number);
            return buf;
        }
        case Type::Bool:
            return m_flag ? "true" : "false";
        default:
            return "";
    }
}

double PlistValue::asDouble(double def) const {
    switch (m_type) {
        case Type::Integer:
        case Type::Real:
            return m_number;
        case Type::Bool:
            return m_flag ? 1.0 : 0.0;
        case Type::String: {
            const char* b = m_text.c_str();
            char* e = nullptr;
            // Takes the leading number and ignores what follows: "12px" gives 12, while "px" gives
            // the default. This is looser than the check for number elements in readValue().
            double v = std::strtod(b, &e);
            return e == b ? def : v;
        }
        default:
            return def;
    }
}

int PlistValue::asInt(int def) const {
    if (m_type == Type::Null || m_type == Type::Array || m_type == Type::Dict) return def;
    const double v = asDouble(def);
    // A string such as "nan" converts to NaN, which passes both range checks below and has no int
    // value.
    if (std::isnan(v)) return def;
    // Out-of-range numbers saturate instead of overflowing the conversion.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    // The fraction is cut towards zero, so -3.7 gives -3.
    return static_cast<int>(v);
}

bool PlistValue::asBool(bool def) const {
    switch (m_type) {
        case Type::Bool:
            return m_flag;
        case Type::Integer:
        case Type::Real:
            return m_number != 0.0;
        case Type::String:
            // The words must match exactly, so "True" is not among them. Other text is tried as a
            // number: "0" is false, "2" is true, and text with no leading number gives the
            // default.
            if (m_text == "true" || m_text == "YES" || m_text == "yes") return true;
            if (m_text == "false" || m_text == "NO" || m_text == "no") return false;
            return asDouble(def ? 1.0 : 0.0) != 0.0;
        default:
            return def;
    }
}

// A linear search over the entries. Values of other types have no entries and give nullptr, so no
// type check is needed first.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (const auto& e : m_dict) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* v = find(key);
    return v != nullptr ? *v : kNull;
}

// Replaces in place, so a repeated key keeps its first position and keys stay unique; new keys go
// to the end, which preserves the order of the file.
void PlistValue::set(const std::string& key, PlistValue v) {
    for (auto& e : m_dict) {
        if (e.first == key) {
            e.second = std::move(v);
            return;
        }
    }
    m_dict.emplace_back(key, std::move(v));
}

bool parsePlist(const std::string& xml, const std::string& nameForLog, PlistValue& out) {
    // Cleared before anything can fail: on failure the caller finds a null value, not the contents
    // of an earlier parse.
    out = PlistValue();
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        logLine(LogLevel::Error, "%s:%d: %s", nameForLog.c_str(), lineOf(xml, res.offset),
                res.description());
        return false;
    }
    Reader reader(xml, nameForLog);
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "plist") != 0) {
        reader.fail(root, "not a property list: root element <",
                    (std::string(root.name()) + ">").c_str());
        return false;
    }
    // Only the first element under the root is read; it becomes the value returned.
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        reader.fail(root, "empty property list");
        return false;
    }
    PlistValue v = reader.read(top);
    // A failure deep in the tree still yields a partial value here, so the flag decides, not the
    // value.
    if (!reader.ok) return false;
    out = std::move(v);
    return true;
}

bool readPlistFile(const std::string& name, PlistValue& out) {
    out = PlistValue();
    std::string text;
    if (!FileUtils::getInstance().readFile(name, text)) {
        logLine(LogLevel::Error, "%s:0: file not found", name.c_str());
        return false;
    }
    return parsePlist(text, name, out);
}

// For errors of meaning that a caller finds after parsing; the line is the one Reader stored in
// the value.
void logPlistError(const std::string& file, const PlistValue& at, const std::string& reason) {
    logLine(LogLevel::Error, "%s:%d: %s", file.c_str(), at.line(), reason.c_str());
}

bool parsePlistPoint(const std::string& s, float& x, float& y) {
    float v[2];
    // The results are written only after success, so the caller's values survive a bad string.
    if (!parseNumberList(s, v, 2)) return false;
    x = v[0];
    y = v[1];
    return true;
}

bool parsePlistRect(const std::string& s, float& x, float& y, float& w, float& h) {
    float v[4];
    if (!parseNumberList(s, v, 4)) return false;
    x = v[0];
    y = v[1];
    w = v[2];
    h = v[3];
    return true;
}

// Collects six bits per character and puts out a byte whenever eight are ready. For "TWFu", T (19)
// and W (22) make 1238 in twelve bits; the upper eight are 77, 'M', and four bits wait for the
// next character. On a foreign character it returns false, with the bytes decoded so far left in
// out.
bool decodeBase64(const std::string& text, std::string& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    unsigned int acc = 0;
    int bits = 0;
    for (unsigned char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') {
            v = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            v = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            v = c - '0' + 52;
        } else if (c == '+') {
            v = 62;
        } else if (c == '/') {
            v = 63;
        } else if (c == '=') {
            // Padding ends the data. Bits still waiting are fewer than eight and are dropped:
            // "TQ==" gives the single byte 'M'.
            break;
        } else if (std::isspace(c)) {
            continue;
        } else {
            return false;
        }
        // Bits already put out are not cleared; they drift off the top of the unsigned value, and
        // the mask below ignores them. At most twelve bits are pending at a time.
        acc = (acc << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return true;
}

}  // namespace engine
