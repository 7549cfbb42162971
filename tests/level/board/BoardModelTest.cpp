#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "level/board/BoardModel.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

bool In(const Cells& cells, GridPos p) { return cells.count({p.row, p.col}) > 0; }

// A chain hanging from the top row, an island below it, and a cell that joins
// the island to nothing but itself.
const Cells kBoard = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {6, 2}, {6, 3}, {7, 2}};

TEST(BoardModel, WhatHangsIsWhatTheTopRowReachesThroughStandingCells) {
    const board::CellMarks held = board::HeldFromTop([](GridPos p) { return In(kBoard, p); });
    for (const auto& [r, c] : kBoard) EXPECT_EQ(held[r][c], r < 6) << r << "," << c;
    EXPECT_FALSE(held[0][3]) << "an empty cell never hangs";

    // Take the link in row 2 out: what was below it no longer hangs.
    const board::CellMarks cut = board::HeldFromTop([](GridPos p) { return In(kBoard, p) && !(p == GridPos{2, 4}); });
    EXPECT_TRUE(cut[1][4]);
    EXPECT_FALSE(cut[3][4]);
}

TEST(BoardModel, AGroupGrowsRingByRingInNeighbourOrderAndNeverTakesACellTwice) {
    // Row 6 is even, row 7 odd: (7, 2)'s diagonal neighbours above are (6, 2) and (6, 3).
    auto joins = [](GridPos p) { return In(kBoard, p); };
    std::vector<GridPos> group{{6, 2}};
    const std::vector<GridPos> first = board::NextRing(group, joins);
    EXPECT_EQ(first, (std::vector<GridPos>{{6, 3}, {7, 2}})) << "right before below, as the neighbour order has it";
    group.insert(group.end(), first.begin(), first.end());
    EXPECT_TRUE(board::NextRing(group, joins).empty()) << "the group is whole";

    EXPECT_EQ(std::vector<GridPos>(board::Around(7, 2)), (std::vector<GridPos>{{7, 1}, {7, 3}, {6, 2}, {8, 2}, {6, 3}, {8, 3}}));
    EXPECT_EQ(std::vector<GridPos>(board::Around(0, 0)), (std::vector<GridPos>{{0, 1}, {1, 0}})) << "the corner has two";
}

}  // namespace
