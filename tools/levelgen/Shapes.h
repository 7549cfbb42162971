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
// its parts; without hanging points the same parts hang from stems).
ShapeHints BuildShape(const std::string& shape, Board& b, Rng& rng, bool hangingPoints, bool gentle);

// Colours every kUncoloured cell with one of `colours` letters by the pattern;
// `fine` makes the groups smaller (harder levels).
void Colour(const std::string& colouring, Board& b, Rng& rng, int colours, bool fine, double difficulty);

}  // namespace levelgen
