/*
 * Checks the budget for runs of four challenge levels and the text form of the run figures.
 * Made-up move counts go into the budget function, with shares chosen so that the right answer can
 * be worked out by hand. The figures are then written out, parsed back and compared, and broken
 * texts must throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "levelgen/LevelGen.h"

namespace {

// Fourteen challenge levels whose every play takes `moves` to win, or loses (-1).
std::vector<std::vector<int>> Plays(const std::vector<int>& moves) {
    // One inner list per level, holding three plays of equal length, so chance enters through
    // which levels are drawn.
    std::vector<std::vector<int>> used;
    for (int m : moves) used.push_back({m, m, m});
    return used;
}

TEST(DareTuning, TheBudgetIsWhatTheGivenShareOfRandomRunsOfFourTakes) {
    struct Case {
        const char* what;
        std::vector<int> moves;
        double target;
        int budget;
    };
    const std::vector<int> even(14, 10);
    std::vector<int> oneLost = even;
    // A run of four different levels out of fourteen meets this one in 4/14, or 29%, of the draws,
    // so over two thirds still cost 40.
    oneLost[3] = -1;
    std::vector<int> halfLost = even;
    // Marks levels 0, 2, ... 12 as lost; four winnable ones come up in 35 of 1001 draws, far below
    // a third.
    for (int k = 0; k < 7; ++k) halfLost[static_cast<std::size_t>(2 * k)] = -1;
    std::vector<int> rising;
    for (int k = 0; k < 14; ++k) rising.push_back(5 + k);  // 5 to 18 moves
    const Case cases[] = {
        {"every level takes ten", even, 1.0 / 3, 40},
        {"a level never won sits in under a third of the draws", oneLost, 1.0 / 3, 40},
        {"with half never won, no budget wins a third", halfLost, 1.0 / 3, 0},
        {"the easiest runs cost the four cheapest levels", rising, 0.0001, 5 + 6 + 7 + 8},
        {"every run won needs the four dearest", rising, 1, 15 + 16 + 17 + 18},
    };
    for (const Case& c : cases) EXPECT_EQ(levelgen::DareBudget({}, Plays(c.moves), 20000, c.target), c.budget) << c.what;

    // A third of the runs lies between the cheapest and the dearest, and more runs cost more.
    const int third = levelgen::DareBudget({}, Plays(rising), 2000, 1.0 / 3);
    EXPECT_GT(third, 26);
    EXPECT_LT(third, 66);
    EXPECT_LE(third, levelgen::DareBudget({}, Plays(rising), 2000, 0.5));
}

TEST(DareTuning, TheRunFiguresReadBackAndABrokenLineIsRefused) {
    const levelgen::DareStats s{88, 60, 21};
    const levelgen::DareStats back = levelgen::ParseDareStats(levelgen::DareStatsText(s));
    EXPECT_EQ(back.budget, 88);
    EXPECT_EQ(back.runs, 60);
    EXPECT_EQ(back.won, 21);
    EXPECT_EQ(levelgen::ParseDareStats("").runs, 0) << "no tuning yet";
    // In turn: the wrong separator, more wins than runs, and a negative budget.
    for (const char* bad : {"budget,runs,won\n88;60;21\n", "budget,runs,won\n88,10,11\n", "budget,runs,won\n-1,60,2\n"})
        EXPECT_THROW(levelgen::ParseDareStats(bad), std::invalid_argument) << bad;
}

}  // namespace
