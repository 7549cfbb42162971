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

}  // namespace levelgen
