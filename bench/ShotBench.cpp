// The shot on a full 150 x 11 board: the path a release computes, and one
// redraw of the aim line while the finger is held.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/BubbleObj.h"
#include "level/BubbleSpawner.h"
#include "level/DrawLine.h"
#include "level/LevelManager.h"
#include "level/MapMoveSpawner.h"
#include "level/ReadyBubble.h"
#include "platform/headless/GameHarness.h"
#include "scenes/GameScene.h"

namespace {

const std::filesystem::path kRepo = std::filesystem::path(__FILE__).parent_path().parent_path();
constexpr int kFullBoardLevel = 100;  // every cell of all 150 rows filled

// The game scene on the full board with the view where the scroller leaves it,
// just below the lowest row, and the launcher loaded.
class FullBoard {
public:
    FullBoard() {
        eng::Resources::SetAssetRoot((kRepo / "assets").string());
        DataManager::Instance().dBubble = DataManager::LoadData("Bubble");
        eng::Resources::SetAssetRoot((kRepo / "tests" / "fixtures").string());
        RegisterGameScene();
        LevelManager::Instance().iNowSelectLevelIndex = kFullBoardLevel;
        harness_.LoadScene("GameScene");
        harness_.Step();
        board_ = BubbleSpawner::Instance.get();
        if (!board_ || !board_->BubbleArray[149][0]) return;
        // The level start scrolls the view down and loads the launcher.
        harness_.RunUntil([this] { return board_->initReady; }, 5);
        eng::Tweens::Kill(board_->moveObj.get());

        eng::Node* camera = eng::Camera::main->node();
        eng::Tweens::Kill(camera);
        const float lowest = board_->GetSquare(BubbleSpawner::rows - 1, 0)->position().y;
        camera->SetPosition({0, lowest - MapMoveSpawner::kBelowLowestRow, camera->position().z});
        if (MapMoveSpawner* scroller = MapMoveSpawner::Instance.get()) {
            scroller->isMoveEnd = true;
            scroller->lowrow = BubbleSpawner::rows - 1;
        }
        board_->moveObj->SetLocalPosition({0, -0.4f, 0});
        board_->MoveEnd();
        board_->initReady = true;
        board_->useyanchangxian = true;  // the long line: the longest redraw
        for (eng::Ref<eng::Node>* slot : {&board_->ready_1, &board_->ready_2, &board_->ready_3}) {
            if (*slot) eng::Destroy(slot->get());
            slot->reset();
        }
        harness_.Step();
        LevelManager::Instance().iBubbleCount = 60;
        board_->initReadyBubble(false, false);
        if (board_->ready_1) shot_ = board_->ready_1->GetComponent<ReadyBubble>();
    }
    ~FullBoard() { eng::Resources::SetAssetRoot(""); }

    bool ok() const { return board_ && shot_; }
    // Takes the bottom row's bubbles off the board.
    void ClearLowestRow() {
        for (eng::Ref<eng::Node>& cell : board_->BubbleArray[BubbleSpawner::rows - 1]) {
            if (cell) eng::DestroyImmediate(cell.get());
            cell.reset();
        }
    }
    BubbleSpawner& board() { return *board_; }
    ReadyBubble& shot() { return *shot_; }
    // The flattest aim a release may fire with, to the left or the right, or straight up.
    static eng::Vec3 Aim(int which) {
        if (which == 0) return {0, 1, 0};
        const float y = ShotRules::kMinAimY;
        return {(which < 0 ? -1.f : 1.f) * std::sqrt(1 - y * y), y, 0};
    }
    // The screen point a touch aims through.
    eng::Vec3 Touch(eng::Vec3 aim) {
        const eng::Vec3 from = eng::Camera::main->WorldToScreenPoint(shot_->node()->position());
        return {from.x + aim.x * 300, from.y + aim.y * 300, 0};
    }

private:
    plat::GameHarness harness_{1};
    BubbleSpawner* board_ = nullptr;
    ReadyBubble* shot_ = nullptr;
};

// What a release computes before the flight: the board as the shot sees it, the
// march and the landing cell. The flattest aims make the longest paths. On the
// full board no cell is free at all, so the search for the nearest free cell
// visits the whole board (second argument 0); with the lowest row cleared the
// shot has room below the row it touches (argument 1).
void BM_ShotPathAtFiring(benchmark::State& state) {
    FullBoard scene;
    if (!scene.ok()) {
        state.SkipWithError("the full board was not built");
        return;
    }
    if (state.range(1) == 1) scene.ClearLowestRow();
    const eng::Vec3 aim = FullBoard::Aim(static_cast<int>(state.range(0)));
    ShotPath path;
    for (auto _ : state) {
        path = scene.shot().PredictPath(aim);
        benchmark::DoNotOptimize(path);
    }
    if (!path.ended) state.SkipWithError("the path did not end");
    state.counters["steps"] = path.steps;
    state.counters["bounces"] = static_cast<double>(path.bounces.size());
    state.counters["landed"] = path.landed;
}
BENCHMARK(BM_ShotPathAtFiring)
    ->ArgsProduct({{-1, 0, 1}, {0, 1}})
    ->ArgNames({"aim", "room"})
    ->Unit(benchmark::kMicrosecond);

// One redraw of the aim line with the long line on.
void BM_ShotAimLineRedraw(benchmark::State& state) {
    FullBoard scene;
    if (!scene.ok()) {
        state.SkipWithError("the full board was not built");
        return;
    }
    DrawLine* line = eng::Node::FindGlobal("-Line")->GetComponent<DrawLine>();
    const eng::Vec3 touch = scene.Touch(FullBoard::Aim(static_cast<int>(state.range(0))));
    eng::Input::PointerDown({touch.x, touch.y});
    line->Redraw(scene.board());  // fills the list of bubbles the line can meet
    for (auto _ : state) line->Redraw(scene.board());
    int shown = 0;
    for (const eng::Ref<eng::Node>& dot : line->pointers)
        if (dot && dot->GetComponent<eng::SpriteRenderer>()->enabled()) ++shown;
    if (shown == 0) state.SkipWithError("the line drew no dot");
    state.counters["dots"] = shown;
    state.counters["candidates"] = static_cast<double>(line->gameobj.size());
    eng::Input::Reset();
}
BENCHMARK(BM_ShotAimLineRedraw)->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
