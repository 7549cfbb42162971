#pragma once
#include <optional>
#include <functional>
#include <string>

#include "app/UIPanelType.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// The start-up component on the persistent node "InitGame": it waits for the
// purchase manager, the sound player and the platform bridge, loads the tables,
// repairs and seeds the saved state and fills the scene registry. The login
// screen's start button works once it is done (bStartFlag).
class ContentError;

class InitGame : public eng::Component {
public:
    static inline eng::Ref<InitGame> Action;

    // Build switches, fixed for this build (the window framework keeps its own
    // copies in BaseUIAnimation::hooks).
    static constexpr bool bChinaVersion = true;  // the regional edition
    // This edition's booster purchase panel.
    static constexpr UIPanelType BoosterPurchasePanel() { return bChinaVersion ? UIPanelType::BuySkillUIChina : UIPanelType::BuySkillUI; }
    static constexpr bool bEnios = true;         // the English iOS edition

    static inline bool bStartFlag = false;

    // A shipped file start-up cannot do without is broken: start-up stops and
    // the failure scene names the file and the problem and offers to quit.
    struct StartFailure {
        std::string file, problem;
        bool empty() const { return file.empty(); }
    };
    static inline StartFailure startFailure;
    static constexpr const char* kFailureScene = "StartFailure";
    static void StopStartUp(const ContentError& e);
    // One marker per start-up step, for diagnostics.
    static inline std::string Logstrwww;
    // Set for runs that must replay exactly: the device identifier is then drawn from it.
    static inline std::optional<unsigned> deviceIdSeed;

    // Players and services of later features that start-up and the result
    // screens call; each call is skipped while unset.
    struct Hooks {
        std::function<void()> bOpenHua;      // the flower mini-game unlock
        std::function<void()> wwwGetBubble;  // the daily bubble gift
        std::function<void()> ShowInt;       // an interstitial advert, under the advert manager's limit
        std::function<void()> BG_menu, BG_play, BG_Over;  // the map, level and result music
        std::function<void()> StopMusic;     // the current track stops
        std::function<void()> SendTovrikCheck;  // the operator confirms the rating offer
    };
    static inline Hooks hooks;
    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }

    eng::Ref<eng::Node> InitAndroidObj;  // the platform bridge

    // A second start-up node removes itself; the first one stays across scene loads.
    void Awake() override;
    // The first scene is up: the start-up entry runs.
    void Start() override;

    // The start-up entry; again after a cloud-save restore.
    void StartTow();
    void init_Game();
    eng::Routine IEInit();
    // The purchase manager, the sound player and the platform bridge are all ready.
    static bool CheckInit();
    // Every booster is open on the regional edition.
    static void OpenSkill();
    // The first start's moment and day stamps, kept from then on.
    static void InitFistLoginGameDay();
};
