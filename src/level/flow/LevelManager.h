#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/Lives.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

// One bubble as a level file describes it, copied by value everywhere.
struct BUBBLEDATA {
    std::string key;  // kind key of the "Bubble" table, or "@" for any colour of the level
    int row = 0;      // -1 for a launcher bubble
    int col = 0;      // -1 for a launcher bubble
    int s = 0;        // carried from the file; launcher bubbles carry 1
    int i = 0;        // non-zero: a secondary cell of a multi-cell object

    bool operator==(const BUBBLEDATA&) const = default;
};

// Loads a level file and holds the per-level state the board, the launcher,
// the barrels and the turn flow read.
class LevelManager : public eng::Singleton<LevelManager> {
    friend class eng::Singleton<LevelManager>;

public:
    // One colour of the level: kind key and draw weight.
    struct LevelObject {
        std::string key;
        int value = 0;

        bool operator==(const LevelObject&) const = default;
    };

    static constexpr int iMaxLevelID = DataManager::iMaxLevelID;
    // Development switch: level files come from a local folder instead of the packed assets.
    static inline bool bWwwDataFlag = false;
    // "file://" + the folder the development path reads "Data/level/..." from; start-up sets it
    // to the application's data folder.
    static inline std::string Net_Address = "file://.";

    // Loads level iLevelID (-1: iNowSelectLevelIndex) and applies it. On the development path
    // (bWwwDataFlag) a call with bwww false only starts the fetch, which calls back with bwww
    // true and the parsed document. Throws ContentError naming the file and the member, item or
    // line when the file is missing, is not JSON, or lacks a required member.
    void LoadLevelData(int iLevelID = -1, bool bwww = false, const nlohmann::json* www_dJsonData = nullptr);
    // Development path: runs LoadAsset(iLev) on routineHost.
    void LoadNetData(int iLev);
    eng::Routine LoadAsset(int iLev);
    // True when barrel iGangID (1..5) is switched on in this level.
    bool GetGangSkill(int iGangID) const;
    // Failure compensation at the end of every load (LevelManagerTurns.cpp).
    void FailedGoGame();

    // ---- Lives (the rules are the data layer's Lives) ----
    void CutLove() { Lives::Instance().CutLove(); }
    void AddLove(int iCount) { Lives::Instance().AddLove(iCount); }
    int CalcLoveTime() { return Lives::Instance().CalcLoveTime(); }
    // The lives a level start counts: the most while unlimited lives run, else those held.
    int EffectiveLove() const { return Lives::Instance().EffectiveLove(); }
    int& ResTime = Lives::Instance().ResTime;  // seconds to refill one life

    // "Level_" + n, with the "_1" suffix the level range asks for.
    static std::string LevelFileName(int n);
    // The packed resource of level n: "Data/level/" + LevelFileName(n).
    static std::string LevelResourcePath(int n);

    // Calls into screens and systems that exist only in some scenes or builds. Each is skipped
    // while unset, the way a missing HUD is skipped.
    struct Hooks {
        std::function<void()> CheckBossLevel;           // HUD: a boss level is loading
        std::function<void(bool bfly)> ShowGoalIcon;    // HUD: mubiaoiCon2 on a fly level, else mubiaoiCon1
        std::function<void()> InitMubiao;               // in-level presentation: show the goal
        std::function<void()> InitStarData;             // HUD: star thresholds
    };
    Hooks hooks;
    // Persistent routine runner the development path runs on; set at start-up.
    eng::Ref<eng::Component> routineHost;

    // ---- Level document and lists ------------------------------------------
    nlohmann::json dJsonData;
    std::vector<LevelObject> gemSpawnChance;  // "ObjChance" in file order
    std::vector<BUBBLEDATA> LTbubble;         // "bubble"
    std::vector<BUBBLEDATA> LTsub;            // "sub": top layers
    std::vector<BUBBLEDATA> Ljysub;           // "jysub": the flying elf
    std::vector<BUBBLEDATA> LTDown;           // "down": under-layers
    std::vector<BUBBLEDATA> LTbubbleBoss;     // second copy of "bubble", boss levels only
    bool bflylevel = false;

    // ---- Shots, goal, stars, barrels, launcher ------------------------------
    int iBubbleCount = 0;      // shots left
    int iBubbleCountOver = 0;  // shots left when the bonus shots start
    int iBubbleUseCount = 0;   // extra-moves purchases in this level
    int RBubbleSum = 0;        // shots fired
    bool bstartbubble = false;  // the first shot was fired
    int iLevelType = 0;        // goal kind (1 or 2)
    int iLevelCount = 0;       // goal amount
    int star1 = 0, star2 = 0, star3 = 0;
    int G1 = 0, G2 = 0, G3 = 0, G4 = 0, G5 = 0;  // 1: barrel on
    int R1 = 0, R2 = 0, R3 = 0, R4 = 0;          // first launcher colours 1..5; 0: random
    int iNowStar = 0;
    int ijiesuanScore = 1000;  // value of the next bonus-shot bubble

    // ---- Level selection and run state --------------------------------------
    int iNowSelectLevelIndex = 1;
    bool bBossHuang = false;        // boss level
    bool bBossHuangReward = false;  // boss reward still due
    int bBossHuang3Change = 0;      // shots resolved on a boss level
    bool bLoadOver = false;
    int iFailureAll = 0;  // loads since the last win
    bool isNew = false;   // arms the ten-moves warning
    int dareIndex = 0;    // levels of the dare run already won; 0 outside one
    bool bRstart7 = false;
    bool bOpenNewLevel = false;  // a first pass: the map unlocks the next level
    bool bGoNextMap = false;
    bool bExit = false;
    bool bFirstInMap = true;  // no level played since start-up
    bool bRstart = false;
    bool bLastWin = false;
    bool bLoseGame = false;
    // result screens: losses in a row on the same level
    int iFailure = 0;
    int iLastFailureLevelID = 0;

    // turn flow (LevelManagerTurns.cpp)
    // One fired shot, the player's or a bonus shot: a move less, the counter
    // refreshed, and the ten- and five-moves warnings.
    void CutBubble();
    // Whether the player may aim and shoot: moves left and the level not won.
    bool CheckBubble() const;
    // An extra-moves offer (bought, rewarded or given) lets the level go on:
    // the moves, the counter, the sweat and the launcher come back.
    void ResumeWithMoves(int moves);
    // The win bookkeeping the win screen asks for: tasks, the loss counter,
    // the spent life back, the level's tallies, stars and score kept.
    void WInData();
    // How the level that was played last ended; what the headless result line
    // and the bot read. Cleared when a level scene starts.
    struct LevelOutcome {
        bool finished = false;
        bool win = false;
        int level = 0;
        int stars = 0;
        int score = 0;
        int shots = 0;  // shots the player fired (bonus shots not counted)
    };
    LevelOutcome outcome;
    // Why the level scene could not load its level; empty when it loaded.
    std::string sLoadError;
    int iNowScore = 0;  // the level score, kept in step by the HUD
    // Marks the level finished with the current stars, score and shots.
    void RecordOutcome(bool win);
    std::vector<int> dareLevels;  // the dare run's levels, before the + 10000
    static constexpr bool IsDareLevel(int n) { return n >= 10001 && n <= 19999; }
    static constexpr int kBossEntryLevel = 80000;  // boss levels are 80001 .. 80010, drawn on entry
    static constexpr bool IsBossLevel(int n) { return n >= kBossEntryLevel; }
    // A dare run is kept in the store while it is under way, so a run the game
    // was closed in can still be ended on the next start.
    void SaveDareRun() const;
    static void ClearDareRun();
    // Restores the levels and the wins of a run still kept; false when none is.
    bool LoadDareRun();
    // Boosters the failure compensation pre-selected for this attempt.
    bool Skill_Select_0_Gamelose = false, Skill_Select_1_Gamelose = false;
    bool Skill_Select_2_Gamelose = false, Skill_Select_3_Gamelose = false;

private:
    // Hands the progress store, below this layer, the level state it reports to.
    LevelManager();
};
