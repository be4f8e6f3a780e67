// Reading the generator's JSON sources with file-and-reason error lines.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace contentgen {

// Parses a whole file; false and one line "<file>: <reason>" on failure.
bool loadJson(const std::string& file, Json::Value& out);

// Small typed readers; a missing member gives the fallback.
int jsonInt(const Json::Value& v, const char* key, int fallback);
double jsonDouble(const Json::Value& v, const char* key, double fallback);
std::string jsonString(const Json::Value& v, const char* key, const std::string& fallback);
std::vector<int> jsonInts(const Json::Value& v, const char* key);
// A two-number range [lo, hi]; a single number gives [n, n].
void jsonRange(const Json::Value& v, const char* key, double& lo, double& hi);

}  // namespace contentgen
