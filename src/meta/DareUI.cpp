/*
 * Holds the rules of a dare run and its start window. A run begins in StartRun, which charges for
 * all but the day's first, then BeginRun draws the levels, counts the run and saves it before the
 * scene changes. It ends in OpenResult, called by a result window as it opens, where GrantRewards
 * clears the saved run and pays by the levels won. A run still saved when the map starts goes the
 * same way through EndLeftRun. Today's count is stored under a key for the day and mirrored in
 * DataManager::iDareCount, which RunsToday refreshes.
 */
#include "meta/DareUI.h"

#include <algorithm>
#include <string>

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/PlaySkillSelect.h"
#include "app/SceneManagers.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/flow/LevelManager.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/ChinaShopPanel.h"
#include "meta/MapUI.h"
#include "meta/PlayPanel.h"

namespace {

using DM = DataManager;

std::string CountKey() { return "DB_DareCount" + Util::GetNowTime_Day(); }

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (eng::Text* text = t.get()) text->text = s;
}

bool OnScene(const char* name) {
    const eng::Scene* scene = eng::SceneManager::GetActiveScene();
    return scene && scene->name() == name;
}

// The prizes pop in one after the other as a result window opens.
constexpr float kRewardDelay = 0.3f, kRewardStagger = 0.15f, kRewardPop = 0.3f;
// Three staggers cover the largest payout, four prizes: 0.3 + 0.45 + 0.3 = 1.05 seconds. A fifth
// prize would need another stagger here, or taps would open before it had popped in.
constexpr float kRewardsShown = kRewardDelay + 3 * kRewardStagger + kRewardPop;

// The three boosters a dare run may take in: the long aim line, the third slot, ten moves.
constexpr int kFirstBooster = 1, kBoosters = 3;
constexpr float kSlotX[kBoosters] = {-130, 0, 130};

// The gold shop on its currency page, with the start window behind it for when it closes.
void OpenGoldShop() {
    DataManager& dm = DM::Instance();
    dm.ChinaShopOpenZuanshi = true;
    dm.ChinaShopOpendaoju = false;
    UIManager::Instance().OpenUI(std::vector<EnumUIType>{EnumUIType::BuyGoldUI, EnumUIType::DareUI});
}

}  // namespace

// ---- The rules of a run --------------------------------------------------------------------

int DareUI::RunsToday() {
    const int runs = DM::GetUserDataI(CountKey());
    // TriesLeft reads this mirror and not the store, so RunsToday has to be called before it.
    DM::Instance().iDareCount = runs;
    return runs;
}

std::string DareUI::TriesLeft() {
    // One run played gives "1/2"; the floor of zero keeps a count above the limit from showing as
    // negative.
    return std::to_string(std::max(kRunsADay - DM::Instance().iDareCount, 0)) + "/" + std::to_string(kRunsADay);
}

std::vector<int> DareUI::DrawLevels() {
    std::vector<int> levels;
    while (static_cast<int>(levels.size()) < kRunLength) {
        // The upper bound is exclusive, hence the + 1 to reach entry 14. Repeats are thrown away
        // and drawn again, so the loop ends only while kPoolSize is at least kRunLength.
        const int n = eng::Random::Range(1, kPoolSize + 1);
        if (std::find(levels.begin(), levels.end(), n) == levels.end()) levels.push_back(n);
    }
    return levels;
}

void DareUI::BeginRun() {
    LevelManager& level = LevelManager::Instance();
    DataManager& dm = DM::Instance();
    level.dareLevels = DrawLevels();
    level.dareIndex = 0;
    // A new run starts from nothing: the last run's score and moves stay behind.
    dm.iDareScore = 0;
    dm.iDareBushu = 0;
    // The run is counted as it starts, so one abandoned half-way still uses up a try.
    dm.iDareCount = RunsToday() + 1;
    DM::SaveUserDate(CountKey(), dm.iDareCount);
    // Saved after the levels and the index are set, so that the stored run is the new one.
    level.SaveDareRun();
    // Dare levels are numbered from 10000 up: pool entry 7 is played as level 10007.
    level.iNowSelectLevelIndex = level.dareLevels[0] + 10000;
}

bool DareUI::StartRun(BaseUI& from) {
    const int gold = DM::GetUserDataI("DB_GOLD");
    // Only tells the free first run from later ones; the limit of two is tested in Replay and
    // ClickMapButton.
    if (RunsToday() >= 1) {
        if (gold < kPrice) {
            OpenGoldShop();
            from.CloseUI();
            return false;
        }
        // A refused payment starts nothing and leaves the window open. BeginRun must stay below
        // this line, or an unpaid run would be counted and saved.
        if (!PayManager::Instance().DarePay(kPrice)) return false;
        if (MapUI* map = MapUI::action.get()) map->LoadGold(true);
    }
    BeginRun();
    SceneManagers::Instance().ChangeScene(EnumSceneType::GameScene);
    return true;
}

void DareUI::Replay(BaseUI& from) {
    // With no run left, a window on the map only has to close, while one in the level scene has to
    // change scene.
    if (RunsToday() >= kRunsADay) {
        if (OnScene("MapScene")) from.CloseUI();
        else SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene);
        return;
    }
    StartRun(from);
}

std::vector<DareUI::Reward> DareUI::Rewards(bool win, int won) {
    constexpr int kGold = 3, kUnlimitedHalfHours = 11;
    // The win table pays from the first level won, the loss table from the second.
    const int paid = win ? won : won - 1;
    std::vector<Reward> out;
    if (paid >= 1) out.push_back({kGold, 15});
    if (paid >= 2) out.push_back({kUnlimitedHalfHours, 1});
    // Kinds 5 to 7, the bound 8 being exclusive. Each call draws anew, so the list must be taken
    // once and used for both the grant and the display.
    if (paid >= 3) out.push_back({eng::Random::Range(5, 8), 1});  // booster 2, 3 or 4
    if (win && paid >= 4) out.push_back({eng::Random::Range(7, 10), 1});  // booster 4, 5 or 6
    return out;
}

void DareUI::GrantRewards(bool win, eng::Node* row) {
    LevelManager& level = LevelManager::Instance();
    const std::vector<Reward> rewards = Rewards(win, level.dareIndex);
    // Once cleared, the run can no longer be found by EndLeftRun, which would otherwise pay for it
    // a second time at the next map start.
    LevelManager::ClearDareRun();
    constexpr float kSpacing = 130;
    // Centres the row: three prizes stand at -130, 0 and 130, four at -195, -65, 65 and 195.
    const float first = -kSpacing * static_cast<float>(rewards.size() - 1) / 2;
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        const Reward& r = rewards[k];
        ChinaPay::addRewardAll(r.kind, r.num, nullptr, false, "free", win ? "darewin" : "darelose", std::to_string(level.dareIndex));
        // Without a row the prizes are still granted, only not shown.
        if (!row) continue;
        // All of them at once, each popping in a moment after the one before.
        eng::Node* slot = eng::Node::Create("Reward" + std::to_string(k), row);
        slot->SetLocalPosition({first + kSpacing * static_cast<float>(k), 0, 0});
        slot->AddComponent<eng::RectTransform>()->sizeDelta = {110, 110};
        auto* icon = slot->AddComponent<eng::Image>();
        icon->sprite = eng::Resources::LoadSprite(ChinaPay::IconOf(r.kind));
        icon->raycastTarget = false;
        eng::Node* amount = eng::Node::Create("Amount", slot);
        amount->SetLocalPosition({0, -70, 0});
        amount->AddComponent<eng::RectTransform>()->sizeDelta = {140, 40};
        auto* text = amount->AddComponent<eng::Text>();
        text->text = "x" + std::to_string(r.num);
        text->fontSize = 30;
        text->outline = true;
        text->outlineWidth = 2;
        // Starts invisible and grows to full size; the third prize begins at 0.6 seconds and is
        // done at 0.9.
        slot->SetLocalScale(0);
        eng::DOScale(slot, 1, kRewardPop)->SetDelay(kRewardDelay + kRewardStagger * static_cast<float>(k))->SetEase(eng::Ease::OutBack);
    }
}

void DareUI::OpenResult(BaseUI& window, bool win, const ResultView& view) {
    const LevelManager& level = LevelManager::Instance();
    // Also refreshes the count that TriesLeft shows further down. The same answer decides between
    // the replay caption with its price and the quit caption without one.
    const bool more = RunsToday() < kRunsADay;
    SetText(view.Title, GameUI::Caption("tiaozhan1"));
    SetText(view.Remark, GameUI::Caption(win ? "DareWinText" : "DareLoseText"));
    SetText(view.LevelsText, GameUI::Caption("DareLevelsText", std::to_string(level.dareIndex) + "/" + std::to_string(kRunLength)));
    SetText(view.TriesLabel, GameUI::Caption("tiaozhan3"));
    SetText(view.TriesText, TriesLeft());
    SetText(view.ButtonText, GameUI::Caption(more ? "LoseUILevelRestartText" : "QuitUIQuitbtn"));
    SetText(view.PriceText, std::to_string(kPrice));
    if (eng::Node* price = view.PriceNode.get()) price->SetActive(more);
    if (eng::Text* t = view.ButtonText.get(); t && !more) t->node()->SetLocalPosition({0, 0, 0});
    GrantRewards(win, view.RewardRow.get());
    // The map's figures are redrawn after the grant so that they include the prizes. Outside the
    // map there may be no MapUI to redraw.
    if (MapUI* map = MapUI::action.get()) {
        map->LoadGold(true);
        map->LoadLove();
    }
    BaseUIAnimation::PlaySound(win ? "ui_win" : "ui_lose");

    const eng::Ref<BaseUI> self(&window);
    // Both flags are shared pointers because the timer and the two button handlers outlive this
    // call. Sharing one done flag is what makes a tap on either button shut off the other.
    auto done = std::make_shared<bool>(false);
    // The prizes have popped in before a tap can take the window away.
    auto ready = std::make_shared<bool>(false);
    eng::Tweens::DelayedCall(kRewardsShown, [ready] { *ready = true; });
    auto once = [self, done, ready](void (*act)(BaseUI&)) {
        return [self, done, ready, act] {
            if (*done || !*ready || !self || self->state() == EnumObjectState::Closing) return;
            *done = true;
            BaseUIAnimation::PlaySound("ButtonClick");
            act(*self.get());
        };
    };
    if (eng::Node* b = view.ReplayBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, once(Replay));
    if (eng::Node* b = view.CloseBtn.get())
        BtnAnimationBase::Add(b, NewBtnType::NONE, once([](BaseUI& w) {
            if (OnScene("MapScene")) w.CloseUI();
            else SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene);
        }));
}

bool DareUI::EndLeftRun() {
    if (!LevelManager::Instance().LoadDareRun()) return false;
    // If the window cannot be loaded the saved run is left alone, since only GrantRewards clears
    // it, and a later map start can end it.
    if (!UIManager::Instance().PreloadUI(EnumUIType::DareLoseUI)) return false;
    UIManager::Instance().OpenUI(EnumUIType::DareLoseUI);
    return true;
}

void DareUI::ClickMapButton(eng::Node* button) {
    if (DM::Instance().bForced_guidance) return;
    // The count is read again at the tap, so the button goes by the current day and hides itself
    // once the limit is reached.
    if (RunsToday() >= kRunsADay) {
        if (button) button->SetActive(false);
        return;
    }
    UIManager::Instance().OpenUI(EnumUIType::DareUI);
}

// ---- The start window ----------------------------------------------------------------------

void DareUI::OnStart() {
    action = eng::Ref<DareUI>(this);
    const int runs = RunsToday();
    SetText(Title, GameUI::Caption("tiaozhan1"));
    SetText(Remark, GameUI::Caption("tiaozhan5"));
    SetText(TriesLabel, GameUI::Caption("tiaozhan3"));
    SetText(TriesText, TriesLeft());
    SetText(PlayText, GameUI::Caption("Login_Play"));
    SetText(PriceText, std::to_string(kPrice));
    // The first run of the day is free: no price, and the play text in the middle of its button.
    const bool priced = runs >= 1;
    if (eng::Node* price = PriceNode.get()) price->SetActive(priced);
    if (eng::Text* play = PlayText.get(); play && !priced) play->node()->SetLocalPosition({0, 0, 0});

    skills.clear();
    const eng::Ref<DareUI> self(this);
    // Reports true once a run has started or this window is gone.
    PlaySkillSelect::hooks.bLoveFly = [self] { return !self || self->bStarted_; };
    PlaySkillSelect::hooks.ClickGuide = []() -> int& {
        // The hook returns a reference, so the value must outlive the call; static storage
        // provides that.
        static int none = 0;
        return none;
    };
    PlaySkillSelect::hooks.OpenPanel = UI::OpenPanelIfBuilt;
    if (eng::Node* father = SelectSkillFather.get()) {
        for (int k = 0; k < kBoosters; ++k) {
            eng::Node* slot = eng::Resources::Instantiate(PlayPanel::kSlotTemplate, father);
            if (!slot) break;
            slot->name = "Slot" + std::to_string(kFirstBooster + k);
            slot->SetLocalPosition({kSlotX[k], 0, 0});
            slot->SetActive(true);
            auto* s = slot->GetComponent<PlaySkillSelect>();
            s->SetType(kFirstBooster + k);
            // A booster whose stored selection mark is 1 starts out selected.
            if (DM::GetUserDataI("DB_Skill_Select_" + std::to_string(kFirstBooster + k)) == 1) s->LoadSelect();
            skills.emplace_back(s);
        }
    }
    if (eng::Node* b = PlayBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->ClickPlay(); });
    if (eng::Node* b = CloseBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->Close(); });
}

void DareUI::ClickPlay() {
    if (bStarted_ || state() == EnumObjectState::Closing) return;
    BaseUIAnimation::PlaySound("ButtonClick");
    // Stays false when StartRun fails, so the player can try again; once true, it blocks further
    // taps and Close while the scene changes.
    bStarted_ = StartRun(*this);
}

void DareUI::Close() {
    if (bStarted_ || state() == EnumObjectState::Closing) return;
    BaseUIAnimation::ReleaseAnimation(*this, false, false);
    // Opened from a result window in the level scene: closing it leaves the level for the map.
    if (OnScene("GameScene")) SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene);
}
