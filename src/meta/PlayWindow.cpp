/*
 * Runs one start window that can be shown again and again: show resets its state for a level, and
 * hide plays it out and leaves the rest to the Leave coroutine. Depending on isChangeScene, Leave
 * either deactivates the node for the next show or opens the loading overlay and destroys it. The
 * slots are built on the first show that gets that far and only refreshed afterwards.
 */
#include "meta/PlayWindow.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/LoadingManager.h"
#include "app/PlaySkillSelect.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/flow/LevelManager.h"
#include "meta/BtnManager.h"
#include "meta/PlayPanel.h"

namespace {
using DM = DataManager;
}

void PlayWindow::Awake() { instance = eng::Ref<PlayWindow>(this); }

void PlayWindow::show(int level) {
    node()->SetActive(true);
    if (eng::Text* t = levelTxt.get()) t->text = "Level : " + std::to_string(level);
    if (eng::CanvasGroup* g = Popup.get()) {
        // The start values are set before the tweens, so a window shown again pops in from 0.6 of
        // its size however it was left.
        g->alpha = 0;
        eng::DOFade(g, 1, 0.5f);
        g->node()->SetLocalScale(0.6f);
        eng::DOScale(g->node(), 1, 0.3f);
    }
    levelNumber = levelNumb = level;
    LevelManager::Instance().iNowSelectLevelIndex = level;
    for (int i = 0; i < 4; ++i) DM::SaveUserDate("DB_Skill_Select_" + std::to_string(i), 0);
    DataManager& dm = DataManager::Instance();
    dm.bAdRewardPlay = dm.bAdRewardLose = dm.bAdRewardHome = dm.PlayGameOpenSale = false;
    // The same object comes back after a plain hide, so what the last visit left in these flags
    // has to go, or StartLevel could ignore the button.
    bLoveFly = isChangeScene = false;
    if (level > 0 && level > DM::GetUserDataI("DB_iNowPassLevelID") + 1) {
        if (UI* ui = UI::TryInstance()) ui->ClosePanel(true, false);
        return;
    }
    ClickGuide = PlayPanel::PlaceHint(ArrowGuide.get(), level);
    LoadSelectSkill();
}

void PlayWindow::LoadSelectSkill() {
    if (boostersIsSeted) {  // built on the first show: the counts may have changed since
        for (const eng::Ref<PlaySkillSelect>& s : skills)
            if (PlaySkillSelect* slot = s.get()) {
                slot->LoadSKillType();
                slot->LoadSKillCount();
            }
        return;
    }
    boostersIsSeted = true;
    // The lambdas read bLoveFly and ClickGuide through the Ref at each call, so slots built once
    // also serve later shows with another level and hint.
    const eng::Ref<PlayWindow> self(this);
    PlayPanel::BuildSlots(SelectSkillFather.get(), skills, [self] { return !self || self->bLoveFly; }, [self]() -> int& {
        static int none = 0;
        return self ? self->ClickGuide : none;
    });
}

void PlayWindow::Update() {
    if (eng::Node* hint = ArrowGuide.get(); hint && ClickGuide == 0 && hint->activeSelf()) {
        // The hint's bob loops without end, so it is stopped before the node is hidden.
        eng::Tweens::Kill(hint);
        hint->SetActive(false);
    }
}

void PlayWindow::StartLevel() {
    if (ClickGuide > 0 || bLoveFly) return;
    if (LevelManager::Instance().EffectiveLove() < DataManager::Instance().iLoveUse) {
        BtnManager::OpenLivesOffer();
        return;
    }
    // Raised before the window starts to leave, so presses during the closing animation do not
    // start a second exit.
    bLoveFly = true;
    BaseUIAnimation::PlaySound("ui_life_fly");
    hide(true);
}

void PlayWindow::hide(bool exit) {
    if (eng::CanvasGroup* g = Popup.get()) {
        eng::DOFade(g, 0, 0.3f);
        eng::DOScale(g->node(), 0, 0.5f)->SetEase(eng::Ease::InOutBack);
    }
    // Leave reads this after its first wait, so it must be set before the coroutine starts.
    isChangeScene = exit;
    StartCoroutine(Leave());
}

eng::Routine PlayWindow::Leave() {
    // Lasts as long as the shrink; the fade is over after 0.3 seconds. A start waits 0.1 more, so
    // loading begins about 0.6 seconds after the press.
    co_await eng::WaitForSeconds(0.5f);
    if (!isChangeScene) {
        node()->SetActive(false);
        co_return;
    }
    co_await eng::WaitForSeconds(0.1f);
    LoadingManager::Open("GameScene");
    eng::Destroy(node());
}
