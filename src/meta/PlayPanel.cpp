/*
 * Runs the start panel from opening to scene change, and lends its hint and slot building to the
 * other start screens through static functions. InitUI picks the level, places the hint and builds
 * the slots; a press on start then passes StartBtn_, StartGM and StartRoutine, which waits out the
 * life's flight and closes the panel. The scene changes in OnExit, and only if isChangeScene was
 * raised before the close. ClickGuide above 0 holds the start back, and bLoveFly marks a start
 * under way.
 */
#include "meta/PlayPanel.h"

#include <string>

#include "app/InitAndroid.h"
#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "app/PlaySkillSelect.h"
#include "app/SceneManagers.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/hud/SkillView.h"
#include "meta/AdManager.h"
#include "meta/BtnManager.h"
#include "meta/MapUI.h"

namespace {

using DM = DataManager;
// Where the hint stands over slots 1, 2, 3 and 0, and so where the slots stand.
constexpr float kHintX[] = {-56, 74, 194, -180};
// Indexed by slot number, whereas kHintX is indexed by guide number less one: guide 1 reads -56,
// the place of slot 1, and guide 4 reads -180, the place of slot 0.
constexpr float kSlotX[] = {-180, -56, 74, 194};

}  // namespace

// Finds the controls by their path in the template. The arrow and the flying life stay empty refs
// when their nodes are absent, and the code that uses them tests for that.
void PlayPanelBase::SetAllMemberValue() {
    detail.Title_Text = Control<eng::Text>("bg/Title");
    detail.Remark_Text = Control<eng::Text>("bg/Remark");
    detail.StartBtn_Button = BindButton("bg/PlayBtn", &PlayPanelBase::OnStartBtn);
    detail.StartText_Text = Control<eng::Text>("bg/PlayBtn/Label");
    detail.AdBtn_Button = BindButton("bg/AdBtn", &PlayPanelBase::OnTovrikAdBtn2);
    detail.CloseButton_Button = BindButton("bg/CloseButton", &PlayPanelBase::OnCloseButton);
    if (eng::Node* n = node()->Find("bg/ArrowGuide")) detail.ArrowGuide = eng::Ref<eng::Node>(n);
    if (eng::Node* n = node()->Find("LoveFly")) detail.LoveFly = eng::Ref<eng::Node>(n);
}

int PlayPanel::HintFor(int level) {
    switch (level) {
        case 16: return 1;
        case 28: return 2;
        case 61: return 3;
        case 81: return 4;
        default: return 0;
    }
}

int PlayPanel::PlaceHint(eng::Node* hint, int level) {
    const int guide = HintFor(level);
    // The guide number is returned even with no node to show, because the callers use it to hold
    // the start back.
    if (!hint) return guide;
    hint->SetActive(guide > 0);
    if (guide > 0) {
        // Only x is replaced: level 28 gives guide 2, so the hint moves to 74, over slot 2. The
        // endless bob below runs between the hint's own y and 16 above it.
        const eng::Vec3 at = hint->localPosition();
        hint->SetLocalPosition({kHintX[guide - 1], at.y, at.z});
        eng::DOLocalMoveY(hint, at.y + 16, 0.6f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    }
    return guide;
}

// The hooks are shared by the slots of every start screen, so the screen that called this last is
// the one whose flight and hint they use. They are set before any slot is made.
void PlayPanel::BuildSlots(eng::Node* father, std::vector<eng::Ref<PlaySkillSelect>>& skills, std::function<bool()> loveFly,
                           std::function<int&()> clickGuide) {
    PlaySkillSelect::hooks.bLoveFly = std::move(loveFly);
    PlaySkillSelect::hooks.ClickGuide = std::move(clickGuide);
    PlaySkillSelect::hooks.OpenPanel = UI::OpenPanelIfBuilt;
    skills.clear();
    if (!father) return;
    for (int i = 0; i < 4; ++i) {
        eng::Node* slot = eng::Resources::Instantiate(kSlotTemplate, father);
        // A failed instantiation ends the loop, so `skills` can hold fewer than four entries.
        if (!slot) return;
        slot->name = "Slot" + std::to_string(i);
        slot->SetLocalPosition({kSlotX[i], 0, 0});
        slot->SetLocalScale(0.9f);  // four to a row at the hint's spacing
        slot->SetActive(true);
        auto* s = slot->GetComponent<PlaySkillSelect>();
        s->SetType(i);
        skills.emplace_back(s);
        // Ticks a slot whose saved flag is 1. A screen that wants to begin with nothing ticked has
        // to zero the flags before it calls this.
        if (DM::GetUserDataI("DB_Skill_Select_" + std::to_string(i)) == 1) s->LoadSelect();
    }
}

void PlayPanel::InitUI() {
    panel = eng::Ref<PlayPanel>(this);
    DataManager& dm = DataManager::Instance();
    // Choices from an earlier visit are dropped here, ahead of BuildSlots, which reads these
    // flags.
    for (int i = 0; i < 4; ++i) DM::SaveUserDate("DB_Skill_Select_" + std::to_string(i), 0);
    dm.bAdRewardPlay = dm.bAdRewardLose = dm.bAdRewardHome = dm.PlayGameOpenSale = false;
    skills.clear();

    int level = LevelManager::Instance().iNowSelectLevelIndex;
    const int passed = DM::GetUserDataI("DB_iNowPassLevelID");
    // With no level selected, the one after the last passed is used: 12 passed gives 13. A
    // selected 14 would then still be locked, and the panel closes without building anything.
    if (level <= 0) level = passed + 1;
    if (level > passed + 1) {
        UI::Instance().ClosePanel(true, false);
        return;
    }
    // The video button belongs to the editions with adverts on the start screen.
    if (eng::Button* ad = detail.AdBtn_Button.get()) ad->node()->SetActive(InitGame::bChinaVersion && !InitGame::bEnios);

    ClickGuide = PlaceHint(detail.ArrowGuide.get(), level);
    if (AdManager* ads = AdManager::instance.get()) ads->ShowBanner();

    const std::string remark = ::Cell(dm.dDataLevelTypeAndRemark, std::to_string(level), "sRemark");
    if (eng::Text* t = detail.Remark_Text.get()) t->text = GameUI::Caption("PlayUIRemark", remark);
    if (eng::Text* t = detail.Title_Text.get()) t->text = GameUI::Caption("PlayUILevelTitle", std::to_string(level));
    if (eng::Text* t = detail.StartText_Text.get()) t->text = GameUI::Caption("PlayUIStarBtnText");

    // The hooks may be called after this panel is gone, so they hold a Ref. Without a panel they
    // report a flight under way and hand out a dummy hint number, which keeps the returned
    // reference valid.
    const eng::Ref<PlayPanel> self(this);
    BuildSlots(SelectSkillFather.get(), skills, [self] { return !self || self->bLoveFly; }, [self]() -> int& {
        static int none = 0;
        return self ? self->ClickGuide : none;
    });
}

void PlayPanel::OnUpdate() {
    // Ticking the slot the hint points at clears the hint.
    if (eng::Node* hint = detail.ArrowGuide.get(); hint && ClickGuide == 0 && hint->activeSelf()) {
        hint->SetActive(false);
        if (eng::Node* t = node()->Find("bg/HintText")) t->SetActive(false);
    }
}

void PlayPanel::StartBtn_(bool b) {
    // The hint waits for its slot to be ticked: Play says so rather than doing nothing.
    if (ClickGuide > 0) {
        if (eng::Node* t = node()->Find("bg/HintText")) {
            t->SetActive(true);
            // A punch from an earlier press may still be running, so it is stopped and the scale
            // put back to 1; otherwise quick presses would start from a distorted size.
            eng::Tweens::Kill(t);
            t->SetLocalScale(1);
            eng::DOPunchScale(t, {0.15f, 0.15f, 0}, 0.4f, 6, 1);
        }
        return;
    }
    DataManager& dm = DataManager::Instance();
    if (LevelManager::Instance().EffectiveLove() < dm.iLoveUse) {
        // Keeps the wish to start: PlayUI reads this flag when it opens and starts the level if
        // there are lives enough by then.
        dm.bAutoPlayGame = true;
        DataManager::SelectLevel = 0;
        UI::Instance().ClosePanel(true, false);
        BtnManager::OpenLivesOffer();
        return;
    }
    if (bLoveFly) return;
    bLoveFly = true;
    if (b) {
        // Lowered for the handover only; StartRoutine raises it again for the length of the
        // flight.
        bLoveFly = false;
        StartGM();
    }
}

void PlayPanel::StartGM() {
    if (eng::Node* fly = detail.LoveFly.get()) {
        // The life rises off the panel towards the lives counter.
        fly->SetActive(true);
        eng::DOLocalMove(fly, {-270, 600, 0}, kFlightSeconds)->SetEase(eng::Ease::InSine);
        eng::DOScale(fly, 0.5f, kFlightSeconds);
    }
    BaseUIAnimation::PlaySound("ui_life_fly");
    StartCoroutine(StartRoutine());
}

eng::Routine PlayPanel::StartRoutine() {
    DataManager& dm = DataManager::Instance();
    // Pressed again during the flight: one start only.
    bLoveFly = true;
    if (MapUI* map = MapUI::action.get()) {
        dm.StarGameFlage = true;
        // Shows the count one lower while the life flies, so 5 reads as 4. Only the text changes,
        // as the saved count is not written here, and with infinite lives the text stays as it is.
        if (UserManager::Instance().getLoveInfinite() <= 0)
            if (eng::Text* t = map->LoveText.get()) t->text = std::to_string(DM::GetUserDataI("DB_LoveCount") - 1);
    }
    // As long as the flight tweens in StartGM, so the panel closes when the life arrives.
    co_await eng::WaitForSeconds(kFlightSeconds);
    dm.StarGameFlage = false;
    // Must be raised before the close, since OnExit tests it to decide whether to change the
    // scene.
    isChangeScene = true;
    UI::Instance().ClosePanel(true, false);
}

// Runs for a plain close as well as for a start. Without isChangeScene it just hides the banner;
// with it, the map's lives are redrawn, undoing the lowered text, before the scene changes.
void PlayPanel::OnExit() {
    if (AdManager* ads = AdManager::instance.get()) ads->HideBanner();
    if (!isChangeScene) return;
    if (MapUI* map = MapUI::action.get()) map->LoadLove();
    if (BaseUIAnimation::hooks.CameraBlurOff) BaseUIAnimation::hooks.CameraBlurOff();
    SceneManagers::Instance().ChangeScene(EnumSceneType::GameScene);
}

void PlayPanel::OnCloseButton() {
    // A start under way cannot be called off, so the close button is ignored during the flight.
    if (bLoveFly) return;
    DataManager::Instance().PlayGameOpenSale = false;
    UI::Instance().ClosePanel(true, false);
}

// The slots' types and counts may have changed while another panel was in front, so they are read
// again.
void PlayPanel::OnResume() {
    for (const eng::Ref<PlaySkillSelect>& s : skills)
        if (PlaySkillSelect* slot = s.get()) {
            slot->LoadSKillType();
            slot->LoadSKillCount();
        }
}

void PlayPanel::OnTovrikAdBtn2() {
    DataManager& dm = DataManager::Instance();
    // Raised before the video starts and alone of the three reward flags, so one left over from
    // another screen cannot stand beside it.
    dm.bAdRewardPlay = true;
    dm.bAdRewardLose = dm.bAdRewardHome = false;
    InitAndroid::PlayVideoAd();
}
