/*
 * Builds the map's level buttons and dots from layout tables and plays the unlock of the next
 * level. Start places the marker and, while LevelManager::bOpenNewLevel is set, starts the unlock:
 * either GirlMove and Walk lead the marker along the dots, or a change of map skips the walk. Both
 * ways end in Unlocked, which advances the selected level and, unless the map changes, leads to
 * the choice of panel. Levels and table rows count from 1, pages and the button lists from 0, so
 * most index arithmetic here converts between them.
 */
#include "meta/BtnManager.h"

#include <algorithm>
#include <string>

#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/flow/LevelManager.h"
#include "meta/LevelBtnScript.h"
#include "meta/LevelBtnScriptMin.h"
#include "meta/MapManagerUI.h"
#include "meta/MapUI.h"
#include "meta/NoLivesPanel.h"

namespace {

using DM = DataManager;
// Bounds the row count in Awake should a column never run out of points.
constexpr int kMaxLayoutRows = 5000;
// Tied to kWalkSeconds: three dot steps of 0.6 fill the walk's 1.8 seconds. Raising this alone
// would make the last wait in Walk negative.
constexpr float kDotStep = 0.6f;
constexpr float kWalkSeconds = 1.8f;
constexpr float kWalkScroll = 2.5f;
constexpr int kRoomyPage = 15;  // buttons a page holds at full size
constexpr float kTightScale = 0.8f;

// "x-y" of the layout tables in page units; false for an empty or "0" cell.
bool ParsePoint(const std::string& cell, eng::Vec2& out) {
    // Cuts at the first dash, so "120-340" gives (120, 340). On failure out keeps its old value,
    // which ButtonPoint relies on for its default.
    const size_t dash = cell.find('-');
    int x = 0, y = 0;
    if (dash == std::string::npos || !ParseInt(cell.substr(0, dash), x) || !ParseInt(cell.substr(dash + 1), y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Splits "a|b|c".
std::vector<std::string> Split(const std::string& s, char by) {
    // The result has at least one part: an empty string gives one empty part, and a trailing
    // separator adds an empty last one.
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = s.find(by, start)) != std::string::npos; start = at + 1) out.push_back(s.substr(start, at - start));
    out.push_back(s.substr(start));
    return out;
}

// The table holds the number before the page's first level: an entry of 15 means the page starts
// at level 16. A page past the table's end starts at 1; page must not be negative.
int FirstLevelOf(int page) {
    const auto& first = DataManager::Instance().LMapStarBtnID;
    return page < static_cast<int>(first.size()) ? first[static_cast<size_t>(page)] + 1 : 1;
}

// Without a UI the answer is false, so callers don't try to open a panel.
bool NoPanelOpen() {
    const UI* ui = UI::TryInstance();
    return ui && ui->GetPanelCount() == 0;
}

void OpenPanel(UIPanelType type) {
    if (UI* ui = UI::TryInstance()) ui->OpenPanel(type);
}

}  // namespace

void BtnManager::Awake() {
    action = eng::Ref<BtnManager>(this);
    const DataManager& dm = DataManager::Instance();
    // Sized once for every level, so a slot whose button isn't built yet is an empty reference,
    // not a missing element.
    LBtnObj.assign(LevelManager::iMaxLevelID, {});
    LBtnObjMin.assign(LevelManager::iMaxLevelID, {});
    built_.assign(DM::iMapCount, false);
    LMapCount.assign(DM::iMapCount, 0);
    // Counts each page's rows up to the first cell that holds no point: with rows 1 to 20 filled
    // and row 21 empty the count is 20. A gap in a column therefore hides the rows below it.
    for (int m = 0; m < DM::iMapCount; ++m) {
        const std::string column = "map" + std::to_string(m + 1);
        int rows = 0;
        eng::Vec2 p;
        while (rows < kMaxLayoutRows && ParsePoint(::Cell(dm.dDataMapBtnConfig, std::to_string(rows + 1), column), p)) ++rows;
        LMapCount[static_cast<size_t>(m)] = rows;
    }
}

void BtnManager::Start() {
    DataManager::Instance().bGrilMoveing = false;
    UserManager::Instance().LoadNowPassLevelNumber();
    iMapIndex = MapUI::StartPage();
    const LevelManager& level = LevelManager::Instance();
    const int passed = DM::GetUserDataI("DB_iNowPassLevelID");
    // The marker waits on the passed button while the unlock is due, else on the next level.
    const int at = level.bOpenNewLevel ? std::clamp(level.iNowSelectLevelIndex, 1, LevelManager::iMaxLevelID)
                                       : std::clamp(passed + 1, 1, LevelManager::iMaxLevelID);
    if (eng::Node* girl = GirlObj.get()) girl->SetLocalPosition(ButtonPoint(at) + eng::Vec3{0, kMarkerRaise, 0});
    if (level.bOpenNewLevel) StartCoroutine(UnlockAfterStart());
}

void BtnManager::OnDestroy() {
    // Unlocked clears this flag at the end of a walk; a walk cut short by leaving the map never
    // gets there.
    DataManager::Instance().bGrilMoveing = false;
}

// Finds the level's row within its page: on a page that starts at level 16, level 18 is row 3. A
// cell without a point leaves the default (360, 640), the same point CreateMapBtn takes as the
// page's origin.
eng::Vec3 BtnManager::ButtonPoint(int level) const {
    const DataManager& dm = DataManager::Instance();
    const int page = dm.GetMapForLevelID(level) - 1;
    const int row = level - FirstLevelOf(page) + 1;
    eng::Vec2 p{360, 640};
    ParsePoint(::Cell(dm.dDataMapBtnConfig, std::to_string(row), "map" + std::to_string(page + 1)), p);
    return MapManagerUI::ContentPoint(page, p);
}

eng::Vec3 BtnManager::MarkerPoint() const {
    const eng::Node* girl = GirlObj.get();
    return girl ? girl->localPosition() : eng::Vec3{};
}

void BtnManager::CreateMapBtn(int page) {
    if (page < 0 || page >= DM::iMapCount || built_[static_cast<size_t>(page)]) return;
    MapManagerUI* map = MapManagerUI::action.get();
    eng::Node* pageNode = map && page < static_cast<int>(map->pages.size()) ? map->pages[static_cast<size_t>(page)].get() : nullptr;
    if (!pageNode) return;
    // Marked only once the page node is found, so a call that comes before the pages exist can be
    // repeated later.
    built_[static_cast<size_t>(page)] = true;
    const DataManager& dm = DataManager::Instance();
    const LevelManager& lm = LevelManager::Instance();
    const int passed = DM::GetUserDataI("DB_iNowPassLevelID");
    const int first = FirstLevelOf(page);
    // The smaller count wins, so a button needs both a layout row and a place in the page's level
    // count.
    const int count = std::min(LMapCount[static_cast<size_t>(page)], dm.LMapBtnCount.empty() ? 0 : dm.LMapBtnCount[static_cast<size_t>(page)]);
    // Content points of the page, relative to the page node.
    const eng::Vec3 origin = MapManagerUI::ContentPoint(page, {360, 640});
    eng::Node* dots = eng::Node::Create("Dots", pageNode);
    eng::Node* buttons = eng::Node::Create("Buttons", pageNode);
    // The long pages wind their path tighter: smaller buttons keep the turns clear.
    const float scale = count > kRoomyPage ? kTightScale : 1.f;
    for (int i = 0; i < count; ++i) {
        const int level = first + i;
        if (level > LevelManager::iMaxLevelID) break;
        eng::Vec2 p;
        if (!ParsePoint(::Cell(dm.dDataMapBtnConfig, std::to_string(i + 1), "map" + std::to_string(page + 1)), p)) break;
        eng::Node* b = eng::Resources::Instantiate(kButtonTemplate, buttons);
        if (!b) return;
        b->name = "Level" + std::to_string(level);
        b->SetLocalPosition(MapManagerUI::ContentPoint(page, p) - origin);
        b->SetLocalScale(scale);
        // The button template has to carry a LevelBtnScript, since the script is used at once.
        auto* script = b->GetComponent<LevelBtnScript>();
        script->baseScale = scale;
        script->SelectLevelIndex(level);
        // The next level stays drawn locked while its unlock is still to play.
        script->SetLook(passed, lm.bOpenNewLevel);
        script->SetRewardState(level);
        LBtnObj[static_cast<size_t>(level - 1)] = eng::Ref<LevelBtnScript>(script);

        // This table is keyed by the level itself, not by the row within the page.
        const std::vector<std::string> at = Split(::Cell(dm.dDataMapBtnConfig_min, std::to_string(level), "Pos"), '|');
        for (size_t k = 0; k < 3 && k < at.size(); ++k) {
            eng::Vec2 d;
            // A cell without a point leaves slot k empty and keeps the later dots in their own
            // slots; GirlMove and Walk check each slot for this.
            if (!ParsePoint(at[k], d)) continue;
            eng::Node* dot = eng::Resources::Instantiate(kDotTemplate, dots);
            dot->SetLocalPosition(MapManagerUI::ContentPoint(page, d) - origin);
            auto* min = dot->GetComponent<LevelBtnScriptMin>();
            // Dots lead on from every passed level; those of the level just passed light on the walk.
            const bool lit = level < passed || (level == passed && !lm.bOpenNewLevel);
            min->SetLit(lit);
            // Dots after levels not yet passed are created too, but stay hidden.
            dot->SetActive(level <= passed);
            LBtnObjMin[static_cast<size_t>(level - 1)][k] = eng::Ref<LevelBtnScriptMin>(min);
        }
    }
    if (eng::Node* girl = GirlObj.get()) girl->SetAsLastSibling();
}

void BtnManager::GoMap(int iIndex) {
    iMapIndex = iIndex;
    CreateMapBtn(iIndex);
}

eng::Routine BtnManager::UnlockAfterStart() {
    co_await eng::WaitForSeconds(0.2f);
    if (LevelManager::Instance().bGoNextMap) {
        if (MapManagerUI* map = MapManagerUI::action.get()) map->PlayMapCloud(map->PageOnShow());
        // The map change plays no walk, so false tells Unlocked to put the marker on the new
        // button itself.
        Unlocked(false);
    } else {
        GirlMove(true);
    }
}

// Gathers the way from the marker over the passed level's dots to the next button, then hands it
// to Walk. The argument is not used.
void BtnManager::GirlMove(bool) {
    LevelManager& lm = LevelManager::Instance();
    DataManager::Instance().bGrilMoveing = true;
    const int passedLevel = std::clamp(lm.iNowSelectLevelIndex, 1, LevelManager::iMaxLevelID);
    // An index, not a level: after passing level 7 it is 7, the slot of level 8. Walk reads the
    // same number back as the passed level.
    iGirlNextID = std::min(passedLevel, LevelManager::iMaxLevelID - 1);
    // The next level may be the first of another page; its button must exist before Unlocked looks
    // it up.
    CreateMapBtn(DataManager::Instance().GetMapForLevelID(passedLevel + 1) - 1);
    std::vector<eng::Vec3> path{MarkerPoint()};
    const eng::Vec3 raise{0, kMarkerRaise, 0};
    for (const eng::Ref<LevelBtnScriptMin>& dot : LBtnObjMin[static_cast<size_t>(passedLevel - 1)])
        if (LevelBtnScriptMin* d = dot.get()) {
            // The dot's place in the content: its page node sits at the page's origin.
            const eng::Node* page = d->node()->parent()->parent();
            path.push_back(page->localPosition() + d->node()->localPosition() + raise);
            d->node()->SetActive(true);
        }
    path.push_back(ButtonPoint(passedLevel + 1) + raise);
    if (MapManagerUI* map = MapManagerUI::action.get()) map->ScrollTo(path.back().y, kWalkScroll);
    StartCoroutine(Walk(std::move(path)));
}

// The path is taken by value so that the coroutine owns it across its waits. The marker's tween
// runs alongside while the loop lights one dot per step.
eng::Routine BtnManager::Walk(std::vector<eng::Vec3> path) {
    if (eng::Node* girl = GirlObj.get()) eng::DOLocalPath(girl, path, kWalkSeconds, eng::PathType::CatmullRom)->SetEase(eng::Ease::InOutSine);
    const int passedLevel = iGirlNextID;
    for (const eng::Ref<LevelBtnScriptMin>& dot : LBtnObjMin[static_cast<size_t>(passedLevel - 1)]) {
        if (LevelBtnScriptMin* d = dot.get()) {
            d->SetLit(true);
            eng::DOPunchScale(d->node(), {0.6f, 0.6f, 0}, 0.3f, 4, 0.5f);
            BaseUIAnimation::PlaySound("ui_map_dot");
        }
        // Waits for empty slots as well, so the loop lasts three steps however many dots the level
        // has, and the unlock doesn't come before the marker arrives.
        co_await eng::WaitForSeconds(kDotStep);
    }
    co_await eng::WaitForSeconds(kWalkSeconds - 3 * kDotStep);
    Unlocked(true);
}

// Ends the unlock for both ways. After level 7 the selected level becomes 8 and iGirlNextID 7, the
// slot of level 8's button. b is true when the walk has already brought the marker there.
void BtnManager::Unlocked(bool b) {
    DataManager::Instance().bGrilMoveing = false;
    LevelManager& lm = LevelManager::Instance();
    // Started before the selected level advances, but its wait of 0.3 seconds lets OpenUnlockPanel
    // read the new number.
    if (!lm.bGoNextMap) StartCoroutine(OpenAfterUnlock());
    // Pages built from here on no longer draw the next level as waiting for its unlock.
    lm.bOpenNewLevel = false;
    lm.iNowSelectLevelIndex += 1;
    iGirlNextID = std::clamp(lm.iNowSelectLevelIndex - 1, 0, LevelManager::iMaxLevelID - 1);
    if (LevelBtnScript* next = LBtnObj[static_cast<size_t>(iGirlNextID)].get()) next->Unlocked(b);
    if (eng::Node* girl = GirlObj.get(); girl && !b) girl->SetLocalPosition(ButtonPoint(iGirlNextID + 1) + eng::Vec3{0, kMarkerRaise, 0});
    BaseUIAnimation::PlaySound("ui_level_unlocked");
}

eng::Routine BtnManager::OpenAfterUnlock() {
    co_await eng::WaitForSeconds(0.3f);
    OpenUnlockPanel();
}

// The first case that fits decides: lives offer, no level left, the reward guidance at level 5,
// then the start panel. The lives offer comes first, so it can appear even after the last level.
void BtnManager::OpenUnlockPanel() {
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    DataManager& dm = DataManager::Instance();
    if (BaseUIAnimation::BuyLiveSale(true)) {
        // Remembers what to open next; BuyLivesChinaUIPanel::OnExit reads it and opens that panel
        // when the offer closes.
        dm.EBuyLiveSale = static_cast<int>(EnumUIType::PlayUI);
        OpenLivesOffer();
        return;
    }
    if (level > LevelManager::iMaxLevelID) return;
    if (level == 5 && InitGame::bChinaVersion && DM::GetUserDataI("DB_bForced_guidance1") == 0 && MapUI::action) {
        ShowMapRewardForced_guidance();
        return;
    }
    // Only sets the key; level 6 still goes on to the start panel.
    if (level == 6 && DM::GetUserDataI("SaleAdUILoginReward") == 0) DataManager::sale_adKey = "SaleAdUILoginReward";
    // The level limit and the lives offer were checked above, so false skips the same checks in
    // OpenPlayPanel.
    OpenPlayPanel(false);
}

void BtnManager::ShowMapRewardForced_guidance() {
    DataManager& dm = DataManager::Instance();
    dm.bForced_guidance = false;
    dm.bLevel3OpenPlay = true;
    OpenPanel(UIPanelType::MapRewardUI);
}

void BtnManager::OpenPlayPanel(bool afterRestart) {
    if (afterRestart) {
        if (LevelManager::Instance().iNowSelectLevelIndex > LevelManager::iMaxLevelID) return;
        if (BaseUIAnimation::BuyLiveSale(false)) {
            DataManager::Instance().EBuyLiveSale = static_cast<int>(EnumUIType::PlayUI);
            OpenLivesOffer();
            return;
        }
    }
    PayManager::Instance().OpenSignOrPlay();
}

// Only the start panel waits for a screen without panels; the lives offer opens over whatever is
// there.
void BtnManager::OpenPlayOrOffer(bool btype) {
    if (BaseUIAnimation::BuyLiveSale(btype)) {
        DataManager::Instance().EBuyLiveSale = static_cast<int>(EnumUIType::PlayUI);
        OpenLivesOffer();
    } else if (NoPanelOpen()) {
        OpenPanel(UIPanelType::Play);
    }
}

void BtnManager::OpenLivesOffer() {
    if (!UI::OpenPanelIfBuilt(UIPanelType::BuyLivesChinaUI)) NoLivesPanel::Open();
}
