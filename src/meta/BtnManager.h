#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Node;
}
class LevelBtnScript;
class LevelBtnScriptMin;

// The level buttons and the dots between them, built page by page as pages
// come into view; the marker over the next level and its walk when a level is
// passed for the first time; the start panel's openings after an unlock.
class BtnManager : public eng::Component {
public:
    static inline eng::Ref<BtnManager> action;
    static inline bool bClickBtn = true;  // level buttons take taps
    // The prize the level prize window grants.
    static inline int iLevelRewardLevelID = 0, iLevelRewardID = 0, iLevelRewardCount = 0;
    static constexpr const char* kButtonTemplate = "Prefabs/Map/LevelBtn";
    static constexpr const char* kDotTemplate = "Prefabs/Map/LevelBtnMin";
    static constexpr float kMarkerRaise = 46;  // the marker stands this far above a button's centre

    std::vector<eng::Ref<LevelBtnScript>> LBtnObj;                       // index = level - 1
    std::vector<std::array<eng::Ref<LevelBtnScriptMin>, 3>> LBtnObjMin;  // the dots after each level
    std::vector<int> LMapCount;                                          // layout rows per page
    int iMapIndex = 0;
    int iGirlNextID = 0;  // index in LBtnObj the marker walks to
    eng::Ref<eng::Node> GirlObj;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the buttons and dots of page `page` (0-based) once.
    void CreateMapBtn(int page);
    void GoMap(int iIndex);
    // Where the marker stands, in content units.
    eng::Vec3 MarkerPoint() const;
    // The walk from the passed button through its dots to the next one.
    void GirlMove(bool bFlag);
    void Unlocked(bool b);

    // The level start panel for the selected level, unless the lives offer
    // takes its place (btype: asked right after an unlock).
    static void OpenPlayOrOffer(bool btype);
    // The start-panel opening rule; afterRestart adds its own first step.
    static void OpenPlayPanel(bool afterRestart);
    // The lives purchase, or until the store exists the "no lives" panel.
    static void OpenLivesOffer();

private:
    eng::Routine UnlockAfterStart();
    eng::Routine Walk(std::vector<eng::Vec3> path);
    eng::Routine OpenAfterUnlock();
    void OpenUnlockPanel();
    static void ShowMapRewardForced_guidance();
    eng::Vec3 ButtonPoint(int level) const;
    std::vector<bool> built_;
};
