#pragma once
#include "app/panels/GeneratedPanelBase.h"

struct ExitUIPanelDetail {
    eng::Ref<eng::Text> Title_Text;
    eng::Ref<eng::Text> Remark_Text;
    eng::Ref<eng::Button> QuitBtn_Button;
    eng::Ref<eng::Text> QuitText_Text;
    eng::Ref<eng::Button> StayBtn_Button;
    eng::Ref<eng::Text> StayText_Text;
    eng::Ref<eng::Button> CloseButton_Button;
};

class ExitUIPanelBase : public GeneratedPanelBase {
protected:
    ExitUIPanelDetail detail;
    void SetAllMemberValue() override;
    virtual void OnQuitBtn() {}
};

// The panel that leaves the game (panel type ExitUI), offered by the back key on the
// screens outside a level. Progress is already saved; quitting writes it once more.
class ExitUIPanel : public ExitUIPanelBase {
protected:
    void InitUI() override;
    void OnQuitBtn() override;
};
