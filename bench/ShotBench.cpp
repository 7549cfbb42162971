// The shot on a full 150 x 11 board: the path a release computes, and one
// redraw of the aim line while the finger is held. Then a whole shot on an
// ordinary level, from the release until the launcher can fire again.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "FullBoard.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/board/BubbleObj.h"
#include "level/bot/AutoPlayer.h"
#include "level/board/BubbleSpawner.h"
#include "level/shot/DrawLine.h"
#include "level/flow/LevelManager.h"
#include "level/board/MapMoveSpawner.h"
#include "level/shot/ReadyBubble.h"
#include "level/match/RemoveController.h"
#include "platform/headless/GameHarness.h"
#include "scenes/builders/GameScene.h"

namespace {

using namespace bench_board;

// The game scene on the full board with the view where the scroller leaves it,
// just below the lowest row, and the launcher loaded.
class FullBoard {
public:
    FullBoard() {
        LoadFullBoard(harness_);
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

// This process's CPU time, in seconds: the machine is shared, so wall time would
// count the other programs' turns too.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int BoardBubbles(const BubbleSpawner& board) {
    int n = 0;
    for (const auto& row : board.BubbleArray)
        n += static_cast<int>(std::count_if(row.begin(), row.end(), [](const eng::Ref<eng::Node>& c) { return bool(c); }));
    return n;
}

ReadyBubble* FrontShooter(const BubbleSpawner& board) {
    eng::Node* n = board.ready_1.get();
    return n ? n->GetComponent<ReadyBubble>() : nullptr;
}

// Nothing left in flight, popping or falling, the view still, and a loaded
// launcher that takes a touch.
bool Settled(const BubbleSpawner& board) {
    const ReadyBubble* front = FrontShooter(board);
    if (!front || !front->enabled() || front->move) return false;
    if (board.isReadyMove || board.gameMove || !BubbleSpawner::IsWait) return false;
    for (const eng::Ref<eng::Node>* layer : {&board.RemoveParent, &board.FallParent})
        if (eng::Node* n = layer->get(); n && n->ChildCount() > 0) return false;
    // A fall check waits for the pops to end, so an empty layer may still have a fall coming.
    if (const RemoveController* rc = RemoveController::Instance.get(); rc && (rc->isFallBubbleCheck || rc->isFallBubble))
        return false;
    const MapMoveSpawner* scroller = MapMoveSpawner::Instance.get();
    return !scroller || scroller->isMoveEnd;
}

// An ordinary level of a dozen rows, as shipped early on; kept here so that
// retuning the shipped levels leaves the measure alone. Rows from the top,
// "." for an empty cell.
constexpr int kShotLevel = 7;
constexpr const char* kShotRows[] = {
    "A A A B B B B B A A A", "A A B B B B B B A A",   ". . . . . AJ . . . . .", ". . . . A A . . . .",
    ". . . . . A . . . . .", ". . . A A A A . . .",   ". . . C A B A C . . .",  ". . C C C C C C . .",
    ". . CJ C C B C C CJ . .", ". . B B B B B B . .", ". . . B B B B B . . .", ". . . A A A A . . .",
};

// The covered variant: spiders in the ceiling and covers over the upper rows, away
// from the group the shot pops.
constexpr const char* kShotSpiders[] = {"0 2", "0 8", "1 4"};
constexpr const char* kShotCovers[] = {"S 0 0", "S 0 10", "Suo 0 5", "L 0 4", "L 0 6", "Men 1 0", "Men1 1 9", "YunDian 0 3", "S 1 2"};
constexpr const char* kShotGlows[] = {"MF2 0 7", "MF2 1 6"};

std::string ShotItem(const std::string& key, int row, int col) {
    return R"({"key":")" + key + R"(","x":")" + std::to_string(row) + R"(","y":")" + std::to_string(col) + R"(","s":"1","i":"0"})";
}

// "KEY ROW COL" entries as level file items.
std::string ShotItems(const char* const* entries, std::size_t n) {
    std::string items;
    for (std::size_t k = 0; k < n; ++k) {
        std::istringstream e(entries[k]);
        std::string key;
        int row = 0, col = 0;
        e >> key >> row >> col;
        items += std::string(items.empty() ? "" : ",") + ShotItem(key, row, col);
    }
    return items;
}

std::string ShotLevelFile(bool covered) {
    std::string items;
    for (int row = 0; row < static_cast<int>(std::size(kShotRows)); ++row) {
        std::istringstream cells(kShotRows[row]);
        std::string key;
        for (int col = 0; cells >> key; ++col) {
            if (key == ".") continue;
            const std::string at = std::to_string(row) + " " + std::to_string(col);
            if (covered && std::any_of(std::begin(kShotSpiders), std::end(kShotSpiders), [&](const char* s) { return at == s; })) key = "GR";
            items += std::string(items.empty() ? "" : ",") + ShotItem(key, row, col);
        }
    }
    const std::string sub = covered ? ShotItems(kShotCovers, std::size(kShotCovers)) : "";
    const std::string down = covered ? ShotItems(kShotGlows, std::size(kShotGlows)) : "";
    return R"({"BallNumber":10,"Star":{"star1":114600,"star2":309100,"star3":317100},)"
           R"("ReadyBubble":{"R1":0,"R2":0,"R3":0,"R4":0},"Gang":{"Gang1":0,"Gang2":1,"Gang3":0,"Gang4":0,"Gang5":0},)"
           R"("LevelType":{"Type":1,"Number":3},"ObjChance":[{"Key":"A","P":"20"},{"Key":"B","P":"20"},{"Key":"C","P":"20"}],)"
           R"("bubble":[)" + items + R"(],"sub":[)" + sub + R"(],"down":[)" + down + "]}";
}

// One whole shot: the release, the flight, the landing, the pop, the fall into
// the barrels, the scroll and the launcher's reload. The value is the CPU time
// of those frames summed; building the scene and aiming are not counted.
void WholeShot(benchmark::State& state, bool covered) {
    eng::Resources::SetAssetRoot((kRepo / "assets").string());
    DataManager::Instance().dBubble = DataManager::LoadData("Bubble");
    // The shipped content, with this level file in place of the shipped ones.
    namespace fs = std::filesystem;
    const fs::path assets = kRepo / "assets";
    const fs::path root = fs::temp_directory_path() / ("bg-shotbench-" + std::to_string(::getpid()));
    fs::create_directories(root / "Data" / "level");
    for (const fs::path& folder : {fs::path(), fs::path("Data")})
        for (const fs::directory_entry& e : fs::directory_iterator(assets / folder))
            if (!fs::exists(root / folder / e.path().filename())) fs::create_symlink(e.path(), root / folder / e.path().filename());
    std::ofstream(root / "Data" / "level" / (LevelManager::LevelFileName(kShotLevel) + ".txt")) << ShotLevelFile(covered);
    eng::Resources::SetAssetRoot(root.string());
    int frames = 0, removed = 0, fell = 0;
    const char* fault = nullptr;
    for (auto _ : state) {
        plat::GameHarness harness(1);
        RegisterGameScene();
        LevelManager::Instance().iNowSelectLevelIndex = kShotLevel;
        harness.LoadScene("GameScene");
        harness.Step();
        BubbleSpawner* board = BubbleSpawner::Instance.get();
        if (!board || !harness.RunUntil([board] { return Settled(*board); }, 10)) {
            fault = "the level did not start";
            break;
        }
        ReadyBubble* front = FrontShooter(*board);
        const AutoPlayer::Choice aim =
            AutoPlayer::Best(*board, *front, board->ready_1->GetComponent<BubbleObj>()->mBubbleData.key);
        if (!aim.found) {
            fault = "no aim fires";
            break;
        }
        // On the covered board this is the third shot: the spiders act once the view is still.
        if (RemoveController* rc = RemoveController::Instance.get(); rc && covered) rc->shootIndex = 2;
        harness.Press(aim.screenPoint.x, aim.screenPoint.y);
        harness.Drag(aim.screenPoint.x, aim.screenPoint.y);
        const int before = BoardBubbles(*board);
        const eng::Ref<ReadyBubble> shot(front);

        // The clock is read once each side: a process clock read is a system call,
        // which read every frame would add a tenth to what is measured. The checks
        // between frames are counted with the frames; they are a few field reads.
        const double start = CpuSeconds();
        harness.Release(aim.screenPoint.x, aim.screenPoint.y);
        frames = 1;
        fell = 0;
        // The shot has landed once it is no longer a flying launcher bubble.
        auto done = [&] { return !(shot && shot->enabled()) && Settled(*board); };
        constexpr int kMaxFrames = 60 * 20;
        while (!done() && frames < kMaxFrames) {
            harness.Step();
            ++frames;
            if (eng::Node* falling = board->FallParent.get()) fell = std::max(fell, falling->ChildCount());
        }
        state.SetIterationTime(CpuSeconds() - start);
        removed = before + 1 - BoardBubbles(*board);
        if (frames >= kMaxFrames) {
            fault = "the board did not settle";
            break;
        }
        if (removed < 3 || fell == 0) {
            fault = "the shot did not pop a group and drop bubbles";
            break;
        }
    }
    if (fault) state.SkipWithError(fault);
    state.counters["frames"] = frames;
    state.counters["removed"] = removed;
    state.counters["fell"] = fell;
    eng::Resources::SetAssetRoot("");
    fs::remove_all(root);
}
void BM_WholeShot(benchmark::State& state) { WholeShot(state, false); }
BENCHMARK(BM_WholeShot)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same shot with spiders taking their turn and covers on the board.
void BM_WholeShotCovered(benchmark::State& state) { WholeShot(state, true); }
BENCHMARK(BM_WholeShotCovered)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
