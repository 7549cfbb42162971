// The shipped level files: every file the game asks for is there and loads, holds
// only kinds of the "Bubble" table in cells of the grid, stands as laid out, and
// gives each guided level what its guide needs; the generator still writes exactly
// these bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "data/DataManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "levelgen/LevelGen.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kLevelDir = fs::path(BG_ASSET_DIR) / "Data" / "level";

// Map levels, dares and bosses, 624 numbers in all. The tests that walk single ranges rely on the
// same bounds.
std::vector<int> ShippedNumbers() {
    std::vector<int> n;
    for (int k = 1; k <= 600; ++k) n.push_back(k);
    for (int k = 10001; k <= 10014; ++k) n.push_back(k);
    for (int k = 80001; k <= 80010; ++k) n.push_back(k);
    return n;
}

// Binary mode keeps the bytes as they are, which the comparison with the generator's output needs.
// A file that can't be opened gives an empty string and no error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One level as the game's loader reads it.
struct Loaded {
    // The raw bytes of the file, kept beside the parsed fields for the comparison with the
    // generator's text.
    std::string text;
    int shots = 0, type = 0, number = 0;
    std::array<int, 3> stars{};
    // Index g holds barrel g + 1, so barrel 4 is gang[3].
    std::array<int, 5> gang{};
    std::array<int, 4> ready{};
    std::vector<LevelManager::LevelObject> colours;
    std::vector<BUBBLEDATA> bubble, sub, down, fly;
    std::map<std::pair<int, int>, BUBBLEDATA> cells;  // "bubble" by cell
    std::set<std::string> keys;                       // every key of every list
};

// Loads level n from `root` through LevelManager, as the game does.
Loaded Load(int n, const std::string& root) {
    // LevelManager and DataManager are singletons, so the state that could steer a load is reset
    // first and the results are copied out before the next load replaces them. The asset root
    // stays at `root` afterwards; callers set it back themselves.
    eng::Resources::SetAssetRoot(root);
    LevelManager& lm = LevelManager::Instance();
    lm.hooks = {};
    lm.dareIndex = 0;
    LevelManager::bWwwDataFlag = false;
    lm.LoadLevelData(n, false, nullptr);
    Loaded l;
    l.text = ReadFile(fs::path(root) / (LevelManager::LevelResourcePath(n) + ".txt"));
    l.shots = lm.iBubbleCount;
    l.type = lm.iLevelType;
    l.number = lm.iLevelCount;
    l.stars = {lm.star1, lm.star2, lm.star3};
    l.gang = {lm.G1, lm.G2, lm.G3, lm.G4, lm.G5};
    l.ready = {lm.R1, lm.R2, lm.R3, lm.R4};
    l.colours = lm.gemSpawnChance;
    l.bubble = lm.LTbubble;
    l.sub = lm.LTsub;
    l.down = lm.LTDown;
    l.fly = lm.Ljysub;
    // emplace keeps the first record of a cell and drops later ones. The full list stays in
    // `bubble`, which is where RecordFaults finds the duplicates.
    for (const BUBBLEDATA& b : l.bubble) l.cells.emplace(std::pair{b.row, b.col}, b);
    for (const auto* list : {&l.bubble, &l.sub, &l.down, &l.fly})
        for (const BUBBLEDATA& b : *list) l.keys.insert(b.key);
    DataManager& dm = DataManager::Instance();  // flags every load sets, back to their defaults
    dm.iDareBushu = 0;
    dm.bRateUsUIOpen = dm.bLevel3OpenPlay = false;
    dm.bFirstLose = true;
    return l;
}

// Null means an empty cell. The pointer leads into `l`, so it is valid only as long as that Loaded
// is.
const BUBBLEDATA* At(const Loaded& l, GridPos p) {
    const auto it = l.cells.find({p.row, p.col});
    return it == l.cells.end() ? nullptr : &it->second;
}

GridPos Cell(const BUBBLEDATA& b) { return {b.row, b.col}; }
// Even rows have columns 0 to 10 and odd rows 0 to 9, so column 2 mirrors to 8 in an even row and
// to 7 in an odd one. The middle column 5 of an even row is its own mirror.
GridPos MirrorOf(GridPos p) { return {p.row, (p.row % 2 ? 9 : 10) - p.col}; }
std::string Where(const BUBBLEDATA& b) { return b.key + " at " + std::to_string(b.row) + "," + std::to_string(b.col); }

// A feature's keys in the list it writes to: "L" is a chain in "sub" but fire on the board.
bool Holds(const Loaded& l, const levelgen::Feature& f) {
    using levelgen::ListName;
    // Any list name other than these three falls through to the board itself.
    const std::vector<BUBBLEDATA>& list = f.list == ListName::Sub ? l.sub : f.list == ListName::Down ? l.down : f.list == ListName::Fly ? l.fly : l.bubble;
    return std::any_of(list.begin(), list.end(), [&f](const BUBBLEDATA& b) { return std::find(f.keys.begin(), f.keys.end(), b.key) != f.keys.end(); });
}

// The bubbles and their neighbours as a graph whose root holds the top row and the hanging points:
// what the root cannot reach falls.
struct Support {
    std::vector<GridPos> nodes;
    std::vector<std::vector<int>> next;  // last node: the root

    // Numbers the bubbles in the order of `cells`, then links each to its occupied neighbours.
    // Links between bubbles appear in both directions because each end adds its own; a link to the
    // root has to be added both ways here, since the root is no cell and has no neighbours to ask
    // for.
    Support(const Loaded& l, const ConfigTable& kinds) {
        std::map<std::pair<int, int>, int> index;
        for (const auto& [cell, b] : l.cells) {
            index[cell] = static_cast<int>(nodes.size());
            nodes.push_back(Cell(b));
        }
        // One slot more than there are bubbles, for the root at index nodes.size().
        next.resize(nodes.size() + 1);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const BUBBLEDATA& b = *At(l, nodes[k]);
            // A kind whose "attributes" is 5 holds itself up in whatever row it is.
            if (b.row == 0 || RequireInt(kinds, b.key, "attributes") == 5) {
                next[k].push_back(Root());
                next[Root()].push_back(static_cast<int>(k));
            }
            for (GridPos q : BubbleSpawner::GetAround(b.row, b.col))
                if (const auto it = index.find({q.row, q.col}); it != index.end()) next[k].push_back(it->second);
        }
    }
    int Root() const { return static_cast<int>(nodes.size()); }

    int Standing() const { return StandingWithout(std::vector<bool>(nodes.size(), false)); }

    // The bubbles still held once the nodes marked in `gone` are taken out.
    int StandingWithout(const std::vector<bool>& gone) const {
        // Walks the graph from the root with an explicit stack and counts each bubble when it is
        // first seen, so one reached by several ways counts once. The root itself is not counted.
        std::vector<bool> seen(next.size());
        std::vector<int> stack{Root()};
        seen[Root()] = true;
        int n = 0;
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            for (int w : next[v])
                if (!seen[w] && (w == Root() || !gone[w])) {
                    seen[w] = true;
                    ++n;
                    stack.push_back(w);
                }
        }
        return n;
    }

    // The most bubbles one removal drops: the parts below a cut vertex (depth-first low links).
    int BestSingleDrop() const {
        // disc is the order in which nodes are first visited, low the earliest node that a subtree
        // reaches by a link outside the tree, and size the nodes in the subtree. For a plain chain
        // root, a, b, c, removing a drops b and c, so the result is 2; the removed bubble is not
        // counted. Bubbles the root can't reach are never visited and add nothing.
        std::vector<int> disc(next.size(), -1), low(next.size()), size(next.size(), 1);
        int clock = 0, best = 0;
        std::function<void(int, int)> visit = [&](int v, int parent) {
            disc[v] = low[v] = clock++;
            int drop = 0;
            for (int w : next[v]) {
                if (w == parent) continue;
                if (disc[w] >= 0) {
                    // An already visited neighbour is a second way up, which may keep this part
                    // hanging when its parent goes.
                    low[v] = std::min(low[v], disc[w]);
                    continue;
                }
                visit(w, v);
                size[v] += size[w];
                low[v] = std::min(low[v], low[w]);
                // No link from w's subtree climbs past v, so that subtree falls with v. Several
                // such subtrees can hang from one v and their sizes add up. The root is left out
                // because it is no bubble that a shot could remove.
                if (v != Root() && low[w] >= disc[v]) drop += size[w];
            }
            best = std::max(best, drop);
        };
        visit(Root(), -1);
        return best;
    }
};

// Dig never enters these kinds, whatever the cost of the way round them.
bool Blocks(const std::string& key) { return key == "H" || key == "HBoss"; }

// The most bubbles that fall when all of one row's bubbles go, over the rows
// below the top that hold at most four: a part hanging by a few.
int BestNarrowRowDrop(const Support& s) {
    // Takes out one row at a time and asks StandingWithout what is left. With 40 bubbles, a row of
    // 3 and 25 still standing, 40 - 3 - 25 = 12 fall. The layout must stand as a whole beforehand,
    // or bubbles that were loose all along would count as dropped.
    std::map<int, std::vector<int>> rows;
    for (std::size_t k = 0; k < s.nodes.size(); ++k) rows[s.nodes[k].row].push_back(static_cast<int>(k));
    const int all = static_cast<int>(s.nodes.size());
    int best = 0;
    for (const auto& [row, members] : rows) {
        if (row == 0 || members.size() > 4) continue;
        std::vector<bool> gone(s.nodes.size(), false);
        for (int k : members) gone[k] = true;
        best = std::max(best, all - static_cast<int>(members.size()) - s.StandingWithout(gone));
    }
    return best;
}

// Far above any number of bubbles in a layout, and small enough that adding a step to it can't
// overflow an int.
constexpr int kWalledIn = 1 << 20;

// How many bubbles a way from `starts` clears to reach each cell (stones and the boss block; air is free);
// kWalledIn where no way gets. The grid reaches one row below the layout.
std::vector<std::array<int, 11>> Dig(const Loaded& l, const std::vector<GridPos>& starts) {
    // A shortest-path search with steps of cost 0 or 1 on a double-ended queue. The start cells
    // cost 0, and a cell's own bubble is part of its depth: a bubble behind two others has depth
    // 3. Starts must lie no lower than one row below the layout, since `depth` has no rows beyond
    // that and the index is not checked.
    int lowest = 0;
    for (const auto& [cell, b] : l.cells) lowest = std::max(lowest, b.row);
    std::vector<std::array<int, 11>> depth(lowest + 2);
    for (auto& row : depth) row.fill(kWalledIn);
    std::deque<GridPos> queue;
    for (GridPos p : starts) {
        depth[p.row][p.col] = 0;
        queue.push_back(p);
    }
    while (!queue.empty()) {
        const GridPos p = queue.front();
        queue.pop_front();
        for (GridPos q : BubbleSpawner::GetAround(p.row, p.col)) {
            // Keeps the search inside `depth`, whose last row is the row of air under the layout.
            if (q.row > lowest + 1) continue;
            const BUBBLEDATA* b = At(l, q);
            if (b && Blocks(b->key)) continue;
            // Kind "G" costs nothing to pass, just like an empty cell.
            const int cost = b && b->key != "G" ? 1 : 0;
            // Going on only when the depth gets strictly smaller ends the search and still lets a
            // cell be improved after a dearer way found it first.
            if (depth[p.row][p.col] + cost >= depth[q.row][q.col]) continue;
            depth[q.row][q.col] = depth[p.row][p.col] + cost;
            // Free steps go to the front, so the queue stays ordered by depth and cheaper cells
            // are handled before dearer ones.
            if (cost == 0) queue.push_front(q);
            else queue.push_back(q);
        }
    }
    return depth;
}

// How many bubbles a shot from below clears to reach each cell.
std::vector<std::array<int, 11>> Cover(const Loaded& l) {
    // Starts from the whole row under the lowest bubble, which is empty by construction.
    // IsValidPos drops the column that a shorter row lacks.
    int lowest = 0;
    for (const auto& [cell, b] : l.cells) lowest = std::max(lowest, b.row);
    std::vector<GridPos> below;
    for (int c = 0; c < 11; ++c)
        if (BubbleSpawner::IsValidPos(lowest + 1, c)) below.push_back({lowest + 1, c});
    return Dig(l, below);
}

// A large elf fills several cells with the same key; counting just the one with i == 0 makes it
// one elf.
bool IsGoalElf(const ConfigTable& kinds, const BUBBLEDATA& b) {
    const int belf = RequireInt(kinds, b.key, "belf");
    return (belf == 1 || belf == 2) && b.i == 0;
}

// Everything about one level that must hold for the game to build its board and play its goal.
std::vector<std::string> RecordFaults(int n, const Loaded& l, const ConfigTable& kinds) {
    // Works in two stages: first each record of the four lists by itself, then the board as a
    // whole, with its large kinds, colours, goal and barrels. Faults are collected as text, so one
    // run can report many levels at once.
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back("level " + std::to_string(n) + ": " + what); };
    const std::pair<const char*, const std::vector<BUBBLEDATA>*> lists[] = {{"bubble", &l.bubble}, {"sub", &l.sub}, {"down", &l.down}, {"jysub", &l.fly}};
    for (const auto& [name, list] : lists) {
        // A new set for each list: the same cell may appear in "bubble" and in "sub", but not
        // twice within one of them.
        std::set<std::pair<int, int>> seen;
        for (const BUBBLEDATA& b : *list) {
            const std::string where = std::string(name) + " " + Where(b);
            if (!kinds.Has(b.key)) fault(where + ": not a row of the Bubble table");
            if (!BubbleSpawner::IsValidPos(b.row, b.col)) fault(where + ": not a cell of the grid");
            if (!seen.insert({b.row, b.col}).second) fault(where + ": a second record in that cell");
            const bool onBubble = At(l, Cell(b)) != nullptr;
            // Records of "sub" and "down" belong to a bubble in the same cell, while a flying elf
            // must have the cell to itself.
            if ((list == &l.sub || list == &l.down) && !onBubble) fault(where + ": lies on no bubble");
            if (list == &l.fly && onBubble) fault(where + ": the flying elf needs an empty cell");
        }
    }
    // The board checks look up every key in the table and ask for the neighbours of every cell, so
    // they need keys and cells that have passed the first stage.
    if (!faults.empty()) return faults;

    std::set<int> boardColours;
    int elves = 0;
    bool boss = false;
    for (const auto& [cell, b] : l.cells) {
        const int type = RequireInt(kinds, b.key, "type");
        // Types 1 to 5 are the plain colours, matched further down against the letters A to E.
        if (type >= 1 && type <= 5) boardColours.insert(type);
        elves += IsGoalElf(kinds, b);
        boss = boss || (RequireInt(kinds, b.key, "belf") == 3 && b.i == 0);
        if (RequireInt(kinds, b.key, "shape") != 2) continue;
        // Seven cells: a centre (i 0) and its six neighbours of the same kind.
        const auto around = BubbleSpawner::GetAround(b.row, b.col);
        int centres = 0;
        for (GridPos q : around) {
            const BUBBLEDATA* o = At(l, q);
            // Checked from the centre: each neighbour must be there, have the same key and not be
            // a centre itself.
            if (b.i == 0 && (!o || o->key != b.key || o->i == 0)) fault(Where(b) + ": its seven cells are incomplete");
            centres += o && o->key == b.key && o->i == 0;
        }
        // At the edge GetAround returns fewer than six cells, and the loop above would pass with
        // all of those filled.
        if (b.i == 0 && around.size() != 6) fault(Where(b) + ": a centre on the edge");
        // Checked from the outer cell: none means a stray piece, and two mean that large bubbles
        // overlap or touch so that the cell's owner is unclear.
        if (b.i != 0 && centres != 1) fault(Where(b) + ": an outer cell without its centre");
    }
    std::set<int> listed;
    for (const LevelManager::LevelObject& c : l.colours) {
        // An entry is one letter with a positive value; "C" becomes 3, the number the table's
        // "type" uses for it.
        if (c.key.size() != 1 || c.key[0] < 'A' || c.key[0] > 'E' || c.value <= 0) fault("colour list entry " + c.key);
        else listed.insert(c.key[0] - 'A' + 1);
    }
    // Compared as sets, so a colour that is listed but not on the board is as wrong as one on the
    // board but not listed.
    if (listed != boardColours) fault("the colour list is not the board's colours");
    if (listed.size() < 3 || listed.size() > 5) fault(std::to_string(listed.size()) + " colours");

    if (l.shots < 10) fault("fewer than 10 shots");
    if (!(0 < l.stars[0] && l.stars[0] < l.stars[1] && l.stars[1] < l.stars[2])) fault("star thresholds do not rise");
    // A boss level carries no elf goal, so both its number and its count of elves must be zero.
    if (boss && (l.number != 0 || elves != 0)) fault("a boss level with a goal of elves");
    // The stored goal must equal the elves counted on the board, or the level would ask for more
    // or fewer than there are.
    if (!boss && l.type == 1 && (l.number != elves || elves < 2)) fault("goal " + std::to_string(l.number) + " for " + std::to_string(elves) + " elves");
    if (l.type == 2 && (l.number != 1 || l.fly.size() != 1 || elves != 0)) fault("a fly level needs one flying elf and no other");
    if (l.type != 1 && l.type != 2) fault("goal type " + std::to_string(l.type));

    if (l.gang[2] != 0) fault("there is no barrel 3");
    // Index 2 is left out because that barrel has just been required to be off.
    const bool anyBarrel = l.gang[0] + l.gang[1] + l.gang[3] + l.gang[4] > 0;
    if (l.keys.count("TC") && !anyBarrel) fault("a fill bubble without a barrel");
    // The numbers in the keys skip the missing barrel: MF3 charges index 3, which is barrel 4, and
    // MF4 index 4.
    static const std::map<std::string, int> kGlowBarrel = {{"MF1", 0}, {"MF2", 1}, {"MF3", 3}, {"MF4", 4}};
    for (const BUBBLEDATA& b : l.down)
        if (kGlowBarrel.count(b.key) && l.gang[kGlowBarrel.at(b.key)] != 1) fault(b.key + " charges a barrel that is off");
    return faults;
}

// The layout stands as laid out, and every goal elf can be reached from below.
std::vector<std::string> StandFaults(int n, const Loaded& l, const ConfigTable& kinds) {
    std::vector<std::string> faults;
    // Standing counts what the root reaches, so any shortfall against the number of cells is a
    // bubble with no support.
    if (Support(l, kinds).Standing() != static_cast<int>(l.cells.size()))
        faults.push_back("level " + std::to_string(n) + ": bubbles that hang from nothing");
    const auto cover = Cover(l);
    for (const auto& [cell, b] : l.cells)
        if (IsGoalElf(kinds, b) && cover[b.row][b.col] >= kWalledIn) faults.push_back("level " + std::to_string(n) + ": " + Where(b) + " is walled in");
    return faults;
}

// Cuts the list at 20 lines to keep a failure readable; callers that need the full number print it
// themselves.
std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) out += faults[k] + "\n";
    return out;
}


class ShippedLevels : public ::testing::Test {
protected:
    // Parses all levels once for the whole suite, as the tests just read them. The "Bubble" table
    // is put into DataManager before the first level loads.
    static void SetUpTestSuite() {
        eng::PlayerPrefs::OpenInMemory();
        eng::PlayerPrefs::DeleteAll();
        eng::Resources::SetAssetRoot(BG_ASSET_DIR);
        kinds_ = DataManager::LoadData("Bubble");
        DataManager::Instance().dBubble = kinds_;
        for (int n : ShippedNumbers()) {
            try {
                levels_[n] = Load(n, BG_ASSET_DIR);
            } catch (const std::exception& e) {
                // A level that fails to load is noted and skipped, so the rest can still be
                // tested. It is then missing from levels_, and L(n) throws for it.
                loadFaults_.push_back("level " + std::to_string(n) + ": " + e.what());
            }
        }
        eng::Resources::SetAssetRoot("");
    }
    // The suite's setup ends with an empty asset root, so each test sets the root again and starts
    // with fresh in-memory preferences.
    void SetUp() override {
        eng::Resources::SetAssetRoot(BG_ASSET_DIR);
        eng::PlayerPrefs::OpenInMemory();
    }
    void TearDown() override { eng::Resources::SetAssetRoot(""); }

    static const Loaded& L(int n) { return levels_.at(n); }

    // Shared by every test of the suite, so a test must not change them.
    static inline ConfigTable kinds_;
    static inline std::map<int, Loaded> levels_;
    static inline std::vector<std::string> loadFaults_;
};

TEST_F(ShippedLevels, EveryLevelTheGameAsksForIsThereAndLoads) {
    std::set<std::string> expected;
    for (int n : ShippedNumbers()) expected.insert(LevelManager::LevelFileName(n) + ".txt");
    std::set<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(kLevelDir))
        if (e.path().filename().string().starts_with("Level_")) found.insert(e.path().filename().string());
    // Comparing whole sets catches a stray file as well as a missing one.
    EXPECT_EQ(found, expected) << "exactly the 600 map, 14 dare and 10 boss files";
    EXPECT_TRUE(loadFaults_.empty()) << Lines(loadFaults_);
    EXPECT_EQ(levels_.size(), 624u);
}

TEST_F(ShippedLevels, EveryRecordIsAKindOfTheTableInACellOfTheGridAndTheGoalAddsUp) {
    std::vector<std::string> faults;
    for (const auto& [n, l] : levels_)
        for (std::string& f : RecordFaults(n, l, kinds_)) faults.push_back(std::move(f));
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first ones:\n" << Lines(faults);
}

TEST_F(ShippedLevels, EveryLayoutStandsAndEveryElfCanBeReached) {
    std::vector<std::string> faults;
    for (const auto& [n, l] : levels_)
        for (std::string& f : StandFaults(n, l, kinds_)) faults.push_back(std::move(f));
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first ones:\n" << Lines(faults);
}

TEST_F(ShippedLevels, GuidedLevelsHoldWhatTheirGuideNeeds) {
    // Barrels the guide points at and charges (Gang1..Gang5 at 0..4).
    const std::vector<std::pair<int, std::vector<int>>> barrels = {
        {5, {1}}, {11, {3}}, {14, {1, 3}}, {24, {0}}, {27, {0, 1, 3}}, {44, {0, 1, 3, 4}},
    };
    for (const auto& [n, on] : barrels)
        for (int g : on) EXPECT_EQ(L(n).gang[g], 1) << "level " << n << " barrel " << g + 1;
    const auto& g81 = L(81).gang;
    // Level 81 may use whichever barrel it likes, so the sum over the four possible ones is
    // tested.
    EXPECT_GT(g81[0] + g81[1] + g81[3] + g81[4], 0) << "the barrel charge needs a barrel";

    // The swap guide: two different first colours.
    EXPECT_NE(L(3).ready[0], 0);
    // Zero must be ruled out for both: 0 and 1 would also pass as two different values.
    EXPECT_NE(L(3).ready[1], 0);
    EXPECT_NE(L(3).ready[0], L(3).ready[1]);

    // The falls guide: a part that one bubble holds up.
    EXPECT_GE(Support(L(6), kinds_).BestSingleDrop(), 10);

    // Board kinds: each on its guide's level once the game plays it.
    const std::vector<std::pair<int, std::string>> kinds = {
        {4, "plus3"},   {18, "spiky"}, {25, "hanging"}, {36, "locks"},     {41, "clouds"},  {51, "mirror"},
        {66, "powers"}, {76, "spider"}, {101, "dye"},  {126, "doors"},  {151, "ice"},  {176, "paint"},
        {201, "changing"}, {251, "energy"}, {301, "bigelf"}, {401, "fill"},  {501, "minus3"}, {551, "dust"},
    };
    // Kinds that are switched off are passed over, so the table above can name them before any
    // level holds them.
    const levelgen::Capabilities built = levelgen::DefaultCapabilities();
    for (const auto& [n, feature] : kinds) {
        if (built.count(feature)) {
            EXPECT_TRUE(Holds(L(n), *levelgen::FindFeature(feature))) << "level " << n << " " << feature;
        }
    }
    if (built.count("boss")) {
        for (int n = 80001; n <= 80010; ++n) EXPECT_TRUE(Holds(L(n), *levelgen::FindFeature("boss"))) << n;
    }
}

TEST_F(ShippedLevels, KindsAppearOnlyOnceTheGamePlaysThemAndNotBeforeTheirLevel) {
    const levelgen::Capabilities built = levelgen::DefaultCapabilities();
    for (const levelgen::Feature& f : levelgen::Features()) {
        int first = 0;
        // levels_ is sorted by number, so the first hit is the lowest level. Dares and bosses sort
        // after the map levels, and 0 means that no level holds the feature.
        for (const auto& [n, l] : levels_)
            if (first == 0 && Holds(l, f)) first = n;
        if (!built.count(f.name)) {
            EXPECT_EQ(first, 0) << f.name << " is not played yet but level " << first << " holds it";
        } else if (f.intro > 1) {
            EXPECT_EQ(first, f.intro) << f.name;
        }
    }
    // Barrels enter with their guides.
    const std::vector<std::pair<int, int>> barrelFrom = {{1, 5}, {3, 11}, {0, 24}, {4, 44}};
    for (const auto& [g, from] : barrelFrom) {
        int first = 0;
        // Looks at the map levels alone and stops at the first one with this barrel on; a barrel
        // that is never on leaves 0 and fails.
        for (int n = 1; n <= 600 && first == 0; ++n)
            if (L(n).gang[g] == 1) first = n;
        EXPECT_EQ(first, from) << "barrel " << g + 1;
    }
    // Colours grow from three to five.
    EXPECT_EQ(L(1).colours.size(), 3u);
    EXPECT_EQ(L(2).colours.size(), 3u);
    for (int n = 1; n <= 30; ++n) EXPECT_LE(L(n).colours.size(), 4u) << n;
    int five = 0;
    // Counts over 200 levels, so more than three quarters of them must use all five colours.
    for (int n = 401; n <= 600; ++n) five += L(n).colours.size() == 5;
    EXPECT_GT(five, 150) << "the last levels play with five colours";
}

TEST_F(ShippedLevels, LayoutsReadAsDesigned) {
    // Symmetry must hold on each map level, while the other traits are tallied and checked as
    // shares at the end. Each tally has its own total, because the traits are expected from
    // different levels on.
    int hanging = 0, singles = 0, hangingOf = 0, deep = 0, deepOf = 0, hidden = 0, hiddenOf = 0;
    for (int n = 1; n <= 600; ++n) {
        const Loaded& l = L(n);
        // Mirror symmetric, colours and kinds included.
        for (const auto& [cell, b] : l.cells) {
            const BUBBLEDATA* m = At(l, MirrorOf(Cell(b)));
            if (!m || m->key != b.key) {
                ADD_FAILURE() << "level " << n << " is not symmetric at " << Where(b);
                // One report per level is enough, since a broken mirror usually shows in many
                // cells.
                break;
            }
        }
        // After the falls guide, parts hang by a few bubbles, and no single bubble holds a quarter of the board.
        if (n >= 7) {
            ++hangingOf;
            const Support s(l, kinds_);
            // Adds 1 when clearing a row of at most four bubbles drops six or more others.
            hanging += BestNarrowRowDrop(s) >= 6;
            // Multiplying by 4 avoids rounding: with 80 bubbles a drop of 21 counts and one of 20
            // does not.
            singles += s.BestSingleDrop() * 4 > static_cast<int>(s.nodes.size());
        }
        if (n >= 100) {
            ++deepOf;
            int lowest = 0;
            for (const auto& [cell, b] : l.cells) lowest = std::max(lowest, b.row);
            deep += lowest > 10;  // the view shows rows 0..10 without scrolling
        }
        if (n >= 50 && l.type == 1) {
            ++hiddenOf;
            const auto cover = Cover(l);
            hidden += std::any_of(l.cells.begin(), l.cells.end(), [&](const auto& c) {
                const int d = cover[c.second.row][c.second.col];
                // The elf's own cell is usually part of the depth, so 3 means two bubbles in front
                // of it. Walled-in elves are left out here and reported by StandFaults.
                return IsGoalElf(kinds_, c.second) && d >= 3 && d < kWalledIn;
            });
        }
    }
    // The shares are compared in whole numbers. Levels 7 to 600 are 594, so at least 297 must have
    // such a part.
    EXPECT_GE(hanging * 10, hangingOf * 5) << hanging << " of " << hangingOf << " levels hang a part from a few bubbles";
    // At most a tenth, which is 59 of the 594 levels.
    EXPECT_LE(singles * 10, hangingOf) << singles << " of " << hangingOf << " levels hang a quarter of the board from one bubble";
    EXPECT_GE(deep * 10, deepOf * 8) << deep << " of " << deepOf << " later levels scroll";
    EXPECT_GE(hidden * 10, hiddenOf * 6) << hidden << " of " << hiddenOf << " levels hide an elf behind bubbles";
}

TEST_F(ShippedLevels, AfterTheFirstFlyLevelTheElfDigsThroughAThickCeiling) {
    int fly = 0, lower = 0;
    for (int n = 34; n <= 600; ++n) {
        const Loaded& l = L(n);
        if (l.type != 2) continue;
        ++fly;
        const BUBBLEDATA& elf = l.fly.front();
        // The search runs upwards from the elf's own cell, which is empty and costs nothing.
        const auto dig = Dig(l, {{elf.row, elf.col}});
        // Stones in the top row keep kWalledIn, so the minimum is the cheapest open cell there; it
        // includes the bubble in that cell.
        const int way = *std::min_element(dig[0].begin(), dig[0].end());
        // Stones hold most of the top row; the way out is dug where the plain bubbles are.
        EXPECT_LT(way, kWalledIn) << "level " << n << ": the elf has no way up";
        // An elf in row 3 must be at least 3 bubbles from the top, one in row 12 at least 5.
        EXPECT_GE(way, std::min(elf.row, 5)) << "level " << n << ": the elf is " << way << " bubbles from the top";
        lower += way >= 7;
    }
    EXPECT_GE(fly, 50);
    EXPECT_GE(lower * 2, fly) << lower << " of " << fly << " fly levels hide the elf behind seven bubbles or more";
}

// The start panel's goal text follows the generator's choice of goal, which moves with it.
TEST_F(ShippedLevels, TheStartPanelNamesTheFlyingElfOnFlyLevelsOnly) {
    const ConfigTable remarks = DataManager::LoadData("levelTypeAndRemark");
    for (int n = 1; n <= 600; ++n) {
        const std::string remark = Cell(remarks, std::to_string(n), "sRemark");
        EXPECT_FALSE(remark.empty()) << "level " << n << " has no goal text";
        // Compares two truth values, so the words must be there on fly levels and absent on all
        // others.
        EXPECT_EQ(remark.find("flying elf") != std::string::npos, L(n).type == 2) << "level " << n << ": \"" << remark << "\"";
    }
}

TEST_F(ShippedLevels, TheGeneratorWritesExactlyTheseFiles) {
    const fs::path tuningFile = kLevelDir / "tuning.csv";
    // Without a tuning file the table is empty and the levels are generated untuned.
    const levelgen::TuningTable tuning = fs::exists(tuningFile) ? levelgen::ParseTuning(ReadFile(tuningFile)) : levelgen::TuningTable{};
    // A sample across map, dare and boss levels; the bytes must match, so a change in number
    // format or key order fails too.
    for (int n : {1, 3, 5, 6, 25, 44, 137, 333, 600, 10007, 80004}) {
        const auto t = tuning.find(n);
        const std::string text = levelgen::LevelText(levelgen::Generate({}, n, t == tuning.end() ? levelgen::Tuning{} : t->second));
        EXPECT_EQ(text, L(n).text) << "level " << n << ": run tools/levelgen again and commit its files";
    }
}

// ---- The generator itself ----------------------------------------------------------

class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::SetAssetRoot(BG_ASSET_DIR);
        eng::PlayerPrefs::OpenInMemory();
        kinds_ = DataManager::LoadData("Bubble");
        DataManager::Instance().dBubble = kinds_;
        // The random part of the name keeps runs at the same time out of each other's files.
        root_ = fs::temp_directory_path() / ("bg_levelgen_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "Data" / "level");
    }
    void TearDown() override {
        eng::Resources::SetAssetRoot("");
        fs::remove_all(root_);
    }

    // A generated level as the game's loader reads it.
    Loaded Loads(const levelgen::Level& level) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load opens it. Load leaves the asset root in the temporary folder, hence
        // the reset to the real assets below.
        std::ofstream(root_ / (LevelManager::LevelResourcePath(level.plan.number) + ".txt"), std::ios::binary) << levelgen::LevelText(level);
        Loaded l = Load(level.plan.number, root_.string());
        eng::Resources::SetAssetRoot(BG_ASSET_DIR);
        return l;
    }

    ConfigTable kinds_;
    fs::path root_;
};

TEST_F(Generator, ThePlanCoversEveryKindAndPlacesEachOnItsLevelWhenAllowed) {
    std::set<std::string> planned;
    // Joins the keys of all features with the launcher's own kinds; a row added to the table
    // without a place in either fails here.
    for (const levelgen::Feature& f : levelgen::Features()) planned.insert(f.keys.begin(), f.keys.end());
    for (const auto& [key, why] : levelgen::LauncherOnlyKinds()) planned.insert(key);
    for (const std::string& key : kinds_.keys) EXPECT_TRUE(planned.count(key)) << key << " has no place in the plan";

    levelgen::Options all;
    all.capabilities = levelgen::AllCapabilities();
    for (const levelgen::Feature& f : levelgen::Features()) {
        // A feature with intro 0 has no map level of its own and is tried on the first boss level.
        const int n = f.intro == 0 ? 80001 : f.intro;
        const levelgen::Level level = levelgen::Generate(all, n);
        // `emitted` is what the generator says it placed; Holds then confirms it in the file as
        // the loader read it.
        EXPECT_NE(std::find(level.emitted.begin(), level.emitted.end(), f.name), level.emitted.end()) << f.name << " on level " << n;
        const Loaded loaded = Loads(level);
        EXPECT_TRUE(Holds(loaded, f)) << f.name;
        std::vector<std::string> faults = RecordFaults(n, loaded, kinds_);
        for (std::string& s : StandFaults(n, loaded, kinds_)) faults.push_back(std::move(s));
        EXPECT_TRUE(faults.empty()) << f.name << ":\n" << Lines(faults);
    }
}

TEST_F(Generator, TurningACapabilityOnChangesOnlyTheLevelsThatPlanIt) {
    levelgen::Options all;
    all.capabilities = levelgen::AllCapabilities();
    const levelgen::Capabilities built = levelgen::DefaultCapabilities();
    int compared = 0;
    for (int n = 30; n <= 90; ++n) {
        // Planned with default options, yet the plan still names features that are switched off.
        // That is how the levels expected to change are told from the rest.
        const levelgen::LevelPlan plan = levelgen::PlanLevel({}, n);
        const bool plansUnbuilt = std::any_of(plan.features.begin(), plan.features.end(), [&](const std::string& f) { return !built.count(f); });
        const std::string before = levelgen::LevelText(levelgen::Generate({}, n));
        const std::string after = levelgen::LevelText(levelgen::Generate(all, n));
        if (plansUnbuilt) {
            EXPECT_NE(before, after) << n;
        } else {
            EXPECT_EQ(before, after) << n;
            ++compared;
        }
    }
    // Guards against a range in which nearly every level plans a switched-off feature and the
    // equality is hardly tested.
    EXPECT_GT(compared, 10);
}

TEST_F(Generator, TheSameSeedGivesTheSameBytesAndAnotherSeedOtherLayouts) {
    levelgen::Options other;
    other.seed = 99;
    int differ = 0;
    for (int n : {2, 40, 120, 480}) {
        EXPECT_EQ(levelgen::LevelText(levelgen::Generate({}, n)), levelgen::LevelText(levelgen::Generate({}, n))) << n;
        // A different seed may happen to give the same text, so three differences out of four are
        // enough.
        differ += levelgen::LevelText(levelgen::Generate({}, n)) != levelgen::LevelText(levelgen::Generate(other, n));
    }
    EXPECT_GE(differ, 3);
}

TEST_F(Generator, TuningFindsTheFewestShotsThatWinAndSetsTheStarsFromTheScores) {
    // A stand-in bot: wins with 23 shots or more; the score grows with the shots and the seed.
    const levelgen::BotEvaluator bot = [](const std::string& text, std::uint64_t seed, bool) {
        // The shots are read from the level text itself, so the tuner has to write each trial
        // number into the level for the bot to see it.
        const int shots = json::parse(text)["BallNumber"].get<int>();
        return levelgen::BotOutcome{shots >= 23, 1000 * shots + static_cast<int>(seed % 5000), 23};
    };
    const levelgen::Tuning t = levelgen::TuneLevel({}, 30, bot, 8);
    ASSERT_TRUE(t.shots && t.stars && t.winRate);
    EXPECT_EQ(*t.shots, 23);
    EXPECT_DOUBLE_EQ(*t.winRate, 1.0);
    EXPECT_EQ(t.botShots, 23);
    // One bit per seed: seeds 0 to 7 all set give 0xFF. LevelBotTest picks its winning seeds from
    // the same field.
    EXPECT_EQ(t.wins, 0xFFu) << "every one of the eight seeds won";
    EXPECT_LT(t.stars->star1, t.stars->star2);
    EXPECT_LT(t.stars->star2, t.stars->star3);
    EXPECT_GE(t.stars->star1, 11500) << "half the lowest winning score (23000 and up)";
    // At 23 shots the scores run from 23000 to 27999, so half the lowest lies between 11500 and
    // 13999, under this bound of 14000.
    EXPECT_LE(t.stars->star1, 23000 / 2 + 2500);

    const levelgen::Level tuned = levelgen::Generate({}, 30, t);
    EXPECT_EQ(tuned.shots, 23);
    EXPECT_EQ(tuned.stars, *t.stars);
    EXPECT_EQ(tuned.bubble, levelgen::Generate({}, 30).bubble) << "tuning leaves the layout alone";

    // Level 31 has shots but no stars, so the round trip also covers empty optional fields.
    const levelgen::TuningTable table = {{30, t}, {31, levelgen::Tuning{40, std::nullopt, std::nullopt, std::nullopt, 0}}};
    const levelgen::TuningTable back = levelgen::ParseTuning(levelgen::TuningText(table));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.at(30).shots, t.shots);
    EXPECT_EQ(back.at(30).stars, t.stars);
    EXPECT_EQ(back.at(30).botShots, t.botShots);
    EXPECT_EQ(back.at(30).wins, t.wins);
    EXPECT_EQ(back.at(31).shots, 40);
    EXPECT_FALSE(back.at(31).stars);
    // A word where the shots belong must be refused rather than read as zero.
    EXPECT_THROW(levelgen::ParseTuning("12,x,1,2,3,\n"), std::invalid_argument);
}

TEST_F(Generator, ALayoutTheBotNeverWinsIsDrawnAgainAndOneNeverWonStaysUntuned) {
    // A stand-in bot that loses every play of the first layout and wins any other in 12 shots.
    const json first = json::parse(levelgen::LevelText(levelgen::Generate({}, 30)))["bubble"];
    const levelgen::BotEvaluator picky = [&first](const std::string& text, std::uint64_t, bool) {
        const bool other = json::parse(text)["bubble"] != first;
        return levelgen::BotOutcome{other, other ? 5000 : 0, 12};
    };
    const levelgen::Tuning t = levelgen::TuneLevel({}, 30, picky, 8);
    // The first redraw already wins, so the search must stop at variant 1.
    EXPECT_EQ(t.variant, 1);
    ASSERT_TRUE(t.shots);
    EXPECT_EQ(*t.shots, 12);
    EXPECT_NE(levelgen::Generate({}, 30, t).bubble, levelgen::Generate({}, 30).bubble);
    // The variant has to survive the file, or generating from it would bring back the layout that
    // was never won.
    EXPECT_EQ(levelgen::ParseTuning(levelgen::TuningText({{30, t}})).at(30).variant, 1);

    const levelgen::BotEvaluator never = [](const std::string&, std::uint64_t, bool) { return levelgen::BotOutcome{}; };
    const levelgen::Tuning lost = levelgen::TuneLevel({}, 30, never, 8);
    EXPECT_FALSE(lost.shots);
    EXPECT_EQ(lost.variant, 0) << "the first layout stays";
    // The rate is present and zero; an empty optional would not compare equal to 0.0.
    EXPECT_EQ(lost.winRate, 0.0);
}

TEST_F(Generator, CurveFilesAreReadOrRefusedWithTheirLine) {
    const levelgen::Curve c = levelgen::Curve::Parse("# gentle start\n1 0.1\n100 0.5  # middle\nwave 0.2\n600 0.9\n");
    ASSERT_EQ(c.points.size(), 3u);
    EXPECT_DOUBLE_EQ(c.pageWave, 0.2);
    // Level 50 lies 49/99 of the way from level 1 to level 100, so the value is 0.1 + 0.4 * 49/99,
    // about 0.298.
    EXPECT_DOUBLE_EQ(c.Trend(50), 0.1 + 0.4 * 49 / 99);
    // Beyond the last point its value holds.
    EXPECT_DOUBLE_EQ(c.Trend(700), 0.9);
    // In turn: a repeated level, a value above 1, a trailing word, a level that is no number, and
    // a curve without points.
    for (const char* bad : {"1 0.1\n1 0.2\n", "1 1.5\n", "1 0.1 extra\n", "one 0.1\n", "# nothing\n"}) {
        try {
            levelgen::Curve::Parse(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::invalid_argument& e) {
            // The text without points has no single line to blame, so its message need not name
            // one.
            if (std::string(bad) != "# nothing\n") {
                EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
            }
        }
    }
}

}  // namespace
