#pragma once

namespace eng {
class Node;
}

// The level's HUD ("GameUI": moves counter, score and bar with the three star
// marks, goal icon and counter, the elf character, pause and buy-moves
// buttons, the layers for texts, flying elves and windows) with its GameUI and
// PassLevel components, the board layer of the plus and minus copies, and the
// effect templates the turn flow and the scoring instantiate. Until the
// result screens exist, stand-in win and lose banners end the level with a
// message. `view` is the node that rides with the game camera.
void BuildHud(eng::Node* view);
