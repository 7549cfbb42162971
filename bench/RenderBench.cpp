// The software frame at a level's heaviest: a board filled edge to edge, the HUD,
// and 50 effects playing at once (each restarted where it ends), drawn offscreen;
// and the map's frame while the marker walks, and the map's opening.
// A frame is the render list built from the scene and drawn; the game's own
// frame between two pictures is not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "FullBoard.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/builders/GameScene.h"
#include "scenes/builders/MapScene.h"
#include "scenes/art/Art.h"

namespace {

using namespace bench_board;
constexpr int kEffects = 50;

struct Effect {
    const char* name;
    float seconds;
};
// A mix of what a busy turn shows: pops, powers, covers breaking, elves leaving.
constexpr Effect kMix[] = {
    {BubbleObj::fx_pop, 0.6f},           {BubbleObj::fx_fire_remove, 1.52f},    {BubbleObj::fx_zap_remove, 0.733f},
    {BubbleObj::fx_ice_remove, 1.44f},   {BubbleObj::fx_wood_remove, 1.2f},     {BubbleObj::fx_bomb_remove, 0.6f},
    {BubbleObj::fx_pop, 0.6f},           {BubbleObj::fx_shitou_remove, 0.933f}, {BubbleObj::fx_cloud_remove, 0.6f},
    {BubbleObj::fx_elfin_remove, 1.5f},  {BubbleObj::fx_pop, 0.6f},             {BubbleObj::fx_fire_removejiguang, 1.16f},
    {BubbleObj::fx_suo_1_remove, 0.6f},  {BubbleObj::fx_bing_remove, 0.867f},   {BubbleObj::fx_pop, 0.6f},
    {BubbleObj::fx_kongqi_remove, 0.5f}, {BubbleObj::fx_guadian_remove, 1.0f},  {BubbleObj::fx_3skill_ball, 1.3f},
};

// Keeps kEffects effects running at random cells of the visible board.
class EffectCrowd {
public:
    void Keep() {
        const BubbleSpawner* board = BubbleSpawner::Instance.get();
        const eng::Camera* cam = eng::Camera::main.get();
        if (!board || !cam) return;
        const float camY = cam->node()->position().y;
        for (std::size_t i = 0; i < live_.size(); ++i) {
            if (live_[i]) continue;
            const Effect& e = kMix[next_++ % std::size(kMix)];
            eng::Node* fx = eng::Resources::Instantiate(e.name, board->FXParent.get());
            if (!fx) continue;
            const int col = eng::Random::Range(0, BubbleSpawner::cols - 1);
            const float y = camY + eng::Random::Range(-40, 50) * 0.1f;
            fx->SetPosition({-3.2f + 0.64f * col, y, -20});
            eng::Destroy(fx, e.seconds);
            live_[i] = fx;
        }
    }

private:
    std::array<eng::Ref<eng::Node>, kEffects> live_;
    std::size_t next_ = 0;
};

bool SceneHasHud() {
    const eng::Node* hud = eng::Node::FindGlobal("GameUI");
    return hud && hud->GetComponent<eng::Canvas>();
}

// Times each offscreen frame (the render list built from the scene and drawn)
// while `step` moves the game on between frames; reports the spread.
void TimeFrames(benchmark::State& state, const std::function<void()>& step) {
    plat::SdlPlatform platform;
    if (!platform.Init({.windowed = false})) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        step();
        platform.Render();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        step();
        const auto t0 = std::chrono::steady_clock::now();
        platform.Render();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
}

void RenderBoard(benchmark::State& state, int level) {
    plat::GameHarness harness(3);
    LoadFullBoard(harness, level);
    // The opening scroll down the 150 rows, then the launcher bar sliding in.
    harness.RunUntil([] { return BubbleSpawner::Instance && BubbleSpawner::Instance->initReady; }, 60);
    harness.RunSeconds(1);
    if (level == kCoveredBoardLevel) {
        // Webs, as the spiders leave them, on every eighth bubble.
        int k = 0;
        for (const auto& row : BubbleSpawner::Instance->BubbleArray)
            for (const eng::Ref<eng::Node>& cell : row)
                if (BubbleObj* b = cell ? cell->GetComponent<BubbleObj>() : nullptr; b && ++k % 8 == 0) b->AddTop();
    }
    if (SceneHasHud()) {
        EffectCrowd crowd;
        TimeFrames(state, [&] {
            crowd.Keep();
            harness.Step();
        });
    } else {
        state.SkipWithError("the game scene has no HUD");
    }
    eng::Resources::SetAssetRoot("");
}

void BM_RenderFullBoardSoftware(benchmark::State& state) { RenderBoard(state, kFullBoardLevel); }
BENCHMARK(BM_RenderFullBoardSoftware)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

// The same with spiders, webs and every cover on the board.
void BM_RenderCoveredBoardSoftware(benchmark::State& state) { RenderBoard(state, kCoveredBoardLevel); }
BENCHMARK(BM_RenderCoveredBoardSoftware)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

// The worst case: the camera scrolls, so every tile of the frame is drawn anew.
void BM_RenderScrollingBoardSoftware(benchmark::State& state) {
    plat::GameHarness harness(3);
    LoadFullBoard(harness);
    harness.RunSeconds(0.5f);
    TimeFrames(state, [&] { harness.Step(); });
    eng::Resources::SetAssetRoot("");
}
BENCHMARK(BM_RenderScrollingBoardSoftware)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(240);

// ---- The world map -------------------------------------------------------------------------

namespace map_bench {

// The game's own tables, panels and pictures, and a player who has just
// passed level 7 for the first time: the map plays the marker's walk to 8.
void OpenMapAfterAWin(plat::GameHarness& harness) {
    LevelManager& level = LevelManager::Instance();
    DataManager::SaveUserDate("DB_iNowPassLevelID", 7);
    level.bFirstInMap = level.bGoNextMap = level.bExit = level.bLoseGame = false;
    level.bOpenNewLevel = true;
    level.iNowSelectLevelIndex = 7;
    harness.LoadScene("MapScene");
}

void SetUpMap() {
    eng::Resources::SetAssetRoot((bench_board::kRepo / "assets").string());
    eng::PlayerPrefs::OpenInMemory();
    DataManager::Instance().LocalStaticLoadData();
    art::GenerateArt();
    RegisterMapScene();
    eng::SceneManager::RegisterScene("Elsewhere", [](eng::Scene&) {});
}

}  // namespace map_bench

// A full page with the marker walking and the view scrolling under it: the
// frame a player sees after each first win. Compare with the level frames above.
void BM_RenderMapWalkSoftware(benchmark::State& state) {
    plat::GameHarness harness(3);
    map_bench::SetUpMap();
    map_bench::OpenMapAfterAWin(harness);
    harness.RunSeconds(0.25f);
    if (!DataManager::Instance().bGrilMoveing) {
        state.SkipWithError("the marker does not walk");
        return;
    }
    TimeFrames(state, [&] {
        harness.Step();
        // The walk takes 1.8 s; then it starts again on a fresh map.
        if (!DataManager::Instance().bGrilMoveing) {
            map_bench::OpenMapAfterAWin(harness);
            harness.RunSeconds(0.25f);
        }
    });
    eng::Resources::SetAssetRoot("");
}
BENCHMARK(BM_RenderMapWalkSoftware)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

// Opening the map: the scene built, its first frame run (every component
// started, the page on show laid out) and drawn; process CPU time.
void BM_OpenMapScene(benchmark::State& state) {
    plat::GameHarness harness(3);
    map_bench::SetUpMap();
    plat::SdlPlatform platform;
    if (!platform.Init({.windowed = false})) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        harness.LoadScene("Elsewhere");  // away from the map, as a level is
        harness.Step();
        const std::clock_t c0 = std::clock();
        map_bench::OpenMapAfterAWin(harness);
        harness.Step();
        platform.Render();
        if (!eng::Node::FindGlobal("Level10")) state.SkipWithError("the map's page is not laid out");
        const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        state.SetIterationTime(cpu);
        ms.push_back(cpu * 1000);
    }
    // The first opening paints the page's picture; the later ones find it painted.
    state.counters["first_cpu_ms"] = ms.front();
    std::sort(ms.begin(), ms.end());
    state.counters["p50_cpu_ms"] = ms[ms.size() / 2];
    state.counters["max_cpu_ms"] = ms.back();
    eng::Resources::SetAssetRoot("");
}
BENCHMARK(BM_OpenMapScene)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

}  // namespace
