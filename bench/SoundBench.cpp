#include <benchmark/benchmark.h>

#include "app/SoundController.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/headless/GameHarness.h"

namespace {

// What the effects player adds to a cold start: it reads the "Audio" table and every
// clip file the build rendered (arg 1), against the same start with no clip files
// (arg 0). The clip cache is emptied each time, so every file is read and decoded.
void BM_SoundStart(benchmark::State& state) {
    const bool withClips = state.range(0) != 0;
    std::size_t clips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            plat::GameHarness harness(1);
            eng::Resources::Clear();
            eng::Resources::SetSoundRoot(withClips ? "" : "/nonexistent");
            auto* sound = eng::Node::Create("SoundController")->AddComponent<SoundController>();
            state.ResumeTiming();
            harness.RunFrames(2);  // start, then the clips arrive
            state.PauseTiming();
            clips = sound->dClips.size();
        }
        state.ResumeTiming();
    }
    eng::Resources::SetSoundRoot("");
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_SoundStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
