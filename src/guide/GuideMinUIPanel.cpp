/*
 * Shows the one-line hint and picks its text from the level and, on level 5, the guide step. On
 * ordinary levels GameGuide closes it; from kFirstBossLevel on, OnUpdate closes it at a touch and
 * frees the shot.
 */
#include "guide/GuideMinUIPanel.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "engine/Input.h"
#include "guide/GameGuide.h"
#include "level/flow/LevelManager.h"

void GuideMinUIPanelBase::SetAllMemberValue() {
    eng::Node* mask = node()->Find("mask");
    detail.mask = eng::Ref<eng::Node>(mask);
    detail.Remark_Text = Control<eng::Text>("bg/Remark");
}

void GuideMinUIPanel::InitUI() {
    panel = eng::Ref<GuideMinUIPanel>(this);
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    const UIHooks& hooks = BaseUIAnimation::hooks;
    if (hooks.OpenAndClickBtn) hooks.OpenAndClickBtn("GuideMinUI" + std::to_string(level));
    if (eng::Node* mask = detail.mask.get()) mask->SetActive(false);
    DataManager::Instance().bUiIsOpen = false;
    if (hooks.ResInvitationObj) hooks.ResInvitationObj();
    const GameGuide* guide = GameGuide::Instance.get();
    // Level 5 shows two hints: step 1 reads "GuideMin1Remark5", later steps "GuideMin2Remark5".
    // The step must therefore be raised before the hint is opened.
    const bool barrelHint = level == 5 && guide && guide->iGuideStep != 1;
    const std::string key = barrelHint ? "GuideMin2Remark5" : "GuideMin1Remark" + std::to_string(level);
    if (eng::Text* t = detail.Remark_Text.get()) t->text = BaseUIAnimation::LanguageText(key);
}

void GuideMinUIPanel::OnUpdate() {
    if (!eng::Input::GetMouseButtonDown(0) || LevelManager::Instance().iNowSelectLevelIndex < GameGuide::kFirstBossLevel) return;
    UI* ui = UI::TryInstance();
    // Only while it is the hint on top: a touch meant for a panel above it is that panel's.
    if (!ui || ui->GetTopPanelType() != UIPanelType::GuideMinPanel) return;
    // Ends the hold that BossScript began when it opened this hint.
    if (GameGuide* guide = GameGuide::Instance.get()) guide->isCanShoot = true;
    ui->ClosePanel(true, false);
}
