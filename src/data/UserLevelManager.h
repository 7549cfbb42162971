#pragma once
#include <functional>
#include <string>

#include "engine/Singleton.h"

// The loss-based difficulty score and the purchase counter; both only feed
// analytics records. The loss count per level is also read by the level-start
// compensation.
class UserLevelManager : public eng::Singleton<UserLevelManager> {
    friend class eng::Singleton<UserLevelManager>;

public:
    int GetUserLevel() const { return 1; }
    // Loads UserLevelScore from the store (100 when never stored).
    int GetUserLevelScore();
    // Changes the stored score by `score`, never below 0.
    void SetUserLevelScore(int score);
    // The played level's losses start again from 0; the score drops by SL.
    void GameWin();
    // One more loss on the played level; from the S-th loss on, the score
    // rises by Z x (losses - S) x SL ("UserLevelManager" table, row "1").
    void Gamelose();
    // Counts a purchase of lives or moves, or a booster spent at level start.
    void UseAdded();
    int GetAdded() const;
    // At start-up: whole days since the previous start, then this start is stored.
    void LoginGame();

    // Level play, above this layer: the level being played (LevelManager.iNowSelectLevelIndex);
    // unset, level 1, the level a new game selects.
    struct Hooks {
        std::function<int()> PlayedLevel;
    };
    Hooks hooks;

    int UserLevelScore = 100;
    int day = 0;

private:
    UserLevelManager() = default;
    std::string LoseKey() const;
};
