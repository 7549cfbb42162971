#pragma once

// What runs once when the game process starts, before the first scene: the
// persistent objects (the advert manager, the start-up node with its bridge and
// sound player, the loading screen) and the connections between the screens of
// this build and the code that opens them.
class Boot {
public:
    static void Execute();
};
