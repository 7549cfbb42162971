/*
 * Runs the start screen as a window, using PlayPanel's static functions for the hint and the
 * slots. OnStart settles the level, fills the texts and stars, and wires the buttons; _ClickStart
 * then either changes the scene at once, with no flight to wait for, or closes the window and
 * opens the lives offer. In the second case bAutoPlayGame stays set, so that a later OnStart can
 * start the level without a press.
 */
#include "meta/PlayUI.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/InitGame.h"
#include "app/SceneManagers.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "meta/BtnManager.h"
#include "meta/MapUI.h"
#include "meta/PlayPanel.h"

namespace {
using DM = DataManager;
}

void PlayUI::OnStart() {
    action = eng::Ref<PlayUI>(this);
    DataManager& dm = DataManager::Instance();
    dm.bplayExitMap = dm.bGrilMoveing = dm.bLevel3OpenPlay = false;
    LevelManager& lm = LevelManager::Instance();
    int level = lm.iNowSelectLevelIndex;
    const int passed = DM::GetUserDataI("DB_iNowPassLevelID");
    // A selection of 0 with 7 levels passed means level 8; a selected level 9 would be locked, and
    // the window closes.
    if (level <= 0) level = passed + 1;
    if (level > passed + 1) {
        ClosePlayUI();
        return;
    }
    ClickGuide = PlayPanel::PlaceHint(ArrowGuide.get(), level);
    auto caption = [](const eng::Ref<eng::Text>& text, const std::string& id, const std::string& param = "") {
        if (eng::Text* t = text.get()) t->text = GameUI::Caption(id, param);
    };
    caption(Title, "PlayUILevelTitle", std::to_string(level));
    caption(Remark, "PlayUIRemark", ::Cell(dm.dDataLevelTypeAndRemark, std::to_string(level), "sRemark"));
    caption(StartText, "PlayUIStarBtnText");
    caption(FaceBookConAwardText, "PlayUIFaceBookConAwardText");
    caption(FaceBookConn, "PlayUILevelFaceBookConn");
    const int stars = UserManager::Instance().GetLevelStar(level);
    // Lit from index 0 up: with 2 stars, entries 0 and 1 show and entry 2 is hidden.
    for (size_t k = 0; k < Stars.size(); ++k)
        if (eng::Node* s = Stars[k].get()) s->SetActive(static_cast<int>(k) < stars);
    // The video button belongs to the editions with adverts on the start screen.
    if (eng::Node* ad = AdBtn.get()) ad->SetActive(InitGame::bChinaVersion && !InitGame::bEnios);

    const eng::Ref<PlayUI> self(this);
    // The saved slot flags are not zeroed first, unlike in PlayPanel, so boosters ticked before
    // this window opened come up ticked again.
    PlayPanel::BuildSlots(SelectSkillFather.get(), skills, [self] { return !self || self->bLoveFly; }, [self]() -> int& {
        static int none = 0;
        return self ? self->ClickGuide : none;
    });
    // The callbacks hold a Ref, so a press that arrives after the window is gone does nothing.
    if (eng::Node* b = StartBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->_ClickStart(); });
    if (eng::Node* b = CloseBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->ClosePlayUI(); });

    // Back from the lives purchase with a life: the level starts at once.
    if (dm.bAutoPlayGame) {
        // Lowered before the attempt, so one request gives one start at most. The check on lives
        // keeps _ClickStart out of its other branch, which would raise the flag again and open the
        // lives offer. A hint still waiting for its tick holds this start back too.
        dm.bAutoPlayGame = false;
        if (lm.EffectiveLove() >= dm.iLoveUse) _ClickStart();
    }
}

void PlayUI::Update() {
    if (eng::Node* hint = ArrowGuide.get(); hint && ClickGuide == 0 && hint->activeSelf()) hint->SetActive(false);
}

void PlayUI::_ClickStart() {
    if (ClickGuide > 0 || bLoveFly) return;
    BaseUIAnimation::PlaySound("ButtonClick");
    DataManager& dm = DataManager::Instance();
    if (LevelManager::Instance().EffectiveLove() >= dm.iLoveUse) {
        // Raised before the scene change, so a second press cannot start it again.
        bLoveFly = true;
        if (MapUI* map = MapUI::action.get()) map->LoadLove();
        if (BaseUIAnimation::hooks.CameraBlurOff) BaseUIAnimation::hooks.CameraBlurOff();
        SceneManagers::Instance().ChangeScene(EnumSceneType::GameScene);
        return;
    }
    dm.bAutoPlayGame = true;
    DataManager::SelectLevel = 0;
    ClosePlayUI();
    BtnManager::OpenLivesOffer();
}

void PlayUI::ClosePlayUI() {
    // Several paths lead here, from a locked level to the close button, and the check keeps the
    // closing animation from being started twice.
    if (state() == EnumObjectState::Closing) return;
    BaseUIAnimation::ReleaseAnimation(*this, false, false);
}
