#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class SpriteRenderer;
class RichText;
class Text;
}  // namespace eng

// The level's HUD: the moves counter and the buy-moves button, the score with
// its floating numbers, feedback texts and combo display, the score bar with
// its three star marks, the goal icons and the boss health bar. One per level
// scene.
class GameUI : public eng::Component {
public:
    static inline eng::Ref<GameUI> instance;

    // Templates the HUD registers, by resource path.
    static constexpr const char* kNowBuyBubble = "Prefabs/UI/NowBuyBubble";  // the buy-moves button
    static constexpr const char* kGameText = "Prefabs/UI/GameText";          // a feedback text (its Text on the root)
    static constexpr const char* kComboBg = "Prefabs/Game/ComboBg";          // the background effect of a combo
    static constexpr const char* kFlyStar = "Prefabs/UI/FlyStar";            // a star flying into the bar
    static constexpr const char* kStarLight = "Prefabs/UI/StarLight";        // the light on a star mark
    static constexpr const char* kLevelEnd = "Prefabs/UI/LevelEnd";          // the end-of-level message

    static constexpr int kMaxShownScore = 9999;
    static constexpr int kBossScoreGapMs = 300;  // at most one boss score shown in this time

    // ---- Score ------------------------------------------------------------------
    int iSkillCountText = 0;  // the level score
    int last_Score = 0;       // what the score text shows
    float iStar1 = 0, iStar2 = 0, iStar3 = 0;
    int iNowStar = 0;         // stars flown into the bar
    int iNoComboCount = 0;    // shots in a row with combo 0
    int iLastCombo = 0;       // last combo of 5 or more shown
    eng::Ref<eng::Node> comboEffect;
    // ---- Moves and boss ----------------------------------------------------------
    bool bLowMoves = false;  // five moves or fewer: the counter throbs
    int iBossHp = 100;
    eng::Ref<eng::Node> nowBuyBubble;  // the buy-moves button while it shows

    // ---- Scene (the HUD template fills these) --------------------------------------
    eng::Ref<eng::Node> bubbleCount;  // the moves counter
    eng::Ref<eng::Text> bubbleCountText;
    eng::Ref<eng::Node> buyBubbleSlot;  // where the buy-moves button goes
    eng::Ref<eng::Node> buyTip;         // the low-moves tip
    eng::Ref<eng::Text> buyTipText;
    eng::Ref<eng::Text> scoreText;
    eng::Ref<eng::Node> scoreBarBg;
    eng::Ref<eng::Image> scoreBar;
    std::array<eng::Ref<eng::Node>, 3> starMarks;
    eng::Ref<eng::Node> scoreGroup;  // score text and bar: the normal top bar
    eng::Ref<eng::Node> bossBar;
    eng::Ref<eng::Image> bossBarFill;
    eng::Ref<eng::Node> mubiaoiCon1, mubiaoiCon2;  // goal: elves, or the flying elf
    eng::Ref<eng::Node> FlyBg;                     // a fly level's rising deadline, a trigger in the view
    eng::Ref<eng::Node> comboView;
    std::array<eng::Ref<eng::Image>, 2> comboDigits;  // tens, units
    float comboViewX = 0;  // where the combo view rests while shown
    eng::Ref<eng::SpriteRenderer> background;  // darkened while a combo lasts
    eng::Ref<eng::Node> windowLayer;           // banners and windows of the level
    eng::Ref<eng::Node> textLayer;             // feedback texts and flying stars

    // Calls out to players and screens not in every build; skipped while unset.
    struct Hooks {
        std::function<void()> BG_play, BG_Combo;               // level and combo music
        std::function<void(int kind, int count)> addRewardAll;  // the store's reward grant
        std::function<void()> GoToFlowerScene;                  // back to the flower mini-game
        std::function<void()> OpenNowBuyBubble, OpenPause;      // windows: the store's extra moves, the pause window
        std::function<bool()> BuyMovesOffered;                  // the extra-moves window exists in this build; unset: it does
        std::function<void(const std::string& key, eng::RichText*)> SetStyledCaption;  // in the player's language
        // boosters
        std::function<void(int n)> LogSKILL_USE;  // logging service: booster n was used
    };
    static inline Hooks hooks;

    void Awake() override;
    void Start() override;

    // ---- Moves ----------------------------------------------------------------------
    // Shows the moves left (never below 0); binit also pulses the counter.
    void LoadBubbleCount(bool binit);
    void ShowBubbleCountText();
    void CreateNowBuyBubble();  // ten moves left: the buy-moves button
    void KillNowBuyBubble();
    void ShowBuyTip();          // ten moves left: the tip under the counter

    // ---- Boss and goal ------------------------------------------------------------------
    void CheckBossLevel();  // a boss level is loading: its health and bar
    void CutHp(int iHp);    // a boss hit
    void ShowGoalIcon(bool bfly);
    void BossReward();  // the boss is beaten: the prizes, then back to the flower game

    // ---- Score --------------------------------------------------------------------------
    void AddScore(int iScore);
    // Adds a bubble's points and shows them over obj.
    void ShowScore(int iScore, eng::Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos);
    // A feedback text ("KillBubble" + iType) at pos, HUD units; adds score.
    void ShowGameText(int iType, eng::Vec3 pos, int score);
    void BubbleCombo(int iCombo);  // the board's combo after a shot
    void WinCombo();               // the combo background for the win
    void InitStarData();
    void UpdateProgressBar();
    void FlyStar(int k);

    // The in-game message a finished level shows until the result screens
    // exist, with a button to play on.
    void ShowLevelEnd(bool win);
    void ClickPause();      // "PauseBtn": the pause window, once the level has started
    void ClickBuyBubble();  // the buy-moves button: the buy-moves window
    static void Music(bool combo);  // the combo track, or back to the level track

    // ---- The arithmetic of the bar and the floating numbers ------------------------------
    struct BarState {
        float fill = 0;
        int stars = 0;  // reached: the score is above the threshold
    };
    // The bar for score s; thresholds that are zero or do not rise are taken
    // as rising, so the bar never divides by zero and never runs backwards.
    static BarState StarBar(float s, float t1, float t2, float t3);
    struct DigitLayout {
        std::vector<float> offsets;  // x of each digit, most significant first
        float scale = 1;
    };
    static DigitLayout ScoreDigits(int score);

    // The caption of a text id, with "LEVELID" replaced by param when given.
    static std::string Caption(const std::string& id, const std::string& param = "");

    // ---- Boosters (GameUISkills.cpp) ------------------------------------------------------
    static constexpr const char* kSkillObj = "Prefabs/UI/SkillObj";        // a booster button
    static constexpr const char* kSkillImgObj = "Prefabs/UI/SkillImgObj";  // the icon pop-up of a presentation
    static constexpr const char* kFxMaxLine = "Prefabs/UI/fx_prop1_MaxLine";
    static constexpr const char* kFxBubble3 = "Prefabs/UI/fx_prop2_Bubble3";
    static constexpr const char* kFxAddBubble = "Prefabs/UI/fx_prop3_addBubble";
    static constexpr int kAddBubbleMoves = 10;
    // Pre-level boosters 0 to 3 consumed for this level and still to present.
    bool bGangSkill = false, bMaxLine = false, bBubble3 = false, bAddBubble = false;
    bool bUseSkill = false;  // a presentation is running: no shot meanwhile
    int skilliRand = 0;      // booster 0's barrel draw, 1 to 100 (0 until drawn)
    eng::Ref<eng::Node> SkillFather;  // holds the three booster buttons
    std::string SkillObj = kSkillObj;
    std::array<eng::Ref<eng::Node>, 3> LSelectSkillObj;
    std::string SkillImgObj = kSkillImgObj;
    std::string fx_prop1_MaxLine = kFxMaxLine, fx_prop2_Bubble3 = kFxBubble3, fx_prop3_addBubble = kFxAddBubble;
    eng::Ref<eng::Node> DownBgObj;  // the launcher bar as the HUD sees it; presentations play on its parent

    void LoadSkill();         // the three booster buttons
    void ResSkillCount(int i);  // 100: every button; 1 to 3 a button, 4 to 6 a booster
    void InitUserSkillAni();  // the ready-go banner has gone: the ticked boosters take effect
    void GameOutUseSkill();   // the ticked boosters are spent and flagged
    void Skill1();            // presentations of boosters 1, 2, 3 and 0
    void Skill2();
    void Skill3();
    void Skill4();
    // The ready-go banner opens: booster 0's barrel draw, and the free boosters
    // that repeated losses granted.
    void ReadyGoSkills();
    // Booster 0's barrel for the draw r among those switched on, in the fallback order; 0 for none.
    static int SkillBarrel(int r, const std::function<bool(int)>& on);
    // The barrels a free booster 0 may charge for the draw r: all but the one r prefers, those on.
    static std::vector<int> GrantBarrels(int r, const std::function<bool(int)>& on);
    // The tutorial levels whose start-window booster n costs nothing.
    static bool FreeStartSkill(int level, int n);
    // The scene's level-side booster calls go to this HUD.
    static void ConnectSkills();

private:
    void NextSkill(int after);  // the next flagged presentation after booster `after`
    void BeginPresentation(int n);
    eng::Node* SkillLayer() const;
    eng::Node* SkillEffect(const std::string& path) const;
    eng::Routine Skill1Routine();
    eng::Routine Skill4Routine();
    void ChargeBarrel(int n);

    void WireHooks();
    void ShowComboNumber(int iCombo);
    eng::Routine BossScore(int iScore, int row, int col, bool isMuTong, float dtime, bool bPos);
    eng::Routine BossRewardRoutine();

    eng::Ref<eng::Node> levelEnd_;  // the end-of-level message once shown
};
