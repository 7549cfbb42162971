#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "level/fly/FindPath.h"
#include "level/fly/Grid.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"

namespace {

// The fly level's route search on a 150 x 11 board, on its own scene node.
struct Board {
    plat::GameHarness harness{1};
    Grid* grid = nullptr;
    FindPath* path = nullptr;
    Board() {
        LevelManager::Instance().bflylevel = true;
        eng::Node* n = eng::Node::Create("FindPath");
        grid = n->AddComponent<Grid>();
        path = n->AddComponent<FindPath>();
        harness.Step();
        grid->Refresh([](int, int) { return false; });
    }
    ~Board() { LevelManager::Instance().bflylevel = false; }
};

using Cell = std::pair<int, int>;

std::vector<Cell> RowCells(std::initializer_list<int> rows) {
    std::vector<Cell> out;
    for (int r : rows)
        for (int c = 0; c < 11 - r % 2; ++c) out.emplace_back(r, c);
    return out;
}

// An open board: every start in the two bottom rows to every end in the two top
// rows, the longest routes there are. The sweep finds the dearest pair by processor
// time; the timed loop then repeats that pair, so the CPU column is the worst case
// (the budget: 0.2 ms). Processor time, because the machine's other work would
// stretch the wall clock.
void BM_FlyPathSearchOpenBoardWorstPair(benchmark::State& state) {
    Board b;
    constexpr int kRepeats = 20;
    Cell worstFrom, worstTo;
    double worst = -1;
    int pairs = 0;
    for (Cell from : RowCells({149, 148}))
        for (Cell to : RowCells({0, 1})) {
            const std::clock_t t0 = std::clock();
            for (int k = 0; k < kRepeats; ++k)
                if (!b.path->FindingPath(from.first, from.second, to.first, to.second, true)) state.SkipWithError("no route on an open board");
            const double cost = static_cast<double>(std::clock() - t0) / kRepeats;
            ++pairs;
            if (cost > worst) {
                worst = cost;
                worstFrom = from;
                worstTo = to;
            }
        }
    for (auto _ : state) benchmark::DoNotOptimize(b.path->FindingPath(worstFrom.first, worstFrom.second, worstTo.first, worstTo.second, true));
    state.counters["pairs"] = pairs;
    state.SetLabel("worst (" + std::to_string(worstFrom.first) + "," + std::to_string(worstFrom.second) + ") to (" +
                   std::to_string(worstTo.first) + "," + std::to_string(worstTo.second) + ")");
}
BENCHMARK(BM_FlyPathSearchOpenBoardWorstPair)->Unit(benchmark::kMicrosecond);

// Beyond the open board: an end walled in by bubbles, so that the search visits
// every other node before it gives up. The planning step meets this only when
// the elf's pocket is large and shut.
void BM_FlyPathSearchWalledInEnd(benchmark::State& state) {
    Board b;
    std::vector<Cell> ring;
    for (const Grid::NodeItem* nb : b.grid->getNeibourhood(*b.grid->getItemS(0, 5))) ring.emplace_back(nb->x, nb->y);
    b.grid->Refresh([&](int r, int c) { return std::find(ring.begin(), ring.end(), Cell{r, c}) != ring.end(); });
    for (auto _ : state)
        if (b.path->FindingPath(149, 5, 0, 5, true)) state.SkipWithError("a walled-in cell was reached");
}
BENCHMARK(BM_FlyPathSearchWalledInEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
