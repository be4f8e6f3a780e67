/*
 * Parses INI text in one pass, in the constructor, into sections in file order and a list of key
 * and value pairs for each. A departure from the strict form is recorded as a problem and reading
 * goes on, so one run reports several faults. Values stay text until integer or list converts
 * them, and a failed conversion joins the same problem list. Problems read straight after
 * construction are therefore grammar faults alone.
 */
#include "IniCheck.h"

#include <cerrno>
#include <cstdlib>

#include "ShippedFiles.h"

namespace contenttest {
namespace {

// The message of the length check spells this number out, so change both together.
constexpr std::size_t kMaxLine = 1279;

// The early return matters: for blank text b is npos, and substr would throw.
std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    std::size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

}  // namespace

// Digits are checked first because strtoll itself accepts leading blanks and stops quietly at
// trailing junk: "12x" would read as 12. On overflow the result is false although out has been
// written.
bool parseInteger(const std::string& s, long long& out) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') return false;
    }
    // strtoll sets errno on overflow but does not clear it on success.
    errno = 0;
    out = std::strtoll(s.c_str(), nullptr, 10);
    return errno == 0;
}

// Pieces are not trimmed, so "1, 2" fails. Empty text is one empty piece and fails too, so a
// successful list holds at least one number.
bool parseIntList(const std::string& s, std::vector<long long>& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t comma = s.find(',', start);
        std::string piece =
            s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long v = 0;
        if (!parseInteger(piece, v)) return false;
        out.push_back(v);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

IniCheck::IniCheck(const std::string& name, const std::string& text, bool allowNotes)
    : m_name(name) {
    bool unterminated = false;
    std::vector<std::string> lines = splitLines(text, &unterminated);
    std::string section;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        if (line.size() > kMaxLine) problem(n, "longer than 1279 bytes");
        if (line.find('\r') != std::string::npos) problem(n, "carriage return");
        std::size_t bracket = line.find('[');
        std::size_t eq = line.find('=');
        // Tested before "=", so "a=[b]" is reported and not stored. The section read before it
        // stays current for the lines that follow.
        if (bracket != std::string::npos) {
            // Only a whole-line header may hold "[": anywhere else it ends the section.
            if (bracket != 0 || line.back() != ']' || line.size() < 3 ||
                line.find('[', 1) != std::string::npos || line.find(']') != line.size() - 1) {
                problem(n, "\"[\" outside a section header");
                continue;
            }
            section = line.substr(1, line.size() - 2);
            if (m_values.count(section) != 0) problem(n, "section [" + section + "] repeated");
            // Creates the entry even if no key follows, so hasSection finds an empty section. A
            // repeated section keeps its earlier keys and gains the new ones.
            m_values[section];
            m_order.push_back(section);
            inSection = true;
            continue;
        }
        if (eq == std::string::npos) {
            if (!trim(line).empty() && !allowNotes) problem(n, "line without \"=\"");
            continue;
        }
        if (line.find('=', eq + 1) != std::string::npos) {
            problem(n, "second \"=\" cuts the value");
        }
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        if (!inSection) {
            problem(n, "key before the first section");
            continue;
        }
        if (key.empty()) problem(n, "empty key");
        if (value.empty()) problem(n, "empty value reads as absent");
        auto& kv = m_values[section];
        // A repeated key is still stored: keys lists it twice, while get returns the first.
        for (const auto& p : kv) {
            if (p.first == key) problem(n, "key " + key + " repeated (the first one wins)");
        }
        kv.emplace_back(key, value);
    }
    if (unterminated && !lines.empty() && !trim(lines.back()).empty()) {
        // Harmless for INI data, but every file we write ends with a line feed.
        problem(static_cast<int>(lines.size()), "last line without a line feed");
    }
}

void IniCheck::problem(int line, const std::string& why) {
    m_problems.push_back(m_name + " line " + std::to_string(line) + ": " + why);
}

std::vector<std::string> IniCheck::keys(const std::string& section) const {
    std::vector<std::string> out;
    auto it = m_values.find(section);
    if (it == m_values.end()) return out;
    for (const auto& p : it->second) out.push_back(p.first);
    return out;
}

std::optional<std::string> IniCheck::get(const std::string& section, const std::string& key) const {
    auto it = m_values.find(section);
    if (it == m_values.end()) return std::nullopt;
    for (const auto& p : it->second) {
        if (p.first == key) return p.second;
    }
    return std::nullopt;
}

// An absent key and a malformed value give the same message.
std::optional<long long> IniCheck::integer(const std::string& section, const std::string& key) {
    std::optional<std::string> v = get(section, key);
    long long n = 0;
    if (!v || !parseInteger(*v, n)) {
        m_problems.push_back(m_name + " [" + section + "] " + key + ": not an integer");
        return std::nullopt;
    }
    return n;
}

std::vector<long long> IniCheck::list(const std::string& section, const std::string& key) {
    std::optional<std::string> v = get(section, key);
    std::vector<long long> out;
    if (!v || !parseIntList(*v, out)) {
        m_problems.push_back(m_name + " [" + section + "] " + key + ": not an integer list");
        // Drops the numbers parsed before the bad piece: "1,x" leaves 1 behind.
        out.clear();
    }
    return out;
}

}  // namespace contenttest
