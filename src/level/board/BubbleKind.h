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
    PlusThree = 7,       // gives three moves when it goes
    MinusThree = 8,      // takes three moves when it goes
    Dye = 9,             // dyes its neighbours with the colour of the shot that touches it
    Fire = 10,           // the launcher powers of the barrels ...
    Lightning = 11,
    Ice = 12,
    Wood = 13,
    Sword = 14,     // the piercing shot
    MagicElf = 15,  // the colour-copy shot
    Boss = 16,
    Bomb = 20,
    Spider = 30,
    Fill = 31,   // fills a barrel when a shot lands next to it
    Laser = 32,  // ... and the laser
    SmallElf = 100,
    BigElf = 101,
};

// The fire, lightning, ice and wood a barrel puts in the launcher.
constexpr bool IsBarrelPower(KindClass k) { return k >= KindClass::Fire && k <= KindClass::Wood; }
// What a launcher bubble keeps when its colour is drawn again: the barrel powers and the boosters.
constexpr bool IsLauncherPower(KindClass k) { return (k >= KindClass::Fire && k <= KindClass::MagicElf) || k == KindClass::Bomb; }
constexpr bool IsElf(KindClass k) { return k == KindClass::SmallElf || k == KindClass::BigElf; }

// Kinds of "type" 1 to 5 are the plain colours; every other kind has a type of its own.
constexpr int kLastColourType = 5;
constexpr bool IsColourType(int type) { return type >= 1 && type <= kLastColourType; }
constexpr int kAirType = 7;
constexpr int kStoneType = 8;
constexpr int kSpikeType = 9;
constexpr int kHangingPointType = 10;
constexpr int kIceBlockType = 11;
constexpr int kBombType = 17;
constexpr int kMagicElfType = 19;

// A column of a kind's row in the "Bubble" table; ContentError for a kind the table lacks.
inline int KindInt(const std::string& key, const char* column) { return RequireInt(DataManager::Instance().dBubble, key, column); }

inline KindClass ClassOfKind(const std::string& key) { return static_cast<KindClass>(KindInt(key, "attributes")); }
