#pragma once
#include <functional>
#include <vector>

#include "app/panels/GeneratedPanelBase.h"
#include "engine/Routine.h"

class PlaySkillSelect;

struct PlayPanelDetail {
    eng::Ref<eng::Text> Title_Text;
    eng::Ref<eng::Text> Remark_Text;
    eng::Ref<eng::Button> StartBtn_Button;
    eng::Ref<eng::Text> StartText_Text;
    eng::Ref<eng::Button> AdBtn_Button;
    eng::Ref<eng::Button> CloseButton_Button;
    eng::Ref<eng::Node> ArrowGuide;
    eng::Ref<eng::Node> LoveFly;
};

class PlayPanelBase : public GeneratedPanelBase {
protected:
    PlayPanelDetail detail;
    void SetAllMemberValue() override;
    virtual void OnStartBtn() {}
    virtual void OnTovrikAdBtn2() {}
};

// The level start panel (panel type Play): the level and its goal, the four
// pre-level booster slots with the tutorial's hint, and the start button that
// sends a life flying and changes to the level, when a life is there to send.
class PlayPanel : public PlayPanelBase {
public:
    static inline eng::Ref<PlayPanel> panel;
    static constexpr const char* kSlotTemplate = "Prefabs/UI/SelectSkillObj";
    static constexpr float kFlightSeconds = 0.7f;

    eng::Ref<eng::Node> SelectSkillFather;
    std::vector<eng::Ref<PlaySkillSelect>> skills;
    int ClickGuide = 0;
    bool bLoveFly = false;
    bool isChangeScene = false;

    // The slot a level's hint points at (1 to 3, 4 for slot 0), 0 for none.
    static int HintFor(int level);
    // What every start screen shares: the hint set over its slot (returned),
    // and the four slots under `father`, with the screen's flight and hint.
    static int PlaceHint(eng::Node* hint, int level);
    static void BuildSlots(eng::Node* father, std::vector<eng::Ref<PlaySkillSelect>>& skills, std::function<bool()> loveFly,
                           std::function<int&()> clickGuide);

    void NewOnStartBtn() { StartBtn_(true); }
    void RewardPlayGame() { StartBtn_(true); }
    void NewOnTovrikAdBtn2() { OnTovrikAdBtn2(); }
    void OnResume() override;
    void OnExit() override;
    void OnUpdate() override;

protected:
    void InitUI() override;
    void OnStartBtn() override { StartBtn_(true); }
    void OnTovrikAdBtn2() override;
    void OnCloseButton() override;

private:
    void StartBtn_(bool b);
    void StartGM();
    eng::Routine StartRoutine();
};
