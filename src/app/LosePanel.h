#pragma once
#include <vector>

#include "app/panels/GeneratedPanelBase.h"

struct LosePanelDetail {
    eng::Ref<eng::Image> bg_Image;
    eng::Ref<eng::Text> Title_Text;
    eng::Ref<eng::Text> Level_Text;
    eng::Ref<eng::Text> scoretext_Text;
    eng::Ref<eng::Button> RestartBtn_Button;
    eng::Ref<eng::Text> RestartText_Text;
    eng::Ref<eng::Button> CloseButton_Button;
};

class LosePanelBase : public GeneratedPanelBase {
protected:
    LosePanelDetail detail;
    void SetAllMemberValue() override;
    virtual void OnRestartBtn() {}
};

// The lose panel (panel type Lose), opened by the fail banner: it stores the
// loss and the run of losses on this level; restarting or closing plays the
// level again.
class LosePanel : public LosePanelBase {
public:
    static inline eng::Ref<LosePanel> panel;
    std::vector<eng::Ref<eng::Node>> Stars;  // the stars reached, shown in order

    // What every lose screen records: the loss, the level's end, and the run
    // of losses on this level.
    static void RecordLoss();

protected:
    void InitUI() override;
    void OnRestartBtn() override;
    void OnCloseButton() override;
    void OnExit() override;
};
