#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Node;
}

// The game's advert controller (one for the whole run, on the persistent node
// "AdManager"): when an interstitial may show, the banner, and the prizes of
// rewarded videos.
class AdManager : public eng::Component {
public:
    static inline eng::Ref<AdManager> instance;
    static constexpr const char* kTemplate = "AdManager";

    // The range of the rest period after an interstitial, in seconds (the upper bound excluded).
    int MinimumToShowInt = 60;
    int MaxmumToShowInt = 120;
    int runDumbTime = 0;  // the rest period drawn for the last request
    bool CanShow = false;
    bool isFirstTime = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The first request of a run shows at once; later ones draw a rest period
    // and show only outside one. Requests during a rest period are dropped.
    void ShowInt();
    void ShowBanner();
    void HideBanner();

    // ---- Video prizes ---------------------------------------------------------
    // The prize of a finished video for the context the flags name.
    static void AdReward(bool success);
    // The "playvideo" row the draw r (below the weights' sum) picks.
    static int PlayVideoRow(int r);
    // The sum of the weights, each counted one more.
    static int PlayVideoWeights();
    // The start screen's prize of "playvideo" row `row`: one booster, ticked
    // for the coming level when it is one of boosters 0 to 3.
    static void PlayPrize(int row, eng::Node* shownAt);
    // The home prize for the draw r (0 to 99): 5 lives below 21, else 10 gold.
    static void HomePrize(int r, eng::Node* shownAt);

    // ---- The video ladder -----------------------------------------------------
    static constexpr int kLadderSteps = 9;
    static constexpr int kLadderRest = 600;  // seconds between two ladder videos
    // The step on offer (1 to 9) and whether it is free now.
    static int LadderStep();
    static bool LadderFree();
    // Grants the step's prize and moves the ladder on: the next step after the
    // rest period, the first again after the ninth.
    static void LadderReward(eng::Node* shownAt);
    // The kind and amount of a "videoReward" row.
    static std::pair<int, int> LadderPrize(int step);

private:
    eng::Routine Rest(int seconds);
};
