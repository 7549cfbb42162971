#pragma once
// The board a level is laid out on, and what the layout and the balance read
// from it: symmetry, distances, how deep a cell lies, what holds what.
#include <array>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "level/board/BoardModel.h"

namespace levelgen {

constexpr int kCols = board::kCols;
constexpr int kUnreachable = 1 << 20;

inline int Width(int row) { return kCols - row % 2; }
// Doubled column: 0..20 on every row; the centre line is 10.
inline int X(GridPos p) { return 2 * p.col + p.row % 2; }
// Distance from the centre line in doubled columns; shapes and colourings that
// read only (row, Dx) are mirror symmetric by construction.
inline int Dx(GridPos p) { return X(p) > 10 ? X(p) - 10 : 10 - X(p); }
inline GridPos Mirror(GridPos p) { return {p.row, Width(p.row) - 1 - p.col}; }
int HexDistance(GridPos a, GridPos b);

struct Board {
    explicit Board(int rows);

    int rows;  // the layout fills rows 0 .. rows-1; the row below stays empty
    std::vector<std::array<std::string, kCols>> key;
    std::vector<std::array<int, kCols>> part;

    bool In(GridPos p) const { return p.row >= 0 && p.row < rows && p.col >= 0 && p.col < Width(p.row); }
    std::string& at(GridPos p) { return key[p.row][p.col]; }
    const std::string& at(GridPos p) const { return key[p.row][p.col]; }
    bool Filled(GridPos p) const { return In(p) && !at(p).empty(); }
    // Sets a cell and its mirror image.
    void SetPair(GridPos p, const std::string& k);
    std::vector<GridPos> Around(GridPos p) const;  // neighbours inside the layout rows
    std::vector<GridPos> Cells() const;            // every cell, top row first
    std::vector<GridPos> FilledCells() const;
    int Count() const;
    int LowestRow() const;  // -1 when empty
};

// The "Bubble" table, read once from the asset folder.
const ConfigTable& BubbleKinds();

// The plain letter "A".."E" of colour index 0..4.
inline std::string Letter(int colour) { return std::string(1, static_cast<char>('A' + colour)); }
inline bool IsPlain(const std::string& k) { return k.size() == 1 && k[0] >= 'A' && k[0] <= 'E'; }
inline bool Contains(const std::vector<std::string>& list, const std::string& s) {
    for (const std::string& x : list)
        if (x == s) return true;
    return false;
}

// Keeps only what stands: cells joined to the top row or to a hanging point.
void Prune(Board& b);
// Per cell, how many bubbles a shot from below must clear to reach it (1: it is
// exposed); stones block. kUnreachable when walled in; 0 for empty open cells.
std::vector<std::array<int, kCols>> CoverDepth(const Board& b);
// How many bubbles a way from cell p up to the top row must clear; stones block.
int DigToTop(const Board& b, GridPos from);
// The cells that fall when cell p goes (what only p holds up).
int FallsWithout(const Board& b, GridPos p);

}  // namespace levelgen
