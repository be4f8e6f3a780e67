// Parsing JSON text that may come from outside (a server answer, a data
// file) without letting the parser's exceptions out.
//
// jsoncpp throws when a document nests deeper than its stack limit or runs
// into other internal limits; an answer from the network must never end the
// game that way. parseJsonText turns every such throw into a failed parse
// with the parser's reason in errors.
#pragma once

#include <json/json.h>

#include <string>

namespace engine {

// Deepest nesting of arrays and objects accepted. The game's own documents
// nest fewer than 20 levels.
constexpr int kJsonMaxDepth = 256;

// Parses text with a reader from builder (its settings are kept, the stack
// limit is capped at kJsonMaxDepth). False on any failure, reason in errors.
bool parseJsonText(const std::string& text, Json::Value& root, std::string& errors,
                   Json::CharReaderBuilder builder = Json::CharReaderBuilder());

}  // namespace engine
