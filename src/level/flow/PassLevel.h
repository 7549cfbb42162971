#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/board/BubbleKind.h"

namespace eng {
class Image;
class SkeletonAnimation;
class Text;
}  // namespace eng

// The level's goal and its end: the elves to rescue and their flight to the
// goal icon, the single win flag, the plus- and minus-three bubbles, the win
// check after the bonus shots, and the elf character beside the goal counter.
// One per level scene.
class PassLevel : public eng::Component {
public:
    static inline eng::Ref<PassLevel> instance;
    // Set the moment the level is decided as won; one for the whole game,
    // cleared when a level scene starts.
    static inline bool bWin = false;

    // Templates the HUD registers, by resource path.
    static constexpr const char* kFlyElf = "Prefabs/Game/FlyElf";        // a rescued elf on its way to the goal
    static constexpr const char* kStarFx = "Prefabs/Game/GoalStar";      // stars over the goal icon
    static constexpr const char* kCollectFx = "Prefabs/Game/GoalCollect";  // the goal icon takes an elf in
    static constexpr const char* kSweat = "Prefabs/Game/Liuhan";         // the character sweats: few moves left
    static constexpr const char* kMovesBurst = "Prefabs/Game/MovesBurst";  // a plus or minus copy bursts
    static constexpr const char* kLevelUp = "Prefabs/Game/LevelUp";      // a dare-run level is won
    static constexpr const char* kPreWin = "Windows/PreWin";
    static constexpr const char* kPreFail = "Windows/PreFail";

    // ---- Goal -----------------------------------------------------------------
    int iMubiaoSum = 0;          // elves to rescue
    int iNowMubiaoTmpCount = 0;  // elves that have left the board for the goal icon
    int iNowMubiaoCount = 0;     // elves that have arrived
    int iMubiaoType = 0;         // goal icon kind
    int iKillBubbleCount = 0;    // bubbles removed in this level
    int iDownGangCount = 0;      // reported with the tasks; nothing raises it
    int iFaultCombo = 0;         // shots in a row without a match
    int icount = 0;              // polls made by the win check
    // Elf character: a flight started by this shot, a big-group reaction asked
    // for, frames since the player last touched the launcher.
    bool bThisOnePlayAni = false;
    bool bGirlAni_lively1 = false;
    int iNowUpdateWait = 0;
    bool bHappy = false, bHappy2 = false;  // the character's two reaction states
    // The win sequence has started; every later start is ignored.
    bool bWinStarted = false;

    // ---- Scene (the HUD template fills these) ---------------------------------
    eng::Ref<eng::Image> mubiaoIcon;    // goal icon
    eng::Ref<eng::Text> mubiaoText;     // goal counter
    eng::Ref<eng::Node> flyLayer;       // flying elves, in HUD units
    eng::Ref<eng::Node> AddAndCutObj;   // plus and minus copies on the board; the settle watch waits for it
    eng::Ref<eng::SkeletonAnimation> girl;  // the elf character
    float mubiaoTextX = 0;  // the counter's place; a one-digit goal stands 20 left of it

    // Calls out to screens that are not in every build; skipped while unset.
    struct Hooks {
        std::function<void()> movepanel;  // the win screen (WinPanmove), once the bonus is over
        std::function<void()> OpenWinUI;  // the win window, whose gate pays a beaten boss's reward
        std::function<bool()> OpenDareWinUI;  // the dare run's win window; false when it has no template
    };
    static inline Hooks hooks;

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- Goal and win -----------------------------------------------------------
    void InitMubiao();  // level start: win flag off, goal icon and "0/" counter
    // A removed elf bubble: its elf flies to the goal icon (attributes 100 small, 101 big).
    void CreateFlyBubbleObj(eng::Node* obj, KindClass kind);
    // Fly level: the flying elf reached the top; its effect flies to the goal.
    void CreateFlyBubbleObj2();
    void UpdateMubiao();  // one elf arrived
    void FlyOver();       // the level is won: banner, win combo, then the board goes
    // After the bonus shots: waits for the board to settle, then the result.
    eng::Routine IECheckWin();
    // The player gives the level up: the loss is counted and the level ends.
    void GiveUp();

    // ---- Moves --------------------------------------------------------------------
    void AddBushu(eng::Node* obj);  // a plus-three bubble was removed
    void UseBushu(eng::Node* obj);  // a minus-three bubble was removed
    void Liuhan();                  // five moves left: the character sweats
    void KillLiuhan();              // moves were added: the sweat goes

    // ---- Elf character and tallies ---------------------------------------------------
    void GirlAni_lively1(bool b);
    void GirlAni_happy2(bool b);
    void GirlAni_fault(bool b);
    void BubbleFire();
    void BubbleReady();
    void CancelFireBubble();
    void ChangeBubble();
    void SaveKillBubble();
    void SaveUserTask();  // the won level's tallies into the store and the task ladders

    // The removal and fall layers are empty.
    static bool CheckDown();
    // Where the goal icon is, in the flight layer's units.
    eng::Vec3 GoalTarget() const;

    // result screens
    bool bGameStart = false;  // the intro has played: the player may shoot
    bool bOver = false;       // the level was lost on the lose panel

private:
    void WireHooks();
    void Fly(eng::Node* elf);
    void DescObj(eng::Node* elf);
    void Moves(eng::Node* obj, bool plus);
    void SetHappy(bool happy2);  // switches a reaction on; it goes off again 1.5 s later
    void ShowGirl();
    void GoalStars();  // the star effect over the goal icon and the collect sound
    void WinResult();  // the win check's last step outside dare runs
    eng::Routine HappyOff(bool happy2);
    eng::Routine DareNext();
    eng::Routine FinishWin();

    eng::Ref<eng::Node> liuhan_;  // the sweat effect while it shows
};
