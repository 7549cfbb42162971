/*
 * Runs the map screen's display around the scrolling map. Start picks the opening page, and the
 * page name, chest bar and arrows are then drawn for it. Page changes come in two ways: GoMap
 * tells MapManagerUI and BtnManager to move, while PageShown takes over a page already in view.
 * Balances, lives and claims are read from the user data, so callers save first and refresh
 * afterwards. Coroutines count the balances and run the timers, and Update polls two red dots each
 * frame.
 */
#include "meta/MapUI.h"

#include <algorithm>
#include <cstdio>

#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "app/SceneManagers.h"
#include "app/SoundController.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "meta/BtnManager.h"
#include "meta/ChinaPay.h"
#include "meta/DayTaskUI.h"
#include "meta/MapManagerUI.h"

namespace {

using DM = DataManager;
constexpr int kDay = 86400;

// A null reference is skipped, here and in Show, so callers need no test for a control that is not
// set.
void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (eng::Text* text = t.get()) text->text = s;
}

void Show(const eng::Ref<eng::Node>& n, bool on) {
    if (eng::Node* node = n.get()) node->SetActive(on);
}

}  // namespace

std::string MapUI::WithLevels(std::string text, int m) {
    // The cell of row 3 * m holds the two levels parted by "!". For map 2 that is row "6", and
    // "16!30" there would give 16 for A1 and 30 for A2. Without a "!" the whole cell goes to A1,
    // and A2 is replaced by nothing.
    const std::string cell = ::Cell(DataManager::Instance().dDataMapReward, std::to_string(3 * m), "mapnumber");
    const size_t bang = cell.find('!');
    const std::string a1 = cell.substr(0, bang), a2 = bang == std::string::npos ? "" : cell.substr(bang + 1);
    for (auto [key, value] : {std::pair<const char*, const std::string&>{"A1", a1}, {"A2", a2}})
        if (const size_t at = text.find(key); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// Minutes are not wrapped into hours: 125 gives "02:05" and 3725 gives "62:05". Negative input
// counts as 0.
std::string MapUI::FormatCountdown(int s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", std::max(s, 0) / 60, std::max(s, 0) % 60);
    return buf;
}

// Hours run on past a day: 90061 gives "25:01:01".
std::string MapUI::FormatLongCountdown(int s) {
    s = std::max(s, 0);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

int MapUI::StartPage() {
    const LevelManager& lm = LevelManager::Instance();
    // Dare and boss levels lie on no page: the map opens on the player's own.
    if (lm.bFirstInMap || LevelManager::IsDareLevel(lm.iNowSelectLevelIndex) || LevelManager::IsBossLevel(lm.iNowSelectLevelIndex))
        return std::clamp(UserManager::Instance().iNowMapID, 0, DM::iMapCount - 1);
    // After a win the next level decides the page, so winning level 15 looks up 16, which may lie
    // on the following map. Leaving or losing looks up 15 itself. GetMapForLevelID counts maps
    // from 1, hence the - 1 below.
    const int level = lm.iNowSelectLevelIndex + (lm.bExit || lm.bLoseGame ? 0 : 1);
    return UserManager::Instance().GetMapForLevelID(level) - 1;
}

bool MapUI::CanAct() {
    const DataManager& dm = DataManager::Instance();
    const UI* ui = UI::TryInstance();
    // Guidance, a walk, an open window, a button animation or an open panel each block the action.
    // Having no UI object yet counts as no panel open.
    return !dm.bGrilMoveing && !dm.bForced_guidance && !dm.bUiIsOpen && BaseUIAnimation::bClickButton &&
           (!ui || ui->GetPanelCount() == 0);
}

void MapUI::Start() {
    action = eng::Ref<MapUI>(this);
    DataManager& dm = DataManager::Instance();
    for (int i = 0; i < 4; ++i) DM::SaveUserDate("DB_Skill_Select_" + std::to_string(i), 0);
    dm.PlayGameOpenSale = false;
    dm.isUpdateWinData = false;
    iTimefinger = 10;
    iTimeAd = 30;
    iTimeAdMax = 30;
    iTimefingerMax = 10;

    if (InitGame::bChinaVersion) {
        LoadGB(false);
        PayManager::Instance().LoadGold();
        LoadGold(false);
    }
    SetText(TimeFull, GameUI::Caption("LoveFull"));
    if (SoundFireController* fire = SoundFireController::action.get()) fire->stop();
    UserManager::Instance().LoadNowPassLevelNumber();
    // Must be set before the name, the chest bar and the arrows below, which are drawn from it.
    iMapIndex = StartPage();
    InitGame::Call(InitGame::hooks.BG_menu);
    LoadGold(false);

    StartCoroutine(LoveRoutine());
    SetMapName(iMapIndex);
    RefreshGGSign();
    ConnectSignIn();
    PayManager::Instance().CheckOpenSign();
    Show(MapRewardBtn, InitGame::bChinaVersion);
    if (InitGame::bChinaVersion) UserManager::Instance().ClearBackSkill();
    RateUsReward();

    if (DM::GetUserDataI("DB_24hReward") == 0) {
        // Seconds since the saved start time. After 3600 of them the countdown begins at 82800;
        // past a full day the label is hidden at once.
        const long long t = Util::GetNowTime() - DM::GetUserDataT("DB_24hRewardTime");
        if (t > kDay) {
            if (eng::Text* d = daoJiShiTime.get()) d->node()->SetActive(false);
        } else {
            StartCoroutine(Countdown24h(static_cast<int>(kDay - t)));
        }
    }
    RefreshSignDot();
    ResRewardMap(iMapIndex);
    Show(LeftIcon, iMapIndex > 0);
    Show(RightIcon, iMapIndex < DM::iMapCount - 1);
}

void MapUI::ConnectSignIn() {
    PayManager::Hooks& pay = PayManager::Instance().hooks;
    // Both hooks capture nothing, so they stay valid after this MapUI is gone. A name other than
    // the two listed opens the start panel.
    pay.OpenPanel = [](const std::string& name) {
        const UIPanelType type = name == "Qiandao7Panel" ? UIPanelType::Qiandao7Panel
                                 : name == "SignRewardUI" ? UIPanelType::SignRewardUI
                                                          : UIPanelType::Play;
        UI::OpenPanelIfBuilt(type);
    };
    pay.AnyPanelOpen = [] {
        const UI* ui = UI::TryInstance();
        return ui && ui->GetPanelCount() > 0;
    };
}

void MapUI::RefreshGGSign() {
    InitShowGuan();
    // Only where the map built the button (its window exists) does it come and go.
    if (eng::Node* b = GGqiandaoBtn.get(); b && DataManager::Instance().bGooglePay) b->SetActive(isCanQiandao);
}

void MapUI::RefreshSignDot() {
    // The key ends in the current day, so a new day starts unclaimed without anything being reset.
    // Past day 7 the dot stays hidden.
    Show(mapQianDaoHongdian, !(PayManager::SignDay7() > 7 || DM::GetUserDataI("DB_SignOK7" + Util::GetNowTime_Day()) == 1));
}

void MapUI::InitShowGuan() {
    const DataManager& dm = DataManager::Instance();
    if (dm.bGooglePay) {
        // On this path only the sign-in flag is set; the two offer flags below keep their values.
        isCanQiandao = DM::GetUserDataI("DB_GGQianDaoBooL" + Util::GetNowTime_Day()) != 1;
        return;
    }
    const std::string day = Util::GetNowTime_Day();
    // Characters 4 and 5 are the month, 6 and 7 the date. The conversion drops leading zeros, so a
    // day text ending in 0305 gives the key "DB_YJQD_3_5".
    const int month = std::stoi(day.substr(4, 2)), date = std::stoi(day.substr(6, 2));
    isCanQiandao = DM::GetUserDataI("DB_YJQD_" + std::to_string(month) + "_" + std::to_string(date)) == 0;
    isCanXinshoulibao = DM::GetUserDataI("DB_XINSHOULIBAO") == 0;
    isCanShouchong = DM::GetUserDataI("DB_CHONGZHI") != 0;
}

void MapUI::RateUsReward() {
    if (DM::GetUserDataI("DB_bHaoping") != 1) return;
    // 1 means the reward is waiting and 2 that it was given. Saving 2 before paying keeps a later
    // Start from paying again.
    DM::SaveUserDate("DB_bHaoping", 2);
    for (const auto& [kind, num] : {std::pair{8, 2}, std::pair{1, 30}, std::pair{2, 2500}})
        ChinaPay::addRewardAll(kind, num, node(), true, "def", "def", "0");
    LoadGB(true);
    LoadLove();
}

void MapUI::Update() {
    Show(mapVideoRewardHongdain, Util::GetNowTime() >= DM::GetUserDataT("DB_VideoNextTime"));
    Show(mapTaskHongdian, DayTaskUI::AnyToClaim());
    // A press anywhere refills both counters to their maximum.
    if (eng::Input::GetMouseButtonDown(0)) {
        iTimefinger = iTimefingerMax;
        iTimeAd = iTimeAdMax;
    }
}

void MapUI::GoMap(int index) {
    const DataManager& dm = DataManager::Instance();
    if (dm.bGrilMoveing || dm.bForced_guidance) return;
    iMapIndex = std::clamp(index, 0, DM::iMapCount - 1);
    // False asks for an animated scroll rather than a jump. The index is clamped above, so both
    // managers receive an existing page.
    if (MapManagerUI* map = MapManagerUI::action.get()) map->GoMap(iMapIndex, false);
    if (BtnManager* b = BtnManager::action.get()) b->GoMap(iMapIndex);
    SetMapName(iMapIndex);
    ResRewardMap(iMapIndex);
}

void MapUI::GoLeftMap() {
    const DataManager& dm = DataManager::Instance();
    if (dm.bGrilMoveing || dm.bForced_guidance) return;
    BaseUIAnimation::PlaySound("ButtonClick");
    // The reference is tested when the delay ends, as the map may be gone by then. The target page
    // is also worked out at that moment, from the iMapIndex of the time, and GoMap checks the
    // guards once more.
    eng::Ref<MapUI> self(this);
    eng::Tweens::DelayedCall(BaseUIAnimation::btnAnimationTime, [self] {
        if (self) self->GoMap(std::max(self->iMapIndex - 1, 0));
    });
}

void MapUI::GoRightMap() {
    const DataManager& dm = DataManager::Instance();
    if (dm.bGrilMoveing || dm.bForced_guidance) return;
    BaseUIAnimation::PlaySound("ButtonClick");
    eng::Ref<MapUI> self(this);
    eng::Tweens::DelayedCall(BaseUIAnimation::btnAnimationTime, [self] {
        if (self) self->GoMap(std::min(self->iMapIndex + 1, DM::iMapCount - 1));
    });
}

// Only brings the display and BtnManager into line. The view is already at this page, so no scroll
// is started here.
void MapUI::PageShown(int index) {
    iMapIndex = index;
    if (BtnManager* b = BtnManager::action.get()) b->iMapIndex = index;
    SetMapName(index);
    ResRewardMap(index);
    Show(LeftIcon, index > 0);
    Show(RightIcon, index < DM::iMapCount - 1);
}

void MapUI::SetMapName(int index) {
    const std::string name = GameUI::Caption("MapNameRemark" + std::to_string(index + 1));
    SetText(InitGame::bChinaVersion ? CNMapNameRemark : MapNameRemark, name);
}

std::string MapUI::ChestPicture(int stars, int total) {
    const float ratio = total > 0 ? static_cast<float>(stars) / static_cast<float>(total) : 0;
    // Of 45 stars, 0 give picture 0, 1 to 26 picture 1, 30 picture 2 and 45 picture 3. The ratio
    // is 0 when total is 0, which avoids the division.
    const int stage = stars <= 0 ? 0 : ratio >= 1 ? 3 : ratio >= 0.6f ? 2 : 1;
    return "Img/levelmap/level_starcatcher_" + std::to_string(stage);
}

void MapUI::ResRewardMap(int _index) {
    const DataManager& dm = DataManager::Instance();
    const int stars = UserManager::Instance().GetMapStar(_index);
    const int total = _index < static_cast<int>(dm.LMapBtnCount.size()) ? dm.LMapBtnCount[static_cast<size_t>(_index)] * 3 : 0;
    SetText(StarText, std::to_string(stars) + "/" + std::to_string(total));
    SetText(StarRemark, WithLevels(GameUI::Caption("MapLevelText1"), _index + 1));
    if (eng::Image* chest = ChestImage.get()) chest->sprite = eng::Resources::LoadSprite(ChestPicture(stars, total));
    MapRewardHondianRes(_index);
}

bool MapUI::GetRewardFlag(int iMapID, int iIndex, int iMapStart) {
    const ConfigTable& t = DataManager::Instance().dDataMapReward;
    // The first row matching map and chest decides: its stars must be reached and its claim not
    // saved as 1. A chest the table lacks is never due.
    for (const std::string& key : t.keys)
        if (::CellInt(t, key, "Mapid") == iMapID && ::CellInt(t, key, "inumber") == iIndex)
            return iMapStart >= ::CellInt(t, key, "iStar") &&
                   DM::GetUserDataI("DB_MapReward" + std::to_string(iMapID) + "_" + std::to_string(iIndex)) != 1;
    return false;
}

void MapUI::MapRewardHondianRes(int _index) {
    const UserManager& user = UserManager::Instance();
    // Takes a 0-based map, while GetRewardFlag counts from 1. The first dot answers for the given
    // page alone, the second for the whole map list, where the search stops at the first hit.
    auto due = [&](int map) {
        const int stars = user.GetMapStar(map);
        for (int i = 1; i <= 3; ++i)
            if (GetRewardFlag(map + 1, i, stars)) return true;
        return false;
    };
    Show(RenwuHongDian, due(_index));
    bool any = false;
    for (int m = 0; m < DM::iMapCount && !any; ++m) any = due(m);
    Show(mapBtnHongdian, any);
}

void MapUI::LoadGold(bool bUpdate, bool) {
    PayManager::Instance().LoadGold();  // the shop, if open, shows the same balance
    if (!bUpdate) {
        OldGold = DM::GetUserDataI("DB_GOLD");
        SetText(GoldText, std::to_string(OldGold));
        return;
    }
    // OldGold is static, so the pointer stays valid for as long as the coroutine runs. The count
    // starts from the number on show.
    StartCoroutine(CountTo(GoldText, "DB_GOLD", &OldGold));
}

void MapUI::LoadGB(bool bUpdate, bool) {
    PayManager::Instance().LoadGold();
    if (!bUpdate) {
        OldGB = DM::GetUserDataI("DB_GB");
        SetText(GBText, std::to_string(OldGB));
        return;
    }
    StartCoroutine(CountTo(GBText, "DB_GB", &OldGB));
}

eng::Routine MapUI::CountTo(eng::Ref<eng::Text> text, std::string key, int* shown) {
    co_await eng::WaitForSeconds(0.1f);
    const int target = DM::GetUserDataI(key);
    // An eighth of the gap per step, at least 1, signed towards the target. From 100 to 187 the
    // step is 10: eight steps reach 180, and the ninth would pass the target, so it is cut to 187.
    const int step = std::max(std::abs(target - *shown) / 8, 1) * (target >= *shown ? 1 : -1);
    while (*shown != target) {
        *shown += step;
        if ((step > 0 && *shown >= target) || (step < 0 && *shown <= target)) *shown = target;
        SetText(text, std::to_string(*shown));
        if (*shown != target) co_await eng::WaitForSeconds(0.1f);
    }
}

void MapUI::LoadLove() {
    // During an unlimited period LoveRoutine alone writes the count.
    if (UserManager::Instance().getLoveInfinite() > 0) return;
    iRtime = LevelManager::Instance().CalcLoveTime();
    SetText(LoveText, std::to_string(DM::GetUserDataI("DB_LoveCount")));
}

eng::Routine MapUI::LoveRoutine() {
    for (;;) {
        // Asked anew each second, so the display switches between the unlimited timer and the
        // next-life timer by itself when a period starts or ends.
        const int infinite = UserManager::Instance().getLoveInfinite();
        Show(LoveTimeObj, infinite <= 0);
        Show(LoveInfiniteTimeObj, infinite > 0);
        if (infinite > 0) {
            SetText(InfiniteTimeText, FormatLongCountdown(infinite));
            SetText(LoveText, std::to_string(DM::GetUserDataI("DB_LoveCount")));
        } else {
            iRtime = LevelManager::Instance().CalcLoveTime();
            const bool full = iRtime <= 0;
            if (eng::Text* f = TimeFull.get()) f->node()->SetActive(full);
            if (eng::Text* t = TimeCalcText.get()) t->node()->SetActive(!full);
            SetText(TimeCalcText, FormatCountdown(iRtime));
            // The life on its way to a level keeps its place in the count.
            if (!DataManager::Instance().StarGameFlage) SetText(LoveText, std::to_string(DM::GetUserDataI("DB_LoveCount")));
        }
        co_await eng::WaitForSeconds(1);
    }
}

eng::Routine MapUI::Countdown24h(int left) {
    // With 0 left the loop is skipped and the label is hidden straight away.
    for (; left > 0; --left) {
        SetText(daoJiShiTime, FormatLongCountdown(left));
        co_await eng::WaitForSeconds(1);
    }
    if (eng::Text* t = daoJiShiTime.get()) t->node()->SetActive(false);
}

void MapUI::ShowLodingUI() {
    Show(LodingUI, true);
    // The lambda holds its own copy of the reference, so it does not depend on this MapUI still
    // being there.
    eng::Tweens::DelayedCall(0.5f, [n = LodingUI] { Show(n, false); });
}

void MapUI::ShowAdMask() {
    Show(AdMask, true);
    StartCoroutine(AdMaskRoutine());
}

eng::Routine MapUI::AdMaskRoutine() {
    co_await eng::WaitForSeconds(1);
    // While this is set CanAct returns false. It holds from second 1 to second 6, and the mask
    // goes away together with it.
    DataManager::Instance().bUiIsOpen = true;
    co_await eng::WaitForSeconds(5);
    DataManager::Instance().bUiIsOpen = false;
    Show(AdMask, false);
}

void MapUI::ChangeScenceGame() {
    // The lambda uses nothing of this MapUI, so the scene change does not depend on it after the
    // two seconds.
    eng::Tweens::DelayedCall(2, [] { SceneManagers::Instance().ChangeScene(EnumSceneType::GameScene); });
}
