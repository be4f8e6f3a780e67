// A strict, independent reading of the INI form the game's reader expects.
//
// Stricter than the reader on purpose: every line must be a section header
// "[name]", a "key=value" line with one "=" and a non-empty value, a blank
// line, or (where notes are allowed) a note with neither "=" nor "[". Any
// other line would be cut, ignored or end a section early in the game, so
// it is reported with its line number.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace contenttest {

class IniCheck {
public:
    IniCheck(const std::string& name, const std::string& text, bool allowNotes);

    // "file line n: reason" for every line the game would not read as written.
    const std::vector<std::string>& problems() const { return m_problems; }
    // Section names in file order.
    const std::vector<std::string>& sections() const { return m_order; }
    bool hasSection(const std::string& s) const { return m_values.count(s) != 0; }
    // Keys of a section in file order.
    std::vector<std::string> keys(const std::string& section) const;

    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    // The value as one integer; nullopt (and a problem) when absent or not a number.
    std::optional<long long> integer(const std::string& section, const std::string& key);
    // The value as a comma list of integers; empty (and a problem) when absent or malformed.
    std::vector<long long> list(const std::string& section, const std::string& key);

private:
    void problem(int line, const std::string& why);

    std::string m_name;
    std::vector<std::string> m_problems;
    std::vector<std::string> m_order;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_values;
};

// Parses a whole decimal integer (optional sign); false for anything else.
bool parseInteger(const std::string& s, long long& out);
// Splits at "," and parses each piece; false on an empty or bad piece.
bool parseIntList(const std::string& s, std::vector<long long>& out);

}  // namespace contenttest
