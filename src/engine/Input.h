#pragma once
#include "Math.h"

namespace eng {

// One thing the platform delivered: the pointer moved, went down or up, the back key, or
// the wheel turned (by pos.x notches).
struct InputEvent {
    enum Kind : char { Move = 'm', Down = 'd', Up = 'u', Back = 'b', Wheel = 'w' };
    Kind kind = Move;
    Vec2 pos{};
};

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
    static void PointerMove(Vec2 screen) { Feed({InputEvent::Move, screen}); }
    static void PointerDown(Vec2 screen) { Feed({InputEvent::Down, screen}); }
    static void PointerUp(Vec2 screen) { Feed({InputEvent::Up, screen}); }
    static void BackKey() { Feed({InputEvent::Back, pos_}); }
    static void Wheel(float notches) { Feed({InputEvent::Wheel, {notches, 0}}); }
    static void Reset() {
        down_ = held_ = up_ = back_ = false;
        wheel_ = 0;
        pos_ = {};
    }

    // Every event the drivers feed is shown to the observer (a recorder) once applied.
    static inline void (*observer)(const InputEvent&) = nullptr;
    // While set, the drivers' events are dropped: only Deliver reaches the game (a replay).
    static inline bool driversMuted = false;
    static void Deliver(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Move: pos_ = e.pos; break;
            case InputEvent::Down: pos_ = e.pos; down_ = held_ = true; break;
            case InputEvent::Up: pos_ = e.pos; up_ = true; held_ = false; break;
            case InputEvent::Back: back_ = true; break;
            case InputEvent::Wheel: wheel_ += e.pos.x; break;
        }
        if (observer) observer(e);
    }

private:
    static void Feed(const InputEvent& e) {
        if (!driversMuted) Deliver(e);
    }
    static inline bool down_ = false, held_ = false, up_ = false, back_ = false;
    static inline Vec2 pos_{};
    static inline float wheel_ = 0;
};

}  // namespace eng
