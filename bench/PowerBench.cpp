// The four-mark power's sweep over a full board: from the lowest row up to eleven
// rows above the power, every bubble is struck at once, and a second later each
// one shows its own ball effect, all in the same frame. A sweep's cost is its
// worst frame, timed from the removal until the last of its effects has gone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "FullBoard.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/builders/GameScene.h"

namespace {

using namespace bench_board;
constexpr float kSweepSeconds = 7.2f;  // the sweep's own effect plays 7 s
constexpr float kSettleSeconds = 2.5f;  // the view scrolls down to the rows left

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The full board's level, started, its opening scroll done.
bool StartFullBoard(plat::GameHarness& harness) {
    LoadFullBoard(harness);
    harness.RunUntil([] { return BubbleSpawner::Instance && BubbleSpawner::Instance->initReady; }, 60);
    harness.RunSeconds(1);
    return BubbleSpawner::Instance && BubbleSpawner::Instance->initReady;
}

// The lowest bubble of the board, in the middle of its row: where a shot lands.
BubbleObj* LowestMiddle() {
    BubbleSpawner& board = *BubbleSpawner::Instance.get();
    for (int r = BubbleSpawner::rows - 1; r >= 0; --r)
        for (int c : {5, 4, 6, 3, 7, 2, 8, 1, 9, 0, 10}) {
            eng::Node* n = board.BubbleArray[r][c].get();
            BubbleObj* b = n ? n->GetComponent<BubbleObj>() : nullptr;
            if (b && !b->isRemove) return b;
        }
    return nullptr;
}

struct Sweep {
    std::vector<double> ms;  // every frame's cost
    int struck = 0;
};

// Sets the lowest bubble's four marks off and times each frame of the sweep:
// the game update, and with `platform` also the picture of that frame.
Sweep RunSweep(plat::GameHarness& harness, plat::SdlPlatform* platform) {
    Sweep s;
    BubbleObj* power = LowestMiddle();
    if (!power) return s;
    for (bool BubbleObj::*m : {&BubbleObj::skillhuo, &BubbleObj::skillmu, &BubbleObj::skilldian, &BubbleObj::skillbing}) power->*m = true;
    const int before = BubbleSpawner::Instance->BallParent->ChildCount();
    power->RemoveBubble(false, 0, false, true);
    const int frames = static_cast<int>(kSweepSeconds / harness.frameTime());
    for (int f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        harness.Step();
        if (platform) platform->Render();
        s.ms.push_back(Ms(Clock::now() - t0));
    }
    s.struck = before - BubbleSpawner::Instance->BallParent->ChildCount();
    harness.RunSeconds(kSettleSeconds);
    return s;
}

// One iteration is one sweep; its time is the sweep's worst frame.
void TimeSweeps(benchmark::State& state, bool render) {
    plat::GameHarness harness(5);
    if (!StartFullBoard(harness)) {
        state.SkipWithError("the full board did not start");
        return;
    }
    plat::SdlPlatform platform;
    if (render && !platform.Init({.windowed = false})) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    std::vector<double> worst, all;
    int struck = 0;
    for (auto _ : state) {
        const Sweep s = RunSweep(harness, render ? &platform : nullptr);
        if (s.ms.empty()) {
            state.SkipWithError("no bubble left to set off");
            break;
        }
        const double w = *std::max_element(s.ms.begin(), s.ms.end());
        state.SetIterationTime(w / 1000);
        worst.push_back(w);
        all.insert(all.end(), s.ms.begin(), s.ms.end());
        struck = std::max(struck, s.struck);
    }
    if (worst.empty()) return;
    std::sort(worst.begin(), worst.end());
    std::sort(all.begin(), all.end());
    state.counters["worst_ms"] = worst.back();
    state.counters["median_worst_ms"] = worst[worst.size() / 2];
    state.counters["frame_p50_ms"] = all[all.size() / 2];
    state.counters["struck"] = struck;
    eng::Resources::SetAssetRoot("");
}

// The target: the game update of the sweep's worst frame.
void BM_FourPowerSweepUpdate(benchmark::State& state) { TimeSweeps(state, false); }
BENCHMARK(BM_FourPowerSweepUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// The same with the software picture of each frame added.
void BM_FourPowerSweepUpdateAndRender(benchmark::State& state) { TimeSweeps(state, true); }
BENCHMARK(BM_FourPowerSweepUpdateAndRender)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace
