#pragma once
// Tuning by the bot: worker processes, each with the game set up once in its own
// asset overlay, play the levels headless on fixed seeds.
#include <filesystem>
#include <vector>

#include "levelgen/LevelGen.h"

namespace levelgen {

struct TuneSetup {
    std::filesystem::path assets;  // the asset root the overlays link to
    std::vector<int> levels;
    int runs = 8;              // seeds per level (at most 32)
    long long frames = 20000;  // a run that reaches the cap counts as lost
    unsigned workers = 1;
};

// Tunes every level of the setup; prints a progress bar to stderr.
TuningTable TuneLevels(const Options& options, const TuneSetup& setup);

// Tunes the fourteen challenge levels as one set: a run plays four of them on the
// moves of the first, so they share one budget, the one with which the bot wins
// about a third of the runs. The bot plays each level `setup.runs` times with moves
// to spare, the budget comes from what random runs of those plays would take, and
// `runs` whole runs on it (seeds 1 to runs, as `--dare --seed S` draws) confirm it,
// moving it three moves at a time while the share is off. Sets the shots, winning
// seeds and win rate of the fourteen rows of `tuning`.
DareStats TuneDare(const Options& options, const TuneSetup& setup, int runs, TuningTable& tuning);

}  // namespace levelgen
