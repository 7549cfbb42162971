#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/shot/ShotPath.h"

class BubbleObj;
class BubbleSpawner;
class MapMoveSpawner;

// The shot of the front launcher bubble: the finger aims it, a release fires
// it, it flies one physics step at a time off the side walls and sticks in the
// cell its path chose, then hands over to the match step. Every bubble carries
// one; the launcher enables it on the bubble in the front slot only.
class ReadyBubble : public eng::Component {
public:
    static constexpr float kFlightDivisor = 2.5f;    // a flight step is direction / 2.5
    static constexpr float kBackOffDivisor = 100;    // the fine steps that place the shot at contact
    static constexpr int kBackOffSteps = 40;         // fine steps in one flight step
    static constexpr float kFlightZ = -20;
    static constexpr float kNudgeDivisor = 3;        // the landing ripple starts this far past the last step
    static constexpr float kFlightDelay = 0.01f;
    static constexpr float kPierceScore = 250;

    float m_speed = 1;      // 20 once started; the one-frame move of "movepos" at firing
    bool move = false;      // fired: the launcher counts this bubble as gone
    bool stopBall = false;  // other parts hold the shot back with it
    eng::Vec3 direction;    // unit aim, z 0
    eng::Vec2 endpos;       // the folded flight position
    eng::Vec3 nowPos;       // the unfolded flight position
    eng::Vec3 oldPos;       // the unfolded flight position one step earlier
    eng::Vec3 targetDirection;  // the aim the flight keeps
    bool isQuick = false;   // the player hurried the opening scroll
    bool isReady = false;   // this is the front launcher bubble
    eng::Ref<eng::Node> moveObj;  // "movepos"
    bool isMoveEnd = false;  // the flight has stopped
    bool canMove = false;    // the flight may run
    std::int32_t row = 0, col = 0;    // the landing cell
    std::int32_t _row = 0, _col = 0;  // the touched bubble's cell; -1 when the path passed the top row
    std::int32_t mrow = 0;            // the lowest occupied row at firing
    eng::Vec3 oldmovepos;   // the march point before the one that ended the path
    eng::Vec2 oldmovepos2;  // the march point that ended the path
    // A piercing shot may still deal its one boss hit.
    static inline bool bjljian = true;

    // Calls into the HUD, the boosters, the pause panel, the tutorial, the path
    // finder and the turn flow, which are not in every scene. Each is skipped while unset
    // (a query then reads as "nothing in the way"); the part that answers fills
    // its slot. The aim lines read the same slots.
    struct Hooks {
        std::function<bool()> HudWindowOpen;    // GameUI.CheckOpenUI
        std::function<bool()> PanelOnTop;       // a panel other than the small tutorial one is on top
        std::function<bool()> WindowOpen;       // Util.GetNowOpenUI: a pop-up window is showing
        std::function<bool()> BoosterPlacing;   // GameUI.bUseSkill
        std::function<bool()> Paused;           // PauseUI.bPause
        std::function<bool()> PathFinderBusy;   // FindPath.bpath or bpath2
        std::function<bool()> GameStarted;      // PassLevel.bGameStart; unset: started
        // Observers of the aim's ready and cancel reports; unset, they go to the turn flow.
        std::function<void()> BubbleReady, CancelFireBubble;
        std::function<bool()> GuideAllowsShot;  // GameGuide.isCanShoot, while a tutorial runs
        std::function<void()> GuideShot;        // GameGuide.shootBubble
    };
    static inline Hooks hooks;

    void Start() override;
    void Update() override;       // aim, firing gates, firing, landing
    void FixedUpdate() override;  // flight

    // Marches the path, chooses the landing cell and starts the flight.
    void CheckCollisionRowAndCol();
    eng::Routine MovePos();
    bool checkCollision() const { return isMoveEnd; }
    void disposeBubble();  // landing
    // The node of the first collider under a screen point.
    static eng::Node* TouchChecker(eng::Vec3 screenPoint);
    void Ready() { isReady = true; }

    // ---- The path without firing (the bot, the tests) -----------------------------
    // The unit aim from a world point towards a screen point, z 0.
    static eng::Vec3 AimDirection(eng::Vec3 origin, eng::Vec3 screenPoint);
    // Whether a release with this aim at this screen height fires (and is not ignored).
    static bool AimFires(eng::Vec3 aim, float screenY);
    // Exactly the path, touched bubble and landing a release with this aim would give now.
    ShotPath PredictPath(eng::Vec3 aim) const;
    ShotPath PredictPath(eng::Vec3 aim, const ShotBoard& board) const;
    ShotClass Class() const;

    // ---- Gates the aim lines share ---------------------------------------------------
    static bool ShotsLeft();       // the turn flow lets the player aim and shoot
    static bool PathFinderBusy();  // the fly level's elf plans or walks
    static bool PanelOnTop();      // a panel other than the small tutorial one is on top
    static bool WindowOpen();      // a pop-up window is showing
    // The turn flow's presentation hears that aiming began, or ended without a shot.
    static void TellBubbleReady();
    static void TellCancelFireBubble();

    // One physics step of a flight: the folded place it reaches (what the sweep
    // measures from), where the bubble is put (none: it stays), and the unfolded
    // places before and after the step.
    struct FlightStep {
        eng::Vec2 at;
        std::optional<eng::Vec2> place;
        eng::Vec3 before, now;
        bool last = false;  // the flight stops here
    };
    // The whole flight of a shot fired from `origin` along `aim` at the cell `touched`
    // of the shot's trace ({-1, -1}: the path passed the top row), worked out at firing
    // on the board model's grid: the cells' anchors do not move while it flies.
    static std::vector<FlightStep> PlanFlight(eng::Vec3 origin, eng::Vec3 aim, GridPos touched, float offsetStep);

private:
    void Aim();
    bool GatesOpen(const BubbleSpawner& board) const;
    void Fire(BubbleSpawner& board, MapMoveSpawner* scroller);
    void Sweep(const BubbleSpawner& board, ShotClass shot);
    std::string CopiedKey(const BubbleSpawner& board);
    bool IceBooster() const;

    std::vector<FlightStep> flight_;  // planned at firing
    std::size_t flightStep_ = 0;      // the next step to fly
};
