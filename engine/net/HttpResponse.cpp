// The answer's header lookup, shared by the desktop client and the browser's.
#include <cctype>

#include "engine/net/HttpClient.h"

namespace engine {
namespace {

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string HttpResponse::header(const std::string& name) const {
    for (const std::string& line : headers) {
        const std::size_t colon = line.find(':');
        // The colon itself is left out of the comparison, and lines without one are passed over.
        // Looking up "content-type" in "Content-Type: text/html " gives "text/html".
        if (colon == std::string::npos || !sameNameIgnoringCase(line.substr(0, colon), name))
            continue;
        std::size_t begin = colon + 1;
        std::size_t end = line.size();
        while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
        while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
        // A header present with an empty value also gives "", so callers cannot tell it from a
        // missing one.
        return line.substr(begin, end - begin);
    }
    return "";
}

}  // namespace engine
