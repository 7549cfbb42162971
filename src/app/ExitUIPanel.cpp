/*
 * Fills the quit confirmation and carries out the answer. SetAllMemberValue looks the controls up
 * by node path and stores them in detail; InitUI then writes the captions through those
 * references, so it has to run second. A text that was not found is skipped.
 */
#include "app/ExitUIPanel.h"

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "level/hud/GameUI.h"

void ExitUIPanelBase::SetAllMemberValue() {
    detail.Title_Text = Control<eng::Text>("bg/Title");
    detail.Remark_Text = Control<eng::Text>("bg/Remark");
    detail.QuitBtn_Button = BindButton("bg/QuitBtn", &ExitUIPanelBase::OnQuitBtn);
    detail.QuitText_Text = Control<eng::Text>("bg/QuitBtn/QuitText");
    // Staying and closing share one handler, so both buttons act alike.
    detail.StayBtn_Button = BindButton("bg/StayBtn", &ExitUIPanelBase::OnCloseButton);
    detail.StayText_Text = Control<eng::Text>("bg/StayBtn/StayText");
    detail.CloseButton_Button = BindButton("bg/CloseButton", &ExitUIPanelBase::OnCloseButton);
}

void ExitUIPanel::InitUI() {
    if (eng::Text* t = detail.Title_Text.get()) t->text = GameUI::Caption("ExitUITitle");
    if (eng::Text* t = detail.Remark_Text.get()) t->text = GameUI::Caption("ExitUIRemark");
    if (eng::Text* t = detail.QuitText_Text.get()) t->text = GameUI::Caption("QuitUIQuitbtn");
    if (eng::Text* t = detail.StayText_Text.get()) t->text = GameUI::Caption("ExitUIStay");
}

void ExitUIPanel::OnQuitBtn() {
    // Saving comes first, so the preferences are written before the application begins to shut
    // down.
    eng::PlayerPrefs::Save();
    eng::Application::Quit(0);
}
