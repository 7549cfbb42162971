/*
 * Runs the bot in forked child processes and turns their play into tuning rows. For ordinary
 * levels, several workers claim indices from an atomic counter in a shared mapping and fill one
 * slot per level, while the parent reaps them, draws progress and builds the table at the end. For
 * the dare set, a single child measures all the levels, searches for one common budget and sends a
 * flat result back through a pipe. In both cases the parent changes or returns tuning only after
 * the work has succeeded, and otherwise throws with the child's error text if there is one.
 */
#include "levelgen/Tuner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "levelgen/BotArena.h"

namespace fs = std::filesystem;

namespace levelgen {

namespace {

// Shots never drop below this, however quickly the bot wins: a level should feel like one.
constexpr int kMinShots = 10;

// One level's result as the workers hand it back through shared memory.
struct Slot {
    std::atomic<int> state;  // 0 to do, 1 done, 2 failed
    int shots, star1, star2, star3, botShots, variant;
    bool hasShots, hasStars, hasBotShots;
    double winRate;
    std::uint32_t wins;
};

// `next` is the index of the next level to claim; setting it to the level count stops further
// claims. `done` feeds the progress bar only, and `error` stays empty until a worker catches an
// exception.
struct Shared {
    std::atomic<std::size_t> next;
    std::atomic<std::size_t> done;
    char error[256];
};

// Flattens the optionals into plain fields that can sit in shared memory; the has-flags keep an
// absent value apart from a real 0. The win rate has no flag, so an absent one comes back from
// Load as 0.
void Store(Slot& s, const Tuning& t) {
    s.hasShots = t.shots.has_value();
    s.shots = t.shots.value_or(0);
    s.hasStars = t.stars.has_value();
    const Stars st = t.stars.value_or(Stars{});
    s.star1 = st.star1;
    s.star2 = st.star2;
    s.star3 = st.star3;
    s.hasBotShots = t.botShots.has_value();
    s.botShots = t.botShots.value_or(0);
    s.winRate = t.winRate.value_or(0);
    s.wins = t.wins;
    s.variant = t.variant;
}

Tuning Load(const Slot& s) {
    Tuning t;
    if (s.hasShots) t.shots = s.shots;
    if (s.hasStars) t.stars = Stars{s.star1, s.star2, s.star3};
    if (s.hasBotShots) t.botShots = s.botShots;
    t.winRate = s.winRate;
    t.wins = s.wins;
    t.variant = s.variant;
    return t;
}

// Runs in the child and must not return, or the child would go on in the parent's fork loop.
[[noreturn]] void Work(const Options& options, const TuneSetup& setup, const fs::path& dir, Shared& shared, Slot* slots) {
    int code = 0;
    try {
        const BotArena arena(BotArena::Overlay(setup.assets, dir));
        // The atomic increment gives each index to one worker. With 3 levels and 2 workers, 0, 1
        // and 2 are played, then 3 and 4 end the two loops.
        for (std::size_t k; (k = shared.next++) < setup.levels.size();) {
            const int n = setup.levels[k];
            const BotEvaluator bot = [&](const std::string& text, std::uint64_t seed, bool untilWon) {
                const BotRun r = arena.Play(n, text, seed, setup.frames, untilWon);
                return BotOutcome{r.finished && r.win, r.score, r.shots};
            };
            Store(slots[k], TuneLevel(options, n, bot, setup.runs, kMinShots));
            // Set after Store, so state 1 marks a slot whose fields are all filled.
            slots[k].state = 1;
            ++shared.done;
        }
    } catch (const std::exception& e) {
        std::snprintf(shared.error, sizeof shared.error, "%s", e.what());
        // The other workers finish the level they are on and then find nothing left to claim.
        shared.next = setup.levels.size();
        code = 1;
    }
    // _exit skips the flushing of stdio, and also the exit handlers and destructors inherited from
    // the parent.
    std::fflush(nullptr);
    _exit(code);
}

void DrawProgress(std::size_t done, std::size_t total, double seconds) {
    constexpr int kWidth = 40;
    // With 30 of 120 levels done after 60 s, 10 of the 40 cells are filled and the estimate is 60
    // * 90 / 30 = 180 s. The guards avoid dividing by zero when there are no levels or none is
    // done yet.
    const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
    const double eta = done ? seconds * (total - done) / done : 0;
    char buf[160];
    std::snprintf(buf, sizeof buf, "\r[%s%s] %zu/%zu levels  %.0f s, about %.0f s left ", std::string(filled, '#').c_str(),
                  std::string(kWidth - filled, '.').c_str(), done, total, seconds, eta);
    std::cerr << buf << std::flush;
}

}  // namespace

TuningTable TuneLevels(const Options& options, const TuneSetup& setup) {
    if (setup.runs < 1 || setup.runs > 32) throw std::invalid_argument("--runs must be 1 to 32");
    const fs::path temp = fs::temp_directory_path() / ("levelgen-tune-" + std::to_string(getpid()));
    fs::remove_all(temp);

    const std::size_t count = setup.levels.size();
    const std::size_t bytes = sizeof(Shared) + count * sizeof(Slot);
    // Must be mapped before the forks: the children inherit these same pages, so their writes are
    // visible here.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no shared memory for the tuning");
    // Zero bytes are the starting state: first index 0, nothing done, no error, every slot still
    // to do.
    std::memset(memory, 0, bytes);
    auto* shared = static_cast<Shared*>(memory);
    auto* slots = reinterpret_cast<Slot*>(static_cast<char*>(memory) + sizeof(Shared));

    const auto start = std::chrono::steady_clock::now();
    // No more workers than levels, but at least one: 8 workers for 3 levels become 3.
    const unsigned workers = std::max(1u, std::min<unsigned>(setup.workers, static_cast<unsigned>(count)));
    std::vector<pid_t> pids;
    // Otherwise buffered output would be copied into each child and printed again by its own
    // flush.
    std::fflush(nullptr);
    for (unsigned w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a tuning worker");
        if (pid == 0) {
            fs::path dir = temp / "w";
            dir += std::to_string(w);
            Work(options, setup, dir, *shared, slots);
        }
        pids.push_back(pid);
    }
    std::size_t running = pids.size();
    while (running > 0) {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended > 0) {
            --running;
            // A worker killed by a signal never reaches the catch in Work, so the parent stops the
            // claims itself.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) shared->next = count;
            continue;
        }
        DrawProgress(shared->done, count, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    DrawProgress(shared->done, count, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::cerr << "\n";
    fs::remove_all(temp);

    TuningTable table;
    std::size_t missing = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (slots[k].state == 1) table[setup.levels[k]] = Load(slots[k]);
        else ++missing;
    }
    // Copied out before the mapping goes away.
    const std::string error = shared->error;
    munmap(memory, bytes);
    if (missing > 0)
        throw std::runtime_error("the tuning stopped with " + std::to_string(missing) + " levels left" + (error.empty() ? "" : ": " + error));
    return table;
}

namespace {

constexpr int kFirstDare = 10001, kDareLevels = 14;
constexpr int kDareSpare = 150;  // moves to spare: what a win takes is what counts
constexpr double kDareShare = 1.0 / 3;
// Out of 60 runs, 17 to 24 wins fall inside this band.
constexpr double kDareLow = 0.27, kDareHigh = 0.40;  // the share a budget may land on
constexpr int kDareDraws = 4000;  // random runs of the measured plays
constexpr int kDareRounds = 10;  // budgets tried on whole runs at most
constexpr int kDareStep = 3;     // moves a budget moves by between them

// What the dare worker hands back.
struct DareResult {
    // Plain numbers and fixed arrays only, since the struct crosses the pipe as raw bytes.
    int budget = 0, runs = 0, won = 0;
    std::uint32_t wins[kDareLevels] = {};
    double rates[kDareLevels] = {};
    char error[200] = {};
};

DareResult TuneDareHere(const Options& o, const TuneSetup& setup, int runs, const TuningTable& tuning, const fs::path& dir) {
    const BotArena arena(BotArena::Overlay(setup.assets, dir));
    auto textWith = [&](int n, int shots) {
        const auto row = tuning.find(n);
        // Works on a copy of the row, so only the shots differ from the tuning passed in.
        Tuning t = row == tuning.end() ? Tuning{} : row->second;
        t.shots = shots;
        return LevelText(Generate(o, n, t));
    };
    std::vector<std::vector<int>> used(kDareLevels);
    for (int k = 0; k < kDareLevels; ++k) {
        const int n = kFirstDare + k;
        const std::string text = textWith(n, kDareSpare);
        for (int play = 0; play < setup.runs; ++play) {
            const BotRun r = arena.Play(n, text, BotSeed(o, n, play), setup.frames, true);
            // A win with 118 of the 150 moves left used 32; -1 marks a play that was not won.
            used[static_cast<std::size_t>(k)].push_back(r.finished && r.win ? kDareSpare - r.movesLeft : -1);
        }
        std::cerr << "\rdare: level " << n << " played " << setup.runs << " times" << std::flush;
    }
    DareResult out;
    out.budget = DareBudget(o, used, kDareDraws, kDareShare);
    if (out.budget == 0) throw std::runtime_error("the bot cannot win a third of the dare runs with any budget");
    for (int round = 0; round < kDareRounds; ++round) {
        // PlayDare receives only a seed and the frame cap, so the budget must be written into all
        // the levels before each round.
        for (int k = 0; k < kDareLevels; ++k) arena.Write(kFirstDare + k, textWith(kFirstDare + k, out.budget));
        out.runs = runs;
        out.won = 0;
        for (int seed = 1; seed <= runs; ++seed) out.won += arena.PlayDare(static_cast<std::uint64_t>(seed), setup.frames).win;
        const double share = static_cast<double>(out.won) / runs;
        std::cerr << "\ndare: budget " << out.budget << " wins " << out.won << " of " << runs << " runs" << std::flush;
        // Leaving before the step on the last round keeps `budget` the one that `won` was counted
        // on.
        if ((share >= kDareLow && share <= kDareHigh) || round + 1 == kDareRounds) break;
        out.budget += share < kDareLow ? kDareStep : -kDareStep;
    }
    std::cerr << "\n";
    // The winning seeds of each level on the budget, for the level bot's check.
    for (int k = 0; k < kDareLevels; ++k) {
        const int n = kFirstDare + k;
        const std::string text = textWith(n, out.budget);
        int won = 0;
        for (int play = 0; play < setup.runs && play < 32; ++play)
            if (const BotRun r = arena.Play(n, text, BotSeed(o, n, play), setup.frames, true); r.finished && r.win) {
                // Bit `play` stands for that play's seed: wins in plays 0 and 3 give 9, and with 8
                // plays a rate of 0.25.
                out.wins[k] |= 1u << play;
                ++won;
            }
        out.rates[k] = static_cast<double>(won) / std::min(setup.runs, 32);
    }
    return out;
}

}  // namespace

DareStats TuneDare(const Options& options, const TuneSetup& setup, int runs, TuningTable& tuning) {
    // The wins go into a 32-bit mask, one bit per play, and the play count is a divisor for the
    // rates.
    if (setup.runs < 1 || setup.runs > 32) throw std::invalid_argument("--runs must be 1 to 32");
    if (runs < 1) throw std::invalid_argument("--dare-runs must be at least 1");
    const fs::path temp = fs::temp_directory_path() / ("levelgen-dare-" + std::to_string(getpid()));
    fs::remove_all(temp);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe for the dare tuning");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start the dare tuning");
    if (pid == 0) {
        close(fds[0]);
        DareResult out;
        int code = 0;
        try {
            out = TuneDareHere(options, setup, runs, tuning, temp / "dare");
        } catch (const std::exception& e) {
            std::snprintf(out.error, sizeof out.error, "%s", e.what());
            code = 1;
        }
        // Sent after a failure too, so the error text reaches the parent. The struct is smaller
        // than the 512 bytes POSIX guarantees for an atomic pipe write, so a single read can take
        // it whole.
        const ssize_t written = write(fds[1], &out, sizeof out);
        std::fflush(nullptr);
        _exit(written == static_cast<ssize_t>(sizeof out) ? code : 1);
    }
    // With the parent's write end closed, the read below sees end of file if the child dies
    // without writing, instead of blocking forever.
    close(fds[1]);
    DareResult in;
    const ssize_t got = read(fds[0], &in, sizeof in);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(temp);
    if (got != static_cast<ssize_t>(sizeof in) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string("the dare tuning failed") + (in.error[0] ? std::string(": ") + in.error : ""));
    for (int k = 0; k < kDareLevels; ++k) {
        // Creates the row if it is missing; in an existing row the stars and other fields stay as
        // they were.
        Tuning& t = tuning[kFirstDare + k];
        t.shots = in.budget;
        t.wins = in.wins[k];
        t.winRate = in.rates[k];
    }
    return {in.budget, in.runs, in.won};
}

}  // namespace levelgen
