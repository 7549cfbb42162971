#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/board/BubbleKind.h"
#include "level/board/BubbleSpawner.h"

class BubbleObj;
class MapMoveSpawner;

// What a landing causes on the board: the booster and special shots, the group
// of one colour, the reactions of the bubbles the shot touches, the combo, and
// the order and delays of the removals. Once "-Remove" has emptied, its frame
// update turns the fall requests into the fall of cut-off bubbles.
class RemoveController : public eng::Component {
public:
    static inline eng::Ref<RemoveController> Instance;

    bool isFallBubble = false;       // run FallBubble(true) once "-Remove" is empty
    bool isFallBubbleCheck = false;  // run checkFall(true) once "-Remove" is empty
    float skillRemoveTime = 0;       // removal delay of this shot while the camera chases it
    std::int32_t shootIndex = 0;     // shots resolved in this level
    static inline bool bwhileturestart = false;  // fly level: the elf's climb planning runs
    bool bMoveNextBubble = true;                 // fly level: the elf routine has not started yet
    bool binit = true;                           // fly level: the first wall refresh is still due
    bool bBoss3Change = false;                   // a boss transformation runs; the shooter waits

    static constexpr int minGroup = 3;           // the shot included
    static constexpr float ringDelay = 0.05f;    // per ring of the group
    static constexpr float chaseMargin = 6.0f;   // above the camera, a removal makes it chase
    static constexpr int colourCopyReach = 12;   // rows above the lowest one the colour copy clears
    static constexpr int coverReach = 11;        // rows above the lowest one that spiders and dust reach
    static constexpr int bigGroup = 7, hugeGroup = 17;

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- Match ----------------------------------------------------------------
    // The match step for the shot node that has just been filed into the board;
    // key is the colour a colour-copy shot copied, empty otherwise.
    void CheckRemove(eng::Node* obj, const std::string& key);
    // The group to remove (obj's cell first, ring by ring), or empty below minGroup.
    std::vector<GridPos> findClearBubble(BubbleObj* obj);
    // Breadth-first group of obj's mType from obj's cell; sets each found bubble's iRemoveIndex.
    std::vector<GridPos> findSameBubble(BubbleObj* obj);
    // The next ring: cells next to list, not in it, holding a bubble of this type that may join.
    std::vector<GridPos> GetSameBubble(const std::vector<GridPos>& list, std::int32_t type);
    // The score multiplier m for a combo: 1 below 5, 2 from 5 to 9, 3 from 10.
    static constexpr int ScoreMultiplier(std::int32_t combo) { return combo < 5 ? 1 : combo <= 9 ? 2 : 3; }
    // m for the board's current combo; 1 without a board.
    static int ScoreMultiplier();

    // falls: the cut-off bubbles (defined in RemoveControllerFall.cpp)
    std::vector<GridPos> checkFallBubble();                                   // cut-off cells, hanging points ignored
    std::vector<GridPos> checkFallBubbleGuadian(const std::vector<GridPos>& R);  // keeps groups held by a hanging point
    void checkFall(bool b);   // removes "down" kinds, marks the rest isFall, isFallBubble = b
    void FallBubble(bool b);  // drops the cut-off bubbles, then recolours and scrolls
    void MoveNextBubble();    // fly level: starts IEMoveNextBubble once
    eng::Routine IEMoveNextBubble();
    void MoveNextBubbleSSS();  // fly level: one planning step of the elf
    GridPos FindOverPos();     // fly level: highest reachable cell, {-1, -1} when none

    // ---- Covers (RemoveControllerCovers.cpp) and boss ----
    // The chain sweep after a shot: every chain no path of chains joins to a lock breaks.
    eng::Routine FindSuo();
    // The spiders' turn, once the view is still after every third shot: each
    // spider in view webs up to three free colour bubbles in view.
    void Playzhizhu();
    eng::Routine IEBossHuangChange3();  // the boss transformation
    // A figure's animation: "idle" loops, any other plays once and then idles.
    static void SwitchAniMax(eng::Node* obj, const std::string& AniName);
    static constexpr float kSettlePoll = 0.001f;   // the transformation waits for the settle watch in these steps
    static constexpr float kBossSkillTime = 1.5f;  // the boss's "skill" before the board changes
    static constexpr float kSweepGap = 0.1f;       // between sweeps of the player's bubbles
    // The bubbles of "-Ball" in layer order and the lowest row among them: what spiders and dust look over.
    struct BallsInView {
        std::vector<BubbleObj*> balls;
        int maxRow = 0;
    };
    static BallsInView Balls();

    // Calls into the HUD, the turn flow and its presentation, and the sound
    // player, none of which is in the scene yet. Each is skipped while unset;
    // the part fills its slot when it starts.
    struct Hooks {
        // sound player: playNow(key, NowPlay, minimum gap in ms); play(key, gap) is playNow(key, false, gap)
        std::function<void(const std::string& key, bool nowPlay, int gapMs)> playNow;
        // HUD
        std::function<void(int iCombo)> BubbleCombo;
        std::function<void(int iType, eng::Vec3 pos, int score)> ShowGameText;
        std::function<void(int iScore, eng::Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos)> ShowScore;
        std::function<void(int iHp)> CutHp;
        // turn flow and its presentation
        std::function<bool()> bWin;
        std::function<void(bool)> GirlAni_fault, GirlAni_happy2, GirlAni_lively1;
        std::function<void()> SaveKillBubble;
        std::function<void(eng::Node* obj, int index)> playTianChong;
        std::function<void(eng::Node* obj)> AddBushu, UseBushu;
        std::function<void(eng::Node* obj, KindClass kind)> CreateFlyBubbleObj;

        template <class F, class... A>
        static void Call(const std::function<F>& slot, A&&... args) {
            if (slot) slot(std::forward<A>(args)...);
        }
    };
    Hooks hooks;
    // The scene controller's hooks; an empty set while there is no controller.
    static const Hooks& CurrentHooks();
    static void PlaySound(const std::string& key, int gapMs = 300, bool nowPlay = false);
    static bool LevelWon();  // the turn flow's bWin

private:
    // What the match step of one landing has found so far.
    struct Landing {
        BubbleSpawner& board;
        BubbleObj& shot;
        std::string key;  // the colour a colour-copy shot copied
        MapMoveSpawner* scroller;
        int m;                         // the score multiplier
        bool used = false;             // the landing had an effect even without a group
        bool comboKept = false;        // a hanging point was touched: the combo stays
        bool chase = false;            // a removal above the view: the camera goes up to it
        float h = -1000;               // the highest removal the chase goes to
        std::vector<BubbleObj*> group;  // the group of one colour, ring by ring
    };
    enum class BoosterOutcome { None, Used, OnlySticks };

    // The steps of CheckRemove, in their order.
    void StartSettleWatch(Landing& l);
    BoosterOutcome BoosterShot(Landing& l);
    void LauncherPower(Landing& l);
    void CopyColour(Landing& l);
    std::vector<BubbleObj*> ClearGroup(BubbleObj& shot);
    void NeighboursReact(Landing& l);
    void Feedback(Landing& l);
    void CountCombo(Landing& l);
    void MirrorsTakeColour(Landing& l);
    void AskForFall(Landing& l);
    void AfterShot();
    // Raises the chase to a removal at height y; onlyLonger keeps a longer delay already set.
    void ChaseTest(Landing& l, float y, bool onlyLonger);
};
