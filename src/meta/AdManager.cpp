/*
 * Spaces out interstitials and turns a finished rewarded video into a prize. InitGame's ShowInt
 * hook reaches the live component through instance, and CanShow with the Rest coroutine holds back
 * requests after an interstitial. AdReward is the entry for videos: flags in DataManager select
 * the play, lose or home branch, which draws from config tables and pays out mostly through
 * ChinaPay. The ladder's step and next free time live in saved user data, not in the component.
 */
#include "meta/AdManager.h"

#include <utility>

#include "app/AdService.h"
#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "app/LosePanel.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "level/flow/LevelManager.h"
#include "meta/ChinaPay.h"
#include "meta/MapUI.h"
#include "meta/PlayPanel.h"

namespace {

using DM = DataManager;
constexpr int kPlayVideoRows = 6;

void RefreshMap() {
    if (MapUI* map = MapUI::action.get()) {
        map->LoadGold(true);
        map->LoadLove();
    }
}

}  // namespace

void AdManager::Awake() {
    instance = eng::Ref<AdManager>(this);
    AdService::Get().Initialise();
    // The hook looks instance up at each call and captures no pointer, so a call after the
    // component is gone does nothing.
    InitGame::hooks.ShowInt = [] {
        if (AdManager* ads = instance.get()) ads->ShowInt();
    };
}

void AdManager::Start() {
    CanShow = true;
    isFirstTime = true;
}

void AdManager::OnDestroy() {
    // Only the current instance clears the reference; an older component destroyed after a newer
    // one woke leaves the newer one registered.
    if (instance.get() == this) instance.reset();
}

void AdManager::ShowInt() {
    // This branch starts no rest period and leaves CanShow alone, so the second request may show
    // directly too.
    if (isFirstTime) {
        isFirstTime = false;
        AdService::Get().ShowInterstitial();
        return;
    }
    // Drawn even for a request that is then dropped. A rest already running keeps its own length,
    // because Rest received the number by value.
    runDumbTime = eng::Random::Range(MinimumToShowInt, MaxmumToShowInt);
    if (!CanShow) return;
    AdService::Get().ShowInterstitial();
    CanShow = false;
    StartCoroutine(Rest(runDumbTime));
}

eng::Routine AdManager::Rest(int seconds) {
    co_await eng::WaitForSecondsRealtime(static_cast<float>(seconds));
    CanShow = true;
}

void AdManager::ShowBanner() { AdService::Get().ShowBanner(); }

void AdManager::HideBanner() { AdService::Get().HideBanner(); }

int AdManager::PlayVideoWeights() {
    const ConfigTable& t = DataManager::Instance().dDataplayvideo;
    int sum = 0;
    for (int row = 1; row <= kPlayVideoRows; ++row) sum += ::CellInt(t, std::to_string(row), "irand") + 1;
    return sum;
}

// Walks the running total until it reaches r. With irand 9 in row 1 and 4 in row 2 the totals are
// 10 and 15, so r = 10 still picks row 1 and r = 11 picks row 2. An r above the full sum falls to
// the last row.
int AdManager::PlayVideoRow(int r) {
    const ConfigTable& t = DataManager::Instance().dDataplayvideo;
    int running = 0;
    for (int row = 1; row <= kPlayVideoRows; ++row) {
        running += ::CellInt(t, std::to_string(row), "irand") + 1;
        if (running >= r) return row;
    }
    return kPlayVideoRows;
}

void AdManager::PlayPrize(int row, eng::Node* shownAt) {
    const int s = ::CellInt(DataManager::Instance().dDataplayvideo, std::to_string(row), "skiilid");
    ChinaPay::addRewardAll(ChinaPay::KindOfBooster(s), 1, shownAt, true, "free", "ad", "0");
    if (s >= 0 && s <= 3) DM::SaveUserDate("DB_Skill_Select_" + std::to_string(s), 1);
    if (PlayPanel* play = PlayPanel::panel.get()) play->OnResume();
}

void AdManager::HomePrize(int r, eng::Node* shownAt) {
    if (r < 21) ChinaPay::addRewardAll(1, 5, shownAt, true, "free", "ad", "0");
    else ChinaPay::addRewardAll(3, 10, shownAt, true, "free", "ad", "0");
}

void AdManager::AdReward(bool success) {
    if (!success) return;
    DataManager& dm = DataManager::Instance();
    // If several flags are set, Play wins over Lose and Lose over Home; with none set nothing is
    // counted or granted.
    const char* context = dm.bAdRewardPlay ? "Play" : dm.bAdRewardLose ? "Lose" : dm.bAdRewardHome ? "Home" : nullptr;
    if (!context) return;
    DM::AddUserDataI(std::string("DB_OpenADReward_") + context + Util::getInterNetTime(), 1);
    UI* ui = UI::TryInstance();
    eng::Node* shownAt = ui ? ui->CanvasTransform() : nullptr;

    if (dm.bAdRewardPlay) {
        PlayPrize(PlayVideoRow(eng::Random::Range(0, PlayVideoWeights())), shownAt);
    } else if (dm.bAdRewardLose) {
        dm.bAdRewardLose = false;
        LevelManager::Instance().ResumeWithMoves(LosePanel::kVideoMoves);
        if (LosePanel* lose = LosePanel::panel.get()) lose->ResumePlay();
    } else {
        dm.bAdRewardHome = false;
        HomePrize(eng::Random::Range(0, 100), shownAt);
        // The ladder prize comes on top of the home prize when its rest period is over.
        if (LadderFree()) LadderReward(shownAt);
        RefreshMap();
    }
}

// A cell "3|20" gives {3, 20}; a missing bar or a part that is no number gives {0, 0}.
std::pair<int, int> AdManager::LadderPrize(int step) {
    const std::string cell = ::Cell(DataManager::Instance().dDatavideoReward, std::to_string(step), "sReward");
    const size_t bar = cell.find('|');
    int kind = 0, num = 0;
    if (bar == std::string::npos || !ParseInt(cell.substr(0, bar), kind) || !ParseInt(cell.substr(bar + 1), num)) return {0, 0};
    return {kind, num};
}

int AdManager::LadderStep() {
    const int step = DM::GetUserDataI("DB_VideoIndex", 1);
    return step >= 1 && step <= kLadderSteps ? step : 1;
}

bool AdManager::LadderFree() { return Util::GetNowTime() >= DM::GetUserDataT("DB_VideoNextTime"); }

void AdManager::LadderReward(eng::Node* shownAt) {
    const int step = LadderStep();
    // step was read before this save, so the prize below is still that of the finished step. Step
    // 8 saves 9, and step 9 saves 9 % 9 + 1 = 1.
    DM::SaveUserDate("DB_VideoIndex", step % kLadderSteps + 1);
    DM::SaveUserDate("DB_VideoNextTime", Util::GetNowTime() + kLadderRest);
    const auto [kind, num] = LadderPrize(step);
    ChinaPay::addRewardAll(kind, num, shownAt, true, "free", "videoreward", "0");
}
