// REPORT.md beside the levels: how the run was made, which kinds are in use,
// what the guided levels hold, and one line per level.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "level/flow/LevelManager.h"
#include "levelgen/Board.h"
#include "levelgen/LevelGen.h"

namespace levelgen {

namespace {

// Builds the whole Markdown report in one string stream, from the run's options, the finished
// levels and the dare result. The small helpers turn single values and lists into table cells,
// with "-" standing for nothing to show. ReportText goes over the levels again for each table:
// kinds, guided levels, bands of the curve and the full list. It only reads its input, and rows
// keep the order in which the levels are given.
std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string Join(const std::vector<std::string>& list, const char* sep) {
    std::string out;
    // The separator goes in only once there is some text, so empty strings at the front of the
    // list leave no stray separator.
    for (const std::string& s : list) out += (out.empty() ? "" : sep) + s;
    return out;
}

// Lists the positions that hold exactly 1, counted from 1: {1, 0, 1, 0, 0} gives "1 3".
std::string Barrels(const std::array<int, 5>& g) {
    std::vector<std::string> on;
    for (int k = 0; k < 5; ++k)
        if (g[k] == 1) on.push_back(std::to_string(k + 1));
    return on.empty() ? "-" : Join(on, " ");
}

std::string GoalText(const Level& l) {
    // Boss is tested first, so a boss level shows as such whatever its goal type and count are.
    if (Contains(l.emitted, "boss")) return "boss";
    if (l.goalType == 2) return "fly";
    return std::to_string(l.goalCount) + " elves";
}

// The kinds a level holds beyond plain colours and small elves, with the planned-only ones in brackets.
std::string KindsText(const Level& l) {
    std::vector<std::string> out;
    // Walks the planned features, so a kind that was emitted without being in the plan does not
    // appear.
    for (const std::string& f : l.plan.features) out.push_back(Contains(l.emitted, f) ? f : "(" + f + ")");
    return out.empty() ? "-" : Join(out, " ");
}

}  // namespace

std::string ReportText(const Options& o, const std::vector<Level>& levels, std::string_view plotFile, const DareStats& dare) {
    std::ostringstream out;
    out << "# Level report\n\n";
    out << "Written by `tools/levelgen` together with the level files: edit the generator, its curve or its tuning, "
           "never these files, and run it again (the same seed gives the same bytes).\n\n";
    out << "- Seed: " << o.seed << "\n";
    out << "- Curve: ";
    std::vector<std::string> points;
    // Two digits, so a point at level 100 with difficulty 0.3 reads "100 → 0.30".
    for (const CurvePoint& p : o.curve.points) points.push_back(std::to_string(p.level) + " → " + Fixed(p.difficulty, 2));
    // The wave comes from the options, but the 0.08 is plain text and has to be edited by hand if
    // the easing changes.
    out << Join(points, ", ") << "; page wave " << Fixed(o.curve.pageWave, 2)
        << " (each map page opens gently and ends on its hardest level; guided levels are eased by 0.08)\n";
    // Copied into a vector because Join takes nothing else.
    out << "- Capabilities (kinds the run may emit): " << Join(std::vector<std::string>(o.capabilities.begin(), o.capabilities.end()), ", ")
        << "\n";
    out << "- Files: " << levels.size() << " levels\n\n";
    out << "![Difficulty, shots, colours and depth over the map levels](" << plotFile << ")\n\n";

    out << "## Kinds\n\n";
    out << "A planned kind that the game cannot play yet is left out (shown in brackets in the level table); "
           "its level keeps the colours around it, and the run after the kind's capability lands brings it in.\n\n";
    out << "| Feature | Keys | Planned from | Emitted | Levels planning it | Levels holding it | First level holding it |\n";
    out << "|---|---|---|---|---|---|---|\n";
    for (const Feature& f : Features()) {
        int planned = 0, held = 0, first = 0;
        for (const Level& l : levels) {
            // Every level counts as planning colours, and a rescue goal counts as planning elves
            // even when the feature list does not name them.
            const bool plans = f.name == "colours" || Contains(l.plan.features, f.name) || (f.name == "elves" && l.plan.goal == Goal::Rescue);
            planned += plans;
            if (Contains(l.emitted, f.name)) {
                ++held;
                // Zero means none found yet. This is the first in list order, which is the lowest
                // number only if the levels are sorted.
                if (first == 0) first = l.plan.number;
            }
        }
        // An intro of 0 marks a kind tied to the boss levels. The Emitted column tells what the
        // run may emit, so it can say "yes" while no level holds the kind.
        out << "| " << f.name << " (" << f.what << ") | " << Join(f.keys, " ") << " | "
            << (f.intro == 0 ? std::string("boss levels") : std::to_string(f.intro)) << " | "
            << (o.capabilities.count(f.name) ? "yes" : "not yet") << " | " << planned << " | " << held << " | "
            << (first ? std::to_string(first) : "-") << " |\n";
    }
    out << "\nNever on a board: ";
    std::vector<std::string> launcher;
    for (const auto& [key, why] : LauncherOnlyKinds()) launcher.push_back("`" + key + "` " + why);
    out << Join(launcher, ", ") << ".\n\n";

    out << "## Guided levels\n\n| Level | The guide presents | Barrels | Kinds |\n|---|---|---|---|\n";
    for (const Level& l : levels)
        if (!l.plan.introduces.empty())
            out << "| " << l.plan.number << " | " << l.plan.introduces << " | " << Barrels(l.plan.gang) << " | " << KindsText(l) << " |\n";

    out << "\n## The bot over the curve\n\n";
    // The formula in this text is fixed, while the table below calls TargetWinRate; a change to
    // one needs the same change in the other.
    out << "`levelgen --tune` gives each level the fewest shots (at least 10) at which the bot wins "
           "90 % − 65 % × difficulty of its plays (to the nearest of its 8 plays), one star for any win and three for its best runs; the target falls "
           "along the curve and each map page opens on easier levels after the hard one that closed the page before.\n\n";
    out << "| Levels | Target win rate | Bot win rate | Shots (median) | Shots the bot's wins took (median) | Levels never won |\n";
    out << "|---|---|---|---|---|---|\n";
    struct Band {
        std::string name;
        // A std::function, because the range tests carry their bounds and the fly test is a
        // different lambda type.
        std::function<bool(const Level&)> holds;
    };
    std::vector<Band> bands;
    // Both ends are included. The last two ranges are the dare and boss levels, which lie outside
    // the map's 1 to 600.
    const std::pair<int, int> ranges[] = {{1, 20}, {21, 50}, {51, 100}, {101, 200}, {201, 300}, {301, 400},
                                          {401, 500}, {501, 600}, {10001, 10014}, {80001, 80010}};
    // The lambda copies its bounds, since it is called only after this loop has ended.
    for (const auto& [first, last] : ranges)
        bands.push_back({std::to_string(first) + "-" + std::to_string(last),
                         [first, last](const Level& l) { return l.plan.number >= first && l.plan.number <= last; }});
    // Fly levels are spread over the map: their own row shows whether they keep to the curve too.
    bands.push_back({"fly levels", [](const Level& l) { return l.goalType == 2; }});
    // Each band goes over all levels by itself, so a fly level counts in its number range and
    // again in the fly row.
    for (const Band& band : bands) {
        std::vector<int> shots, took;
        double target = 0, rate = 0;
        int count = 0, rated = 0, never = 0;
        for (const Level& l : levels) {
            if (!band.holds(l)) continue;
            ++count;
            // The target is averaged over every level of the band, the bot's rate only over those
            // it has played, hence the separate counts.
            target += TargetWinRate(l.plan.difficulty);
            shots.push_back(l.shots);
            if (l.botShots) took.push_back(*l.botShots);
            if (l.botWinRate) {
                ++rated;
                rate += *l.botWinRate;
                // Adds one for a level that was played and has a rate of exactly 0.
                never += *l.botWinRate == 0;
            }
        }
        // Leaves out the row of an empty band, which also keeps the division by count below from
        // dividing by zero.
        if (count == 0) continue;
        // Takes a copy, so sorting leaves the caller's list alone. With an even count it picks the
        // upper middle value: 10, 12, 14, 20 gives 14.
        auto median = [](std::vector<int> v) {
            if (v.empty()) return std::string("-");
            std::sort(v.begin(), v.end());
            return std::to_string(v[v.size() / 2]);
        };
        // Rates are fractions until here: 0.5 and 0.7 average to "60 %". With no rated level the
        // bot's cells show "-" rather than a misleading 0.
        out << "| " << band.name << " | " << Fixed(100 * target / count, 0) << " % | "
            << (rated ? Fixed(100 * rate / rated, 0) + " %" : "-") << " | " << median(shots) << " | " << median(took) << " | "
            << (rated ? std::to_string(never) : "-") << " |\n";
    }

    out << "\n## The dare run\n\n";
    out << "A dare run plays four of the fourteen challenge levels, drawn at random, on the moves of the first, so the "
           "fourteen share one budget. `levelgen --tune-dare` lets the bot play each of them with moves to spare, takes "
           "the budget with which a third of random runs of those plays would be won, and confirms it on whole runs "
           "as the game plays them (`bubblegrove --headless --dare --autoplay --seed S`, seeds 1 to N).\n\n";
    // Zero runs means there is no result yet, and the share of wins could not be divided out.
    if (dare.runs > 0)
        out << "- Budget: " << dare.budget << " moves\n- Whole runs won by the bot: " << dare.won << " of " << dare.runs << " ("
            << Fixed(100.0 * dare.won / dare.runs, 0) << " %)\n";
    else
        out << "Not tuned yet.\n";

    out << "\n## Levels\n\n";
    out << "Stars are score thresholds; bot win is the share of the bot's plays won with these shots, bot shots what its "
           "median win took (\"-\" until the bot has played it).\n\n";
    out << "| Level | File | Page | Difficulty | Shape | Colouring | Colours | Rows | Bubbles | Goal | Barrels | Kinds | Shots | "
           "Stars | Bot win | Bot shots |\n";
    // The header, this line and the row built below must keep the same 16 columns.
    out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Level& l : levels) {
        // Page 0 means the level is not on the map; its number then tells boss levels, from 80001
        // up, from dare levels.
        out << "| " << l.plan.number << " | " << LevelManager::LevelFileName(l.plan.number) << " | "
            << (l.plan.page ? std::to_string(l.plan.page) : l.plan.number >= 80001 ? "boss" : "dare") << " | "
            << Fixed(l.plan.difficulty, 2) << " | " << l.plan.shape << " | " << l.plan.colouring << " | " << l.colours.size()
            << " | " << l.rowsUsed << " | " << l.bubble.size() << " | " << GoalText(l) << " | " << Barrels(l.plan.gang) << " | "
            << KindsText(l) << " | " << l.shots << " | " << l.stars.star1 << " / " << l.stars.star2 << " / " << l.stars.star3
            << " | " << (l.botWinRate ? Fixed(*l.botWinRate * 100, 0) + " %" : "-") << " | "
            << (l.botShots ? std::to_string(*l.botShots) : "-") << " |\n";
    }
    return out.str();
}

}  // namespace levelgen
