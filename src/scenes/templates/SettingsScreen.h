#pragma once
#include "engine/Math.h"
#include "engine/Node.h"

// The player's settings: the sound and music switches and the colour symbols.
enum class Setting { Sound, Music, ColourSymbols };

// One switch row: the setting's icon and caption, and an on/off slider that flips the
// setting and stores it at once. Any window can carry one (the settings window, the
// pause window).
eng::Node* SettingSwitch(eng::Node* parent, eng::Vec2 at, Setting which);
bool SettingOn(Setting which);

// The settings window over `canvas`, with a close button; one at a time.
void OpenSettings(eng::Node* canvas);
