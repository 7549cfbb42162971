/*
 * Presents the win window and books the result. OnStart fills the captions, books the win through
 * UpdateWinData and starts two routines: PalyStar lands the stars and then reveals the Next
 * button, and Finger shows a pointer after a spell without input. The flag bLoad guards both ways
 * out: OnStart sets it once the win is booked, and whichever of OnNext and OnClose acts first
 * clears it, so the window requests one scene change.
 */
#include "app/WinUI.h"

#include <algorithm>

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/InitGame.h"
#include "app/RoutineHost.h"
#include "app/SceneManagers.h"
#include "app/WaitExtantion.h"
#include "data/DataManager.h"
#include "data/UserLevelManager.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"

namespace {

using DM = DataManager;

template <class T>
void Caption(const eng::Ref<T>& text, const std::string& id, const std::string& param = "") {
    BaseUIAnimation::SetLanguageFont(id, static_cast<eng::Text*>(text.get()), param);
}

// The pop a button makes as it appears.
void PopIn(eng::Node* n) {
    n->SetLocalScale(0);
    // The steps add up to 0.32 s (0.2 + 0.06 + 0.06), which is the delay ShowNext uses; change the
    // two together.
    eng::Sequence* s = eng::Tweens::NewSequence();
    s->Append(eng::DOScale(n, eng::Vec3{1.2f, 1.1f, 1}, 0.2f));
    s->Append(eng::DOScale(n, eng::Vec3{0.9f, 0.9f, 1}, 0.06f));
    s->Append(eng::DOScale(n, eng::Vec3{1, 1, 1}, 0.06f));
}

}  // namespace

void WinUI::OnStart() {
    action = this;
    DataManager& dm = DM::Instance();
    LevelManager& level = LevelManager::Instance();

    // The rate-us offer only outside the English iOS edition, and there only while the operator allows it.
    bool haoping = InitGame::bChinaVersion && !InitGame::bEnios && !dm.bChinaIos;
    if (haoping) {
        haoping = dm.bShowHaopingLogin && DM::GetUserDataI("DB_bHaoping") <= 0;
        if (haoping) InitGame::Call(InitGame::hooks.SendTovrikCheck);
    }
    if (eng::Node* n = HaopingObj.get()) n->SetActive(haoping);
    // The two objects exclude each other: the Facebook one shows exactly when the rate-us offer
    // does not.
    if (eng::Node* n = FaceBookObj.get()) n->SetActive(!haoping);

    // Hidden until PalyStar has finished, and shown even when no star was earned.
    if (eng::Node* next = NextBtn.get()) next->SetActive(false);
    InitGame::Call(InitGame::hooks.StopMusic);
    InitGame::Call(InitGame::hooks.BG_Over);  // the result music state, so the next level's track starts
    BaseUIAnimation::SetLanguageFont("WinUITitle", WinUITitle.get(), "", true);
    Caption(WinUILevelScoreText, "WinUILevelScoreText");
    Caption(WinUINext, "WinUINext");
    if (level.bBossHuang)
        BaseUIAnimation::SetLanguageFont("蝗虫关卡", LevelTitle.get());
    else
        Caption(LevelTitle, "WinUILevelLevelTitle", std::to_string(level.iNowSelectLevelIndex));
    level.bLastWin = true;
    BaseUIAnimation::PlaySound("ui_win");
    if (eng::Text* t = WinScoreText.get()) t->text = std::to_string(level.iNowScore);
    StartCoroutine(PalyStar());

    const UIHooks& ui = BaseUIAnimation::hooks;
    if (InitGame::bChinaVersion && ui.bOpenHuaUI && ui.bOpenHuaUI()) {
        // Compared before UpdateWinData books this win. With 11 stored, winning level 12 reads row
        // "5"; with 12 stored, a replay of level 12 reads row "6".
        const bool firstClear = DM::GetUserDataI("DB_iNowPassLevelID") < level.iNowSelectLevelIndex;
        if (eng::Text* t = AddHuaBiText.get()) t->text = "+" + ::Cell(dm.dDataHua4, firstClear ? "5" : "6", "iConfigData");
        if (eng::Node* next = NextBtn.get()) next->SetLocalPosition({0, -321, 0});
    }
    if (eng::Node* close = CloseBtn.get()) {
        eng::Ref<WinUI> self(this);
        BtnAnimationBase::Add(close, NewBtnType::NONE, [self] {
            if (self) self->OnClose();
        });
    }

    UpdateWinData();
    dm.isUpdateWinData = true;
    // Set after the booking, so neither button can leave the window before the win is stored.
    bLoad = true;
    // Written once: later wins find the value 1 and skip it.
    if (level.iNowSelectLevelIndex >= 3 && DM::GetUserDataI("dbLogCompletedTutorialEvent") == 0)
        DM::SaveUserDate("dbLogCompletedTutorialEvent", 1);
    StartCoroutine(Finger());
}

// Level, stars and score are read from LevelManager, so this has to run while it still holds the
// level just won.
void WinUI::UpdateWinData() {
    LevelManager& level = LevelManager::Instance();
    UserManager& user = UserManager::Instance();
    user.SetPassTask("PassLevel", 1);
    UserLevelManager::Instance().GameWin();
    if (PassLevel* pass = PassLevel::instance.get()) pass->SaveUserTask();
    user.SetLevelStarAndScore(level.iNowSelectLevelIndex, level.iNowStar, level.iNowScore);
}

// Three stars land at 0.6, 1.1 and 1.6 s, and Next follows at about 1.9 s. With no stars Next
// comes right after the first wait.
eng::Routine WinUI::PalyStar() {
    co_await eng::WaitForSeconds(0.6f);
    const int count = std::clamp(LevelManager::Instance().iNowStar, 0, 3);
    for (int k = 0; k < count; ++k) {
        if (k > 0) co_await eng::WaitForSeconds(0.5f);
        BaseUIAnimation::PlaySound("ui_winstar" + std::to_string(k + 1));
        eng::Node* star = Stars[static_cast<std::size_t>(k)].get();
        // A missing star node skips only its picture; its sound has played and the rhythm stays
        // the same.
        if (!star) continue;
        star->SetActive(true);
        if (!fx_winui_starObj.empty() && eng::Resources::HasTemplate(fx_winui_starObj))
            eng::Resources::Instantiate(fx_winui_starObj, star);
        // Starts oversized and shrinks, so the star seems to drop onto the window.
        star->SetLocalScale(5);
        eng::Sequence* s = eng::Tweens::NewSequence();
        s->Append(eng::DOScale(star, 0.9f, 0.2f)->SetEase(eng::Ease::InOutSine));
        s->Append(eng::DOScale(star, 1.1f, 0.06f));
        s->Append(eng::DOScale(star, 1, 0.05f)->SetEase(eng::Ease::OutSine));
    }
    if (count > 0) co_await eng::WaitForSeconds(0.3f);
    ShowNext();
}

void WinUI::ShowNext() {
    eng::Node* next = NextBtn.get();
    if (!next) return;
    next->SetActive(true);
    PopIn(next);
    eng::Ref<WinUI> self(this);
    // Its behaviour once the pop has played, so the pop is not cut short.
    eng::Tweens::DelayedCall(0.32f, [self, n = NextBtn] {
        // Both are checked, as the window or the button may go during the delay. The handler added
        // here checks the window once more when it is pressed.
        if (self && n) BtnAnimationBase::Add(n.get(), NewBtnType::NONE, [self] {
            if (self) self->OnNext();
        });
    })->SetTarget(next);
}

void WinUI::OnNext() {
    if (!bLoad) return;
    bLoad = false;
    SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene);
}

void WinUI::OnClose() {
    // bLoad is cleared only when the click is accepted, so a press refused by bClickButton can be
    // repeated.
    if (!bLoad || !BaseUIAnimation::bClickButton) return;
    bLoad = false;
    BaseUIAnimation::ClickButton(CloseBtn.get());
    // Leaves time for the button's animation. The wait runs on RoutineHost and captures nothing of
    // the window, so the scene still changes if the window goes first.
    WaitExtantion::Wait(RoutineHost::Instance(), BaseUIAnimation::btnAnimationTime,
                        [] { SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene); });
}

eng::Routine WinUI::Finger() {
    co_await eng::WaitForSeconds(0.1f);
    eng::Node* finger = fingerObj.get();
    if (!finger) co_return;
    // Low levels show the finger at once, without waiting for the player to hesitate.
    if (LevelManager::Instance().iNowSelectLevelIndex < kFingerFromLevel) {
        finger->SetActive(true);
        co_return;
    }
    float idle = 0;
    // Counts whole seconds without a press, and a press starts the count again. Because of the <=,
    // an ifingercount of 5 lets the finger appear after six idle seconds when ifinger starts at 0.
    while (ifinger <= ifingercount) {
        co_await eng::NextFrame();
        if (eng::Input::GetMouseButtonDown(0)) {
            ifinger = 0;
            idle = 0;
            continue;
        }
        idle += eng::Time::deltaTime;
        if (idle >= 1) {
            // Subtracting 1 keeps the remainder, so 1.02 carries 0.02 into the next second.
            idle -= 1;
            ++ifinger;
        }
    }
    // Checked again through the reference, since the pointer fetched above may be out of date
    // after so many frames.
    if (fingerObj) fingerObj->SetActive(true);
}
