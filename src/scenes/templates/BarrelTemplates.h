#pragma once

namespace eng {
class Node;
}

// The four barrels under the board ("Prefabs/Barrels": MT1, MT2, MT4, MT5
// with their mouths, rims, touch areas and charge indicators, and the side
// walls that keep falling bubbles on screen), their effect templates, and
// the physics layers a fall meets. `view` is the node that rides with the
// camera; the barrels stand at the bottom of the screen.
void BuildBarrels(eng::Node* view);
