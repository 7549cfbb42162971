/*
 * Answers structural questions about a bubble layout: what stays attached, what drops when one
 * bubble goes, and how many bubbles a path must clear. Two searches carry this. Standing spreads
 * from the top row and the hanging points, and serves Prune and FallsWithout; Dig finds cheapest
 * paths, and serves CoverDepth and DigToTop.
 */
#include "levelgen/Board.h"

#include <algorithm>
#include <deque>

namespace levelgen {

namespace {

constexpr const char* kHangingPoint = "GD";
constexpr const char* kAir = "G";

bool Blocks(const std::string& k) { return k == "H" || k == "HBoss"; }

// What stands: every filled cell joined to the top row or to a hanging point,
// with `gone` taken out.
board::CellMarks Standing(const Board& b, GridPos gone) {
    // Callers that remove nothing pass {-1, -1}, which equals no cell on the board.
    auto stands = [&b, gone](GridPos p) { return b.Filled(p) && !(p == gone); };
    board::CellMarks in{};
    std::vector<GridPos> list;
    for (GridPos p : b.Cells())
        if (stands(p) && (p.row == 0 || b.at(p) == kHangingPoint)) {
            in[p.row][p.col] = true;
            list.push_back(p);
        }
    board::Spread(list, in, stands);
    return in;
}

}  // namespace

const ConfigTable& BubbleKinds() {
    static const ConfigTable table = DataManager::LoadData("Bubble");
    return table;
}

int HexDistance(GridPos a, GridPos b) {
    const int dr = std::abs(a.row - b.row);
    const int dx = std::abs(X(a) - X(b));
    // A row step also covers one unit of X, and each further sideways step covers two. With dr = 2
    // and dx = 6 that gives 2 + (6 - 2) / 2 = 4; with dr = 3 and dx = 1 the sideways part is
    // clamped to 0, leaving 3.
    return dr + std::max(0, (dx - dr) / 2);
}

Board::Board(int r) : rows(r), key(r), part(r, std::array<int, kCols>{}) {}

void Board::SetPair(GridPos p, const std::string& k) {
    at(p) = k;
    at(Mirror(p)) = k;
}

std::vector<GridPos> Board::Around(GridPos p) const {
    std::vector<GridPos> out;
    for (GridPos q : board::Around(p.row, p.col))
        if (In(q)) out.push_back(q);
    return out;
}

std::vector<GridPos> Board::Cells() const {
    std::vector<GridPos> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Width(r); ++c) out.push_back({r, c});
    return out;
}

std::vector<GridPos> Board::FilledCells() const {
    std::vector<GridPos> out;
    for (GridPos p : Cells())
        if (Filled(p)) out.push_back(p);
    return out;
}

int Board::Count() const { return static_cast<int>(FilledCells().size()); }

int Board::LowestRow() const {
    // An empty board yields -1.
    int low = -1;
    for (GridPos p : FilledCells()) low = std::max(low, p.row);
    return low;
}

void Prune(Board& b) {
    // One pass is enough: the marks are complete before any cell is cleared, and a detached group
    // is unmarked as a whole.
    const auto in = Standing(b, {-1, -1});
    for (GridPos p : b.Cells())
        if (!in[p.row][p.col]) b.at(p).clear();
}

namespace {

// Per cell, the fewest bubbles a way from one of `starts` must clear to reach it: air
// costs nothing, stones block.
std::vector<std::array<int, kCols>> Dig(const Board& b, const std::vector<GridPos>& starts) {
    std::vector<std::array<int, kCols>> depth(b.rows, std::array<int, kCols>{});
    for (auto& row : depth) row.fill(kUnreachable);
    std::deque<GridPos> queue;
    auto cost = [&b](GridPos p) { return !b.Filled(p) || b.at(p) == kAir ? 0 : 1; };
    for (GridPos p : starts) {
        if (Blocks(b.at(p))) continue;
        depth[p.row][p.col] = cost(p);
        // Free cells go to the front and bubbles to the back, which keeps the queue ordered by
        // depth, so the cheapest cell is taken next.
        if (cost(p) == 0) queue.push_front(p);
        else queue.push_back(p);
    }
    while (!queue.empty()) {
        const GridPos p = queue.front();
        queue.pop_front();
        for (GridPos q : b.Around(p)) {
            if (b.Filled(q) && Blocks(b.at(q))) continue;
            // The cost of a cell is paid on entering it, the start included: bubble, air, bubble
            // gives depths 1, 1, 2.
            const int d = depth[p.row][p.col] + cost(q);
            if (d >= depth[q.row][q.col]) continue;
            depth[q.row][q.col] = d;
            if (cost(q) == 0) queue.push_front(q);
            else queue.push_back(q);
        }
    }
    return depth;
}

}  // namespace

std::vector<std::array<int, kCols>> CoverDepth(const Board& b) {
    // Shots come from below the layout.
    std::vector<GridPos> bottom;
    for (GridPos p : b.Cells())
        if (p.row == b.rows - 1) bottom.push_back(p);
    return Dig(b, bottom);
}

int DigToTop(const Board& b, GridPos from) {
    const auto depth = Dig(b, {from});
    // If stones seal off the top row, the result is kUnreachable. A bubble at `from` counts
    // towards the total.
    return *std::min_element(depth[0].begin(), depth[0].begin() + Width(0));
}

int FallsWithout(const Board& b, GridPos p) {
    const auto before = Standing(b, {-1, -1});
    const auto after = Standing(b, p);
    int n = 0;
    for (GridPos q : b.FilledCells())
        if (!(q == p) && before[q.row][q.col] && !after[q.row][q.col]) ++n;
    return n;
}

}  // namespace levelgen
