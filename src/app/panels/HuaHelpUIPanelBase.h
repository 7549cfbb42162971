/*
 * Declares the control references of the flower help page and the base class that fills them.
 */
#pragma once
#include "app/panels/GeneratedPanelBase.h"

struct HuaHelpUIPanelDetail {
    eng::Ref<eng::Image> bg_Image;
    eng::Ref<eng::Button> CloseButton_Button;
};

class HuaHelpUIPanelBase : public GeneratedPanelBase {
protected:
    /* A reference stays null when its control is missing from the template. */
    HuaHelpUIPanelDetail detail;
    void SetAllMemberValue() override;
};
