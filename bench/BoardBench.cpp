#include <benchmark/benchmark.h>

#include <filesystem>

#include "FullBoard.h"
#include "data/DataManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"
#include "scenes/builders/GameScene.h"

namespace {

using namespace bench_board;

// The frame in which the game scene's board owner starts: it reads and parses the
// level file, then builds the 1,650 cell anchors and every bubble of the level.
void BM_LoadAndBuildFullBoard(benchmark::State& state) {
    UseFixtures();
    std::size_t bubbles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            plat::GameHarness harness(1);
            RegisterGameScene();
            LevelManager::Instance().iNowSelectLevelIndex = kFullBoardLevel;
            harness.LoadScene("GameScene");
            state.ResumeTiming();
            harness.Step();
            state.PauseTiming();
            bubbles = LevelManager::Instance().LTbubble.size();
            if (!BubbleSpawner::Instance || !BubbleSpawner::Instance->BubbleArray[149][0]) {
                state.SkipWithError("the board was not built");
                break;
            }
        }
        state.ResumeTiming();
    }
    state.counters["bubbles"] = static_cast<double>(bubbles);
    eng::Resources::SetAssetRoot("");
}
BENCHMARK(BM_LoadAndBuildFullBoard)->Unit(benchmark::kMillisecond);

// The level-file half of the above on its own: read, parse and fill the lists.
void BM_LoadFullBoardLevelFile(benchmark::State& state) {
    eng::PlayerPrefs::OpenInMemory();
    eng::Resources::SetAssetRoot((kRepo / "tests" / "fixtures").string());
    for (auto _ : state) LevelManager::Instance().LoadLevelData(kFullBoardLevel, false, nullptr);
    eng::Resources::SetAssetRoot("");
}
BENCHMARK(BM_LoadFullBoardLevelFile)->Unit(benchmark::kMillisecond);

}  // namespace
