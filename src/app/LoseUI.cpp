/*
 * Fills the lose window, records the loss as it opens, and sends the player back to the map.
 * Unlike LosePanel, it has no offer to wait for, so OnStart stores the loss at once. Both exits
 * share `bLoad_`, which lets only the first of them through.
 */
#include "app/LoseUI.h"

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/LosePanel.h"
#include "app/RoutineHost.h"
#include "app/SceneManagers.h"
#include "app/WaitExtantion.h"
#include "data/DataManager.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"

void LoseUI::OnStart() {
    action = this;
    LevelManager& level = LevelManager::Instance();
    for (std::size_t k = 0; k < Stars.size(); ++k)
        if (eng::Node* star = Stars[k].get()) star->SetActive(static_cast<int>(k) < level.iNowStar);
    if (eng::Text* t = LivesText.get()) t->text = std::to_string(DataManager::GetUserDataI("DB_LoveCount"));

    auto caption = [](const auto& text, const std::string& id, const std::string& param = "") {
        // The lambda is generic because the title is a RichText and the others are Text; the cast
        // brings both to the base type.
        BaseUIAnimation::SetLanguageFont(id, static_cast<eng::Text*>(text.get()), param);
    };
    if (level.bBossHuang)
        BaseUIAnimation::SetLanguageFont("蝗虫关卡", LoseUILevelTitle.get());
    else
        caption(LoseUILevelTitle, "LoseUILevelTitle", std::to_string(level.iNowSelectLevelIndex));
    caption(LoseUILevelFailedText, "LoseUILevelFailedText");
    caption(LoseUILevelRestartText, "LoseUILevelRestartText");
    caption(LoseLevelText1, "LoseLevelText1");

    LosePanel::RecordLoss();

    const eng::Ref<LoseUI> self(this);
    if (eng::Node* b = RestartBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->OnRestart(); });
    if (eng::Node* b = CloseBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->OnClose(); });
    // Set last, so a tap does nothing until the window is filled.
    bLoad_ = true;
}

void LoseUI::OnRestart() {
    if (!bLoad_) return;
    bLoad_ = false;
    LevelManager::Instance().bRstart = true;
    SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene);
}

void LoseUI::OnClose() {
    // While clicks are blocked, `bLoad_` stays set and a later tap still works.
    if (!bLoad_ || !BaseUIAnimation::bClickButton) return;
    bLoad_ = false;
    BaseUIAnimation::ClickButton(CloseBtn.get());
    // The wait runs on the shared host, not on this window, so it does not depend on the window
    // staying alive.
    WaitExtantion::Wait(RoutineHost::Instance(), BaseUIAnimation::btnAnimationTime,
                        [] { SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene); });
}
