#include "level/board/BoardModel.h"

using eng::Vec2;

namespace board {

// The arithmetic runs in single precision, step by step in this order: the
// shot, the aim line and the saved replays all depend on the exact centres.
Vec2 CellCentre(int row, int col) {
    const float x = ((row % 2) * kCellRadius + (2 * col) * kCellRadius + kCellRadius - 352) / kPixelsPerUnit;
    const float y = ((-2 * row) * kCellRadius * kRowPitchFactor + 640 - 32) / kPixelsPerUnit;
    return {x, y};
}

}  // namespace board
