#pragma once
#include "Math.h"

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

}  // namespace eng
