/*
 * Plays the game by queuing input and running frames of fixed length. The constructor resets the
 * engine and input before a test begins, and the pointer, key and scene calls all end in Step,
 * which runs one frame and counts it.
 */
#include "GameHarness.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"

namespace plat {

GameHarness::GameHarness(unsigned seed, float frameTime) : frameTime_(frameTime) {
    eng::Engine::Reset();
    eng::Input::Reset();
    eng::PlayerPrefs::OpenInMemory();
    eng::Random::InitState(seed);
}

GameHarness::~GameHarness() { eng::Engine::Get().Shutdown(); }

void GameHarness::Step() {
    eng::Engine::Get().Frame(frameTime_);
    ++frames_;
    // Comes after Frame, so input queued before Step is still there for that frame.
    eng::Input::BeginFrame();
}

void GameHarness::LoadScene(const std::string& name) {
    eng::SceneManager::LoadScene(name);
    Step();
}

void GameHarness::Press(float x, float y) {
    eng::Input::PointerDown({x, y});
    Step();
}

void GameHarness::Drag(float x, float y) {
    eng::Input::PointerMove({x, y});
    Step();
}

void GameHarness::Release(float x, float y) {
    eng::Input::PointerUp({x, y});
    Step();
}

void GameHarness::Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
}

void GameHarness::Back() {
    eng::Input::BackKey();
    Step();
}

void GameHarness::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

// The small slack absorbs float rounding: a quotient just above 30 gives 30 frames, not 31.
void GameHarness::RunSeconds(float seconds) { RunFrames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f))); }

bool GameHarness::RunUntil(const std::function<bool()>& pred, float timeoutSeconds) {
    // A timeout of 0 runs no frame but still checks pred once.
    int limit = static_cast<int>(std::ceil(timeoutSeconds / frameTime_));
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

}  // namespace plat
