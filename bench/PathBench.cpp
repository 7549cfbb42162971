#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "level/fly/FindPath.h"
#include "level/fly/Grid.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"

namespace {

// The fly level's route search on an open 150 x 11 board, from a start to an end
// cell; the end may be walled in, which makes the search visit every open node.
// "worst_ms" is the slowest single search seen: the budget is 0.2 ms.
void BM_FlyPathSearchOpenBoard(benchmark::State& state) {
    plat::GameHarness harness(1);
    LevelManager::Instance().bflylevel = true;
    eng::Node* n = eng::Node::Create("FindPath");
    Grid* grid = n->AddComponent<Grid>();
    FindPath* path = n->AddComponent<FindPath>();
    harness.Step();
    const int from = static_cast<int>(state.range(0)), fromCol = static_cast<int>(state.range(1));
    const int to = static_cast<int>(state.range(2)), toCol = static_cast<int>(state.range(3));
    const bool walledIn = state.range(4) != 0;
    // A ring of bubbles round the end cell, or none.
    Grid::NodeItem end;
    end.x = to;
    end.y = toCol;
    std::vector<std::pair<int, int>> ring;
    if (walledIn)
        for (const Grid::NodeItem* nb : grid->getNeibourhood(end)) ring.emplace_back(nb->x, nb->y);
    grid->Refresh([&](int r, int c) { return std::find(ring.begin(), ring.end(), std::pair{r, c}) != ring.end(); });
    double worst = 0;
    bool found = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        found = path->FindingPath(from, fromCol, to, toCol, true);
        const auto t1 = std::chrono::steady_clock::now();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(t1 - t0).count());
        benchmark::DoNotOptimize(found);
    }
    if (found == walledIn) state.SkipWithError("the search found the wrong answer");
    state.counters["worst_ms"] = worst;
    LevelManager::Instance().bflylevel = false;
}
// bottom centre to top centre; bottom corner to the far top corner; a walled-in end.
BENCHMARK(BM_FlyPathSearchOpenBoard)
    ->Args({149, 5, 0, 5, 0})
    ->Args({148, 0, 0, 10, 0})
    ->Args({149, 5, 0, 5, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
