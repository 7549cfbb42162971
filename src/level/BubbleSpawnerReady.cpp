#include "level/BubbleSpawner.h"

// The launcher: filling it, moving it on and choosing its colours. Until
// that work lands, the launcher stays empty and recolours keep their colour.

void BubbleSpawner::initReadyBubble(bool, bool) {}

std::string BubbleSpawner::GetBubbleRandomKey() {
    const auto& colours = LevelManager::Instance().gemSpawnChance;
    return colours.empty() ? "A" : colours.front().key;
}

std::string BubbleSpawner::GetBubbleRandomKeyStep2(const std::string& _key) { return _key; }
