#pragma once
#include <array>
#include <string>

#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// The win window of the map-scene flow: the level, the stars one by one, the
// score, and Next and Close back to the map, where the next level unlocks.
class WinUI : public BaseUI {
public:
    static inline eng::Ref<WinUI> action;
    static constexpr int kFingerFromLevel = 16;  // from here on the hint waits for an idle player

    eng::Ref<eng::RichText> LevelTitle;  // styled: a boss level shows its own title there
    eng::Ref<eng::Node> NextBtn, CloseBtn;
    std::array<eng::Ref<eng::Node>, 3> Stars;  // Star1, Star2, Star3
    std::string fx_winui_starObj;               // the effect template a star wears
    eng::Ref<eng::Text> WinScoreText;
    eng::Ref<eng::Text> WinUITitle, WinUILevelScoreText, WinUINext;
    eng::Ref<eng::Text> AddHuaBiText;  // the flower-coin award
    eng::Ref<eng::Node> fingerObj;     // the hint finger on Next
    eng::Ref<eng::Node> HaopingObj;    // the rate-us button
    eng::Ref<eng::Node> FaceBookObj;   // the social buttons (no social service is connected)
    bool bLoad = false;  // ready for input
    int ifinger = 0;
    int ifingercount = 2;

    EnumUIType GetUIType() const override { return EnumUIType::WinUI; }
    void OnStart() override;

    // The win's record for this flow: the task, the result, the stars and the score.
    static void UpdateWinData();

private:
    void OnNext();
    void OnClose();
    void ShowNext();
    eng::Routine PalyStar();
    eng::Routine Finger();
};
