#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// One of the four barrels under the board (1, 2, 4 and 5; there is no
// barrel 3). Falling bubbles and energy balls land in it; every catch scores
// and fills it. A barrel the level switches on charges up to iScore points,
// and once charged a tap on it turns the front launcher bubble into the
// barrel's power (MuTong2 reads the tap).
class MuTong : public eng::Component {
public:
    static constexpr float kFullFill = 0.66f;   // local height of the fill when charged
    static constexpr float kBobHeight = 0.8f;   // the charge indicator's idle bob goes up to here
    static constexpr float kBobTime = 2;
    static constexpr float kSplashGap = 0.2f;   // a burst of catches shows one splash
    static constexpr float kEntryFxTime = 1.2f;
    static constexpr float kSplashFxTime = 2;
    static constexpr float kDrainTime = 1;      // the fill runs out after a use

    std::int32_t mtIndex = 1;  // 1, 2, 4 or 5
    bool isSkill = false;      // switched on in this level
    std::int32_t mtScore = 0;  // caught since the last use: the charge
    std::int32_t iScore = 800;
    std::int32_t iWinScore = 1000;  // the next catch during the win phase
    float time = 0;                 // game time of the last splash

    eng::Ref<eng::Node> MT;       // the touch node (carries MuTong2)
    eng::Ref<eng::Node> mask;     // the fill level
    eng::Ref<eng::Node> maskObj;  // the charge indicator holding mask and the glow
    eng::Ref<eng::Node> liveGlow;
    eng::Ref<eng::Node> shouzhi;  // the tutorial's finger
    // Effect templates, by resource path.
    std::string rudai;            // where a bubble enters
    std::string Rudai_fz;         // splash on the barrel
    std::string par_jinenglight;  // glow of a charged barrel
    std::string juneng;           // energy on the launcher when the barrel is used

    // Calls into the tutorial, the HUD, the store, the window framework, the
    // turn flow, the fire sound and the logging service. Each is skipped while
    // unset (a missing window framework counts as no pop-up open); the game
    // scene fills what exists.
    struct Hooks {
        std::function<void()> SkillOk;      // tutorial: catches have charged a barrel
        std::function<void()> OpenSkillUI;  // tutorial: a purchase was asked for
        std::function<void()> useSkill;     // tutorial: a barrel was used
        std::function<void(int iType)> SetGangType;  // HUD: the barrel the purchase panel offers
        std::function<void()> OpenBuyGangUI;         // store: the purchase panel
        std::function<bool()> GetNowOpenUI;          // a pop-up window is open
        std::function<bool()> bGameStart;            // turn flow: the level has started
        std::function<void()> SoundFirePlay;
        std::function<void(int mtIndex)> LogUseGang;
    };
    static inline Hooks hooks;

    // The scene's barrel n (the nodes MT1, MT2, MT4, MT5), or null.
    static MuTong* Barrel(int n);

    void Awake() override;
    void Start() override;

    eng::Routine init();
    void PlayMoveY(float delay);  // the charge indicator's idle bob
    void RuDai(eng::Vec3 pos);    // a falling bubble entered the mouth at pos
    void AddScore();              // one catch
    void AddSkill();              // full charge at once (booster, purchase, tutorial)
    void UseSkill();
    bool Charged() const { return mtScore >= iScore; }

    // The HUD's request to buy barrel iType's charge: ignored while a pop-up
    // window is open or the level is won.
    static void BuyGang(int iType);
    static bool PopUpOpen();

private:
    void SetFill(float height);
    void ShowCharged();  // the glow and the particles, once
    static inline std::array<eng::Ref<MuTong>, 6> barrels_;
};
