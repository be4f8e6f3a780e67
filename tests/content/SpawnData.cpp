/*
 * Parses the spawn data below a root folder into maps keyed by id and notes each line that breaks
 * its grammar. A list file names the data files of one kind; each of those is read, split into
 * lines and parsed, with faults going to one shared problems list instead of stopping the run. An
 * empty problems list is therefore what tells a caller that the maps are complete. Path lookups
 * then work on the filled maps alone.
 */
#include "SpawnData.h"

#include <cctype>

#include "IniCheck.h"
#include "ShippedFiles.h"

namespace contenttest {
namespace {

// Lengths exclude the line feed: a list line of 127 bytes passes and one of 128 is reported and
// dropped, whereas an overlong data line is reported but still returned.
constexpr std::size_t kMaxListLine = 127;
constexpr std::size_t kMaxDataLine = 255;

// Accepts an optional minus, digits and at most one point, with at least one digit: "-12.5", "5."
// and ".5" pass, "-", "." and "1e3" do not.
bool isDecimal(const std::string& s) {
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    bool digits = false, dot = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            digits = true;
        } else if (s[i] == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    return digits;
}

// "(a,b,c)" -> pieces; false when the brackets are missing.
bool bracketed(const std::string& line, char open, char close, std::vector<std::string>& out) {
    out.clear();
    if (line.size() < 2 || line.front() != open || line.back() != close) return false;
    std::string inner = line.substr(1, line.size() - 2);
    std::size_t start = 0;
    // Runs once more after the last comma, so empty pieces are kept: "(1,,2)" gives three pieces
    // and "()" gives one empty piece, leaving callers to reject them by count or value.
    while (true) {
        std::size_t c = inner.find(',', start);
        out.push_back(inner.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos) return true;
        start = c + 1;
    }
}

// Converts the first count pieces and ignores any after them, which lets swatches check seven
// integers of a nine-piece line. Too few pieces give false.
bool ints(const std::vector<std::string>& pieces, std::size_t count, std::vector<int>& out) {
    out.clear();
    for (std::size_t i = 0; i < count && i < pieces.size(); ++i) {
        long long v = 0;
        if (!parseInteger(pieces[i], v)) return false;
        out.push_back(static_cast<int>(v));
    }
    return out.size() == count;
}

// Holds a reference to the SpawnData being filled, so that object has to outlive the reader.
struct Reader {
    std::string root;
    SpawnData& data;

    void problem(const std::string& file, std::size_t line, const std::string& why) {
        data.problems.push_back(file + " line " + std::to_string(line) + ": " + why);
    }

    // The entries of a list file: (relative name, id).
    std::vector<std::pair<std::string, int>> list(const std::string& name,
                                                  const std::string& folder) {
        std::vector<std::pair<std::string, int>> out;
        std::string text;
        if (!readFrom(root, name, text)) {
            data.problems.push_back(name + ": missing");
            return out;
        }
        bool unterminated = false;
        std::vector<std::string> lines = splitLines(text, &unterminated);
        // The unterminated line is the last one, so the line count is also its number. The loop
        // below still checks it.
        if (unterminated) problem(name, lines.size(), "last line without a line feed is not read");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (l.empty() || l.size() > kMaxListLine || l.find('\r') != std::string::npos) {
                problem(name, i + 1, "empty, too long or with a carriage return");
                continue;
            }
            std::string prefix = folder + "/";
            std::string id = l.substr(prefix.size());
            long long n = 0;
            if (l.compare(0, prefix.size(), prefix) != 0 || id.size() < 5 ||
                id.substr(id.size() - 4) != ".dat" ||
                !parseInteger(id.substr(0, id.size() - 4), n) || n <= 0) {
                problem(name, i + 1, "not \"" + prefix + "<id>.dat\": " + l);
                continue;
            }
            // "track/big/101.dat" under the folder "track/big" gives that whole text as the name
            // and 101 as the id.
            out.emplace_back(l, static_cast<int>(n));
        }
        return out;
    }

    std::vector<std::string> dataLines(const std::string& rel) {
        std::string text;
        if (!readFrom(root, rel, text)) {
            data.problems.push_back(rel + ": listed but missing");
            return {};
        }
        bool unterminated = false;
        std::vector<std::string> lines = splitLines(text, &unterminated);
        if (unterminated) problem(rel, lines.size(), "last line without a line feed");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].size() > kMaxDataLine) problem(rel, i + 1, "longer than 255 characters");
        }
        return lines;
    }

    void paths(const std::string& listName, const std::string& folder, Table table) {
        for (const auto& [rel, id] : list(listName, folder)) {
            std::vector<std::string> lines = dataLines(rel);
            PathFile p;
            p.id = id;
            p.table = table;
            std::vector<long long> types;
            // The empty check comes first because a missing file also yields no lines, and
            // lines[0] would then be out of range.
            if (lines.empty() || !parseIntList(lines[0], types)) {
                problem(rel, 1, "first line is not the fish-type list");
            }
            for (long long t : types) p.types.push_back(static_cast<int>(t));
            std::vector<std::string> f;
            std::vector<int> v;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                // The piece count is tested before f[2] and f[3] are indexed, and isDecimal before
                // stod runs. The fourth value must be an integer but is not stored.
                if (!bracketed(lines[i], '(', ')', f) || f.size() != 4 || !isDecimal(f[2]) ||
                    !ints({f[0], f[1], f[3]}, 3, v)) {
                    problem(rel, i + 1, "not a point (x,y,angle,extra)");
                    continue;
                }
                p.points.push_back({v[0], v[1], std::stod(f[2])});
            }
            // The three tables share one map, so an id repeated in another table counts too.
            // emplace keeps the first path; the line is given as 0 because list() does not return
            // line numbers.
            if (!data.paths.emplace(id, p).second) problem(listName, 0, "path id repeated");
        }
    }

    void scripts() {
        for (const auto& [rel, id] : list("script.dat", "script")) {
            std::vector<std::string> lines = dataLines(rel);
            long long kind = 0;
            if (lines.empty() || !parseInteger(lines[0], kind)) problem(rel, 1, "no script kind");
            // Indexing creates the entry even when the file is missing or has no valid line, so a
            // listed id shows up with an empty vector.
            std::vector<ScriptLine>& out = data.scripts[id];
            std::vector<std::string> f;
            std::vector<int> v;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                if (!bracketed(lines[i], '(', ')', f) || f.size() != 6 || !ints(f, 6, v)) {
                    problem(rel, i + 1, "not (flag,type,frame,path,x,y)");
                    continue;
                }
                out.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
            }
            if (out.size() > 32) problem(rel, 33, "more than 32 entries are ignored");
        }
    }

    void lineups() {
        for (const auto& [rel, id] : list("LineUp.dat", "lineup")) {
            std::vector<Window>& out = data.lineups[id];
            std::vector<std::string> lines = dataLines(rel);
            std::vector<std::string> f;
            std::vector<int> v;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string& l = lines[i];
                if (!l.empty() && l[0] == '{') {
                    // For "{10-200}" the dash is at 3 and the size is 8, so substr(1, 2) gives 10
                    // and substr(4, 3) gives 200.
                    std::size_t dash = l.find('-', 1);
                    long long a = 0, b = 0;
                    if (l.back() != '}' || dash == std::string::npos ||
                        !parseInteger(l.substr(1, dash - 1), a) ||
                        !parseInteger(l.substr(dash + 1, l.size() - dash - 2), b) || a <= 0 ||
                        b < a) {
                        problem(rel, i + 1, "not a window {start-end} with 0 < start <= end");
                        continue;
                    }
                    out.push_back({static_cast<int>(a), static_cast<int>(b), {}});
                } else if (bracketed(l, '(', ')', f) && f.size() == 2 && ints(f, 2, v)) {
                    if (out.empty()) {
                        problem(rel, i + 1, "script before the first window is dropped");
                    } else {
                        // A pair belongs to the window line most recently accepted.
                        out.back().scripts.emplace_back(v[0], v[1]);
                    }
                } else {
                    problem(rel, i + 1, "neither a window nor (script,offset)");
                }
            }
        }
    }

    void swatches() {
        for (const auto& [rel, id] : list("randSwatch.dat", "swatch")) {
            std::vector<SwatchLine>& out = data.swatches[id];
            std::vector<std::string> lines = dataLines(rel);
            std::vector<std::string> f;
            std::vector<int> v;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (!bracketed(lines[i], '(', ')', f) || f.size() != 9 || !ints(f, 7, v) ||
                    !isDecimal(f[7]) || !isDecimal(f[8])) {
                    problem(rel, i + 1, "not (type,frame,path,group,i1,i2,i3,d1,d2)");
                    continue;
                }
                // Compares with the last accepted line only, and the line is kept: frames 10, 5, 7
                // report the 5 but not the 7.
                if (!out.empty() && v[1] < out.back().frame) {
                    problem(rel, i + 1, "frame listed after a later one never fires");
                }
                out.push_back({v[0], v[1], v[2], v[3]});
            }
        }
    }
};

}  // namespace

// Task paths answer to either flag; a big path needs big true and a small one big false. An id
// occurs once over all the tables, so a single find settles it.
const PathFile* SpawnData::lookup(int id, bool big) const {
    auto it = paths.find(id);
    if (it == paths.end()) return nullptr;
    const PathFile& p = it->second;
    if (p.table == Table::Task) return &p;
    return (p.table == Table::Big) == big ? &p : nullptr;
}

SpawnData loadSpawnData(const std::string& root) {
    SpawnData data;
    Reader r{root, data};
    // The order of these calls decides which path survives a repeated id: big before small, small
    // before task.
    r.paths("trackbig.dat", "track/big", Table::Big);
    r.paths("tracksmall.dat", "track/small", Table::Small);
    r.paths("tracktask.dat", "track/task", Table::Task);
    r.scripts();
    r.lineups();
    r.swatches();
    return data;
}

}  // namespace contenttest
