#pragma once
#include <string>

struct CommandLine;

// Registers every scene and template; returns the scene to start with.
std::string RegisterScenes(const CommandLine& cl);

// A message for the player at start (for example: saved data was unreadable and moved aside).
void SetStartupNotice(const std::string& text);
const std::string& StartupNotice();
