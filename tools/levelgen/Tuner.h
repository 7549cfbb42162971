#pragma once
// Tuning by the bot: the Release game plays each level headless on fixed seeds,
// one level per worker, each worker in its own asset overlay and save folder.
#include <filesystem>
#include <vector>

#include "levelgen/LevelGen.h"

namespace levelgen {

struct TuneSetup {
    std::filesystem::path game;    // the bubblegrove binary
    std::filesystem::path assets;  // the asset root the overlays link to
    std::vector<int> levels;
    int runs = 16;           // seeds per shot count
    long long frames = 20000;  // a run that reaches the cap counts as lost
    unsigned workers = 1;
};

// Tunes every level of the setup; prints a progress bar to stderr.
TuningTable TuneLevels(const Options& options, const TuneSetup& setup);

}  // namespace levelgen
