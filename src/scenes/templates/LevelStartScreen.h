#pragma once

namespace eng {
class Node;
}

// The level start screen the map opens before a level: the level number, the
// four pre-level booster slots and the Play button (a close button goes back).
// The map's own buttons take no taps while it shows. `canvas` is the map's canvas.
void OpenLevelStart(eng::Node* canvas, int level);
