#pragma once
#include <vector>

#include "Math.h"
#include "RenderList.h"

namespace eng {

class Node;

// Routes the primary pointer to UI buttons (once a frame, after input) and
// answers what UI lies under a screen point, for game code that must not
// treat a press on a control as a press on the world behind it.
class EventSystem {
public:
    // The node of the topmost raycast target under a screen point, or null.
    static Node* RaycastUI(Vec2 screen);
    // Any raycast target under the pointer.
    static bool IsPointerOverUI();
};

// The raycast targets of this moment, gathered in one walk of the scenes, for a
// caller that asks about many points while nothing moves (one walk per point
// costs a whole scene each).
class UIRaycastTargets {
public:
    UIRaycastTargets();
    // As EventSystem::RaycastUI at the moment of gathering.
    Node* Hit(Vec2 screen) const;

private:
    struct Target {
        Affine fromScreen;
        float x, y, w, h;
        DrawKey key;
        Node* node;
    };
    std::vector<Target> targets_;
};

}  // namespace eng
