/*
 * Carries the win screen from its creation to the change to the map. Open finds or builds the one
 * instance and calls movepanel, which fills the texts, starts the score follower and slides the
 * panel in. The end of the slide starts StarsLater, which schedules the stars, arms the Next
 * button and calls winstart. StarsLater runs on the screen itself, while FollowScore runs on the
 * persistent host and therefore holds only a reference it checks after each wait.
 */
#include "app/WinPanmove.h"

#include <algorithm>
#include <array>

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/InitGame.h"
#include "app/RoutineHost.h"
#include "app/SceneManagers.h"
#include "data/DataManager.h"
#include "data/TestScript.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"

namespace {

constexpr float kSlideTime = 1;
constexpr float kStarsDelay = 0.5f;
constexpr float kStarGap = 0.4f;
constexpr float kFollowFirst = 0.1f;  // the score follower's first look
constexpr float kFollowIdle = 0.2f;   // its look while nothing changes
constexpr float kFollowStep = 0.1f;   // one step of a rise

// An unset or vanished node is passed over, so a template may lack some of them.
void Show(const eng::Ref<eng::Node>& n, bool shown) {
    if (eng::Node* node = n.get()) node->SetActive(shown);
}

}  // namespace

void WinPanmove::Open() {
    WinPanmove* screen = instance.get();
    // Without a template nothing is shown and nothing is recorded, as everything else starts from
    // movepanel.
    if (!screen && eng::Resources::HasTemplate(kTemplate))
        if (eng::Node* n = eng::Resources::Instantiate(kTemplate)) screen = n->GetComponent<WinPanmove>();
    if (screen) screen->movepanel();
}

void WinPanmove::Awake() {
    instance = this;
    for (const auto& n : {ButtonNext, yanhua1, yanhua2, yanhua3}) Show(n, false);
}

void WinPanmove::movepanel() {
    const LevelManager& level = LevelManager::Instance();
    if (eng::Text* t = scoreTexten.get()) t->text = "Score : " + std::to_string(level.iNowScore);
    if (eng::Text* t = levelTxt.get()) t->text = "Level : " + std::to_string(level.iNowSelectLevelIndex);
    // On the persistent host, as the bonus may still be scoring when this screen is gone.
    RoutineHost::Instance().StartCoroutine(FollowScore(eng::Ref<WinPanmove>(this)));
    // The follower waits kFollowFirst before its first comparison, so it finds this value and
    // counts up only what is scored from here on.
    iNowScores = level.iNowScore;
    if (GameUI* hud = GameUI::instance.get()) hud->node()->SetActive(false);
    // The rest hangs on this slide: its completion leads to the stars, the Next button and the
    // recording of the win.
    if (eng::Node* panel = Movepanel1.get()) {
        eng::DOLocalMove(panel, {0, 150, 0}, kSlideTime)->SetEase(eng::Ease::InSine)->OnComplete([self = eng::Ref<WinPanmove>(this)] {
            if (!self) return;
            self->PlayStars();
            InitGame::Call(InitGame::hooks.BG_Over);
            InitGame::Call(InitGame::hooks.BG_play);
        });
    }
    for (const auto& n : {yanhua1, yanhua2, yanhua3}) Show(n, true);
}

void WinPanmove::PlayStars() { StartCoroutine(StarsLater()); }

eng::Routine WinPanmove::StarsLater() {
    co_await eng::WaitForSeconds(kStarsDelay);
    const std::array<eng::Ref<eng::Node>, 3> stars = {Start1, Start2, Start3};
    // The clamp keeps k inside the three-element array.
    const int count = std::clamp(LevelManager::Instance().iNowStar, 0, 3);
    for (int k = 0; k < count; ++k) {
        eng::Node* star = stars[static_cast<std::size_t>(k)].get();
        if (!star) continue;
        // The stars overlap by start time. The third (k = 2) starts at 0.8 s with size 5, lands at
        // 0.7 by 1.1 s, swells to 1.3 by 1.2 s and settles at 1 by 1.32 s.
        const float d = kStarGap * static_cast<float>(k);
        const float big = 7.f - static_cast<float>(k);  // 7, 6, 5
        const eng::Ref<eng::Node> ref(star);
        star->SetActive(true);
        // Scale 0 keeps the active star unseen until its turn comes.
        star->SetLocalScale(0);
        // The getter returns the fixed start size, not the node's own scale, which is 0 at this
        // point.
        auto scaleTo = [ref](float from, float to, float time) {
            return eng::Tweens::To([from] { return from; }, [ref](float v) { if (ref) ref->SetLocalScale(v); }, to, time)
                ->SetTarget(ref.get());
        };
        eng::Sequence* s = eng::Tweens::NewSequence();
        s->SetTarget(star);
        s->Insert(d, scaleTo(big, 0.7f, 0.3f)->SetEase(eng::Ease::InOutSine));
        s->Insert(d + 0.3f, eng::DOScale(star, 1.3f, 0.1f)->SetEase(eng::Ease::OutSine));
        s->Insert(d + 0.4f, eng::DOScale(star, 1, 0.12f)->SetEase(eng::Ease::OutSine));
        s->InsertCallback(d, [ref, k] {
            if (!ref) return;
            if (auto* img = ref->GetComponent<eng::Image>()) {
                img->color.a = 0.4f;
                eng::DOFade(img, 1, 0.2f);
            }
            BaseUIAnimation::PlaySound("ui_winstar" + std::to_string(k + 1));
        });
        // The effect name is copied into the callback, which therefore does not depend on the
        // screen still being there.
        s->InsertCallback(d + 0.4f, [ref, fx = fx_end_star] {
            if (ref && !fx.empty() && eng::Resources::HasTemplate(fx))
                if (eng::Node* burst = eng::Resources::Instantiate(fx, ref.get())) burst->SetLocalPosition({0, 0, 0});
        });
    }
    // The loop above does not wait for its sequences, so the button appears while the stars are
    // still playing.
    if (eng::Node* next = ButtonNext.get()) {
        next->SetActive(true);
        eng::Ref<WinPanmove> self(this);
        BtnAnimationBase::Add(next, NewBtnType::NONE, [self] {
            if (self) self->Next();
        });
    }
    // No wait lies between arming the button and this call, so Next cannot be pressed before the
    // win is recorded.
    winstart();
}

eng::Routine WinPanmove::FollowScore(eng::Ref<WinPanmove> self) {
    co_await eng::WaitForSeconds(kFollowFirst);
    while (self) {
        const int target = LevelManager::Instance().iNowScore;
        if (self->iNowScores >= target) {
            co_await eng::WaitForSeconds(kFollowIdle);
            continue;
        }
        // A tenth of the gap, fixed for this rise: from 1000 to 1250 the step is 25, so ten steps
        // take about a second. A gap of 25 gives step 2, and the min below cuts the thirteenth
        // step to land exactly on the target. Points scored during a rise wait for the next one.
        const int step = std::max(1, (target - self->iNowScores) / 10);
        while (self && self->iNowScores < target) {
            self->iNowScores = std::min(target, self->iNowScores + step);
            if (eng::Text* t = self->scoreTexten.get()) t->text = "Score : " + std::to_string(self->iNowScores);
            co_await eng::WaitForSeconds(kFollowStep);
        }
    }
}

void WinPanmove::winstart() {
    DataManager& dm = DataManager::Instance();
    LevelManager& level = LevelManager::Instance();
    dm.SaleChangeMapWin = false;
    level.bLastWin = true;
    dm.isUpdateWinData = true;
    InitGame::Call(InitGame::hooks.StopMusic);
    BaseUIAnimation::PlaySound("ui_win");
    if (InitGame::bChinaVersion) InitGame::Call(InitGame::hooks.bOpenHua);
    level.WInData();
}

void WinPanmove::Next() {
    // A second tap must not advance the level or change the scene again.
    if (bNext_) return;
    bNext_ = true;
    InitGame::Call(InitGame::hooks.ShowInt);
    TestScript& store = TestScript::Instance();
    const int reached = store.GetInt("ReachLevel", 1);
    // Only a win on the furthest level moves progress on: with ReachLevel 9, winning level 9
    // stores 10, while replaying level 5 stores nothing.
    if (reached == LevelManager::Instance().iNowSelectLevelIndex) store.SetInt("ReachLevel", reached + 1);
    InitGame::Call(InitGame::hooks.BG_menu);
    SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene);
}
