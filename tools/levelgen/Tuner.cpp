#include "levelgen/Tuner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

#include "level/LevelManager.h"

namespace fs = std::filesystem;

namespace levelgen {

namespace {

// Shots never drop below this, however quickly the bot wins: a level should feel like one.
constexpr int kMinShots = 10;
constexpr double kMinShare = 0.5;  // of the heuristic shots

std::string Quoted(const fs::path& p) {
    std::string out(1, '\'');
    for (char c : p.string()) {
        if (c == '\'') out.append("'\\'");
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

// An asset root that links to the real one except for Data/level, which holds
// only the candidate level, so a worker never writes into the shipped assets.
fs::path MakeOverlay(const fs::path& assets, const fs::path& dir) {
    const fs::path root = dir / "assets";
    fs::create_directories(root / "Data" / "level");
    for (const fs::directory_entry& e : fs::directory_iterator(assets))
        if (e.path().filename() != "Data") fs::create_symlink(fs::absolute(e.path()), root / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(assets / "Data"))
        if (e.path().filename() != "level") fs::create_symlink(fs::absolute(e.path()), root / "Data" / e.path().filename());
    return root;
}

struct Worker {
    const TuneSetup& setup;
    fs::path overlay, saves;
    int failures = 0;  // runs that printed no result line

    BotOutcome Play(int level, const std::string& text, std::uint64_t seed) {
        const fs::path file = overlay / "Data" / "level" / (LevelManager::LevelFileName(level) + ".txt");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        fs::remove_all(saves);
        const std::string cmd = "BG_ASSETS=" + Quoted(overlay) + " " + Quoted(setup.game) + " --headless --autoplay --level " +
                                std::to_string(level) + " --seed " + std::to_string(seed & 0xFFFFFFFFu) + " --frames " +
                                std::to_string(setup.frames) + " --data-dir " + Quoted(saves) + " 2>/dev/null";
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) throw std::runtime_error("cannot start " + setup.game.string());
        BotOutcome out;
        bool seen = false;
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            char outcome[16] = {};
            int score = 0;
            if (std::sscanf(line, "result: level=%*d outcome=%15s stars=%*d score=%d", outcome, &score) == 2) {
                seen = true;
                out.win = std::string(outcome) == "win";
                out.score = score;
            }
        }
        pclose(pipe);
        if (!seen) ++failures;
        return out;
    }
};

class Progress {
public:
    explicit Progress(std::size_t total) : total_(total), start_(std::chrono::steady_clock::now()) { Draw(); }
    void Step() {
        std::lock_guard lock(mutex_);
        ++done_;
        Draw();
        if (done_ == total_) std::cerr << "\n";
    }

private:
    void Draw() const {
        constexpr int kWidth = 40;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const int filled = total_ ? static_cast<int>(kWidth * done_ / total_) : kWidth;
        const double eta = done_ ? s * (total_ - done_) / done_ : 0;
        char buf[160];
        std::snprintf(buf, sizeof buf, "\r[%s%s] %zu/%zu levels  %.0f s, about %.0f s left ", std::string(filled, '#').c_str(),
                      std::string(kWidth - filled, '.').c_str(), done_, total_, s, eta);
        std::cerr << buf << std::flush;
    }
    std::mutex mutex_;
    std::size_t done_ = 0, total_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

TuningTable TuneLevels(const Options& options, const TuneSetup& setup) {
    if (!fs::is_regular_file(setup.game)) throw std::runtime_error("no game binary at " + setup.game.string());
    const fs::path temp = fs::temp_directory_path() / ("levelgen-tune-" + std::to_string(getpid()));
    fs::remove_all(temp);

    std::vector<Tuning> results(setup.levels.size());
    std::atomic<std::size_t> next = 0;
    std::atomic<int> failures = 0;
    Progress progress(setup.levels.size());
    std::vector<std::thread> threads;
    std::mutex errorMutex;
    std::string error;
    const unsigned count = std::max(1u, std::min<unsigned>(setup.workers, static_cast<unsigned>(setup.levels.size())));
    for (unsigned w = 0; w < count; ++w) {
        threads.emplace_back([&, w] {
            try {
                fs::path dir = temp / "w";
                dir += std::to_string(w);
                Worker worker{setup, MakeOverlay(setup.assets, dir), dir / "saves"};
                for (std::size_t k; (k = next++) < setup.levels.size();) {
                    const int n = setup.levels[k];
                    const int floor = std::max(kMinShots, static_cast<int>(kMinShare * Generate(options, n).shots));
                    const BotEvaluator bot = [&worker, n](const std::string& text, std::uint64_t seed) {
                        return worker.Play(n, text, seed);
                    };
                    results[k] = TuneLevel(options, n, bot, setup.runs, floor);
                    progress.Step();
                }
                failures += worker.failures;
            } catch (const std::exception& e) {
                std::lock_guard lock(errorMutex);
                error = e.what();
                next = setup.levels.size();
            }
        });
    }
    for (std::thread& t : threads) t.join();
    fs::remove_all(temp);
    if (!error.empty()) throw std::runtime_error(error);
    if (failures > 0) std::cerr << "levelgen: " << failures << " runs printed no result (counted as lost)\n";

    TuningTable table;
    for (std::size_t k = 0; k < setup.levels.size(); ++k) table[setup.levels[k]] = results[k];
    return table;
}

}  // namespace levelgen
