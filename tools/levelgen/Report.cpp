// REPORT.md beside the levels: how the run was made, which kinds are in use,
// what the guided levels hold, and one line per level.
#include <cstdio>
#include <sstream>

#include "level/LevelManager.h"
#include "levelgen/Board.h"
#include "levelgen/LevelGen.h"

namespace levelgen {

namespace {

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string Join(const std::vector<std::string>& list, const char* sep) {
    std::string out;
    for (const std::string& s : list) out += (out.empty() ? "" : sep) + s;
    return out;
}

std::string Barrels(const std::array<int, 5>& g) {
    std::vector<std::string> on;
    for (int k = 0; k < 5; ++k)
        if (g[k] == 1) on.push_back(std::to_string(k + 1));
    return on.empty() ? "-" : Join(on, " ");
}

std::string GoalText(const Level& l) {
    if (Contains(l.emitted, "boss")) return "boss";
    if (l.goalType == 2) return "fly";
    return std::to_string(l.goalCount) + " elves";
}

// The kinds a level holds beyond plain colours and small elves, with the planned-only ones in brackets.
std::string KindsText(const Level& l) {
    std::vector<std::string> out;
    for (const std::string& f : l.plan.features) out.push_back(Contains(l.emitted, f) ? f : "(" + f + ")");
    return out.empty() ? "-" : Join(out, " ");
}

}  // namespace

std::string ReportText(const Options& o, const std::vector<Level>& levels, std::string_view plotFile) {
    std::ostringstream out;
    out << "# Level report\n\n";
    out << "Written by `tools/levelgen` together with the level files: edit the generator, its curve or its tuning, "
           "never these files, and run it again (the same seed gives the same bytes).\n\n";
    out << "- Seed: " << o.seed << "\n";
    out << "- Curve: ";
    std::vector<std::string> points;
    for (const CurvePoint& p : o.curve.points) points.push_back(std::to_string(p.level) + " → " + Fixed(p.difficulty, 2));
    out << Join(points, ", ") << "; page wave " << Fixed(o.curve.pageWave, 2)
        << " (each map page opens gently and ends on its hardest level; guided levels are eased by 0.08)\n";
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
            const bool plans = f.name == "colours" || Contains(l.plan.features, f.name) || (f.name == "elves" && l.plan.goal == Goal::Rescue);
            planned += plans;
            if (Contains(l.emitted, f.name)) {
                ++held;
                if (first == 0) first = l.plan.number;
            }
        }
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

    out << "\n## Levels\n\n";
    out << "Stars are score thresholds; bot win is the share of the bot's plays won with these shots (\"-\" until the bot has played it). "
           "`levelgen --tune` gives each level the fewest shots (at least 10 and half the heuristic) at which the bot wins "
           "95 % − 45 % × difficulty of its plays, one star for any win and three for its best runs.\n\n";
    out << "| Level | File | Page | Difficulty | Shape | Colouring | Colours | Rows | Bubbles | Goal | Barrels | Kinds | Shots | "
           "Stars | Bot win |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Level& l : levels) {
        out << "| " << l.plan.number << " | " << LevelManager::LevelFileName(l.plan.number) << " | "
            << (l.plan.page ? std::to_string(l.plan.page) : l.plan.number >= 80001 ? "boss" : "dare") << " | "
            << Fixed(l.plan.difficulty, 2) << " | " << l.plan.shape << " | " << l.plan.colouring << " | " << l.colours.size()
            << " | " << l.rowsUsed << " | " << l.bubble.size() << " | " << GoalText(l) << " | " << Barrels(l.plan.gang) << " | "
            << KindsText(l) << " | " << l.shots << " | " << l.stars.star1 << " / " << l.stars.star2 << " / " << l.stars.star3
            << " | " << (l.botWinRate ? Fixed(*l.botWinRate * 100, 0) + " %" : "-") << " |\n";
    }
    return out.str();
}

}  // namespace levelgen
