#pragma once
// The outlines and colourings a layout is made of.
#include <string>
#include <vector>

#include "levelgen/Board.h"
#include "levelgen/Rng.h"

namespace levelgen {

// A filled cell whose colour is still to come.
inline const std::string kUncoloured = "#";

// What a shape tells the rest of the layout about itself.
struct ShapeHints {
    std::vector<GridPos> blobs;  // cells of parts that hang: elves like to sit there
    std::vector<GridPos> necks;  // cells that alone hold a part up
    std::vector<GridPos> holes;  // empty cells inside the outline
};

// Fills the outline of `shape` with kUncoloured (and "GD" where a gd- shape hangs
// its parts; without hanging points the same parts hang from stems). `neck` is the
// half width of stems and tails in doubled columns: 1 lets a single bubble hold a
// part; 3 gives rows of three and four, which take more than one shot to cut.
ShapeHints BuildShape(const std::string& shape, Board& b, Rng& rng, bool hangingPoints, bool gentle, int neck);

// Colours every kUncoloured cell with one of `colours` letters by the pattern;
// `fine` makes the groups smaller (harder levels).
void Colour(const std::string& colouring, Board& b, Rng& rng, int colours, bool fine, double difficulty);

// Cuts every same-colour group of plain bubbles down to at most `maxGroup`, and
// to two where it holds a neck cell, and to one where it alone holds up a large
// part: the first bubble past the limit (with its mirror image) takes a colour
// its neighbours lack, so a pattern keeps its look but no single shot clears a
// band or cuts a stem.
void BreakGroups(Board& b, Rng& rng, int colours, int maxGroup, const std::vector<GridPos>& necks);

}  // namespace levelgen
