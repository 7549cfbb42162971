// The plan of every level: difficulty, colours, depth, goal, barrels, shape and
// which kinds it holds. The plan never depends on the capabilities, so turning
// a capability on later changes only the levels that plan that kind.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "data/DataManager.h"
#include "levelgen/LevelGen.h"
#include "levelgen/Rng.h"

namespace levelgen {

namespace {

// Dares run from 10001 to 10014 and bosses from 80001 to 80010. Difficulty divides by each count
// minus one, so neither count may drop to 1.
constexpr int kFirstDare = 10001, kDareCount = 14;
constexpr int kFirstBoss = 80001, kBossCount = 10;

// What the guide presents on its levels that is not a board kind (barrels, boosters, moves).
struct GuideStep {
    int level;
    const char* what;
};
// An entry eases its level in Difficulty, fills `introduces` in PlanLevel and thereby keeps the
// level from turning into a fly level. The barrel steps match level numbers written out in
// PlanBarrels, so the two have to move together.
constexpr GuideStep kGuideSteps[] = {
    {1, "aim and shoot"},         {2, "elves"},          {3, "launcher swap"},  {5, "barrel 2"},
    {6, "falls"},                 {11, "barrel 4"},      {12, "wall bounce"},   {14, "barrels 2 and 4"},
    {16, "long aim line"},        {21, "bomb booster"},  {24, "barrel 1"},      {27, "three barrels"},
    {28, "third slot"},           {44, "four barrels"},  {46, "sword booster"}, {56, "magic elf booster"},
    {61, "extra moves"},          {81, "barrel charge"},
};

bool IsDare(int n) { return n >= kFirstDare && n < kFirstDare + kDareCount; }
bool IsBoss(int n) { return n >= kFirstBoss && n < kFirstBoss + kBossCount; }
// Fly levels come more often as the map goes on.
int FlyEvery(int n) { return n < 201 ? 12 : n < 401 ? 9 : 7; }

const DataManager& MapPages() {
    DataManager& dm = DataManager::Instance();
    // The page tables are filled on first use; PageOf and PagePosition both come through here, so
    // neither reads them empty.
    if (dm.LMapBtnCount.empty()) dm.InitMapAndBtnData();
    return dm;
}

// Where level n sits on its page: 0 for the first button, 1 for the last.
double PagePosition(int n, int page) {
    const DataManager& dm = MapPages();
    // Pages count from 1 and the stored id is the one just before the page's first level. With a
    // stored 20 and 10 buttons, level 21 gives 0 / 9 = 0 and level 30 gives 9 / 9 = 1.
    const int first = dm.LMapStarBtnID[page - 1] + 1;
    const int count = dm.LMapBtnCount[page - 1];
    return count <= 1 ? 0 : static_cast<double>(n - first) / (count - 1);
}

int PageOf(int n) { return MapPages().GetMapForLevelID(n); }

// How likely a level after the intro plans a feature; the ten levels after the
// intro let the player practise it, and a known kind then turns up more often
// the further the map goes.
double FeatureChance(const Feature& f, int n) {
    if (f.name == "stone") return 0.5;
    if (f.name == "air") return 0.35;
    const double practice = n - f.intro < 10 ? 0.35 : 0;
    const double known = std::min(1.0, (n - f.intro) / 250.0);
    return 0.15 + 0.2 * known + practice;
}

// Shapes in the order they enter, with the first level that may use each.
struct ShapeEntry {
    const char* name;
    int from;
};
// RawShape draws an index into the allowed part of this list, so adding, removing or reordering
// entries changes the shapes of existing levels. "wall" from level 1 keeps that part from being
// empty.
constexpr ShapeEntry kShapes[] = {
    {"wall", 1},      {"pyramid", 4},  {"waist", 6},     {"chandelier", 6},     {"pillars", 7},   {"diamond", 9},
    {"rings", 12},    {"shelves", 15},  {"honeycomb", 20}, {"gd-chandelier", 25}, {"gd-waist", 30},
};
// "patches" has to stay last: PickColouring draws an index from 0 to 4 for the others and reaches
// "patches" only through its separate chance.
constexpr const char* kColourings[] = {"stripes", "bands", "chevron", "rings", "columns", "patches"};

// A shape among those level n may use, drawn from stream `draw`.
std::string RawShape(const Options& o, int n, int draw) {
    std::vector<std::string> allowed;
    const int from = IsDare(n) || IsBoss(n) ? 60 : n;
    for (const ShapeEntry& s : kShapes)
        if (s.from <= from) allowed.emplace_back(s.name);
    // The stream depends on `draw`, not on `n`, so a caller can draw again from the same allowed
    // list by passing another number.
    Rng rng(StreamSeed(o.seed, draw, "shape"));
    return allowed[rng.Range(0, static_cast<int>(allowed.size()))];
}

std::string PickShape(const Options& o, int n) {
    if (IsBoss(n)) {
        // The body sits at the top centre: shapes with a full ceiling.
        static const char* const kBossShapes[] = {"wall", "pyramid", "waist", "honeycomb", "diamond"};
        return kBossShapes[Rng(StreamSeed(o.seed, n, "shape")).Range(0, 5)];
    }
    if (n <= 3) return "wall";
    if (n == 6) return "chandelier";  // the falls guide: a part that hangs by a thread
    if (n == 25) return "gd-chandelier";
    // Never the same shape twice in a row.
    const std::string raw = RawShape(o, n, n);
    if (IsDare(n) || raw != RawShape(o, n - 1, n - 1)) return raw;
    std::string other = raw;
    // Streams n + 1000, n + 2000 and so on are tried until the shape differs. This ends because
    // from level 4 on at least two shapes are allowed.
    for (int k = 1; other == raw; ++k) other = RawShape(o, n, n + 1000 * k);
    return other;
}

std::string PickColouring(const Options& o, int n, double d) {
    if (n <= 3) return "stripes";
    Rng rng(StreamSeed(o.seed, n, "colouring"));
    // Patches get more likely as the levels get harder: small mixed groups.
    if (rng.Chance(0.1 + 0.4 * d)) return "patches";
    return kColourings[rng.Range(0, 5)];
}

// Slot b - 1 stands for barrel b, with 1 for on and 0 for off. Barrel 3 is in none of the lists,
// so its slot stays 0. The fixed levels show one new barrel or set; the others draw from the
// barrels met so far.
std::array<int, 5> PlanBarrels(const Options& o, int n) {
    std::array<int, 5> g{};
    auto on = [&g](std::initializer_list<int> barrels) {
        for (int b : barrels) g[b - 1] = 1;
    };
    if (IsDare(n)) return g;  // the dare run draws its barrels when it loads
    if (IsBoss(n)) {
        on({1, 2, 4, 5});
        return g;
    }
    if (n < 5) return g;
    if (n <= 10) on({2});
    else if (n == 11) on({4});
    else if (n == 24) on({1});
    else if (n == 27) on({1, 2, 4});
    else if (n == 44) on({1, 2, 4, 5});
    else {
        // Levels 12 to 23 choose from two barrels, 25 to 43 from three and later ones from four,
        // leaving out the fixed levels above.
        std::vector<int> pool = n < 24 ? std::vector<int>{2, 4} : n < 44 ? std::vector<int>{1, 2, 4} : std::vector<int>{1, 2, 4, 5};
        Rng rng(StreamSeed(o.seed, n, "barrels"));
        rng.Shuffle(pool);
        // The upper end of Range is exclusive, so the + 1 lets a level have the whole pool. A
        // shuffled pool of {4, 1, 2} with a count of 2 turns on barrels 4 and 1.
        const int count = n == 14 ? 2 : rng.Range(1, static_cast<int>(pool.size()) + 1);
        if (n == 14) pool = {2, 4};
        for (int k = 0; k < count; ++k) g[pool[k] - 1] = 1;
    }
    return g;
}

// Dares climb evenly from 0.35 to 0.65 and bosses from 0.45 to 0.80, without the curve or the map
// pages. Those two cases must return first, because their numbers have no place on a page.
double Difficulty(const Options& o, int n) {
    if (IsDare(n)) return 0.35 + 0.3 * (n - kFirstDare) / (kDareCount - 1);
    if (IsBoss(n)) return 0.45 + 0.35 * (n - kFirstBoss) / (kBossCount - 1);
    const int page = PageOf(n);
    const double pos = PagePosition(n, page);
    // With a trend of 0.36 and a wave of 0.10, the first button of a page gets 0.31 and the last
    // 0.41, which the next step raises to 0.46.
    double d = o.curve.Trend(n) + o.curve.pageWave * (pos - 0.5);
    if (pos == 1) d += 0.05;  // the last button of a page is its test
    const bool guided = std::any_of(std::begin(kGuideSteps), std::end(kGuideSteps), [n](const GuideStep& s) { return s.level == n; }) ||
                        std::any_of(Features().begin(), Features().end(), [n](const Feature& f) { return f.intro == n; });
    if (guided) d -= 0.08;  // a level that teaches something is gentle
    return std::clamp(d, 0.0, 1.0);
}

}  // namespace

const std::vector<Feature>& Features() {
    static const std::vector<Feature> table = {
        {"colours", {"A", "B", "C", "D", "E"}, ListName::Bubble, 1, true, "plain colours"},
        {"elves", {"AJ", "BJ", "CJ", "DJ", "EJ"}, ListName::Bubble, 1, true, "small elves, the rescue goal"},
        {"plus3", {"AA", "AB", "AC", "AD", "AE"}, ListName::Bubble, 4, true, "plus-three bubbles"},
        {"stone", {"H"}, ListName::Bubble, 8, true, "stones framing the elves"},
        {"spiky", {"F"}, ListName::Bubble, 18, false, "spiky bubbles"},
        {"hanging", {"GD"}, ListName::Bubble, 25, true, "hanging points holding clusters"},
        {"air", {"G"}, ListName::Bubble, 31, true, "air bubbles: windows and fragile links"},
        {"fly", {"JY"}, ListName::Fly, 33, true, "fly levels: the elf in a flying bubble"},
        {"locks", {"Suo", "L"}, ListName::Sub, 36, true, "a lock and its chains"},
        {"clouds", {"S"}, ListName::Sub, 41, true, "clouds over bubbles"},
        {"mirror", {"J"}, ListName::Bubble, 51, false, "mirror bubbles"},
        {"powers", {"L", "M", "N", "O", "BBB"}, ListName::Bubble, 66, true, "board power bubbles: fire, lightning, ice, wood, laser"},
        {"spider", {"GR"}, ListName::Bubble, 76, true, "spiders"},
        {"dye", {"K"}, ListName::Bubble, 101, true, "dye bubbles"},
        {"doors", {"Men", "Men1"}, ListName::Sub, 126, true, "doors"},
        {"ice", {"I"}, ListName::Bubble, 151, false, "ice blocks"},
        {"paint", {"RS"}, ListName::Bubble, 176, true, "paint pots"},
        {"changing", {"A1", "B1", "C1", "D1", "E1"}, ListName::Bubble, 201, false, "changing-colour bubbles"},
        {"energy", {"MF1", "MF2", "MF3", "MF4"}, ListName::Down, 251, true, "energy under-layers that charge a barrel"},
        {"bigelf", {"JA", "JB", "JC", "JD", "JE"}, ListName::Bubble, 301, false, "big elves"},
        {"fill", {"TC"}, ListName::Bubble, 401, false, "fill bubbles"},
        {"minus3", {"AM", "BM", "CM", "DM", "EM"}, ListName::Bubble, 501, true, "minus-three bubbles"},
        {"dust", {"YunDian"}, ListName::Sub, 551, true, "magic dust"},
        {"boss", {"HBoss"}, ListName::Bubble, 0, true, "the boss body"},
    };
    return table;
}

// Returns null for an unknown name. PlanLevel uses the result for "fly" without a check, so that
// entry has to stay in the table.
const Feature* FindFeature(std::string_view name) {
    for (const Feature& f : Features())
        if (f.name == name) return &f;
    return nullptr;
}

const std::vector<std::pair<std::string, std::string>>& LauncherOnlyKinds() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"BB", "bomb booster"},        {"JZ", "sword booster"},       {"JL", "magic elf booster"},
    };
    return table;
}

// Setting `built` in the table is all it takes to bring a kind into the default set.
Capabilities DefaultCapabilities() {
    Capabilities c;
    for (const Feature& f : Features())
        if (f.built) c.insert(f.name);
    return c;
}

Capabilities AllCapabilities() {
    Capabilities c;
    for (const Feature& f : Features()) c.insert(f.name);
    return c;
}

Curve Curve::Default() {
    return {{{1, 0.02}, {10, 0.12}, {35, 0.22}, {100, 0.36}, {200, 0.5}, {300, 0.6}, {400, 0.7}, {500, 0.8}, {600, 0.9}},
            0.10};
}

// Reads one "level difficulty" pair or one "wave value" per line. Blank and comment-only lines are
// skipped but still counted, so the line number in an error matches the text. Without a wave line
// the default wave stays.
Curve Curve::Parse(std::string_view text) {
    Curve c{{}, Default().pageWave};
    std::istringstream in{std::string(text)};
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first)) continue;
        double value = 0;
        std::string rest;
        const bool wave = first == "wave";
        int level = 0;
        const bool ok = (wave || (std::istringstream(first) >> level)) && (fields >> value) && !(fields >> rest);
        // Levels must rise strictly, which also keeps Trend from dividing by zero between two
        // points. A wave line has no level and may stand anywhere.
        if (!ok || value < 0 || value > 1 || (!wave && !c.points.empty() && level <= c.points.back().level))
            throw std::invalid_argument("curve line " + std::to_string(lineNo) + ": expected \"level difficulty\" with rising levels and 0..1");
        if (wave) c.pageWave = value;
        else c.points.push_back({level, value});
    }
    if (c.points.empty()) throw std::invalid_argument("curve: no points");
    return c;
}

// Straight lines between the points and flat beyond both ends. On the default curve level 150 lies
// halfway between 100 and 200, giving 0.36 + 0.14 * 50 / 100 = 0.43. There must be at least one
// point, which Parse enforces.
double Curve::Trend(int level) const {
    if (level <= points.front().level) return points.front().difficulty;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const CurvePoint& a = points[k - 1];
        const CurvePoint& b = points[k];
        if (level <= b.level) return a.difficulty + (b.difficulty - a.difficulty) * (level - a.level) / (b.level - a.level);
    }
    return points.back().difficulty;
}

std::vector<int> AllLevelNumbers() {
    std::vector<int> all;
    for (int n = 1; n <= DataManager::iMaxLevelID; ++n) all.push_back(n);
    for (int k = 0; k < kDareCount; ++k) all.push_back(kFirstDare + k);
    for (int k = 0; k < kBossCount; ++k) all.push_back(kFirstBoss + k);
    return all;
}

LevelPlan PlanLevel(const Options& o, int n) {
    LevelPlan p;
    p.number = n;
    p.page = IsDare(n) || IsBoss(n) ? 0 : PageOf(n);
    p.difficulty = Difficulty(o, n);
    const double d = p.difficulty;

    p.colours = d < 0.17 ? 3 : d < 0.52 ? 4 : 5;
    if (n <= 2) p.colours = 3;
    if (n <= 30) p.colours = std::min(p.colours, 4);

    Rng rng(StreamSeed(o.seed, n, "plan"));
    p.rows = std::clamp(8 + static_cast<int>(std::lround(d * 18)) + rng.Range(-1, 2), 7, 26);
    if (n <= 3) p.rows = 7 + (n - 1) / 2;
    // A boss must be within reach: a shallow layout whose lower side the shots can work on.
    if (IsBoss(n)) p.rows = 7 + (n - kFirstBoss) % 3;
    p.elves = std::clamp(3 + static_cast<int>(std::lround(d * 4)) + rng.Range(0, 2), 3, 8);
    p.gang = PlanBarrels(o, n);
    p.shape = PickShape(o, n);
    p.colouring = PickColouring(o, n, d);

    for (const GuideStep& s : kGuideSteps)
        if (s.level == n) p.introduces = s.what;

    // Kinds: the one this level introduces, then others already known, at most three.
    const int reach = IsDare(n) ? 120 : IsBoss(n) ? 200 : n;
    std::vector<std::string> extra;
    for (const Feature& f : Features()) {
        if (f.name == "colours" || f.name == "elves" || f.name == "boss" || f.name == "fly") continue;
        // The boss regrows its bubbles but not what covered them: no covers on its levels, nor
        // spiders, which spin them.
        const bool covers = f.list == ListName::Sub || f.name == "spider";
        if (f.intro == n) {
            p.features.push_back(f.name);
            p.introduces = f.what;
        } else if (f.intro < reach && !(IsBoss(n) && covers) && Rng(StreamSeed(o.seed, n, f.name)).Chance(FeatureChance(f, n))) {
            extra.push_back(f.name);
        }
    }
    rng.Shuffle(extra);
    // A level that introduces a kind leaves it the stage, and so does a boss: it fights back enough.
    const std::size_t most = p.features.empty() && !IsBoss(n) ? 3 : 1;
    for (const std::string& f : extra)
        if (p.features.size() < most) p.features.push_back(f);
    if (p.shape.starts_with("gd-") && std::find(p.features.begin(), p.features.end(), "hanging") == p.features.end())
        p.features.push_back("hanging");

    const int fly = FindFeature("fly")->intro;
    if (IsBoss(n)) {
        p.goal = Goal::Boss;
        p.features.push_back("boss");
    } else if (!IsDare(n) && n >= fly && (n - fly) % FlyEvery(n) == 0 && p.introduces.empty()) {
        p.goal = Goal::Fly;
        p.features.push_back("fly");
    }
    if (n == fly) p.introduces = FindFeature("fly")->what;
    std::sort(p.features.begin(), p.features.end());
    return p;
}

}  // namespace levelgen
