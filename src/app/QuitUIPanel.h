#pragma once
#include "app/panels/GeneratedPanelBase.h"

struct QuitUIPanelDetail {
    eng::Ref<eng::Text> Title_Text;
    eng::Ref<eng::Text> Remark_Text;
    eng::Ref<eng::Button> ConfirmBtn_Button;
    eng::Ref<eng::Text> ConfirmText_Text;
    eng::Ref<eng::Button> StayBtn_Button;
    eng::Ref<eng::Text> StayText_Text;
    eng::Ref<eng::Button> CloseButton_Button;
};

class QuitUIPanelBase : public GeneratedPanelBase {
protected:
    QuitUIPanelDetail detail;
    void SetAllMemberValue() override;
    virtual void OnConfirmBtn() {}
};

// The level's quit panel (panel type QuitUI): asks before a level is left, then goes
// through the loading overlay: "Home" loads "MenuScene", "Restart" reloads "GameScene".
class QuitUIPanel : public QuitUIPanelBase {
public:
    enum class Leave { Home, Restart };
    // Opens the panel asking to leave the level this way.
    static void Ask(Leave how);

protected:
    void InitUI() override;
    void OnConfirmBtn() override;

private:
    static inline Leave asked_ = Leave::Home;
    bool leaving_ = false;
};
