#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"

namespace plat {

// Drives the game without a window: fixed frame time, input injected by code.
// Tests, benchmarks, the bot and headless runs all play through it, so what a
// test does is what a touch does.
class GameHarness {
public:
    // Starts from an empty world with in-memory preferences and a seeded random stream.
    explicit GameHarness(unsigned seed = 1, float frameTime = 1.f / 60.f);
    ~GameHarness();

    // Switches to a registered scene and runs the frame that builds it.
    void LoadScene(const std::string& name);

    // Pointer at screen pixels (origin bottom left), each taking one frame.
    void Press(float x, float y);
    void Drag(float x, float y);
    void Release(float x, float y);
    // Press, then release at the same point on the next frame.
    void Tap(float x, float y);
    void Back();

    void RunFrames(int n);
    void RunSeconds(float seconds);
    // Runs until pred holds (checked after every frame) or timeout seconds pass.
    bool RunUntil(const std::function<bool()>& pred, float timeoutSeconds);

    float frameTime() const { return frameTime_; }
    long long frames() const { return frames_; }

    // One frame with whatever input the caller queued through eng::Input.
    void Step();

private:
    float frameTime_;
    long long frames_ = 0;
};

}  // namespace plat
