// From a plan to a level: the shape, its colours, the goal, then each planned
// kind that the capabilities allow, each on a stream of its own so that turning
// one on leaves every other placement as it was.
#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "levelgen/Board.h"
#include "levelgen/LevelGen.h"
#include "levelgen/Shapes.h"

namespace levelgen {

namespace {

// How deep a shape may go: walls stay shallow, parts that hang need room to hang.
int RowsFor(const std::string& shape, int rows) {
    if (shape == "wall") return std::min(rows, 12);
    if (shape == "honeycomb") return std::min(rows, 15);
    if (shape == "pyramid" || shape == "shelves") return std::clamp(rows, 7, 18);
    if (shape == "diamond") return std::max(rows, 13);
    if (shape == "pillars" || shape == "waist") return std::max(rows, 10);
    return std::max(rows, 12);
}

// The empty cells of row r get plain colours, mirrored.
void FillRow(Board& b, int r, Rng& rng, int colours) {
    for (int c = 0; c < Width(r); ++c)
        if (X({r, c}) <= 10 && b.at({r, c}).empty()) b.SetPair({r, c}, Letter(rng.Range(0, colours)));
}

bool IsElf(const std::string& k) { return k.size() == 2 && k[1] == 'J' && IsPlain(k.substr(0, 1)); }
bool IsBigElf(const std::string& k) { return k.size() == 2 && k[0] == 'J' && IsPlain(k.substr(1)); }

struct Layout {
    explicit Layout(int rows) : board(rows) {}

    Board board;
    std::vector<Record> sub, down, jysub;
    int elves = 0;  // goal elves placed (a big elf counts once)
    int goalType = 1;
    std::array<int, 5> gang{};
};

// Cells on the centre line or left of it, with `keep` true, in a stream order.
std::vector<GridPos> LeftCells(const Board& b, const std::function<bool(GridPos)>& keep) {
    std::vector<GridPos> out;
    for (GridPos p : b.FilledCells())
        if (X(p) <= 10 && keep(p)) out.push_back(p);
    return out;
}

bool AllElvesReachable(const Board& b) {
    const auto depth = CoverDepth(b);
    for (GridPos p : b.FilledCells())
        if ((IsElf(b.at(p)) || IsBigElf(b.at(p))) && depth[p.row][p.col] >= kUnreachable) return false;
    return true;
}

// Goal elves in mirrored pairs (and one on the centre line), at the depth the
// difficulty asks for, preferring parts that hang.
int PlaceElves(Board& b, Rng& rng, int wanted, double d, const ShapeHints& hints) {
    const auto depth = CoverDepth(b);
    // Behind three bubbles or more from the first level on, deeper as the levels get harder.
    const int target = 4 + static_cast<int>(std::lround(d * 3));
    struct Candidate {
        GridPos p;
        int score;
    };
    std::vector<Candidate> cands;
    for (GridPos p : LeftCells(b, [&](GridPos q) { return IsPlain(b.at(q)) && depth[q.row][q.col] < kUnreachable; })) {
        const bool hangs = std::find(hints.blobs.begin(), hints.blobs.end(), p) != hints.blobs.end();
        cands.push_back({p, 10 * std::abs(depth[p.row][p.col] - target) - (hangs ? 6 : 0) + rng.Range(0, 6)});
    }
    std::stable_sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& c) { return a.score < c.score; });
    std::vector<GridPos> chosen;
    auto farEnough = [&chosen](GridPos p) {
        for (GridPos q : chosen)
            if (HexDistance(p, q) < 3 || HexDistance(Mirror(p), q) < 3) return false;
        return true;
    };
    int placed = 0;
    if (wanted % 2 == 1)
        for (const Candidate& c : cands)
            if (X(c.p) == 10 && farEnough(c.p)) {
                chosen.push_back(c.p);
                ++placed;
                break;
            }
    for (const Candidate& c : cands) {
        if (placed + 2 > wanted) break;
        if (X(c.p) > 7 || !farEnough(c.p)) continue;
        chosen.push_back(c.p);
        chosen.push_back(Mirror(c.p));
        placed += 2;
    }
    for (GridPos p : chosen) b.at(p) = b.at(p) + "J";
    return placed;
}

// Stones: shields under some elves, anchors in the ceiling, or a rim on the sides.
void PlaceStones(Board& b, Rng& rng) {
    const int budget = std::max(2, b.Count() / 10);
    int used = 0;
    auto tryPair = [&](GridPos p) {
        if (used >= budget || !IsPlain(b.at(p))) return;
        const std::string was = b.at(p);
        b.SetPair(p, "H");
        if (!AllElvesReachable(b)) {
            b.SetPair(p, was);
            return;
        }
        used += X(p) == 10 ? 1 : 2;
    };
    for (GridPos e : LeftCells(b, [&](GridPos q) { return IsElf(b.at(q)); }))
        if (rng.Chance(0.6))
            for (GridPos q : b.Around(e))
                if (q.row == e.row + 1 && X(q) <= 10) tryPair(q);
    const int style = rng.Range(0, 2);
    for (GridPos p : LeftCells(b, [](GridPos) { return true; })) {
        const std::vector<GridPos> around = b.Around(p);
        const bool edge = p.col == 0 || std::any_of(around.begin(), around.end(), [&b](GridPos q) { return !b.Filled(q); });
        if (style == 0 && p.row == 0 && Dx(p) % 4 == 2) tryPair(p);
        if (style == 1 && p.row >= 2 && Dx(p) >= 6 && edge && rng.Chance(0.35)) tryPair(p);
    }
}

// Plain cells in mirrored pairs (or on the centre line) turned into `key(letter)`.
std::vector<GridPos> ReplacePairs(Board& b, Rng& rng, int count, const std::function<std::string(const std::string&)>& key,
                                  const std::function<bool(GridPos)>& where) {
    std::vector<GridPos> cands = LeftCells(b, [&](GridPos p) { return IsPlain(b.at(p)) && where(p); });
    rng.Shuffle(cands);
    std::vector<GridPos> done;
    for (GridPos p : cands) {
        if (static_cast<int>(done.size()) >= count) break;
        if (!IsPlain(b.at(p))) continue;
        b.at(p) = key(b.at(p));
        if (!(Mirror(p) == p)) b.at(Mirror(p)) = key(b.at(Mirror(p)));
        done.push_back(p);
        if (!(Mirror(p) == p)) done.push_back(Mirror(p));
    }
    return done;
}

void AddRecords(std::vector<Record>& list, const std::vector<GridPos>& cells, const std::string& key) {
    for (GridPos p : cells) list.push_back({key, p.row, p.col, 0});
}

bool BoardHolds(const Board& b, const std::vector<std::string>& keys) {
    for (GridPos p : b.FilledCells())
        if (Contains(keys, b.at(p))) return true;
    return false;
}

// The kinds that need no goal of their own, on their own streams.
void PlaceFeature(const std::string& f, Layout& l, Rng& rng, int rowsUsed) {
    Board& b = l.board;
    const int low = rowsUsed / 3, high = std::max(low + 1, rowsUsed - 1);
    // The middle band of the layout, or all of it when the band holds no plain bubble.
    const std::vector<GridPos> all = b.FilledCells();
    const bool band = std::any_of(all.begin(), all.end(), [&](GridPos p) { return IsPlain(b.at(p)) && p.row >= low && p.row <= high; });
    auto middle = [&](GridPos p) { return !band || (p.row >= low && p.row <= high); };
    auto anywhere = [](GridPos) { return true; };
    // One cover or under-layer per bubble.
    auto bare = [&l](GridPos p) {
        for (const std::vector<Record>* list : {&l.sub, &l.down})
            for (const Record& r : *list)
                if (r.row == p.row && r.col == p.col) return false;
        return true;
    };
    if (f == "stone") {
        PlaceStones(b, rng);
    } else if (f == "plus3") {
        ReplacePairs(b, rng, 1, [](const std::string& c) { return "A" + c; }, [&](GridPos p) { return p.row >= rowsUsed / 2; });
    } else if (f == "minus3") {
        ReplacePairs(b, rng, 3, [](const std::string& c) { return c + "M"; }, middle);
    } else if (f == "changing") {
        ReplacePairs(b, rng, std::max(2, b.Count() / 16), [](const std::string& c) { return c + "1"; }, anywhere);
    } else if (f == "spiky") {
        ReplacePairs(b, rng, 2, [](const std::string&) { return "F"; }, [&](GridPos p) { return middle(p) && Dx(p) >= 4; });
    } else if (f == "ice") {
        ReplacePairs(b, rng, 3, [](const std::string&) { return "I"; }, middle);
    } else if (f == "mirror") {
        ReplacePairs(b, rng, 2, [](const std::string&) { return "J"; }, middle);
    } else if (f == "dye") {
        ReplacePairs(b, rng, 2, [](const std::string&) { return "K"; }, middle);
    } else if (f == "paint") {
        ReplacePairs(b, rng, 2, [](const std::string&) { return "RS"; }, middle);
    } else if (f == "spider") {
        ReplacePairs(b, rng, 1, [](const std::string&) { return "GR"; }, middle);
    } else if (f == "fill") {
        if (std::all_of(l.gang.begin(), l.gang.end(), [](int g) { return g == 0; })) l.gang[1] = 1;
        ReplacePairs(b, rng, 2, [](const std::string&) { return "TC"; }, middle);
    } else if (f == "bigelf") {
        // Seven plain cells, a centre and its ring, become one big elf: on the centre line, else a mirrored pair.
        auto fits = [&](GridPos c) {
            const std::vector<GridPos> around = b.Around(c);
            return around.size() == 6 && IsPlain(b.at(c)) && std::all_of(around.begin(), around.end(), [&](GridPos q) { return IsPlain(b.at(q)); });
        };
        std::vector<GridPos> centres = LeftCells(b, [&](GridPos p) { return fits(p) && (X(p) == 10 || X(p) <= 6); });
        std::stable_sort(centres.begin(), centres.end(), [](GridPos a, GridPos c) { return (X(a) == 10) > (X(c) == 10); });
        if (!centres.empty()) {
            const GridPos c = centres.front();
            for (GridPos centre : {c, Mirror(c)}) {
                if (!IsPlain(b.at(centre))) continue;
                const std::string key = "J" + b.at(centre);
                const std::vector<GridPos> around = b.Around(centre);
                b.at(centre) = key;
                for (std::size_t k = 0; k < around.size(); ++k) {
                    b.at(around[k]) = key;
                    b.part[around[k].row][around[k].col] = static_cast<int>(k) + 1;
                }
                l.elves += 1;
            }
        }
    } else if (f == "locks" || f == "clouds") {
        // A lock with chains on the plain bubbles round it, or a cloud over a patch: one on the
        // centre line, or a mirrored pair.
        std::vector<GridPos> spots = LeftCells(b, [&](GridPos p) { return IsPlain(b.at(p)) && bare(p) && (X(p) == 10 || X(p) <= 6); });
        if (spots.empty()) spots = LeftCells(b, [&](GridPos p) { return IsPlain(b.at(p)) && bare(p); });
        std::stable_sort(spots.begin(), spots.end(), [&](GridPos a, GridPos c) { return middle(a) > middle(c); });
        const int reach = f == "locks" ? 2 : 1;
        for (GridPos spot : spots) {
            std::vector<GridPos> around;
            for (GridPos p : b.FilledCells())
                if (IsPlain(b.at(p)) && bare(p) && !(p == spot) && !(p == Mirror(spot)) &&
                    (HexDistance(p, spot) <= reach || HexDistance(p, Mirror(spot)) <= reach))
                    around.push_back(p);
            if (around.size() < 4) continue;
            const std::vector<GridPos> centres = X(spot) == 10 ? std::vector<GridPos>{spot} : std::vector<GridPos>{spot, Mirror(spot)};
            AddRecords(l.sub, centres, f == "locks" ? "Suo" : "S");
            AddRecords(l.sub, around, f == "locks" ? "L" : "S");
            break;
        }
    } else if (f == "doors") {
        std::vector<GridPos> cells = ReplacePairs(b, rng, 4, [](const std::string& c) { return c; }, [&](GridPos p) { return middle(p) && X(p) < 10 && bare(p); });
        for (std::size_t k = 0; k < cells.size(); ++k) l.sub.push_back({k < 2 ? "Men" : "Men1", cells[k].row, cells[k].col, 0});
    } else if (f == "dust") {
        AddRecords(l.sub, ReplacePairs(b, rng, 2, [](const std::string& c) { return c; }, [&](GridPos p) { return middle(p) && X(p) < 10 && bare(p); }),
                   "YunDian");
    } else if (f == "powers") {
        // One power bubble on the centre line or a mirrored pair: fire, lightning, ice, wood or the laser.
        static const char* const kPowers[] = {"L", "M", "N", "O", "BBB"};
        const std::string key = kPowers[rng.Range(0, 5)];
        ReplacePairs(b, rng, 1, [&key](const std::string&) { return key; }, middle);
    } else if (f == "energy") {
        // Each glow names a barrel that is switched on: MF1..MF4 stand for barrels 1, 2, 4 and 5.
        static const std::pair<int, const char*> kGlows[] = {{0, "MF1"}, {1, "MF2"}, {3, "MF3"}, {4, "MF4"}};
        std::vector<const char*> keys;
        for (auto [barrel, key] : kGlows)
            if (l.gang[barrel] == 1) keys.push_back(key);
        if (!keys.empty())
            AddRecords(l.down, ReplacePairs(b, rng, 2, [](const std::string& c) { return c; }, [&](GridPos p) { return middle(p) && X(p) < 10 && bare(p); }),
                       keys[rng.Range(0, static_cast<int>(keys.size()))]);
    }
}

// The parts a hanging point or air can hold: the top cell of a neck.
void PlaceLinks(Board& b, Rng& rng, const ShapeHints& hints, const std::string& key) {
    std::vector<GridPos> necks;
    for (GridPos p : hints.necks)
        if (X(p) <= 10 && IsPlain(b.at(p))) necks.push_back(p);
    if (key == "G") {
        // Air fills some holes of a honeycomb; elsewhere it opens windows to what lies behind.
        std::vector<GridPos> holes;
        for (GridPos p : hints.holes)
            if (X(p) <= 10) holes.push_back(p);
        rng.Shuffle(holes);
        for (std::size_t k = 0; k < holes.size() / 2; ++k) b.SetPair(holes[k], "G");
        if (!holes.empty()) return;
        if (necks.empty()) {
            const auto depth = CoverDepth(b);
            ReplacePairs(b, rng, 2, [](const std::string&) { return "G"; }, [&](GridPos p) { return depth[p.row][p.col] == 2; });
            return;
        }
    }
    if (necks.empty()) return;
    std::sort(necks.begin(), necks.end(), [](GridPos a, GridPos c) { return a.row != c.row ? a.row < c.row : a.col < c.col; });
    const GridPos top = necks[rng.Range(0, std::min<int>(2, static_cast<int>(necks.size())))];
    for (GridPos p : b.FilledCells())
        if (p.row == top.row && std::find(hints.necks.begin(), hints.necks.end(), p) != hints.necks.end() && IsPlain(b.at(p)))
            b.at(p) = key;
}

// The first launcher colours on the guided first levels: the colours the
// bottom shows most; on the swap guide the useful one waits in second place.
std::array<int, 4> ReadyColours(const Board& b, int n) {
    std::array<int, 4> r{};
    if (n > 3) return r;
    const auto depth = CoverDepth(b);
    std::array<int, 5> seen{};
    for (GridPos p : b.FilledCells())
        if (depth[p.row][p.col] == 1) seen[b.at(p)[0] - 'A'] += 1;
    std::array<int, 5> order{0, 1, 2, 3, 4};
    std::stable_sort(order.begin(), order.end(), [&seen](int a, int c) { return seen[a] > seen[c]; });
    r[0] = order[0] + 1;
    r[1] = order[1] + 1;
    if (n == 3) r = {order[2] + 1, order[0] + 1, 0, 0};
    return r;
}

bool ElvesOnBoard(const Board& b) {
    for (GridPos p : b.FilledCells())
        if (IsElf(b.at(p))) return true;
    return false;
}

}  // namespace

Level Generate(const Options& o, int n, const Tuning& tuning) {
    const LevelPlan plan = PlanLevel(o, n);
    auto emits = [&](const std::string& f) { return Contains(plan.features, f) && o.capabilities.count(f) != 0; };
    const double d = plan.difficulty;
    const bool fine = d > 0.45;

    Layout best(1);
    ShapeHints bestHints;
    std::string bestShape;
    int bestScore = -1;
    // A shape that cannot hold the goal after a dozen tries gives way to a wall.
    constexpr int kTries = 12, kWallTries = 4;
    for (int attempt = 0; attempt < kTries + kWallTries && bestScore < 1000; ++attempt) {
        const std::string variant = tuning.variant ? " v" + std::to_string(tuning.variant) : std::string();
        Rng rng(StreamSeed(o.seed, n, "layout " + std::to_string(attempt) + variant));
        const std::string shape = attempt < kTries ? plan.shape : "wall";
        Layout l(RowsFor(shape, plan.rows));
        l.gang = plan.gang;
        Board& b = l.board;
        // Only the falls guide hangs a part from a single bubble.
        const ShapeHints hints = BuildShape(shape, b, rng, emits("hanging"), n <= 5, n == 6 ? 1 : 3);
        Prune(b);
        Colour(plan.colouring, b, rng, plan.colours, fine, d);
        if (n != 6) BreakGroups(b, rng, plan.colours, 6 - static_cast<int>(std::lround(d * 3)), hints.necks);

        if (emits("boss")) {
            // Each boss has its own seat near the top, held by the column above it.
            static constexpr GridPos kSeats[] = {{2, 5}, {3, 5}, {2, 4}, {3, 4}, {2, 6}, {4, 5}, {3, 6}, {2, 3}, {4, 4}, {2, 7}};
            const GridPos centre = kSeats[(n - 80001) % 10];
            for (int r = 0; r < centre.row - 1; ++r)
                for (int c = centre.col - 1; c <= centre.col + 1; ++c)
                    if (b.In({r, c}) && !IsPlain(b.at({r, c}))) b.at({r, c}) = Letter(rng.Range(0, plan.colours));
            const std::vector<GridPos> around = b.Around(centre);
            b.at(centre) = "HBoss";
            for (std::size_t k = 0; k < around.size(); ++k) {
                b.at(around[k]) = "HBoss";
                b.part[around[k].row][around[k].col] = static_cast<int>(k) + 1;
            }
            // A way in, widening downwards, to the row of bubbles under the body: the
            // boss regrows its layout every third shot, so it must be within a shot or two.
            for (int r = centre.row + 3; r < b.rows; ++r)
                for (int c = 0; c < Width(r); ++c)
                    if (std::abs(X({r, c}) - X(centre)) <= 2 * (r - centre.row - 2)) b.at({r, c}).clear();
            Prune(b);
        } else if (emits("fly")) {
            // The elf's bubble waits in a pocket deep in the layout.
            const auto depth = CoverDepth(b);
            // Never in the top rows: the elf would start where it is meant to go.
            std::vector<GridPos> pockets = LeftCells(b, [&](GridPos p) { return X(p) == 10 && p.row >= 3 && IsPlain(b.at(p)) && depth[p.row][p.col] >= 2; });
            std::sort(pockets.begin(), pockets.end(), [](GridPos a, GridPos c) { return a.row > c.row; });
            for (GridPos p : pockets) {
                if (FallsWithout(b, p) != 0) continue;
                b.at(p).clear();
                l.jysub.push_back({"JY", p.row, p.col, 0});
                break;
            }
            // The top row is the goal: after the first fly level a full ceiling hangs there,
            // deeper on harder levels, and stones hold most of its top row, so the way out
            // has to be dug where the plain bubbles are.
            if (n != FindFeature("fly")->intro && !l.jysub.empty()) {
                const int ceiling = std::min(l.jysub[0].row, 2 + static_cast<int>(std::lround(4 * d)));
                for (int r = 0; r < ceiling; ++r) FillRow(b, r, rng, plan.colours);
                if (o.capabilities.count("stone"))
                    for (int c : {0, 1, 3, 4})
                        if (IsPlain(b.at({0, c}))) b.SetPair({0, c}, "H");
            }
            l.goalType = 2;
        } else {
            l.elves = PlaceElves(b, rng, plan.elves, d, hints);
        }
        const bool goalOk = emits("boss") || (emits("fly") ? !l.jysub.empty() : l.elves >= std::max(2, plan.elves - 1));
        const int score = (goalOk && AllElvesReachable(b) && b.Count() >= 24 ? 1000 : 0) + l.elves;
        if (score > bestScore) {
            bestScore = score;
            best = std::move(l);
            bestHints = hints;
            bestShape = shape;
        }
    }

    Layout& l = best;
    Board& b = l.board;
    const int rowsUsed = b.LowestRow() + 1;
    if (emits("hanging") && !bestShape.starts_with("gd-")) {
        Rng rng(StreamSeed(o.seed, n, "hanging"));
        PlaceLinks(b, rng, bestHints, "GD");
    }
    if (emits("air")) {
        Rng rng(StreamSeed(o.seed, n, "air"));
        PlaceLinks(b, rng, bestHints, "G");
    }
    for (const std::string& f : plan.features) {
        if (!emits(f) || f == "hanging" || f == "air" || f == "boss" || f == "fly") continue;
        Rng rng(StreamSeed(o.seed, n, f));
        PlaceFeature(f, l, rng, rowsUsed);
    }
    if (emits("fly") && n != FindFeature("fly")->intro && !l.jysub.empty()) {
        // A gap down the side, between hanging parts or through air can leave the elf a short
        // way up: the ceiling grows down until the way costs what the difficulty asks.
        Rng rng(StreamSeed(o.seed, n, "ceiling"));
        const GridPos elf{l.jysub[0].row, l.jysub[0].col};
        const int wanted = 4 + static_cast<int>(std::lround(4 * d));
        for (int r = 0; r < elf.row && DigToTop(b, elf) < wanted; ++r) FillRow(b, r, rng, plan.colours);
    }
    if (emits("boss")) {
        // The way in to the boss is not mirror symmetric: a feature set in pairs may have put
        // one half in it, hanging from nothing.
        Prune(b);
        for (std::vector<Record>* list : {&l.sub, &l.down})
            std::erase_if(*list, [&b](const Record& r) { return !b.Filled({r.row, r.col}); });
    }

    Level level;
    level.plan = plan;
    level.plan.gang = l.gang;
    level.plan.shape = bestShape;
    level.rowsUsed = rowsUsed;
    level.ready = ReadyColours(b, n);
    level.goalType = l.goalType;
    level.goalCount = emits("boss") ? 0 : l.goalType == 2 ? 1 : l.elves;

    const ConfigTable& kinds = BubbleKinds();
    std::set<int> colourTypes;
    for (GridPos p : b.FilledCells()) {
        const int type = RequireInt(kinds, b.at(p), "type");
        if (type >= 1 && type <= 5) colourTypes.insert(type);
        level.bubble.push_back({b.at(p), p.row, p.col, b.part[p.row][p.col]});
    }
    for (int t : colourTypes) level.colours.push_back(Letter(t - 1));
    auto byCell = [](const Record& a, const Record& c) { return a.row != c.row ? a.row < c.row : a.col < c.col; };
    std::stable_sort(l.sub.begin(), l.sub.end(), byCell);
    std::stable_sort(l.down.begin(), l.down.end(), byCell);
    for (const auto* list : {&l.sub, &l.down, &l.jysub})
        for (const Record& r : *list) RequireInt(kinds, r.key, "type");
    level.sub = l.sub;
    level.down = l.down;
    level.jysub = l.jysub;

    for (const Feature& f : Features()) {
        // A key counts in its feature's own list: "L" is a chain in "sub" but fire on the board.
        bool used = f.name == "fly" ? !level.jysub.empty() : f.name == "elves" ? ElvesOnBoard(b) : f.list == ListName::Bubble && BoardHolds(b, f.keys);
        for (const Record& r : f.list == ListName::Sub ? level.sub : f.list == ListName::Down ? level.down : std::vector<Record>{})
            used = used || Contains(f.keys, r.key);
        if (used) level.emitted.push_back(f.name);
    }

    const Balance balance = HeuristicBalance(level);
    level.shots = tuning.shots.value_or(balance.shots);
    level.stars = tuning.stars.value_or(balance.stars);
    level.botWinRate = tuning.winRate;
    level.botShots = tuning.botShots;
    return level;
}

}  // namespace levelgen
