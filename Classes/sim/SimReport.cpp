// The HTML report: summary tables and three inline SVG plots (return to
// player over time, pool balances and big-fish budget over time, payouts by
// fish multiple). One self-contained file, no scripts, readable offline.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/sim/ParSheet.h"
#include "Classes/sim/SimOutput.h"

namespace fishsim {

namespace {

// LineChart indexes this palette by line position modulo its length, so an eleventh line would
// reuse the first colour.
const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};

struct Line {
    std::string name;
    // Points are in data units, not pixels. They are joined in stored order without sorting, so
    // the caller appends them by rising x.
    std::vector<std::pair<double, double>> points;
    bool dashed = false;
};

// Picks the notation by size: 1234567 gives "1.23e+06", 42.0 gives "42" and 0.96234 gives
// "0.9623". Zero is kept out of the exponent branch and prints as "0".
std::string Fmt(double v) {
    char buf[64];
    if (std::fabs(v) >= 1e6 || (std::fabs(v) < 1e-3 && v != 0.0)) {
        std::snprintf(buf, sizeof(buf), "%.3g", v);
    } else if (std::fabs(v - std::round(v)) < 1e-9) {
        std::snprintf(buf, sizeof(buf), "%.0f", v);
    } else {
        std::snprintf(buf, sizeof(buf), "%.4g", v);
    }
    return buf;
}

}  // namespace

// Rounds a range outward to whole multiples of a readable step, aiming at about `wanted`
// intervals. For 0 to 7.3 with 6 wanted, raw is 1.217 and mag is 1, so the step becomes 2 and the
// axis runs 0, 2, 4, 6, 8.
AxisTicks NiceTicks(double lo, double hi, int wanted) {
    AxisTicks t;
    // An empty or reversed range would give log10 a zero or negative argument, so it is widened to
    // one unit first.
    if (!(hi > lo)) hi = lo + 1.0;
    const double raw = (hi - lo) / std::max(1, wanted);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * mag;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The small slack accepts a multiple that equals raw apart from rounding; without it a raw
        // step of 0.02 could jump to 0.025.
        if (m * mag >= raw * (1.0 - 1e-9)) {
            step = m * mag;
            break;
        }
    }
    t.step = step;
    // The nudge absorbs division error: 0.3 / 0.1 comes out just under 3, and a bare floor would
    // start the axis a whole step too early. The ceiling below is nudged the other way for the
    // same reason.
    t.lo = std::floor(lo / step + 1e-9) * step;
    t.hi = std::ceil(hi / step - 1e-9) * step;
    // Repeated addition drifts, so the bound has a little slack to keep the last tick. A value
    // that should be zero but is a tiny remainder is stored as exact 0.0, which keeps TickText
    // from printing "-0".
    for (double v = t.lo; v <= t.hi + step * 1e-6; v += step)
        t.values.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    // One number of decimals for the whole axis, from the step.
    t.decimals = 0;
    // Multiplies the step by ten until it is whole: 0.025 becomes 0.25, 2.5, 25, so three
    // decimals. The limit of 6 ends the loop for very small steps.
    for (double s10 = step; t.decimals < 6 && std::fabs(s10 - std::round(s10)) > 1e-9; s10 *= 10)
        ++t.decimals;
    return t;
}

// Builds the text from right to left, starting with the fraction and putting a separator before
// each further group of three digits. 19430 with no decimals becomes 19, thin space, 430.
std::string TickText(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.*f", decimals, v);
    // Thousands apart by a thin space in the integer part, so 19430 and 3982 read alike.
    std::string text = buf;
    const std::size_t dot = text.find('.');
    std::size_t end = dot == std::string::npos ? text.size() : dot;
    // The sign is held back from the digit loop and put on at the end, so it does not count
    // towards a group.
    const std::size_t start = (text[0] == '-') ? 1 : 0;
    std::string out = text.substr(end);
    int digits = 0;
    while (end > start) {
        // The separator goes in when another digit is about to follow, so a three-digit number
        // such as 430 gets none in front.
        if (digits == 3) {
            out.insert(0, "\u2009");
            digits = 0;
        }
        out.insert(0, 1, text[--end]);
        ++digits;
    }
    return (start ? "-" : "") + out;
}

namespace {

// Works one input character at a time, so the ampersand of an entity it has just added is not
// escaped again. Quotes pass through unchanged: use the result as element text, not inside an
// attribute.
std::string Escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '<')
            o += "&lt;";
        else if (c == '>')
            o += "&gt;";
        else if (c == '&')
            o += "&amp;";
        else
            o += c;
    }
    return o;
}

// A line chart with axes, ticks and a legend.
// xFromZero: the x axis starts at 0 (game time).
std::string LineChart(const std::string& title, const std::string& xLabel,
                      const std::string& yLabel, const std::vector<Line>& lines,
                      bool xFromZero = true) {
    // Pixel sizes: the wide right margin holds the legend, leaving a plot area of 510 by 276.
    const double W = 760, H = 360, L = 80, R = 170, T = 36, B = 48;
    // The limits start inverted so that the first point replaces them. If no line has a point, x0
    // stays above x1, which is the test for "no data" below.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const Line& l : lines) {
        for (const auto& [x, y] : l.points) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << W << "' height='" << H
      << "' font-family='sans-serif' font-size='12'>\n";
    s << "<text x='" << W / 2 << "' y='20' text-anchor='middle' font-size='15'>" << Escape(title)
      << "</text>\n";
    if (x0 > x1) {
        s << "<text x='" << W / 2 << "' y='" << H / 2
          << "' text-anchor='middle'>no data</text></svg>\n";
        return s.str();
    }
    // A single x value would make px divide by zero, so the range is opened to one unit.
    if (x1 - x0 < 1e-12) x1 = x0 + 1;
    // A flat series is centred in an opened range: a constant 0.95 gets about 0.4745 to 1.4255.
    // The added 1e-3 keeps the range open when the constant is zero.
    if (y1 - y0 < 1e-12) {
        y0 -= 0.5 * (std::fabs(y0) + 1e-3);
        y1 += 0.5 * (std::fabs(y1) + 1e-3);
    }
    if (xFromZero) x0 = std::min(x0, 0.0);
    const AxisTicks xt = NiceTicks(x0, x1, 6);
    const AxisTicks yt = NiceTicks(y0, y1, 5);
    // The axes take the rounded tick limits, so the outer grid lines fall on the frame and the
    // data stays inside it. This must come before px and py are used, as they capture these
    // variables by reference.
    x0 = xt.lo;
    x1 = xt.hi;
    y0 = yt.lo;
    y1 = yt.hi;
    // Maps data to pixels. With an axis of 0 to 8, x = 2 lands at 80 + 2/8 * 510 = 207.5.
    auto px = [&](double x) { return L + (x - x0) / (x1 - x0) * (W - L - R); };
    // SVG y grows downwards, so the value is subtracted from the bottom edge.
    auto py = [&](double y) { return H - B - (y - y0) / (y1 - y0) * (H - T - B); };
    s << "<rect x='" << L << "' y='" << T << "' width='" << W - L - R << "' height='" << H - T - B
      << "' fill='none' stroke='#888'/>\n";
    for (const double xv : xt.values) {
        s << "<line x1='" << px(xv) << "' y1='" << H - B << "' x2='" << px(xv) << "' y2='" << T
          << "' stroke='#eee'/>";
        s << "<text x='" << px(xv) << "' y='" << H - B + 16 << "' text-anchor='middle'>"
          << TickText(xv, xt.decimals) << "</text>\n";
    }
    for (const double yv : yt.values) {
        s << "<line x1='" << L << "' y1='" << py(yv) << "' x2='" << W - R << "' y2='" << py(yv)
          << "' stroke='#eee'/>";
        s << "<text x='" << L - 6 << "' y='" << py(yv) + 4 << "' text-anchor='end'>"
          << TickText(yv, yt.decimals) << "</text>\n";
    }
    s << "<text x='" << (L + W - R) / 2 << "' y='" << H - 8 << "' text-anchor='middle'>"
      << Escape(xLabel) << "</text>\n";
    s << "<text transform='translate(16," << (T + H - B) / 2
      << ") rotate(-90)' text-anchor='middle'>" << Escape(yLabel) << "</text>\n";
    // Drawn after the grid so the curves lie on top. A line without points still gets its legend
    // entry.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const char* col = kColours[i % (sizeof(kColours) / sizeof(kColours[0]))];
        s << "<polyline fill='none' stroke='" << col << "' stroke-width='1.5'"
          << (l.dashed ? " stroke-dasharray='6,4'" : "") << " points='";
        for (const auto& [x, y] : l.points) s << px(x) << ',' << py(y) << ' ';
        s << "'/>\n";
        // Legend rows are 16 pixels apart, the first with its baseline at y = 50; the colour
        // sample sits 4 pixels higher, near the middle of the text.
        const double ly = T + 14 + 16.0 * static_cast<double>(i);
        s << "<line x1='" << W - R + 10 << "' y1='" << ly - 4 << "' x2='" << W - R + 30 << "' y2='"
          << ly - 4 << "' stroke='" << col << "' stroke-width='2'"
          << (l.dashed ? " stroke-dasharray='6,4'" : "") << "/>";
        s << "<text x='" << W - R + 36 << "' y='" << ly << "'>" << Escape(l.name) << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

// Bars of coins won per fish multiple (log scale of the count in the title).
std::string BarChart(const std::string& title, const std::vector<std::pair<int, double>>& bars,
                     const std::string& yLabel) {
    const double W = 760, H = 360, L = 80, R = 20, T = 36, B = 48;
    double ymax = 0;
    for (const auto& b : bars) ymax = std::max(ymax, b.second);
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << W << "' height='" << H
      << "' font-family='sans-serif' font-size='12'>\n";
    s << "<text x='" << W / 2 << "' y='20' text-anchor='middle' font-size='15'>" << Escape(title)
      << "</text>\n";
    // Past this point ymax is positive, so the y axis has a real range to scale by.
    if (bars.empty() || ymax <= 0) return s.str() + "<text x='380' y='180'>no data</text></svg>\n";
    // The multiples are uneven (2, 3, 5, ... 300): each bar stands at its own
    // value on a true scale, so gaps between multiples show as gaps.
    int mmax = 0;
    for (const auto& b : bars) mmax = std::max(mmax, b.first);
    // The extra unit leaves room to the right of the highest bar. With 300 as the largest multiple
    // the step is 50 and the axis ends at 350.
    const AxisTicks xt = NiceTicks(0.0, static_cast<double>(mmax) + 1.0, 10);
    const AxisTicks yt = NiceTicks(0.0, ymax, 5);
    auto px = [&](double m) { return L + (m - xt.lo) / (xt.hi - xt.lo) * (W - L - R); };
    // No lower limit is subtracted because the y axis starts at 0.
    auto py = [&](double v) { return H - B - v / yt.hi * (H - T - B); };
    // A bar takes 80% of one multiple's width, within limits. An axis ending at 350 gives about
    // 1.51 pixels, and one ending at 22.5 would give 23.5 and is cut to 12. The lower limit keeps
    // bars visible on long axes.
    const double bw = std::max(1.5, std::min(12.0, (px(1.0) - px(0.0)) * 0.8));
    s << "<rect x='" << L << "' y='" << T << "' width='" << W - L - R << "' height='" << H - T - B
      << "' fill='none' stroke='#888'/>\n";
    for (const double yv : yt.values) {
        s << "<line x1='" << L << "' y1='" << py(yv) << "' x2='" << W - R << "' y2='" << py(yv)
          << "' stroke='#eee'/><text x='" << L - 6 << "' y='" << py(yv) + 4
          << "' text-anchor='end'>" << TickText(yv, yt.decimals) << "</text>\n";
    }
    for (const double xv : xt.values) {
        s << "<text x='" << px(xv) << "' y='" << H - B + 16 << "' text-anchor='middle'>"
          << TickText(xv, xt.decimals) << "</text>\n";
    }
    for (const auto& [m, v] : bars) {
        // An SVG rect is placed by its top edge, so the height is the distance from there down to
        // the baseline.
        const double h = H - B - py(v);
        // The nested title shows in browsers as a tooltip, giving the multiple that the axis
        // labels may skip.
        s << "<rect x='" << px(m) - bw / 2 << "' y='" << py(v) << "' width='" << bw << "' height='"
          << h << "' fill='#1f77b4'><title>multiple " << m << ": " << Fmt(v) << "</title></rect>\n";
    }
    s << "<text x='" << (L + W - R) / 2 << "' y='" << H - 8
      << "' text-anchor='middle'>fish multiple</text>\n";
    s << "<text transform='translate(16," << (T + H - B) / 2
      << ") rotate(-90)' text-anchor='middle'>" << Escape(yLabel) << "</text>\n";
    s << "</svg>\n";
    return s.str();
}

}  // namespace

// Writes index.html into `dir`, replacing an existing one. On failure it returns false with
// `error` set; on success `error` is left untouched.
bool WriteReport(const std::string& dir, const SimOptions& o, const std::vector<SimResult>& runs,
                 std::string& error) {
    std::error_code ec;
    // The error_code overload reports failure without throwing. The code is not read here: a
    // directory that could not be made shows up as a failed open below.
    std::filesystem::create_directories(dir, ec);
    const std::string path = (std::filesystem::path(dir) / "index.html").string();
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    // The summary tables and bar charts use this total, while the curves over time come from
    // individual runs.
    const SimResult t = Total(runs);

    // Return to player over game time, per run (at most 10 runs drawn).
    std::vector<Line> rtp;
    // Nine runs plus the design line make ten lines, one for each palette colour.
    for (size_t i = 0; i < runs.size() && i < 9; ++i) {
        Line l;
        l.name = "seed " + std::to_string(runs[i].seed);
        for (const SimSample& s : runs[i].series) {
            // Samples before the first bet have no defined return and would divide by zero, so the
            // curve starts later.
            if (s.bet > 0) {
                l.points.push_back(
                    {s.seconds / 3600.0, static_cast<double>(s.won) / static_cast<double>(s.bet)});
            }
        }
        rtp.push_back(std::move(l));
    }
    // The dashed reference line ends where the first run ends. The checks guard front() and back()
    // against empty containers.
    if (!runs.empty() && !runs.front().series.empty()) {
        const double end = runs.front().series.back().seconds / 3600.0;
        rtp.push_back({"design", {{0.0, kDesignRtp}, {end, kDesignRtp}}, true});
    }

    // Pools and the big-fish budget of the first run.
    std::vector<Line> pools(4), budget(3);
    const char* poolNames[4] = {"pool 0 many fish", "pool 1 double", "pool 2 bombs",
                                "pool 3 slot ring"};
    for (int p = 0; p < 4; ++p) pools[p].name = poolNames[p];
    budget[0].name = "big-fish budget";
    budget[1].name = "big-fish paid";
    budget[2].name = "player account";
    if (!runs.empty()) {
        for (const SimSample& s : runs.front().series) {
            const double h = s.seconds / 3600.0;
            for (int p = 0; p < 4; ++p)
                pools[p].points.push_back({h, static_cast<double>(s.pools[p])});
            budget[0].points.push_back({h, static_cast<double>(s.dayLimit)});
            budget[1].points.push_back({h, static_cast<double>(s.bigFishSend)});
            budget[2].points.push_back({h, static_cast<double>(s.userAcc)});
        }
    }

    // Both lists are filled in one pass, so their bars cover the same multiples.
    std::vector<std::pair<int, double>> byMulity, killsByMulity;
    for (const auto& [m, k] : t.killsByMulity) {
        byMulity.push_back({m, static_cast<double>(k.won)});
        killsByMulity.push_back({m, static_cast<double>(k.kills)});
    }

    out << "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>fishsim report</title>\n"
        << "<style>body{font-family:sans-serif;margin:24px;max-width:820px}"
        << "table{border-collapse:collapse;margin:8px 0 16px}td,th{border:1px solid #ccc;"
        << "padding:3px 8px;text-align:right}th{background:#f4f4f4}</style></head><body>\n";
    // A frame counts as 25 ms here, so 10 fire frames print as a shot every 250 ms.
    out << "<h1>fishsim report</h1>\n<p>Level " << o.toll << ", cannon " << t.cannon << ", "
        << runs.size() << " run(s) from seed " << o.seed << ", a shot every " << o.fireFrames * 25
        << " ms; " << Fmt(t.seconds() / 3600.0) << " h of game time, " << t.frames
        << " server frames.</p>\n";
    // The last column adds the gifts to the winnings: 950 won and 30 in gifts on 1000 bet gives
    // 0.98. With nothing bet it shows 0 instead of dividing by zero.
    out << "<table><tr><th>shots</th><th>coins bet</th><th>coins won</th><th>return</th>"
        << "<th>design</th><th>level-up gifts</th><th>return with gifts</th></tr><tr><td>"
        << t.shots << "</td><td>" << t.bet << "</td><td>" << t.won << "</td><td>" << Fmt(t.rtp())
        << "</td><td>" << Fmt(kDesignRtp) << "</td><td>" << t.gifts << "</td><td>"
        << Fmt(t.bet > 0 ? static_cast<double>(t.won + t.gifts) / static_cast<double>(t.bet) : 0)
        << "</td></tr></table>\n";
    out << "<h2>Return by fish class</h2>\n<table><tr><th>class</th><th>net entries</th>"
        << "<th>kills</th><th>bet share</th><th>won</th><th>return</th></tr>\n";
    for (int c = 0; c < kClassCount; ++c) {
        const ClassStat& s = t.classes[c];
        // The return here is measured against the class's own bet share, not the whole bet.
        out << "<tr><td>" << FishClassName(c) << "</td><td>" << s.entries << "</td><td>" << s.kills
            << "</td><td>" << Fmt(s.bet) << "</td><td>" << s.won << "</td><td>"
            << Fmt(s.bet > 0 ? static_cast<double>(s.won) / s.bet : 0) << "</td></tr>\n";
    }
    out << "</table>\n<h2>Task events</h2>\n<table><tr><th>task</th><th>kind</th><th>appear</th>"
        << "<th>finish</th><th>won</th><th>share of bet</th></tr>\n";
    // Task winnings are divided by the whole bet, so 20 won on 1000 bet shows as 0.02 of return.
    for (const auto& [k, v] : t.tasks) {
        out << "<tr><td>" << k << "</td><td style='text-align:left'>" << Escape(TaskKindName(k))
            << "</td><td>" << v.appear << "</td><td>" << v.finish << "</td><td>" << v.won
            << "</td><td>"
            << Fmt(t.bet > 0 ? static_cast<double>(v.won) / static_cast<double>(t.bet) : 0)
            << "</td></tr>\n";
    }
    out << "</table>\n<h2>Runs</h2>\n<table><tr><th>seed</th><th>shots</th><th>return</th>"
        << "<th>pool 0</th><th>pool 1</th><th>pool 2</th><th>pool 3</th><th>budget</th>"
        << "<th>paid</th><th>experience</th><th>level</th></tr>\n";
    for (const SimResult& r : runs) {
        out << "<tr><td>" << r.seed << "</td><td>" << r.shots << "</td><td>" << Fmt(r.rtp())
            << "</td>";
        // The header row has four pool columns, so the number of pools must match it or the later
        // cells shift.
        for (long long p : r.last.pools) out << "<td>" << p << "</td>";
        out << "<td>" << r.last.dayLimit << "</td><td>" << r.last.bigFishSend << "</td><td>"
            << r.last.exp << "</td><td>" << r.last.level << "</td></tr>\n";
    }
    out << "</table>\n";
    out << LineChart("Return to player (coins won / coins bet)", "game hours", "return", rtp);
    out << LineChart("Pool balances, first run", "game hours", "coins", pools);
    out << LineChart("Big-fish budget and player account, first run", "game hours", "coins",
                     budget);
    out << BarChart("Coins won by fish multiple", byMulity, "coins won");
    out << BarChart("Kills by fish multiple", killsByMulity, "kills");
    out << "</body></html>\n";
    // Stream failure flags stay set until cleared, so one test here notices a failed insertion
    // from any point above.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace fishsim
