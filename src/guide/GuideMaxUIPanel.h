#pragma once
#include "app/panels/GeneratedPanelBase.h"
#include "engine/Routine.h"

struct GuideMaxUIPanelDetail {
    eng::Ref<eng::Text> Title_Text;
    eng::Ref<eng::Image> Picture_Image;
    eng::Ref<eng::Text> Remark_Text;
    eng::Ref<eng::Button> NextBtn2_Button;
    eng::Ref<eng::Text> Label_Text;
    eng::Ref<eng::Button> CloseBtn_Button;
};

class GuideMaxUIPanelBase : public GeneratedPanelBase {
protected:
    GuideMaxUIPanelDetail detail;
    void SetAllMemberValue() override;
    virtual void OnNextBtn2() {}
};

// The big guide panel (GuideMaxPanel): the level's title, the picture of what
// it brings and a line about it. The shot waits while it shows; its close
// frees the shot and, when the script asked for it, moves the script on.
class GuideMaxUIPanel : public GuideMaxUIPanelBase {
public:
    static inline eng::Ref<GuideMaxUIPanel> panel;

    eng::Node* NextButton() const;

protected:
    void InitUI() override;
    void OnNextBtn2() override;
    void OnCloseButton() override;

private:
    eng::Routine IEClose(bool afterBounce);
};
