#pragma once
#include <filesystem>

#include "data/DataManager.h"
#include "engine/Resources.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"
#include "scenes/builders/GameScene.h"

// The benchmarks' heaviest level: every cell of all 150 rows filled. Its kinds come from the
// game's own table, the level file from the test fixtures. The covered board is the same
// board with spiders in it and a cloud, lock, chain, door, dust or energy glow on half of it.
namespace bench_board {

inline const std::filesystem::path kRepo = std::filesystem::path(__FILE__).parent_path().parent_path();
inline constexpr int kFullBoardLevel = 100;
inline constexpr int kCoveredBoardLevel = 101;

// Points the assets at the fixtures with the game's kinds table loaded.
inline void UseFixtures() {
    eng::Resources::SetAssetRoot((kRepo / "assets").string());
    DataManager::Instance().dBubble = DataManager::LoadData("Bubble");
    eng::Resources::SetAssetRoot((kRepo / "tests" / "fixtures").string());
}

// Loads the game scene on the full board; its board is built on the next frame.
inline void LoadFullBoard(plat::GameHarness& harness, int level = kFullBoardLevel) {
    UseFixtures();
    RegisterGameScene();
    LevelManager::Instance().iNowSelectLevelIndex = level;
    harness.LoadScene("GameScene");
}

}  // namespace bench_board
