#pragma once
// The level generator: a seed and a difficulty curve in, the level files out.
// Each level is built from its own stream (seed and level number), so one level
// can be regenerated, tuned or checked without the others, and the same input
// always gives byte-identical files.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// ---- What a level may hold -------------------------------------------------

// The level file list a feature writes its keys to.
enum class ListName { Bubble, Sub, Down, Fly };

// One kind of content of the "Bubble" table as the plan schedules it.
struct Feature {
    std::string name;               // capability name, e.g. "stone"
    std::vector<std::string> keys;  // the keys it writes
    ListName list = ListName::Bubble;
    int intro = 1;      // first map level that plans it; 0: boss levels only
    bool built = false;  // its behaviour is in the game, so the default run emits it
    std::string what;   // for the report
};
const std::vector<Feature>& Features();
const Feature* FindFeature(std::string_view name);
// Kinds of the "Bubble" table that never sit on a board, with the reason.
const std::vector<std::pair<std::string, std::string>>& LauncherOnlyKinds();

// Feature names that may be emitted. A planned feature outside the set is left
// out and its cells keep the colours around them.
using Capabilities = std::set<std::string>;
Capabilities DefaultCapabilities();  // the built features
Capabilities AllCapabilities();

// ---- Difficulty --------------------------------------------------------------

struct CurvePoint {
    int level = 1;
    double difficulty = 0;  // 0 (gentlest) .. 1 (hardest)
};

// The trend over the map levels (piecewise linear between the points) plus a
// saw-tooth over each map page: a page opens gently and closes on its hardest level.
struct Curve {
    std::vector<CurvePoint> points;
    double pageWave = 0.10;

    static Curve Default();
    // "level difficulty" per line; "wave A" sets pageWave; '#' starts a comment.
    // Throws std::invalid_argument naming the line on a malformed one.
    static Curve Parse(std::string_view text);
    double Trend(int level) const;
};

struct Options {
    std::uint64_t seed = 1729;
    Curve curve = Curve::Default();
    Capabilities capabilities = DefaultCapabilities();
};

// Every level number the game loads: 1..600, the dare levels 10001..10014 and
// the boss levels 80001..80010.
std::vector<int> AllLevelNumbers();

enum class Goal { Rescue, Fly, Boss };

// What a level is meant to be, before its layout exists.
struct LevelPlan {
    int number = 0;
    int page = 0;  // map page 1..26; 0 for dare and boss levels
    double difficulty = 0;
    int colours = 3;
    int rows = 6;  // depth the shapes may fill
    Goal goal = Goal::Rescue;
    int elves = 0;
    std::array<int, 5> gang{};          // Gang1..Gang5
    std::string shape, colouring;       // pattern names
    std::vector<std::string> features;  // planned features beyond plain colours, emitted or not
    std::string introduces;             // what this level's guide presents ("" when nothing)
};
LevelPlan PlanLevel(const Options& options, int number);

// ---- A generated level ----------------------------------------------------------

struct Record {
    std::string key;
    int row = 0;
    int col = 0;
    int i = 0;  // non-zero: an outer cell of a seven-cell object
    bool operator==(const Record&) const = default;
};

struct Stars {
    int star1 = 0, star2 = 0, star3 = 0;
    bool operator==(const Stars&) const = default;
};

struct Level {
    LevelPlan plan;
    int shots = 0;
    Stars stars;
    std::array<int, 4> ready{};  // first launcher colours 1..5; 0 random
    int goalType = 1, goalCount = 0;
    std::vector<std::string> colours;  // "ObjChance" keys
    std::vector<Record> bubble, sub, down, jysub;
    std::vector<std::string> emitted;  // planned features that are in the file
    int rowsUsed = 0;
    std::optional<double> botWinRate;  // from the tuning, once the bot has played it
    std::optional<int> botShots;       // the shots the bot's median win took
};

// Per-level overrides of the balance, from the bot once it exists.
struct Tuning {
    std::optional<int> shots;
    std::optional<Stars> stars;
    std::optional<double> winRate;  // the bot's, for the report
    std::optional<int> botShots;    // the shots the bot's median win took
    std::uint32_t wins = 0;         // bit k: the bot won with BotSeed(k) and the tuned shots
    int variant = 0;                // another draw of the layout, for a level the bot could not win
};
using TuningTable = std::map<int, Tuning>;
// "level,shots,star1,star2,star3,winrate,botshots,wins,variant" lines; an empty field keeps the heuristic.
TuningTable ParseTuning(std::string_view text);
std::string TuningText(const TuningTable& table);

// Builds level `number`; `tuning` replaces the heuristic shots and thresholds.
Level Generate(const Options& options, int number, const Tuning& tuning = {});
// The level file as the game reads it.
std::string LevelText(const Level& level);

// ---- Balance ----------------------------------------------------------------------

struct Balance {
    int shots = 0;
    Stars stars;
};
// Shots and thresholds from the bubble count, colours, group sizes, hanging parts
// and how deep the goal lies.
Balance HeuristicBalance(const Level& level);

// Plays a level text once with a seed; the bot is plugged in here. With `untilWon`
// only the win and the shots it took count (the run may stop at the win).
struct BotOutcome {
    bool win = false;
    int score = 0;
    int shots = 0;
};
using BotEvaluator = std::function<BotOutcome(const std::string& levelText, std::uint64_t seed, bool untilWon)>;
// The seed of the bot's k-th run on a level.
std::uint64_t BotSeed(const Options& options, int number, int k);
// The win rate a level should reach: high on gentle levels, lower on hard ones.
double TargetWinRate(double difficulty);
// Finds the fewest shots, no fewer than `minShots`, that reach the target win rate over
// `runs` plays, and thresholds from the winning scores (one star for any win,
// three for the best). The bot plays with shots to spare first: the shots each win
// took give the win rate of every shot count at once; the chosen count is then played
// for real, for its scores and to confirm the rate. A layout the bot never wins is drawn
// again (the tuning's variant), up to three times.
Tuning TuneLevel(const Options& options, int number, const BotEvaluator& bot, int runs = 16, int minShots = 3);

// ---- The dare run -------------------------------------------------------------------

// A dare run plays four of the fourteen challenge levels, drawn at random, on the
// moves of the first: the fourteen share one budget. What the tuning found for it.
struct DareStats {
    int budget = 0;  // moves of every challenge level, and so of every run
    int runs = 0;    // whole runs the bot played on that budget
    int won = 0;     // and won
};
// "budget,runs,won" and one line of values; an empty text is no tuning yet.
DareStats ParseDareStats(std::string_view text);
std::string DareStatsText(const DareStats& stats);
// The fewest moves with which a share `target` of `draws` runs would be won, a run
// being four different levels drawn with one play of each: used[level][k] is what the
// k-th play of challenge level 10001 + level took to win, in moves (negative: it lost).
// 0 when no run of the draws can be won.
int DareBudget(const Options& options, const std::vector<std::vector<int>>& used, int draws, double target);

// ---- Report -------------------------------------------------------------------------

// The table of every level, the kinds in use and the curve, as Markdown.
std::string ReportText(const Options& options, const std::vector<Level>& levels, std::string_view plotFile,
                       const DareStats& dare = {});
// The curve, shots, colours and depth over the map levels, as a PNG file.
std::vector<std::uint8_t> CurvePlot(const std::vector<Level>& levels);

}  // namespace levelgen
