#pragma once
// The game set up once in this process, playing each run of the bot in a fork
// of itself: every run starts from the same state as a fresh process would,
// without paying for the start-up again.
#include <cstdint>
#include <filesystem>
#include <string>

namespace levelgen {

struct BotRun {
    bool finished = false;  // the level ended (won or lost) before the frame cap
    bool win = false;
    int score = 0;
    int shots = 0;  // shots the bot fired before the level was won or lost
    long long frames = 0;
    int movesLeft = 0;  // on the counter when the run ended
};

// A whole dare run: four challenge levels on the moves of the first.
struct DareRun {
    bool finished = false;  // it ended on its win or its loss before the frame cap
    bool win = false;
    int won = 0;  // levels of the run won
};

class BotArena {
public:
    // An asset root in `dir` that links to `assets` except for Data/level, which
    // starts empty: the runs write their levels there, never into the shipped assets.
    static std::filesystem::path Overlay(const std::filesystem::path& assets, const std::filesystem::path& dir);

    // Sets the game up on the asset root; level files are written to its Data/level.
    // Changes the whole process: call it in a process of its own (a worker or a fork).
    explicit BotArena(const std::filesystem::path& assetRoot);

    // Plays level `number` from `text` once. With `untilWon` the run stops the moment
    // the goal is reached (the shots it took are what counts), else it plays the
    // win phase out for the final score.
    BotRun Play(int number, const std::string& text, std::uint64_t seed, long long frameCap, bool untilWon = false) const;
    // Writes level `number` for the runs to come.
    void Write(int number, const std::string& text) const;
    // Plays a dare run as the game starts it, its levels drawn from `seed`, on the
    // challenge level files written before. `frameCap` is per level.
    DareRun PlayDare(std::uint64_t seed, long long frameCap) const;

private:
    std::filesystem::path levelDir_;
};

}  // namespace levelgen
