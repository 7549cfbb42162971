#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

// The back key (Escape on a desktop, the phone's back key) on every screen, kept on the
// persistent start-up node so that it outlives every scene: the top panel closes; else a
// screen that leaves that way (a start panel, the pause window) closes; else, with no
// window open, a level pauses and any other screen offers to leave the game.
class BackKey : public eng::Component {
public:
    // A screen outside the panel stack that the back key closes while it lives; the last
    // one registered goes first.
    static void Closes(eng::Object& screen, std::function<void()> close);
    // What one press of the key does.
    static void Press();

    void Update() override;

private:
    static inline std::vector<std::pair<eng::Ref<eng::Object>, std::function<void()>>> closers_;
};
