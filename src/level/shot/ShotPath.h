#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "level/board/BubbleKind.h"
#include "level/board/BubbleSpawner.h"

// What a shot does to the bubbles it meets, from its kind's "attributes".
enum class ShotClass {
    Ordinary,
    Piercing,    // the magic sword: flies through bubbles and removes what it passes
    ColourCopy,  // the magic elf: lands like any shot and takes the colour it hit
};

// The geometry the shot and the aim lines share.
struct ShotRules {
    static constexpr int kPassThrough = static_cast<int>(KindClass::Air);  // "attributes" the path ignores
    static constexpr int kPiercing = static_cast<int>(KindClass::Sword);
    static constexpr int kColourCopy = static_cast<int>(KindClass::MagicElf);

    static constexpr float kMarchDivisor = 10;    // a march step is direction / 10
    static constexpr float kHitReach = 0.4f;      // a path point this close touches a bubble
    static constexpr float kWallHitReach = 0.6f;  // ... an odd row's wall bubble, with the point beyond it
    static constexpr float kWallReachX = 3.2f;
    static constexpr float kPierceBounceX = 3.4f;  // unfolded x beyond which a piercing path has bounced
    static constexpr int kPierceRows = 11;         // a piercing shot sticks above the lowest row less this
    static constexpr float kContactDistance = 0.64f;  // two bubble radii
    static constexpr float kMinAimY = 0.3f;           // the unit aim must climb at least this
    static constexpr float kTopDeadZone = 0.95f;      // of the screen height: releases above it do not aim
    // Far more than a climb from the bottom row to the top at the flattest aim takes.
    static constexpr int kMaxMarchSteps = 20000;

    // The kind's "attributes"; ContentError for a kind the table lacks.
    static int Attributes(const std::string& key);
    static ShotClass ClassOf(const std::string& key);
    // How near a path point at f must come to the bubble of cell (row, col) to touch it:
    // a bubble of an odd row against a wall can be touched from the gap behind it.
    static float Reach(eng::Vec2 f, int row, int col);
    // Degrees in (-180, 180] of the way from `from` to the bubble at `at`.
    static float ApproachAngle(eng::Vec2 from, eng::Vec2 at);
    // A valid cell that is empty or holds a pass-through bubble.
    static bool OpenForLanding(const BubbleSpawner& board, int row, int col);
    // The cell beside the touched cell t that the approach angle picks, when it is open.
    static std::optional<GridPos> SideCell(const BubbleSpawner& board, GridPos t, float angle);
    // The same over any view of the cells: open(row, col) tells a cell open for landing.
    template <class Open>
    static std::optional<GridPos> SideCellWhere(GridPos t, float angle, Open open);
};

// The bubbles a march can touch, sorted by height so that a march step looks
// only at the few near it. The shot's trace and the aim lines search it alike.
class TouchIndex {
public:
    struct Bubble {
        eng::Vec2 at;
        GridPos cell;
        int order;  // of two bubbles a step touches, the lower order is the one touched
        int attributes;
    };

    void Clear() { byHeight_.clear(); }
    void Reserve(std::size_t n) { byHeight_.reserve(n); }
    void Add(const Bubble& b) { byHeight_.push_back(b); }
    // Call once every bubble is in, before the first search.
    void Sort();
    const std::vector<Bubble>& bubbles() const { return byHeight_; }
    // Of the bubbles within reach of f that accept(bubble) takes, the one of the lowest
    // order; null when there is none. A reach of 0 is the shot's own, wider at the walls.
    template <class Accept>
    const Bubble* Touched(eng::Vec2 f, float reach, Accept accept) const;

private:
    std::vector<Bubble> byHeight_;
};

// Everything a shot fired in one direction will do, computed without firing.
struct ShotPath {
    bool ended = false;                // the march touched a bubble or passed the top row
    GridPos touchedCell{-1, -1};       // the touched bubble's cell; (-1, -1) when the path passed the top row
    eng::Ref<eng::Node> touched;       // the touched bubble
    bool landed = false;               // a landing cell was found; a piercing shot never lands
    GridPos cell{};                    // the landing cell
    bool fallback = false;             // no neighbour was free: the nearest free cell further out
    std::vector<eng::Vec2> bounces;    // where the path met a wall, in order
    eng::Vec3 end;                     // the last march point, folded
    eng::Vec3 before;                  // the march point one step before it, folded
    int steps = 0;                     // march steps taken
};

// The board as a shot sees it at one moment: the bubbles of "-Ball" in layer
// order with their kinds, and what each cell holds. It reads the scene once;
// the trace then runs on its own copy with the board model's grid. Let it go
// before the board changes: the touched node it reports is this frame's.
class ShotBoard {
public:
    explicit ShotBoard(const BubbleSpawner& board);

    // The path of a shot of class `shot` from origin along the unit direction.
    // mrow is the lowest occupied row the shooter knows of (piercing shots read it).
    ShotPath Trace(eng::Vec3 origin, eng::Vec3 direction, ShotClass shot, int mrow) const;
    // The greatest row of any bubble on "-Ball"; 0 when there is none.
    int LowestRow() const { return lowestRow_; }
    // Equal for two snapshots on which every trace gives the same path (bar the touched node).
    std::uint64_t Fingerprint() const;

private:
    using Bubble = TouchIndex::Bubble;  // its order is its place in "-Ball", and in nodes_
    // What a cell holds, as the landing rules read it.
    struct Cell {
        const eng::Node* node = nullptr;  // null: empty
        bool air = false;                 // the air kind, which the neighbour search takes as free
        int attributes = 0;               // of the kind; 0 for a node that is no bubble
    };

    const Bubble* Touched(eng::Vec2 f, float unfoldedX, ShotClass shot, float pierceY) const;
    void Land(ShotPath& path, const Bubble& t) const;
    void LandInTopRow(ShotPath& path) const;
    bool FreeNeighbour(int row, int col) const;
    // The open cell nearest to f in the first ring around `ring` that has one.
    std::optional<GridPos> NearestOpen(std::vector<GridPos> ring, eng::Vec2 f) const;
    bool OpenForLanding(int row, int col) const;
    static eng::Vec2 Anchor(int row, int col) { return board::CellCentre(row, col); }

    float offsetStep_ = 0;
    std::array<std::array<Cell, board::kCols>, board::kRows> cells_{};
    TouchIndex touchable_;
    std::vector<eng::Node*> nodes_;  // the bubbles of "-Ball" in layer order
    int lowestRow_ = 0;
};

template <class Accept>
const TouchIndex::Bubble* TouchIndex::Touched(eng::Vec2 f, float reach, Accept accept) const {
    // No bubble farther away in y than the widest reach can be touched.
    const float window = (reach > 0 ? reach : ShotRules::kWallHitReach) + 0.01f;
    const Bubble* first = nullptr;
    // Most of a march climbs through the empty space below the lowest bubble.
    if (byHeight_.empty() || f.y + window < byHeight_.front().at.y) return first;
    auto it = std::lower_bound(byHeight_.begin(), byHeight_.end(), f.y - window,
                               [](const Bubble& b, float y) { return b.at.y < y; });
    for (; it != byHeight_.end() && it->at.y <= f.y + window; ++it) {
        if (first && it->order > first->order) continue;
        // Most of the window lies well to the side: no reach is that wide.
        if (std::fabs(f.x - it->at.x) > window) continue;
        const float r = reach > 0 ? reach : ShotRules::Reach(f, it->cell.row, it->cell.col);
        if (!(eng::Vec2::Distance(f, it->at) < r) || !accept(*it)) continue;
        first = &*it;
    }
    return first;
}

template <class Open>
std::optional<GridPos> ShotRules::SideCellWhere(GridPos t, float angle, Open open) {
    const int r = t.row, c = t.col;
    const int shift = r % 2;  // odd rows sit half a cell to the right
    GridPos side;
    if (angle > -90 && angle < 30) {
        side = {r, c - 1};  // the bubble lies to the right of the path
    } else if (angle >= 30 && angle <= 90) {
        side = {r + 1, c + shift - 1};  // above and to the right: lower left
        if (side.col == -1) side.col = 0;
    } else if (angle > 90 && angle < 150) {
        side = {r + 1, c + shift};  // above and to the left: lower right, else lower left
        if (!board::IsValidCell(side.row, side.col)) side.col = c + shift - 1;
    } else {
        side = {r, c + 1};  // to the left
    }
    if (!open(side.row, side.col)) return std::nullopt;
    return side;
}
