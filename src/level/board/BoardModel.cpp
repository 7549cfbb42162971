#include "level/board/BoardModel.h"

using eng::Vec2;
using eng::Vec3;

namespace board {

// The arithmetic runs in single precision, step by step in this order: the
// shot, the aim line and the saved replays all depend on the exact centres.
Vec2 CellCentre(int row, int col) {
    const float x = ((row % 2) * kCellRadius + (2 * col) * kCellRadius + kCellRadius - 352) / kPixelsPerUnit;
    const float y = ((-2 * row) * kCellRadius * kRowPitchFactor + 640 - 32) / kPixelsPerUnit;
    return {x, y};
}

Vec3 FoldOffWalls(Vec3 point, float offsetStep) {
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

float KeepInFold(float x, float wall) {
    // The fold repeats every four wall widths and gives up beyond nine.
    if (x > 7 * wall) return x - 4 * wall;
    if (x < -7 * wall) return x + 4 * wall;
    return x;
}

}  // namespace board
