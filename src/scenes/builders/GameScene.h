#pragma once
#include <vector>

#include "engine/Render.h"

// The level scene "GameScene": the board layers, the camera and launcher bar,
// the board owner, and the bubble, cell and effect templates it instantiates.
// The level it plays is LevelManager::Instance().iNowSelectLevelIndex.
void RegisterGameScene();

// The bubble, cell-anchor and effect templates, each under its own name.
void RegisterBoardTemplates();

// The bubble pictures by "img" value (element n - 1 for "img" n).
const std::vector<eng::SpritePtr>& BoardSprites();
