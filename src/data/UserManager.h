#pragma once
#include <functional>
#include <string>

#include "DataManager.h"
#include "engine/Singleton.h"

// The player's progress: levels passed, stars and best scores, the current
// world map, the task counters, the player identifier, the flower currency,
// unlimited lives, and the repairs of the saved state at start-up.
class UserManager : public eng::Singleton<UserManager> {
    friend class eng::Singleton<UserManager>;

public:
    static constexpr int iMapCount = DataManager::iMapCount;
    // The characters of the player identifier.
    static inline const std::string constant =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // ---- Levels and maps ----------------------------------------------------
    // Loads the two mirrors from the store; the map screens call it when they start.
    void LoadNowPassLevelNumber();
    // Stars of a passed level; 0 for a level not passed yet.
    int GetLevelStar(int iNumber) const;
    // Stars stored over the levels of a map (0-based; below 1 counts as map 0).
    int GetMapStar(int indexMap) const;
    // 1-based map of a level.
    int GetMapForLevelID(int indexLevel) const;
    // Records a won level: task counters, best score with its stars, first
    // pass, map advance. Dare and boss levels only count towards the run.
    void SetLevelStarAndScore(int iPassLevelID, int iStar, int iScore);
    // True when the level has a stored best score above 100 and stars.
    bool UpdateScore(int iPassLevelID) const;
    void GoNextMap();
    void SetNowMapID(int iNowMapid);

    // ---- Task counters ------------------------------------------------------
    // Today's counters (network day). "PassLevelCount" keeps the day's best run.
    void SetPassTask(const std::string& sType, int iCount);
    int GetTaskCount(const std::string& sType) const;
    // Cumulative counters of the new-player tasks.
    void SetPassTask1(const std::string& sType, int iCount);
    int GetTaskCount1(const std::string& sType) const;

    // ---- Boosters -----------------------------------------------------------
    // Boosters held over types 1 to 6: plain counts plus valid timed ones.
    int iSKillCount() const;
    // Drops one expired timed booster per type; run when the map screen starts.
    void ClearBackSkill();

    // ---- Player identifier and flower currency ------------------------------
    // The stored random identifier, drawn and stored on first use.
    std::string initUserID();
    void AddHuaBi(int ibi);
    int GetHuaBi() const;
    // Double-fertiliser uses for the flower game, granted by the store.
    void AddFeiliaoDouble(int count);

    // ---- Unlimited lives ----------------------------------------------------
    // Seconds left of the unlimited-lives period; clears an ended period.
    int getLoveInfinite();
    // Starts or extends an unlimited period by iH hours, counted in whole half
    // hours; below half an hour nothing happens.
    void AddLoveInfinite(float iH);

    // ---- Start-up repairs (run by the start-up object after the tables load) --
    void InitData();
    // Levels below the passed one without a record count as passed with 3 stars.
    void XiuzhengData();
    void SetGameAward();

    // Displays that are not built yet, and the level play above this layer; each is skipped while unset.
    struct Hooks {
        std::function<void()> RefreshHuaBi;  // flower shop and flower top bar, when open
        std::function<void()> OpenNewLevel;  // LevelManager.bOpenNewLevel: the map unlocks the next level
        std::function<void()> GoNextMap;     // LevelManager.bGoNextMap: the map scrolls to the next one
    };
    Hooks hooks;

    // ---- State --------------------------------------------------------------
    int iNowPassLevelID = 0;  // mirror of "DB_iNowPassLevelID"
    int iNowMapID = 0;        // mirror of "DB_iNowMapID", 0-based
    int iPassLevelCount = 0;  // first passes in a row since the game started
    std::string sUserID;

private:
    UserManager() = default;
    static std::string GenerateRandomNumber(int length);
};
