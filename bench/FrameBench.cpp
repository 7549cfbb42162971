// The frame loop under a level-sized load: 2,000 nodes with components,
// 300 running tweens and 100 routines, headless.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "platform/headless/GameHarness.h"

using namespace eng;

namespace {

// Each frame adds 30 per second of game time, so the angle wraps about every 12 seconds. One
// subtraction is enough as long as a frame adds less than 360.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += Time::deltaTime * 30.f;
        if (angle > 360.f) angle -= 360.f;
    }
};

// The loop has no exit, so a started routine stays alive for the whole run and wakes about ten
// times a second.
struct Ticker : Component {
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds(0.1f);
            ++ticks;
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    plat::GameHarness harness(7);
    Node* root = Node::Create("root");
    for (int i = 0; i < 2000; ++i) {
        Node* n = Node::Create("n", root);
        // Lays the nodes out in rows of 11. The integer division comes before the cast, so i = 25
        // lands at x 3, y 2.
        n->SetLocalPosition({static_cast<float>(i % 11), static_cast<float>(i / 11), 0});
        n->AddComponent<Spinner>();
        // Durations run from 0.5 to 1.1 seconds in seven steps, which spreads the turning points
        // over different frames. Endless loops keep the load constant.
        if (i < 300) DOLocalMoveY(n, n->localPosition().y + 1, 0.5f + (i % 7) * 0.1f)->SetLoops(-1, LoopType::Yoyo);
        if (i < 100) {
            auto* t = n->AddComponent<Ticker>();
            t->StartCoroutine(t->Loop());
        }
    }
    // These frames are not timed, which keeps the first-frame work out of the result.
    harness.RunFrames(2);
    for (auto _ : state) harness.Step();
    state.counters["tweens"] = Tweens::ActiveCount();
    state.counters["routines"] = static_cast<double>(Engine::Get().RoutineCount());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The tween phase alone with a mix of moves, scale pulses and curved paths.
void BM_Tweens300(benchmark::State& state) {
    plat::GameHarness harness(7);
    // The remainder of i splits the 300 nodes evenly, 100 for each kind of tween.
    for (int i = 0; i < 300; ++i) {
        Node* n = Node::Create("n" + std::to_string(i));
        if (i % 3 == 0)
            DOLocalMove(n, {1, 2, 0}, 0.7f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine);
        else if (i % 3 == 1)
            DOScale(n, 1.2f, 0.4f)->SetLoops(-1, LoopType::Yoyo);
        else
            DOPath(n, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom)->SetLoops(-1);
    }
    harness.RunFrames(2);
    for (auto _ : state) harness.Step();
}
BENCHMARK(BM_Tweens300)->Unit(benchmark::kMicrosecond);

}  // namespace
