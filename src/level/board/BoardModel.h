#pragma once
#include <algorithm>
#include <array>
#include <vector>

#include "engine/Math.h"

// A cell of the board grid.
struct GridPos {
    int row = 0;
    int col = 0;
    bool operator==(const GridPos&) const = default;
};

// The rules of the board's grid, with no scene in them: the cells and their
// centres, the neighbours in their order, the fold of the side walls, and the
// searches over what the cells hold (a group, what hangs). The board owner, the
// match and fall steps, the shot's trace, the bot and the level generator all
// ask these, each over its own view of the cells.
namespace board {

inline constexpr int kCols = 11;   // cells in an even row; odd rows use 10
inline constexpr int kRows = 150;  // row 0 is the top
inline constexpr float kCellRadius = 32;       // pixels: half the horizontal pitch
inline constexpr float kPixelsPerUnit = 100;
inline constexpr float kRowPitchFactor = 0.86575985f;  // a rounded sqrt(3)/2; cell centres depend on it

using CellMarks = std::array<std::array<bool, kCols>, kRows>;

// Cell centre in world units, no range check.
eng::Vec2 CellCentre(int row, int col);
// Asked for every neighbour of every cell in each search: kept inline.
constexpr bool IsValidCell(int row, int col) { return row >= 0 && col >= 0 && row < kRows && col < kCols - (row % 2); }
// Up to six cells held in place: the searches ask for neighbours of every cell
// they visit, so a list on the heap each time would cost more than the search.
class Neighbours {
public:
    void push_back(GridPos p) { cells_[count_++] = p; }
    const GridPos* begin() const { return cells_.data(); }
    const GridPos* end() const { return cells_.data() + count_; }
    std::size_t size() const { return count_; }
    const GridPos& operator[](std::size_t i) const { return cells_[i]; }
    operator std::vector<GridPos>() const { return {begin(), end()}; }

private:
    std::array<GridPos, 6> cells_{};
    std::size_t count_ = 0;
};
// The valid neighbours in their fixed order: left, right, above, below, then the
// diagonal above and below (odd rows sit half a cell to the right).
inline Neighbours Around(int row, int col) {
    Neighbours around;
    if (!IsValidCell(row, col)) return around;
    // Odd rows sit half a cell to the right, so their diagonal neighbours lean right.
    const int side = (row % 2 != 0) ? col + 1 : col - 1;
    const GridPos candidates[6] = {{row, col - 1}, {row, col + 1}, {row - 1, col}, {row + 1, col}, {row - 1, side}, {row + 1, side}};
    for (const GridPos& p : candidates)
        if (IsValidCell(p.row, p.col)) around.push_back(p);
    return around;
}

// Folds a straight path off the side walls, which stand offsetStep beyond the outer cell
// centres. Both are asked at every step of a shot's march: kept inline.
inline eng::Vec3 FoldOffWalls(eng::Vec3 point, float offsetStep) {
    const float x = point.x;
    // The wall test is made in double against 3.6, the folds in float.
    const double wall = 3.6 - offsetStep;
    const float W = 3.6f - offsetStep;
    if (x > wall) {
        if (W < x && x < 3 * W) return {2 * W - x, point.y, point.z};
        if (3 * W < x && x < 5 * W) return {x - 4 * W, point.y, point.z};
        if (5 * W < x && x < 7 * W) return {6 * W - x, point.y, point.z};
        if (7 * W < x && x < 9 * W) return {x - 8 * W, point.y, point.z};
        return {};
    }
    if (x < -wall) {
        if (-3 * W < x && x < -W) return {-2 * W - x, point.y, point.z};
        if (-5 * W < x && x < -3 * W) return {x + 4 * W, point.y, point.z};
        if (-7 * W < x && x < -5 * W) return {-6 * W - x, point.y, point.z};
        if (-9 * W < x && x < -7 * W) return {x + 8 * W, point.y, point.z};
        return {};
    }
    return point;
}

// The unfolded x moved by whole fold periods (four wall widths) so that it never
// runs past the fold's range; the folded point stays the same.
inline float KeepInFold(float x, float wall) {
    // The fold repeats every four wall widths and gives up beyond nine.
    if (x > 7 * wall) return x - 4 * wall;
    if (x < -7 * wall) return x + 4 * wall;
    return x;
}

// Grows `list` breadth first, in neighbour order, over the cells `takes` accepts
// and `in` does not hold yet, marking each in `in`.
template <class Takes>
void Spread(std::vector<GridPos>& list, CellMarks& in, Takes takes) {
    for (std::size_t i = 0; i < list.size(); ++i)
        for (GridPos p : Around(list[i].row, list[i].col))
            if (!in[p.row][p.col] && takes(p)) {
                in[p.row][p.col] = true;
                list.push_back(p);
            }
}

// The cells that hang from the top row through cells `stands` accepts.
template <class Stands>
CellMarks HeldFromTop(Stands stands) {
    CellMarks held{};
    std::vector<GridPos> list;
    for (int c = 0; c < kCols; ++c)
        if (stands(GridPos{0, c})) {
            held[0][c] = true;
            list.push_back({0, c});
        }
    Spread(list, held, stands);
    return held;
}

// The next ring of a group: the cells next to `group`, in neither it nor the ring,
// that `joins` accepts, in the order the group and the neighbours give.
template <class Joins>
std::vector<GridPos> NextRing(const std::vector<GridPos>& group, Joins joins) {
    auto has = [](const std::vector<GridPos>& list, GridPos p) { return std::find(list.begin(), list.end(), p) != list.end(); };
    std::vector<GridPos> ring;
    for (const GridPos& cell : group)
        for (const GridPos& p : Around(cell.row, cell.col))
            if (!has(group, p) && !has(ring, p) && joins(p)) ring.push_back(p);
    return ring;
}

}  // namespace board
