// The HTML report: summary tables and three inline SVG plots (return to
// player over time, pool balances and big-fish budget over time, payouts by
// fish multiple). One self-contained file, no scripts, readable offline.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/sim/SimOutput.h"

namespace fishsim {

namespace {

// LineChart takes these in turn and starts over after the tenth line.
const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};

// One curve in data units; LineChart does the scaling. An empty curve draws nothing but still gets
// its legend row.
struct Line {
    std::string name;
    std::vector<std::pair<double, double>> points;
    bool dashed = false;
};

// Keeps labels short: 1234567 becomes 1.23e+06, 12 stays 12 and 0.95678 becomes 0.9568. Zero is
// kept out of the small-number case, so it prints as a plain 0.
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

// Makes text fit to stand between tags. Quotes pass through unchanged, so the result is not meant
// for attribute values.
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
std::string LineChart(const std::string& title, const std::string& xLabel,
                      const std::string& yLabel, const std::vector<Line>& lines) {
    // The margins leave a plot 510 wide and 276 high. The right margin of 170 holds the legend.
    const double W = 760, H = 360, L = 80, R = 170, T = 36, B = 48;
    // The bounds start inverted, so the first point sets them, and they are still inverted
    // afterwards if there was no point.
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
    // No line had a point, so a finished SVG with a notice is returned before a scale is computed.
    if (x0 > x1) {
        s << "<text x='" << W / 2 << "' y='" << H / 2
          << "' text-anchor='middle'>no data</text></svg>\n";
        return s.str();
    }
    // A single x value would make px divide by zero, so the range is widened to 1.
    if (x1 - x0 < 1e-12) x1 = x0 + 1;
    // A flat curve is opened up around its value: a constant 0.9 gets a range of 0.4495 to 1.3505.
    // The small added term keeps the range above zero when the value itself is 0.
    if (y1 - y0 < 1e-12) {
        y0 -= 0.5 * (std::fabs(y0) + 1e-3);
        y1 += 0.5 * (std::fabs(y1) + 1e-3);
    }
    // Five percent of room above and below keeps the curve off the frame.
    const double pad = (y1 - y0) * 0.05;
    y0 -= pad;
    y1 += pad;
    // Maps x0 to 80 and x1 to 590, the left and right edges of the frame.
    auto px = [&](double x) { return L + (x - x0) / (x1 - x0) * (W - L - R); };
    // SVG counts y downwards, so the value is subtracted from the bottom edge: y0 lands at 312 and
    // y1 at 36.
    auto py = [&](double y) { return H - B - (y - y0) / (y1 - y0) * (H - T - B); };
    s << "<rect x='" << L << "' y='" << T << "' width='" << W - L - R << "' height='" << H - T - B
      << "' fill='none' stroke='#888'/>\n";
    // Six grid lines each way, at equal fifths of the padded range, so labels need not be round
    // numbers.
    for (int i = 0; i <= 5; ++i) {
        const double xv = x0 + (x1 - x0) * i / 5.0, yv = y0 + (y1 - y0) * i / 5.0;
        s << "<line x1='" << px(xv) << "' y1='" << H - B << "' x2='" << px(xv) << "' y2='" << T
          << "' stroke='#eee'/>";
        s << "<text x='" << px(xv) << "' y='" << H - B + 16 << "' text-anchor='middle'>" << Fmt(xv)
          << "</text>\n";
        s << "<line x1='" << L << "' y1='" << py(yv) << "' x2='" << W - R << "' y2='" << py(yv)
          << "' stroke='#eee'/>";
        s << "<text x='" << L - 6 << "' y='" << py(yv) + 4 << "' text-anchor='end'>" << Fmt(yv)
          << "</text>\n";
    }
    s << "<text x='" << (L + W - R) / 2 << "' y='" << H - 8 << "' text-anchor='middle'>"
      << Escape(xLabel) << "</text>\n";
    s << "<text transform='translate(16," << (T + H - B) / 2
      << ") rotate(-90)' text-anchor='middle'>" << Escape(yLabel) << "</text>\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const char* col = kColours[i % (sizeof(kColours) / sizeof(kColours[0]))];
        s << "<polyline fill='none' stroke='" << col << "' stroke-width='1.5'"
          << (l.dashed ? " stroke-dasharray='6,4'" : "") << " points='";
        for (const auto& [x, y] : l.points) s << px(x) << ',' << py(y) << ' ';
        s << "'/>\n";
        // Legend rows start at 50 and are 16 apart; the tenth lies at 194, well inside the chart.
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
    // There is no legend here, so the right margin shrinks to 20 and the bars get 660.
    const double W = 760, H = 360, L = 80, R = 20, T = 36, B = 48;
    // Starting at zero anchors the axis there, so bar heights compare directly.
    double ymax = 0;
    for (const auto& b : bars) ymax = std::max(ymax, b.second);
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << W << "' height='" << H
      << "' font-family='sans-serif' font-size='12'>\n";
    s << "<text x='" << W / 2 << "' y='20' text-anchor='middle' font-size='15'>" << Escape(title)
      << "</text>\n";
    // Also covers bars that are all zero, where scaling by ymax would divide by zero. The closing
    // tag is added here because the normal ending is skipped.
    if (bars.empty() || ymax <= 0) return s.str() + "<text x='380' y='180'>no data</text></svg>\n";
    // Bars are placed by their position in the list, not by the multiple, so 2 and 100 can stand
    // side by side.
    const double bw = (W - L - R) / static_cast<double>(bars.size());
    s << "<rect x='" << L << "' y='" << T << "' width='" << W - L - R << "' height='" << H - T - B
      << "' fill='none' stroke='#888'/>\n";
    for (int i = 0; i <= 5; ++i) {
        const double yv = ymax * i / 5.0;
        const double y = H - B - yv / ymax * (H - T - B);
        s << "<line x1='" << L << "' y1='" << y << "' x2='" << W - R << "' y2='" << y
          << "' stroke='#eee'/><text x='" << L - 6 << "' y='" << y + 4 << "' text-anchor='end'>"
          << Fmt(yv) << "</text>\n";
    }
    // Thins out the labels: up to 39 bars are all labelled, while 45 bars give a step of 2 and 23
    // labels.
    const size_t labelEvery = std::max<size_t>(1, bars.size() / 20);
    for (size_t i = 0; i < bars.size(); ++i) {
        const double h = bars[i].second / ymax * (H - T - B);
        const double x = L + bw * static_cast<double>(i);
        // The bar fills 80 percent of its slot, leaving a tenth free on each side. The title
        // element gives the exact figures on hover, which also serves bars without a label.
        s << "<rect x='" << x + bw * 0.1 << "' y='" << H - B - h << "' width='" << bw * 0.8
          << "' height='" << h << "' fill='#1f77b4'><title>multiple " << bars[i].first << ": "
          << Fmt(bars[i].second) << "</title></rect>\n";
        if (i % labelEvery == 0) {
            s << "<text x='" << x + bw / 2 << "' y='" << H - B + 16 << "' text-anchor='middle'>"
              << bars[i].first << "</text>\n";
        }
    }
    s << "<text x='" << (L + W - R) / 2 << "' y='" << H - 8
      << "' text-anchor='middle'>fish multiple</text>\n";
    s << "<text transform='translate(16," << (T + H - B) / 2
      << ") rotate(-90)' text-anchor='middle'>" << Escape(yLabel) << "</text>\n";
    s << "</svg>\n";
    return s.str();
}

}  // namespace

// Writes the page from the merged totals and the single runs. Returns false with a message in
// error if the file cannot be opened or the stream has failed by the end.
bool WriteReport(const std::string& dir, const SimOptions& o, const std::vector<SimResult>& runs,
                 std::string& error) {
    std::error_code ec;
    // The error code keeps this from throwing. A directory that could not be made shows up as a
    // failed open just below.
    std::filesystem::create_directories(dir, ec);
    const std::string path = (std::filesystem::path(dir) / "index.html").string();
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    // The summary, class, task and bar sections use these totals; the curves and the run table use
    // the runs themselves.
    const SimResult t = Total(runs);

    // Return to player over game time, per run (at most 10 runs drawn).
    std::vector<Line> rtp;
    // Nine runs plus the design line make ten curves, as many as there are colours, so none is
    // repeated.
    for (size_t i = 0; i < runs.size() && i < 9; ++i) {
        Line l;
        l.name = "seed " + std::to_string(runs[i].seed);
        for (const SimSample& s : runs[i].series) {
            // Samples taken before the first bet have no return and are left out, which also
            // avoids dividing by zero.
            if (s.bet > 0) {
                l.points.push_back(
                    {s.seconds / 3600.0, static_cast<double>(s.won) / static_cast<double>(s.bet)});
            }
        }
        rtp.push_back(std::move(l));
    }
    if (!runs.empty() && !runs.front().series.empty()) {
        // The design line ends at the last sample of the first run, so a longer run extends past
        // it.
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
        // Only the first run is drawn, as the balances of separate runs do not form one curve.
        for (const SimSample& s : runs.front().series) {
            const double h = s.seconds / 3600.0;
            for (int p = 0; p < 4; ++p)
                pools[p].points.push_back({h, static_cast<double>(s.pools[p])});
            budget[0].points.push_back({h, static_cast<double>(s.dayLimit)});
            budget[1].points.push_back({h, static_cast<double>(s.bigFishSend)});
            budget[2].points.push_back({h, static_cast<double>(s.userAcc)});
        }
    }

    std::vector<std::pair<int, double>> byMulity, killsByMulity;
    // Both lists are filled in one pass, so the same multiple has the same slot in the two bar
    // charts.
    for (const auto& [m, k] : t.killsByMulity) {
        byMulity.push_back({m, static_cast<double>(k.won)});
        killsByMulity.push_back({m, static_cast<double>(k.kills)});
    }

    out << "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>fishsim report</title>\n"
        << "<style>body{font-family:sans-serif;margin:24px;max-width:820px}"
        << "table{border-collapse:collapse;margin:8px 0 16px}td,th{border:1px solid #ccc;"
        << "padding:3px 8px;text-align:right}th{background:#f4f4f4}</style></head><body>\n";
    // A frame is taken as 25 ms, so an interval of 10 frames is shown as 250 ms.
    out << "<h1>fishsim report</h1>\n<p>Level " << o.toll << ", cannon " << t.cannon << ", "
        << runs.size() << " run(s) from seed " << o.seed << ", a shot every " << o.fireFrames * 25
        << " ms; " << Fmt(t.seconds() / 3600.0) << " h of game time, " << t.frames
        << " server frames.</p>\n";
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
        // A class without bets shows a return of 0, even if coins were won in it.
        out << "<tr><td>" << FishClassName(c) << "</td><td>" << s.entries << "</td><td>" << s.kills
            << "</td><td>" << Fmt(s.bet) << "</td><td>" << s.won << "</td><td>"
            << Fmt(s.bet > 0 ? static_cast<double>(s.won) / s.bet : 0) << "</td></tr>\n";
    }
    out << "</table>\n<h2>Task events</h2>\n<table><tr><th>task</th><th>appear</th>"
        << "<th>finish</th><th>won</th><th>share of bet</th></tr>\n";
    // The share is measured against the whole bet: 5000 coins won on 100000 bet give 0.05.
    // SimPlayer books these winnings in the task fish class too, so the two tables overlap and
    // must not be added together.
    for (const auto& [k, v] : t.tasks) {
        out << "<tr><td>" << k << "</td><td>" << v.appear << "</td><td>" << v.finish << "</td><td>"
            << v.won << "</td><td>"
            << Fmt(t.bet > 0 ? static_cast<double>(v.won) / static_cast<double>(t.bet) : 0)
            << "</td></tr>\n";
    }
    out << "</table>\n<h2>Runs</h2>\n<table><tr><th>seed</th><th>shots</th><th>return</th>"
        << "<th>pool 0</th><th>pool 1</th><th>pool 2</th><th>pool 3</th><th>budget</th>"
        << "<th>paid</th><th>experience</th><th>level</th></tr>\n";
    for (const SimResult& r : runs) {
        out << "<tr><td>" << r.seed << "</td><td>" << r.shots << "</td><td>" << Fmt(r.rtp())
            << "</td>";
        // The heading names four pools, so the number of entries here must match it or the later
        // columns shift.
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
    // A stream stays failed once a write has failed, so one test here covers the writes above that
    // reported an error.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace fishsim
