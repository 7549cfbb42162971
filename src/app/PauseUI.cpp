#include "app/PauseUI.h"

#include <functional>

#include "app/BackKey.h"
#include "app/BtnAnimationBase.h"
#include "app/QuitUIPanel.h"
#include "level/flow/LevelManager.h"

void PauseUI::OnStart() {
    action = this;
    bPause = true;
    const eng::Ref<PauseUI> self(this);
    BackKey::Closes(*this, [self] { if (self) self->Resume(); });
    auto bind = [](const eng::Ref<eng::Node>& button, std::function<void()> click) {
        if (eng::Node* b = button.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, std::move(click));
    };
    bind(ResumeBtn, [self] { if (self) self->Resume(); });
    bind(RestartBtn, [] { QuitUIPanel::Ask(QuitUIPanel::Leave::Restart); });
    bind(HomeBtn, [] { QuitUIPanel::Ask(QuitUIPanel::Leave::Home); });
    // A dare level is not played again on the same moves: leaving it ends the run.
    if (eng::Node* restart = RestartBtn.get())
        restart->SetActive(!LevelManager::IsDareLevel(LevelManager::Instance().iNowSelectLevelIndex));
}

void PauseUI::Resume() {
    if (closing_) return;
    closing_ = true;
    CloseUI();
}

void PauseUI::OnDestroy() {
    // Whether it closed or went with its scene, the next shot must not find the game paused.
    bPause = false;
    BaseUI::OnDestroy();
}
