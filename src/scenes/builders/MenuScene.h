#pragma once

// The menu scene "MenuScene" with its level list and the "Flag" marker of the reached level.
void RegisterMenuScene();
