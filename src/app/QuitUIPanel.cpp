/*
 * Asks before a level is left, then carries the leave out. The chosen way sits in the static
 * asked_, which Ask sets before the panel opens, because InitUI needs it for the confirm caption
 * and OnConfirmBtn needs it again to pick the scene.
 */
#include "app/QuitUIPanel.h"

#include "app/LoadingManager.h"
#include "app/UI.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"

void QuitUIPanelBase::SetAllMemberValue() {
    detail.Title_Text = Control<eng::Text>("bg/Title");
    detail.Remark_Text = Control<eng::Text>("bg/Remark");
    detail.ConfirmBtn_Button = BindButton("bg/ConfirmBtn", &QuitUIPanelBase::OnConfirmBtn);
    detail.ConfirmText_Text = Control<eng::Text>("bg/ConfirmBtn/ConfirmText");
    detail.StayBtn_Button = BindButton("bg/StayBtn", &QuitUIPanelBase::OnCloseButton);
    detail.StayText_Text = Control<eng::Text>("bg/StayBtn/StayText");
    detail.CloseButton_Button = BindButton("bg/CloseButton", &QuitUIPanelBase::OnCloseButton);
}

void QuitUIPanel::Ask(Leave how) {
    asked_ = how;
    UI::Instance().OpenPanel(UIPanelType::QuitUI);
}

void QuitUIPanel::InitUI() {
    if (eng::Text* t = detail.Title_Text.get()) t->text = GameUI::Caption("QuitUITitle");
    if (eng::Text* t = detail.Remark_Text.get()) t->text = GameUI::Caption("QuitUIRemark");
    if (eng::Text* t = detail.ConfirmText_Text.get())
        t->text = GameUI::Caption(asked_ == Leave::Home ? "PauseUIHome" : "PauseUIRestart");
    if (eng::Text* t = detail.StayText_Text.get()) t->text = GameUI::Caption("ExitUIStay");
}

void QuitUIPanel::OnConfirmBtn() {
    // A second press while the panel is going would start a second scene load.
    if (leaving_) return;
    leaving_ = true;
    // The second argument stops ClosePanel from resuming the panel below or opening a queued one,
    // since the scene is about to change.
    UI::Instance().ClosePanel(false, true);
    if (asked_ == Leave::Restart) {
        LevelManager::Instance().bRstart = true;
        LoadingManager::Open("GameScene");
    } else {
        LoadingManager::Open("MenuScene");
    }
}
