#pragma once
#include "Math.h"

namespace eng {

// The primary pointer (mouse or first finger) and the back key, as seen this frame.
// Backends and test drivers feed it through the Set/Begin calls before each frame.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && down_; }
    static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && up_; }
    static Vec3 mousePosition() { return {pos_.x, pos_.y, 0}; }
    static bool BackKeyDown() { return back_; }
    // Wheel notches turned this frame: positive away from the user (scroll up).
    static float mouseWheel() { return wheel_; }

    // Driver side: call BeginFrame, then report what happened since the last frame.
    static void BeginFrame() {
        down_ = up_ = back_ = false;
        wheel_ = 0;
    }
    static void PointerMove(Vec2 screen) { pos_ = screen; }
    static void PointerDown(Vec2 screen) { pos_ = screen; down_ = true; held_ = true; }
    static void PointerUp(Vec2 screen) { pos_ = screen; up_ = true; held_ = false; }
    static void BackKey() { back_ = true; }
    static void Wheel(float notches) { wheel_ += notches; }
    static void Reset() {
        down_ = held_ = up_ = back_ = false;
        wheel_ = 0;
        pos_ = {};
    }

private:
    static inline bool down_ = false, held_ = false, up_ = false, back_ = false;
    static inline Vec2 pos_{};
    static inline float wheel_ = 0;
};

}  // namespace eng
