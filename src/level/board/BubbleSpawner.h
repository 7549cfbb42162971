#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "level/board/BoardModel.h"
#include "level/flow/LevelManager.h"

class BubbleObj;

// One colour now on the board, with its weight from the level's colour list.
struct BubbleShow {
    std::string key;
    bool show = false;
    std::int32_t P = 0;
};

// The owner of the board in the game scene: the hexagonal grid, the table of
// the bubble in every cell, the board build of a level and the start of play.
class BubbleSpawner : public eng::Component {
public:
    // The grid's rules are the board model's; the board owner asks it.
    static constexpr int cols = board::kCols;
    static constexpr int rows = board::kRows;
    static constexpr float cellRadius = board::kCellRadius;
    static constexpr float pixelsPerUnit = board::kPixelsPerUnit;

    using NodeTable = std::vector<std::array<eng::Ref<eng::Node>, cols>>;

    static inline eng::Ref<BubbleSpawner> Instance;
    // The scene switch, above level play; skipped while unset.
    struct Hooks {
        std::function<void()> LeaveToMap;  // a level that could not load goes back to the map
        std::function<void()> changeBubble;  // the tutorial: the launcher was swapped
    };
    static inline Hooks hooks;
    // True once the level has started (and while the board owner is disabled); pausing needs it.
    static inline bool IsWait = false;

    std::string ballTemplate = "ballTemplate";
    std::string boxTemplate = "boxTemplate";
    eng::Ref<eng::Node> BallParent;        // "-Ball"
    eng::Ref<eng::Node> LineParent;        // the aim line
    eng::Ref<eng::Node> TopBallFlyParent;  // "-BallFly"
    eng::Ref<eng::Node> BoxParent;         // "-Box"
    eng::Ref<eng::Node> FallParent;        // "-Fall"
    eng::Ref<eng::Node> FXParent;          // effects
    eng::Ref<eng::Node> RemoveParent;      // "-Remove"
    eng::Ref<eng::Node> ReadyBubbleParent;  // "-ReadyBubble"
    eng::Ref<eng::Node> ReadyBubbleParent1;
    eng::Ref<eng::Node> ReadyBubbleParent2;
    eng::Ref<eng::Node> skill4BubbleParent;  // height of the full-board power effects
    // Bubble pictures: a kind's "img" n shows element n - 1.
    std::vector<eng::SpritePtr> BubbleSprite;
    NodeTable BubbleArray;     // the bubble in each cell, or empty
    NodeTable BubbleFlyArray;  // the cell anchors again (the fly-level path reads them)
    NodeTable squares;         // the cell anchors
    eng::Ref<eng::Node> BubbleFlyObj;
    // falls: what a falling bubble bounces with
    eng::PhysicsMaterial2D fallMaterial{0.2f, 0.35f};
    eng::Ref<eng::Node> topobj;
    eng::Ref<eng::Node> Bossobj;
    eng::Ref<eng::Node> buyskillGang;
    eng::Ref<eng::Node> Par_emitter_light;
    std::int32_t Combo = 0;
    std::int32_t NoKill = 0;
    std::int32_t iReadyNum = 2;
    bool isCheckMove = false;
    int checkMoveRuns = 0;  // settle watches started; only the latest one may end the turn
    float offsetStep = 0.32f;  // side wall to the nearest bubble centre
    std::int32_t lastRow = 0;
    eng::Ref<eng::Node> ready_1, ready_2, ready_3;
    std::int32_t skillBingCount = 0;
    std::array<eng::Ref<eng::Node>, 3> skillBingsquares;
    float shootBubbleTime = 0;
    bool initMoveLevelUp = false;
    bool initEnd = false;
    bool initReady = false;
    bool isReadyMove = false;
    float movetime = 0.2f;
    std::vector<BubbleShow> gameBubbleShow;
    std::vector<std::string> gameBubbleShow1;
    bool useyanchangxian = false;
    eng::Ref<eng::Node> fxGameEndFire;
    eng::Ref<eng::Node> moveObj;  // the launcher bar
    bool gameMove = false;
    std::string readykey;
    std::int32_t readyindex = 0;
    std::int32_t randomindex = 1;
    std::int32_t iOverShootBubbleCount = 0;
    static inline std::int32_t iiOverShootBubbleCountIndex = -5;
    bool bmoveaniState = true;
    bool biiOverShootBubbleCountIndexstate = true;

    // ---- Lifecycle -----------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- Grid ----------------------------------------------------------------
    static eng::Vec2 GetPosByRowAndCol(int row, int col) { return board::CellCentre(row, col); }
    static bool IsValidPos(int nRow, int nCol) { return board::IsValidCell(nRow, nCol); }
    static std::vector<GridPos> GetAround(int nRow, int nCol) { return board::Around(nRow, nCol); }
    eng::Node* GetSquare(int row, int col) const;                // the cell anchor; row, col inside the table
    BubbleObj* BubbleAt(GridPos p) const;                        // the bubble in a cell; null when empty or off the board
    // Second ring around (row, col) from the first ring _list, over occupied cells only.
    void GetAnimList(std::vector<GridPos>& vecPos, const std::vector<GridPos>& _list, int row, int col) const;
    // The same ring over every valid cell.
    void GetAnimAllList(std::vector<GridPos>& vecPos, const std::vector<GridPos>& _list, int row, int col) const;
    // Folds a straight path off the side walls.
    eng::Vec3 MoveToPos(eng::Vec3 point) const { return board::FoldOffWalls(point, offsetStep); }
    // Control point of a curved path between Start and End.
    static eng::Vec3 GetCenterPost(eng::Vec3 Start, eng::Vec3 End, float r, bool _bOrientation);

    // ---- Colour rotation -----------------------------------------------------
    // The key of level colour number `index` (1..5) for this play.
    std::string GetKey(int index) const;
    // The key a kind shows in this play: colour families turn by randomindex.
    static std::string GetRotatedKey(const std::string& key, int type, int img, int randomindex);
    // The same through the "Bubble" table; throws ContentError for an unknown key.
    std::string GetRotatedKey(const std::string& key) const;

    // ---- Board build ---------------------------------------------------------
    void createBox();
    void createBubble();
    void SpawnerInitData(BUBBLEDATA data, bool bBoss);
    void SpawnerInitDataFly(BUBBLEDATA data, bool bBoss);
    eng::Node* createBall(eng::Vec3 position);
    eng::Node* createBallFly(eng::Vec3 position);
    eng::Node* createReadyBall(eng::Vec3 position);
    void SetBubbleCheck();  // clears every board bubble's visited mark

    // ---- Landing ripple and settle watch ---------------------------------------
    eng::Routine HitAnim(eng::Ref<eng::Node> obj, BUBBLEDATA data, eng::Vec3 endpos, std::string key);
    void PlayHitAnim(eng::Node* obj1, eng::Node* obj2, float elasticity, float time1, float time2);
    eng::Routine checkMove();
    void MoveEnd();  // the launcher bar is in place
    // A level file or table that does not hold: tell the player, then go back.
    void ShowLoadError(const std::string& reason);
    eng::Routine LeaveAfterLoadError();

    // ---- Launcher (shot/BubbleSpawnerReady.cpp) ---------------------------------
    // Fills the empty slots, or with bcut takes away the bubbles the shots left no longer cover.
    void initReadyBubble(bool isusekey, bool bcut);
    std::string GetBubbleRandomKey();
    std::string GetBubbleRandomKeyStep2(const std::string& _key);
    // launcher: queue, swap and colour choice
    void createReadyBubble();  // after a shot: the queue moves forward
    void Ready2BubbleRotateEnd();
    void Ready3BubbleRotateEnd();
    void ChangeBubble();  // the player tapped the launcher
    void createReadyBubbleBing(eng::Node* obj);  // a copy of obj, powers included, back in "ready1"
    std::string GetBubbleRandomKey1();
    void GetBubbleShow();   // gameBubbleShow: the level colours on the board
    void GetBubbleShow1();  // gameBubbleShow1: one entry per colour bubble in view
    void ChangeRandom(bool opendoor);  // after a fall: new colours where colours have gone

    // barrels (powers/BubbleSpawnerBarrels.cpp)
    // The front launcher bubble takes barrel ID's power; obj is the barrel's energy effect template.
    void ChangeToSkill(std::int32_t ID, const std::string& obj);
    // False while the front bubble already carries barrel index's power or a booster power.
    bool isCanUseGanSkill(std::int32_t index) const;

    // boosters (powers/BubbleSpawnerSkills.cpp): each acts once the launcher has been loaded
    void useSkill1();     // the long aim line
    void useSkill2();     // the third launcher slot
    void useSkill3();     // HUD button 1: the front bubble becomes "BB"
    void useSkill1_in();  // HUD button 2: "JZ"
    void useSkill3_in();  // HUD button 3: "JL"
    // The front bubble is there and not in flight.
    bool isCanUseSkill() const;
    // No launcher bubble carries a launcher power yet.
    bool isCanUseDownSkill() const;

    // win sequence (flow/BubbleSpawnerWin.cpp)
    // The win banner has shown: every bubble left goes for win points, then the bonus shots.
    void WinFallBubble();
    // The moves left fly off as bonus bubbles, then the win check runs.
    eng::Routine GameOverShootBubble();
    void moveani();  // one bonus shot
    // The launch index of the next bonus bubble; it sweeps from -5 to 5 and back by 2.
    std::int32_t NextLaunchIndex();
    // A bonus bubble leaves: it jumps up, falls through everything and scores on its way.
    void LaunchOverBubble(eng::Node* ball, std::int32_t index);

private:
    // boosters
    eng::Routine WhenLauncherReady(std::function<void(BubbleSpawner&)> act);
    void FrontBecomes(const char* sound, const char* key);

    eng::Routine InitEndNextFrame();
    eng::Node* SpawnBall(eng::Vec3 position, float z, eng::Node* parent);
    int spawnedCount_ = 0;  // numbers the names of new bubble nodes

    // Calls into the scroller, the HUD, the turn flow and the match step; they do
    // nothing until those exist in the scene.
    bool VipBonusActive() const;
    void HudLoadBubbleCount();
    void CutLove();
    eng::Node* HudWindowHolder() const;
    bool ScrollerExists() const;
    bool ScrollerMoveEnd() const;
    void ScrollerMoveLevelUp();
    void ScrollerQuickMove();
    void StartFlyElfWalk();
    int MovesIndicatorCount() const;
    bool ShotInFlight() const;  // the front launcher bubble has been fired and not landed
};
