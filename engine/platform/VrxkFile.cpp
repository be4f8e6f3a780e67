#include "engine/platform/VrxkFile.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/VrxkCipher.h"

namespace engine {

namespace {

// A name counts as found when the lookup returns something other than the name.
bool lookUp(const std::string& name, std::string& path) {
    path = FileUtils::getInstance().fullPathForFilename(name);
    return !path.empty() && path != name;
}

}  // namespace

bool readFilePreferVrxk(const std::string& name, std::string& out) {
    out.clear();
    std::string path;
    bool loaded = false;
    if (lookUp(name + kVrxkSuffix, path)) {
        loaded = FileUtils::getInstance().readFile(path, out);
        if (loaded) vrxkApply(out.data(), out.size());
    } else if (lookUp(name, path)) {
        loaded = FileUtils::getInstance().readFile(path, out);
    }
    if (!loaded) out.clear();
    return loaded;
}

}  // namespace engine
