#pragma once

// "MapScene" until the world map exists: the next level to play and the passed
// ones to replay. Also the menu scene "MenuScene" with its level list and the
// "Flag" marker of the reached level.
void RegisterMapPlaceholderScene();
void RegisterMenuScene();
