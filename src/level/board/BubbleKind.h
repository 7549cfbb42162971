#pragma once
#include <string>

#include "data/DataManager.h"

// What a kind of bubble does: the "attributes" column of the "Bubble" table.
enum class KindClass : int {
    Plain = 0,
    ChangingColour = 1,  // takes a new colour after every fall
    Mirror = 2,          // takes the colour of a group that reaches it
    Air = 3,             // shots pass through it; it bursts when one lands next to it
    Spike = 4,           // takes a shot that lands next to it
    HangingPoint = 5,    // holds up what hangs from it
    Shatters = 6,        // bursts when a shot lands next to it, and takes the shot
    Dye = 9,             // dyes its neighbours with the colour of the shot that touches it
    Fire = 10,           // the launcher powers of the barrels ...
    Lightning = 11,
    Ice = 12,
    Wood = 13,
    Sword = 14,     // the piercing shot
    MagicElf = 15,  // the colour-copy shot
    Bomb = 20,
    Spider = 30,
    Fill = 31,   // fills a barrel when a shot lands next to it
    Laser = 32,  // ... and the laser
    SmallElf = 100,
    BigElf = 101,
};

// Kinds of "type" 1 to 5 are the plain colours; a stone is "type" 8.
constexpr int kLastColourType = 5;
constexpr int kStoneType = 8;

// The class of a kind, through the "Bubble" table; ContentError for a kind the table lacks.
inline KindClass ClassOfKind(const std::string& key) {
    return static_cast<KindClass>(RequireInt(DataManager::Instance().dBubble, key, "attributes"));
}
