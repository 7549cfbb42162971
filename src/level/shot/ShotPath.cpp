/*
 * Works out where a shot goes without moving anything. ShotBoard copies what the rules need from
 * the live board: the bubbles a shot can touch, with their real positions, and the contents of the
 * grid cells. Trace marches a point through unfolded space, where the path is a straight line,
 * folds it back between the walls at each step, and ends at a touched bubble or above the top row.
 * Land and LandInTopRow then choose the cell, with NearestOpen as the last resort. A snapshot does
 * not follow later board changes, so it must be rebuilt after them.
 */
#include "level/shot/ShotPath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "data/DataManager.h"
#include "level/board/BubbleObj.h"

using eng::Node;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr const char* kAirKey = "G";  // the neighbour search takes cells of this kind as free

// Unfolded walls stand at odd multiples of wall. With wall 3.6 they are at 3.6, 10.8 and so on: x
// = 3 gives 0, x = 4 gives 1 and x = 11 gives 2.
int WallsCrossed(float x, float wall) { return static_cast<int>((std::fabs(x) + wall) / (2 * wall)); }

// The folded wall points between two unfolded march points.
void RecordBounces(std::vector<Vec2>& bounces, Vec3 from, Vec3 to, float wall) {
    const int before = WallsCrossed(from.x, wall);
    const int after = WallsCrossed(to.x, wall);
    const float side = to.x > 0 ? 1.f : -1.f;
    // Runs once per wall passed outwards and not at all if none was, so the division below has no
    // zero divisor. From x = 3.5 to 3.7 with wall 3.6, k is 1 and t is 0.5, which puts the bounce
    // halfway up the step.
    for (int k = before + 1; k <= after; ++k) {
        const float wallX = side * static_cast<float>(2 * k - 1) * wall;
        const float t = (wallX - from.x) / (to.x - from.x);
        // Odd walls fold onto the wall on the side of travel, even ones onto the other.
        bounces.push_back({side * (k % 2 != 0 ? wall : -wall), from.y + t * (to.y - from.y)});
    }
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------

int ShotRules::Attributes(const std::string& key) { return KindInt(key, "attributes"); }

ShotClass ShotRules::ClassOf(const std::string& key) {
    switch (Attributes(key)) {
        case kPiercing: return ShotClass::Piercing;
        case kColourCopy: return ShotClass::ColourCopy;
        default: return ShotClass::Ordinary;
    }
}

float ShotRules::Reach(Vec2 f, int row, int col) {
    // The two end cells of an odd row get their own reach when the shot is close to that wall. A
    // row of -1 gives a remainder of -1 and so counts as not odd.
    const bool oddRow = row % 2 == 1;
    if (oddRow && ((f.x < -kWallReachX && col == 0) || (f.x > kWallReachX && col == 9))) return kWallHitReach;
    return kHitReach;
}

float ShotRules::ApproachAngle(Vec2 from, Vec2 at) {
    const Vec2 v = (at - from).Normalized();
    // The factor turns radians into degrees, from -180 to 180 with 0 to the right: a bubble
    // straight above gives 90, one up and to the left at equal distances gives 135.
    return std::atan2(v.y, v.x) * 57.29578f;
}

bool ShotRules::OpenForLanding(const BubbleSpawner& board, int row, int col) {
    if (!BubbleSpawner::IsValidPos(row, col)) return false;
    const Node* n = board.BubbleArray[row][col].get();
    if (!n) return true;
    // A node that carries no bubble blocks its cell. A pass-through bubble leaves it open, because
    // the shot removes that bubble when it lands.
    const BubbleObj* b = n->GetComponent<BubbleObj>();
    return b && Attributes(b->mBubbleData.key) == kPassThrough;
}

// Applies the side rule to the live board, while ShotBoard::Land feeds the same rule from its
// snapshot; a change to either openness test needs the same change in the other.
std::optional<GridPos> ShotRules::SideCell(const BubbleSpawner& board, GridPos t, float angle) {
    return SideCellWhere(t, angle, [&board](int row, int col) { return OpenForLanding(board, row, col); });
}

// ---- Touch search -----------------------------------------------------------------------

void TouchIndex::Sort() {
    // Sorting by height loses the layer order, which is why each entry carries its own order
    // number.
    std::sort(byHeight_.begin(), byHeight_.end(), [](const Bubble& a, const Bubble& b) { return a.at.y < b.at.y; });
}

// ---- Board snapshot ---------------------------------------------------------------------

ShotBoard::ShotBoard(const BubbleSpawner& board) : offsetStep_(board.offsetStep) {
    // Levels use a handful of kinds: read each one's attributes once.
    std::vector<std::pair<std::string, int>> kinds;
    auto attributesOf = [&kinds](const std::string& key) {
        for (const auto& [k, a] : kinds)
            if (k == key) return a;
        kinds.emplace_back(key, ShotRules::Attributes(key));
        return kinds.back().second;
    };
    auto file = [](Cell& cell, const Node* n, const BubbleObj* b, int attributes) {
        cell.node = n;
        // A node without a bubble still occupies its cell, but gets neither the air mark nor any
        // attributes.
        if (!b) return;
        const std::string& key = b->mBubbleData.key;
        cell.air = key.size() == 1 && key[0] == kAirKey[0];
        cell.attributes = attributes;
    };
    // Rows beyond the fixed grid are cut off, and grid rows the table does not have stay empty.
    const int tableRows = std::min(static_cast<int>(board.BubbleArray.size()), board::kRows);
    auto filedAt = [&](int row, int col) { return row < tableRows && board::IsValidCell(row, col) ? board.BubbleArray[row][col].get() : nullptr; };
    if (const Node* layer = board.BallParent.get()) {
        touchable_.Reserve(static_cast<std::size_t>(layer->ChildCount()));
        nodes_.reserve(layer->ChildCount());
        for (int i = 0; i < layer->ChildCount(); ++i) {
            Node* n = layer->Child(i);
            const BubbleObj* b = n->GetComponent<BubbleObj>();
            if (!b) continue;
            const BUBBLEDATA& d = b->mBubbleData;
            const int attributes = attributesOf(d.key);
            // A bubble filed in its cell is read for the cell too.
            if (filedAt(d.row, d.col) == n) file(cells_[d.row][d.col], n, b, attributes);
            // The position is the bubble's real one, not its cell's centre, so a bubble pushed
            // aside is touched where it stands. The order number is also its index in nodes_, so
            // the two lists must grow together.
            touchable_.Add({n->position().xy(), {d.row, d.col}, static_cast<int>(nodes_.size()), attributes});
            nodes_.push_back(n);
            lowestRow_ = std::max(lowestRow_, d.row);
        }
    }
    // The cells whose node is not a bubble of "-Ball".
    for (int r = 0; r < tableRows; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (const Node* n = board.BubbleArray[r][c].get(); n && cells_[r][c].node != n) {
                // Such a node fills its cell for the landing rules but is not added to the
                // touchable bubbles, so the path does not stop at it.
                const BubbleObj* b = n->GetComponent<BubbleObj>();
                file(cells_[r][c], n, b, b ? attributesOf(b->mBubbleData.key) : 0);
            }
    touchable_.Sort();
}

// Equal board states give equal values, so a changed value shows that a path must be traced again;
// an equal one is strong evidence but no proof, as with any hash.
std::uint64_t ShotBoard::Fingerprint() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    // Uses the exact bits of the float, so even the smallest shift of a bubble changes what is
    // mixed in.
    auto bits = [](float f) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)); };
    mix(bits(offsetStep_));
    mix(static_cast<std::uint64_t>(lowestRow_));
    for (const Bubble& b : touchable_.bubbles()) {
        mix(bits(b.at.x) << 32 | bits(b.at.y));
        mix(static_cast<std::uint64_t>(b.cell.row * board::kCols + b.cell.col) << 32 | static_cast<std::uint32_t>(b.order));
        mix(static_cast<std::uint64_t>(b.attributes));
    }
    // The landing rules read whether a cell holds anything, not what node it is.
    for (const auto& row : cells_)
        for (const Cell& c : row) mix((c.node ? 1u : 0u) | (c.air ? 2u : 0u) | static_cast<std::uint64_t>(c.attributes) << 2);
    return h;
}

bool ShotBoard::OpenForLanding(int row, int col) const {
    if (!board::IsValidCell(row, col)) return false;
    const Cell& c = cells_[row][col];
    // Goes by the attribute, whereas FreeNeighbour goes by the air key; Land uses both tests at
    // different stages.
    return !c.node || c.attributes == ShotRules::kPassThrough;
}

ShotPath ShotBoard::Trace(Vec3 origin, Vec3 direction, ShotClass shot, int mrow) const {
    ShotPath path;
    Vec3 u{origin.x, origin.y, 0};
    Vec3 f = board::FoldOffWalls(u, offsetStep_);
    path.end = path.before = f;
    // A path that does not climb never reaches the top row.
    if (!(direction.y > 0)) return path;

    const float wall = 3.6f - offsetStep_;
    const Vec3 step = Vec3{direction.x, direction.y, 0} / ShotRules::kMarchDivisor;
    const float topY = Anchor(0, 0).y;
    // Clamped to row 0 on a short board, so the height limit never lies above the centre of the
    // top row.
    const float pierceY = Anchor(std::max(mrow - ShotRules::kPierceRows, 0), 0).y;
    for (int k = 0; k < ShotRules::kMaxMarchSteps; ++k) {
        // The shift comes before from is copied, so both ends of the step lie in the same unfolded
        // range and RecordBounces does not see the shift as a crossing.
        u.x = board::KeepInFold(u.x, wall);
        const Vec3 from = u;
        path.before = f;
        u += step;
        f = board::FoldOffWalls(u, offsetStep_);
        path.end = f;
        path.steps = k + 1;
        RecordBounces(path.bounces, from, u, wall);

        // The bubble test comes before the top-row test, so a point that satisfies both lands
        // against the bubble.
        if (const Bubble* t = Touched(f.xy(), u.x, shot, pierceY)) {
            path.ended = true;
            path.touched = nodes_[static_cast<std::size_t>(t->order)];
            path.touchedCell = t->cell;
            // A piercing shot goes on removing until it meets this bubble; it never sticks.
            if (shot != ShotClass::Piercing) Land(path, *t);
            return path;
        }
        if (f.y > topY) {
            path.ended = true;
            LandInTopRow(path);
            return path;
        }
    }
    // The step limit ran out: ended stays unset and no cell is chosen, though end, steps and
    // bounces hold what was marched.
    return path;
}

const ShotBoard::Bubble* ShotBoard::Touched(Vec2 f, float unfoldedX, ShotClass shot, float pierceY) const {
    // The first touched bubble in layer order, not the nearest one.
    return touchable_.Touched(f, 0, [&](const Bubble& b) {
        // A bubble refused here does not end the search, so another one in reach can still stop
        // the shot.
        if (shot != ShotClass::Piercing) return b.attributes != ShotRules::kPassThrough;
        // Low on the board the sword only cuts; it sticks after a bounce or high up.
        const bool bounced = unfoldedX >= ShotRules::kPierceBounceX || unfoldedX <= -ShotRules::kPierceBounceX;
        return bounced || f.y >= pierceY;
    });
}

bool ShotBoard::FreeNeighbour(int row, int col) const {
    const Cell& c = cells_[row][col];
    return !c.node || c.air;
}

void ShotBoard::Land(ShotPath& path, const Bubble& t) const {
    const Vec2 f = path.end.xy();
    std::optional<GridPos> cell;
    float nearest = std::numeric_limits<float>::max();
    for (const GridPos& n : board::Around(t.cell.row, t.cell.col)) {
        if (!FreeNeighbour(n.row, n.col)) continue;
        const float d = Vec2::Distance(Anchor(n.row, n.col), f);
        if (d < nearest) {
            nearest = d;
            cell = n;
        }
    }
    const float angle = ShotRules::ApproachAngle(path.before.xy(), t.at);
    // The side cell, picked by the direction of approach, overrides the nearest free neighbour
    // found above. The nearest one stands when the side rule gives nothing.
    if (const auto side = ShotRules::SideCellWhere(t.cell, angle, [this](int r, int c) { return OpenForLanding(r, c); }))
        cell = side;
    if (!cell) {
        // Reached when neither rule found a cell; the search spreads outwards from the touched
        // bubble's own cell.
        cell = NearestOpen({t.cell}, f);
        path.fallback = cell.has_value();
    }
    if (cell) {
        path.landed = true;
        path.cell = *cell;
    }
}

void ShotBoard::LandInTopRow(ShotPath& path) const {
    const Vec2 f = path.end.xy();
    std::optional<GridPos> cell;
    float nearest = std::numeric_limits<float>::max();
    for (int col = 0; col < board::kCols; ++col) {
        if (!OpenForLanding(0, col)) continue;
        const float d = Vec2::Distance(Anchor(0, col), f);
        if (d < nearest) {
            nearest = d;
            cell = GridPos{0, col};
        }
    }
    // With the top row full, the whole row becomes the starting ring, so the search moves on to
    // the cells around it.
    if (!cell) {
        std::vector<GridPos> topRow;
        for (int col = 0; col < board::kCols; ++col) topRow.push_back({0, col});
        cell = NearestOpen(std::move(topRow), f);
        path.fallback = cell.has_value();
    }
    if (cell) {
        path.landed = true;
        path.cell = *cell;
    }
}

// Searches outwards ring by ring. The starting cells must lie on the board, as they index seen
// directly, and they are not themselves candidates.
std::optional<GridPos> ShotBoard::NearestOpen(std::vector<GridPos> ring, Vec2 f) const {
    std::vector<bool> seen(board::kRows * board::kCols, false);
    auto mark = [&seen](GridPos p) {
        const auto at = static_cast<std::size_t>(p.row * board::kCols + p.col);
        const bool fresh = !seen[at];
        seen[at] = true;
        return fresh;
    };
    for (const GridPos& p : ring) mark(p);
    while (!ring.empty()) {
        std::vector<GridPos> next;
        for (const GridPos& p : ring)
            for (const GridPos& q : board::Around(p.row, p.col))
                if (mark(q)) next.push_back(q);
        std::optional<GridPos> best;
        float nearest = std::numeric_limits<float>::max();
        for (const GridPos& q : next) {
            if (!OpenForLanding(q.row, q.col)) continue;
            const float d = Vec2::Distance(Anchor(q.row, q.col), f);
            if (d < nearest) {
                nearest = d;
                best = q;
            }
        }
        // The first ring with an open cell wins, even if a later ring held one closer to f. Within
        // a ring the distance decides, and a tie keeps the earlier cell.
        if (best) return best;
        ring = std::move(next);
    }
    // An empty ring means that all cells reachable from the start were tried and none was open.
    return std::nullopt;
}
