/*
 * Turns per-level play-test figures into text: a Markdown table and an SVG chart. Both functions
 * walk the same vector, where position is the level number, so entry 0 is level 1 and a level
 * without data must still hold its place. Each looks up figures per player model with Of, which
 * may return null, and shows a dash or draws no mark in that case. The chart is assembled as one
 * string in paint order, since later SVG elements cover earlier ones, and is written in a single
 * call at the end.
 */
#include "tools/solve/DifficultyReport.h"

#include "engine/core/FileWrite.h"

#include <cmath>
#include <cstdio>

namespace vs {

namespace {

// Formats one number. The format must consume exactly one double, and text beyond 63 characters is
// cut by snprintf rather than overflowing the buffer.
std::string Format(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Win rates are fractions from 0 to 1, so 0.25 becomes "25.0 %". A model that is absent or has no
// attempts gives a dash, which keeps "not measured" apart from a measured 0.0 %.
std::string Rate(const LevelFigures& f, PlayerModel model) {
    const ModelFigures* m = f.Of(model);
    return m && m->attempts ? Format("%.1f %%", 100 * m->winRate) : "–";
}

// One name per group of five levels, in game order. The chart guards its index with the literal 5,
// so a name added here needs that guard raised too.
constexpr const char* kWorlds[] = {"Meadow", "Orchard", "Sunset", "Night", "Snow"};

}  // namespace

// Builds one row per level and collects the aiming win rates on the way, because the curve can
// only be judged once all levels are known.
std::string PlaytestTable(const std::vector<LevelFigures>& levels) {
    std::string text =
        "| Level | Aiming | Casual | Aiming, no taps | Replay forgives | 60 % pull scores | Best possible | "
        "Aiming wins with silver+ | Smallest pig | Pieces' height | Out of band |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<double> curve;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& f = levels[i];
        const ModelFigures* aiming = f.Of(PlayerModel::Aiming);
        bool reach = false;
        // Pull lengths are floats, so 0.6 is matched within 0.001 instead of exactly.
        for (float l : f.scoringPulls) reach = reach || std::fabs(l - 0.6f) < 1e-3f;
        // BandFaults gets the level number counted from 1, hence the + 1.
        std::vector<std::string> faults = BandFaults(static_cast<int>(i) + 1, f, false);
        std::string out = faults.empty() ? "–" : "";
        for (const std::string& fault : faults) {
            // Accepted faults stay in the cell and are only marked. Faults "a" and "b", with b
            // accepted, read "a; b (accepted: see the README)".
            out += (out.empty() ? "" : "; ") + fault + (IsAccepted(fault, f.accepted) ? " (accepted: see the README)" : "");
        }
        // The cells must follow the header's column order. Shares whose divisor can be zero get a
        // dash instead: no perturbations, or no aiming wins for the silver share. With 18 wins in
        // 20 perturbations the cell reads "90 %".
        text += "| " + f.scene + " | " + Rate(f, PlayerModel::Aiming) + " | " + Rate(f, PlayerModel::Casual) + " | " +
                Rate(f, PlayerModel::AimingNoTap) + " | " +
                (f.perturbations ? Format("%.0f %%", 100.0 * f.perturbationWins / f.perturbations) : "–") + " | " +
                (reach ? "yes" : "no") + " | " + std::to_string(f.bestPossible) + " | " +
                (aiming && aiming->wins ? Format("%.0f %%", 100 * aiming->silver) : "–") + " | " +
                Format("%.0f px", f.pigPixels) + " | " + Format("%.0f %%", 100 * f.structureShare) + " | " + out + " |\n";
        // A level without aiming figures enters the curve as 0, so that later levels keep their
        // positions.
        curve.push_back(aiming ? aiming->winRate : 0.0);
    }
    std::vector<std::string> faults = CurveFaults(curve);
    text += "\n" + std::string(faults.empty() ? "The curve rises and falls as designed: each world's first level is its "
                                                "easiest, its set piece its hardest, and each world opens easier than "
                                                "the set piece before it.\n"
                                              : "Where the curve is not as designed:\n");
    for (const std::string& f : faults) text += "- " + f + "\n";
    return text;
}

// Returns true when WriteWholeFile reports no error text. An empty vector still gives a valid
// picture with axes and legend but no levels.
bool WriteDifficultyChart(const std::string& path, const std::vector<LevelFigures>& levels) {
    const int n = static_cast<int>(levels.size());
    // Layout in SVG units, measured from the top left. The plot is 1000 - 70 - 30 = 900 wide and
    // spans y 50 to 350; the medal bars span y 420 to 540 in a picture 600 high.
    constexpr double kLeft = 70, kRight = 30, kTop = 50, kPlot = 300, kGap = 70, kBars = 120, kWidth = 1000;
    const double plotWidth = kWidth - kLeft - kRight;
    // The width is shared equally among the levels: 25 levels get 36 units each. The test for zero
    // avoids a division by zero.
    const double step = n ? plotWidth / n : plotWidth;
    // The centre of a level's column, from a 0-based index: with 25 levels, level 1 sits at 70 +
    // 36 * 0.5 = 88.
    auto x = [&](int i) { return kLeft + step * (i + 0.5); };
    // SVG's y grows downwards, so the rate is inverted: 1 maps to 50, 0.25 to 275 and 0 to 350.
    auto y = [&](double rate) { return kTop + kPlot * (1 - rate); };
    const double barsTop = kTop + kPlot + kGap;
    const double height = barsTop + kBars + 60;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Format("%.0f", kWidth) + "\" height=\"" +
                      Format("%.0f", height) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff8e6\"/>\n";
    svg += "<text x=\"" + Format("%.0f", kLeft) + "\" y=\"28\" font-size=\"18\" font-weight=\"bold\" fill=\"#2b2118\">"
           "Win rate per attempt of the simulated players</text>\n";
    // The worlds, five levels each, shaded in turn.
    for (int w = 0; w * 5 < n; ++w) {
        // The last world is clipped to the levels that exist. With 12 levels the step is 75, and
        // the third band runs from 820 to 970 instead of past the plot.
        double from = kLeft + step * w * 5, to = kLeft + step * std::min(n, w * 5 + 5);
        if (w % 2 == 0) {
            svg += "<rect x=\"" + Format("%.1f", from) + "\" y=\"" + Format("%.0f", kTop) + "\" width=\"" +
                   Format("%.1f", to - from) + "\" height=\"" + Format("%.0f", kPlot) + "\" fill=\"#f1e6cc\"/>\n";
        }
        // Worlds past the fifth have no name and get an empty label, which keeps the index inside
        // kWorlds.
        svg += "<text x=\"" + Format("%.1f", (from + to) / 2) + "\" y=\"" + Format("%.0f", kTop + 16) +
               "\" text-anchor=\"middle\" fill=\"#7a6a55\">" + std::string(w < 5 ? kWorlds[w] : "") + "</text>\n";
    }
    for (int pct = 0; pct <= 100; pct += 25) {
        double yy = y(pct / 100.0);
        svg += "<line x1=\"" + Format("%.0f", kLeft) + "\" x2=\"" + Format("%.0f", kWidth - kRight) + "\" y1=\"" +
               Format("%.1f", yy) + "\" y2=\"" + Format("%.1f", yy) + "\" stroke=\"#d8c9a8\" stroke-width=\"1\"/>\n";
        // The baseline sits 4 units below the grid line so that the digits look centred on it.
        svg += "<text x=\"" + Format("%.0f", kLeft - 8) + "\" y=\"" + Format("%.1f", yy + 4) +
               "\" text-anchor=\"end\" fill=\"#2b2118\">" + std::to_string(pct) + " %</text>\n";
    }
    // The floors every level keeps: aiming 25 %, casual 3 %.
    for (auto [rate, colour] : {std::pair{0.25, "#2e7d32"}, std::pair{0.03, "#e65100"}}) {
        svg += "<line x1=\"" + Format("%.0f", kLeft) + "\" x2=\"" + Format("%.0f", kWidth - kRight) + "\" y1=\"" +
               Format("%.1f", y(rate)) + "\" y2=\"" + Format("%.1f", y(rate)) + "\" stroke=\"" + colour +
               "\" stroke-dasharray=\"6 5\" stroke-width=\"1.2\" opacity=\"0.7\"/>\n";
    }
    struct Series {
        PlayerModel model;
        const char* colour;
        const char* label;
    };
    // Drives both the plot and the legend, so a model added here appears in both. The order is
    // also the paint order: a later series covers an earlier one where they meet.
    const Series series[] = {{PlayerModel::Aiming, "#2e7d32", "aiming"},
                             {PlayerModel::Casual, "#e65100", "casual"},
                             {PlayerModel::AimingNoTap, "#5c6bc0", "aiming, no taps"}};
    for (const Series& s : series) {
        std::string points;
        for (int i = 0; i < n; ++i) {
            const ModelFigures* m = levels[static_cast<size_t>(i)].Of(s.model);
            // A level without attempts gets no dot, and the line joins its neighbours straight
            // across the gap.
            if (!m || !m->attempts) continue;
            // The no-tap player is drawn as dots only: its points stay empty, so the polyline
            // below is skipped.
            if (s.model != PlayerModel::AimingNoTap) points += Format("%.1f,", x(i)) + Format("%.1f ", y(m->winRate));
            svg += "<circle cx=\"" + Format("%.1f", x(i)) + "\" cy=\"" + Format("%.1f", y(m->winRate)) + "\" r=\"4\" fill=\"" +
                   s.colour + "\"/>\n";
        }
        if (!points.empty()) {
            svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"2.5\"/>\n";
        }
    }
    // The legend starts at x 600 and advances 120 per entry, which puts the three entries at 600,
    // 720 and 840.
    double legendX = kWidth - kRight - 370;
    for (const Series& s : series) {
        svg += "<circle cx=\"" + Format("%.0f", legendX) + "\" cy=\"24\" r=\"5\" fill=\"" + s.colour + "\"/>";
        svg += "<text x=\"" + Format("%.0f", legendX + 10) + "\" y=\"28\" fill=\"#2b2118\">" + s.label + "</text>\n";
        legendX += 120;
    }
    // The medals of the aiming player's wins.
    svg += "<text x=\"" + Format("%.0f", kLeft) + "\" y=\"" + Format("%.0f", barsTop - 14) +
           "\" font-size=\"16\" font-weight=\"bold\" fill=\"#2b2118\">Medals of the aiming player's wins: silver+, "
           "gold+, platinum</text>\n";
    const double barWidth = step * 0.7;
    for (int i = 0; i < n; ++i) {
        const ModelFigures* m = levels[static_cast<size_t>(i)].Of(PlayerModel::Aiming);
        double left = x(i) - barWidth / 2;
        // The pale full-height bar is drawn even for a level without wins, so an empty bar marks
        // the column and shows what 100 % would be.
        svg += "<rect x=\"" + Format("%.1f", left) + "\" y=\"" + Format("%.0f", barsTop) + "\" width=\"" +
               Format("%.1f", barWidth) + "\" height=\"" + Format("%.0f", kBars) + "\" fill=\"#eadfc6\"/>\n";
        if (m && m->wins) {
            // The bars overlap instead of stacking: all three stand on the same baseline, and each
            // is painted over the one before. The order matters, because silver counts wins of
            // silver or better and would hide the others if drawn last. A silver share of 0.8 is
            // 96 high from y 444; a gold share of 0.5 then covers its lower 60.
            for (auto [share, colour] : {std::pair{m->silver, "#b0bec5"}, std::pair{m->gold, "#f9a825"},
                                         std::pair{m->platinum, "#80deea"}}) {
                double h = kBars * share;
                svg += "<rect x=\"" + Format("%.1f", left) + "\" y=\"" + Format("%.1f", barsTop + kBars - h) +
                       "\" width=\"" + Format("%.1f", barWidth) + "\" height=\"" + Format("%.1f", h) + "\" fill=\"" +
                       colour + "\"/>\n";
            }
        }
        svg += "<text x=\"" + Format("%.1f", x(i)) + "\" y=\"" + Format("%.0f", barsTop + kBars + 18) +
               "\" text-anchor=\"middle\" fill=\"#2b2118\">" + std::to_string(i + 1) + "</text>\n";
    }
    svg += "<text x=\"" + Format("%.0f", kLeft + plotWidth / 2) + "\" y=\"" + Format("%.0f", height - 12) +
           "\" text-anchor=\"middle\" fill=\"#2b2118\">Level</text>\n</svg>\n";
    return WriteWholeFile(path, svg).empty();
}

}  // namespace vs
