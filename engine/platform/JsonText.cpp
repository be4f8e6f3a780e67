/*
 * Runs the jsoncpp reader under a capped nesting depth and folds exceptions and ordinary parse
 * errors into one result: false, a reason that is not empty, and a null root.
 */
#include "engine/platform/JsonText.h"

#include <exception>
#include <memory>

namespace engine {

bool parseJsonText(const std::string& text, Json::Value& root, std::string& errors,
                   Json::CharReaderBuilder builder) {
    // A limit of 1000 becomes 256, while 100 is kept.
    const Json::Value& limit = builder["stackLimit"];
    if (!limit.isInt() || limit.asInt() <= 0 || limit.asInt() > kJsonMaxDepth) {
        builder["stackLimit"] = kJsonMaxDepth;
    }
    root = Json::Value();
    errors.clear();
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return true;
    } catch (const std::exception& e) {
        errors = e.what();
    }
    if (errors.empty()) errors = "not JSON";
    // Drops whatever was filled in before the failure.
    root = Json::Value();
    return false;
}

}  // namespace engine
