// The software frame at a level's heaviest: a board filled edge to edge, the HUD,
// and 50 effects playing at once (each restarted where it ends), drawn offscreen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <vector>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/UI.h"
#include "level/BubbleObj.h"
#include "level/BubbleSpawner.h"
#include "level/LevelManager.h"
#include "platform/headless/GameHarness.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/GameScene.h"

namespace {

const std::filesystem::path kRepo = std::filesystem::path(__FILE__).parent_path().parent_path();
constexpr int kFullBoardLevel = 100;  // every cell of all 150 rows filled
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

// A stand-in top bar while the scene has no overlay canvas of its own.
void AddHudStandIn() {
    eng::Node* canvas = eng::Node::Create("HudStandIn");
    canvas->AddComponent<eng::Canvas>()->sortingOrder = 10;
    auto image = [canvas](const char* sprite, eng::Vec2 at, eng::Vec2 size) {
        eng::Node* n = eng::Node::Create(sprite, canvas);
        n->SetLocalPosition({at.x, at.y, 0});
        n->AddComponent<eng::RectTransform>()->sizeDelta = size;
        n->AddComponent<eng::Image>()->sprite = eng::Resources::LoadSprite(sprite);
        return n;
    };
    image("Art/ui/topbar", {0, 580}, {720, 120});
    image("Art/ui/counter", {-290, 560}, {140, 140});
    for (int k = 0; k < 3; ++k) image("Art/ui/star", {-60.f + 60 * k, 590}, {64, 64});
    eng::Node* score = eng::Node::Create("score", canvas);
    score->SetLocalPosition({0, 545, 0});
    score->AddComponent<eng::RectTransform>()->sizeDelta = {300, 50};
    auto* text = score->AddComponent<eng::Text>();
    text->text = "12,345";
    text->outline = true;
    text->gradient = true;
    text->gradientTop = eng::Color::RGB8(255, 250, 200);
    text->gradientBottom = eng::Color::RGB8(255, 190, 60);
}

bool SceneHasOverlay() {
    bool found = false;
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    for (int i = 0; scene && i < scene->RootCount() && !found; ++i) found = scene->Root(i)->GetComponent<eng::Canvas>() != nullptr;
    return found;
}

void BM_RenderFullBoardSoftware(benchmark::State& state) {
    eng::Resources::SetAssetRoot((kRepo / "assets").string());
    DataManager::Instance().dBubble = DataManager::LoadData("Bubble");
    eng::Resources::SetAssetRoot((kRepo / "tests" / "fixtures").string());
    {
        plat::GameHarness harness(3);
        RegisterGameScene();
        LevelManager::Instance().iNowSelectLevelIndex = kFullBoardLevel;
        harness.LoadScene("GameScene");
        // The opening scroll down the 150 rows, then the launcher bar sliding in.
        harness.RunUntil([] { return BubbleSpawner::Instance && BubbleSpawner::Instance->initReady; }, 60);
        harness.RunSeconds(1);
        if (!SceneHasOverlay()) AddHudStandIn();
        EffectCrowd crowd;
        plat::SdlPlatform platform;
        if (!platform.Init({.windowed = false})) {
            state.SkipWithError("no offscreen renderer");
            return;
        }
        for (int i = 0; i < 30; ++i) {
            crowd.Keep();
            harness.Step();
            platform.Render();
        }
        std::vector<double> ms;
        for (auto _ : state) {
            crowd.Keep();
            harness.Step();
            const auto t0 = std::chrono::steady_clock::now();
            platform.Render();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
            state.SetIterationTime(took.count());
            ms.push_back(took.count() * 1000);
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["p50_ms"] = ms[ms.size() / 2];
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
            state.counters["max_ms"] = ms.back();
        }
        platform.Shutdown();
    }
    eng::Resources::SetAssetRoot("");
}
BENCHMARK(BM_RenderFullBoardSoftware)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

}  // namespace
