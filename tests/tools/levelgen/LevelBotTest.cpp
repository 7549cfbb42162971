// The bot still wins a fixed sample of the shipped levels within their shots, on
// seeds it won with when the levels were tuned: a change to the game, the bot or
// the generator that makes a level unplayable shows here before a player meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "level/flow/LevelManager.h"
#include "levelgen/BotArena.h"
#include "levelgen/LevelGen.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = BG_ASSET_DIR;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Sample {
    int level = 0;
    int seedIndex = 0;  // k of BotSeed
};

// Plays every sample in a child process that sets the game up once (the arena
// changes the whole process), and reads the outcomes back through a pipe.
std::vector<bool> PlayInChild(const std::vector<Sample>& samples, const fs::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int code = 0;
        try {
            const levelgen::BotArena arena(levelgen::BotArena::Overlay(kAssets, dir));
            for (const Sample& s : samples) {
                const std::string text = ReadFile(kAssets / "Data" / "level" / (LevelManager::LevelFileName(s.level) + ".txt"));
                const levelgen::BotRun r = arena.Play(s.level, text, levelgen::BotSeed({}, s.level, s.seedIndex), 20000, true);
                const bool won = r.finished && r.win;
                if (write(fds[1], &won, sizeof won) != static_cast<ssize_t>(sizeof won)) code = 1;
            }
        } catch (const std::exception&) {
            code = 1;
        }
        _exit(code);
    }
    close(fds[1]);
    std::vector<bool> out;
    for (bool won; read(fds[0], &won, sizeof won) == static_cast<ssize_t>(sizeof won);) out.push_back(won);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the bot's process failed";
    return out;
}

}  // namespace

TEST(LevelBot, WinsASampleOfLevelsWithinTheirShotsOnItsTuningSeeds) {
    const levelgen::TuningTable tuning = levelgen::ParseTuning(ReadFile(kAssets / "Data" / "level" / "tuning.csv"));
    // Spread over the curve, a fly level (600), a dare and a boss level (at full health, as the
    // bot's arena plays every boss) among them; two seeds each keep the run near a minute and a
    // half of processor time in the sanitizer build.
    const int levels[] = {1, 11, 24, 60, 101, 201, 301, 401, 501, 600, 10007, 80001};
    std::vector<Sample> samples;
    for (int n : levels) {
        const auto t = tuning.find(n);
        ASSERT_NE(t, tuning.end()) << "level " << n << " was never tuned";
        ASSERT_TRUE(t->second.shots) << "the bot never won level " << n;
        int picked = 0;
        for (int k = 0; k < 32 && picked < 2; ++k)
            if (t->second.wins & (1u << k)) {
                samples.push_back({n, k});
                ++picked;
            }
        EXPECT_GE(picked, 1) << "level " << n << " has no winning seed";
    }
    const fs::path dir = fs::temp_directory_path() / ("bg_levelbot_" + std::to_string(std::random_device{}()));
    const std::vector<bool> out = PlayInChild(samples, dir);
    fs::remove_all(dir);
    ASSERT_EQ(out.size(), samples.size());
    // The level files hold the tuned shots, so a win is a win within them.
    for (std::size_t k = 0; k < samples.size(); ++k)
        EXPECT_TRUE(out[k]) << "level " << samples[k].level << ", seed " << samples[k].seedIndex << ": lost";
}
