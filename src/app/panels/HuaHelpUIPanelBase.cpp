/*
 * Looks up the help page's background and close button by path and sends the button's click to
 * OnCloseButton.
 */
#include "app/panels/HuaHelpUIPanelBase.h"

void HuaHelpUIPanelBase::SetAllMemberValue() {
    detail.bg_Image = Control<eng::Image>("bg");
    detail.CloseButton_Button = BindButton("bg/CloseButton", &HuaHelpUIPanelBase::OnCloseButton);
}
