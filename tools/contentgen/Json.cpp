/*
 * Parses JSON files and reads typed members out of them. A file that fails to load is reported on
 * stderr, while the member readers are silent: a member of the wrong type is treated like a
 * missing one.
 */
#include "Json.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace contentgen {

bool loadJson(const std::string& file, Json::Value& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open\n", file.c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &out, &errors)) {
        // jsoncpp reports "* Line n, Column m" followed by the reason.
        std::string oneLine;
        // Parser errors span several lines; they are flattened to keep one line per failure.
        for (char c : errors) oneLine += (c == '\n') ? ' ' : c;
        std::fprintf(stderr, "%s: %s\n", file.c_str(), oneLine.c_str());
        return false;
    }
    return true;
}

int jsonInt(const Json::Value& v, const char* key, int fallback) {
    // Looking up a missing key in a const value yields null, which fails the type test and so
    // gives the fallback. The value v itself must be an object or null, as jsoncpp rejects key
    // lookups on other types.
    const Json::Value& m = v[key];
    return m.isNumeric() ? m.asInt() : fallback;
}

double jsonDouble(const Json::Value& v, const char* key, double fallback) {
    const Json::Value& m = v[key];
    return m.isNumeric() ? m.asDouble() : fallback;
}

std::string jsonString(const Json::Value& v, const char* key, const std::string& fallback) {
    const Json::Value& m = v[key];
    return m.isString() ? m.asString() : fallback;
}

// A single number counts as a list of one, and elements that are not numbers are skipped.
std::vector<int> jsonInts(const Json::Value& v, const char* key) {
    std::vector<int> out;
    const Json::Value& m = v[key];
    if (m.isNumeric()) out.push_back(m.asInt());
    if (m.isArray()) {
        for (const Json::Value& e : m) {
            if (e.isNumeric()) out.push_back(e.asInt());
        }
    }
    return out;
}

// Leaves lo and hi untouched when the member is missing or unusable, so callers can preset
// defaults or layer one range over another.
void jsonRange(const Json::Value& v, const char* key, double& lo, double& hi) {
    const Json::Value& m = v[key];
    if (m.isNumeric()) {
        lo = hi = m.asDouble();
    } else if (m.isArray() && m.size() >= 2) {
        lo = m[0].asDouble();
        hi = m[1].asDouble();
    }
}

}  // namespace contentgen
