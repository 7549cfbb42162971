/*
 * Looks up one chest in the reward table, shows its price and prize, and pays it out once.
 * SetReward must run before ClickReward, because it stores the prize and sets bArmed. The claim
 * lives in the user data, so a row built later starts out claimed. The tap lock bclicktow belongs
 * to DataManager and is shared by the rows: a click takes it and Release frees it.
 */
#include "meta/MapRewardPanelSon.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/MapUI.h"

namespace {

using DM = DataManager;

// Must stay the same as the key MapUI::GetRewardFlag builds, or the red dots miss the claim. Map
// 2, chest 3 gives "DB_MapReward2_3".
std::string ClaimKey(int map, int chest) { return "DB_MapReward" + std::to_string(map) + "_" + std::to_string(chest); }

}  // namespace

void MapRewardPanelSon::SetReward(int map, int chest, int iMapStart) {
    iMapID = map;
    iIndex = chest;
    const ConfigTable& t = DataManager::Instance().dDataMapReward;
    std::string row;
    // Rows are keyed from "1" up to the table's size; the first match fills row and so ends the
    // loop.
    for (size_t k = 1; k <= t.size() && row.empty(); ++k) {
        const std::string key = std::to_string(k);
        if (::CellInt(t, key, "Mapid") == map && ::CellInt(t, key, "inumber") == chest) row = key;
    }
    if (row.empty()) return;  // no such chest: the row stays empty
    const int need = ::CellInt(t, row, "iStar");
    iReward = ::CellInt(t, row, "Reward");
    iRewardCount = ::CellInt(t, row, "RewardCount");
    if (eng::Text* s = StarText.get()) s->text = std::to_string(iMapStart) + "/" + std::to_string(need);
    if (eng::Text* c = CountText.get()) c->text = "x" + std::to_string(iRewardCount);
    if (eng::Image* i = Icon.get()) i->sprite = eng::Resources::LoadSprite("Img/SigninUI/signin_icon_" + std::to_string(iReward));
    if (eng::Text* b = BtnText.get()) b->text = GameUI::Caption("MapRewardUIBtn");
    const bool claimed = DM::GetUserDataI(ClaimKey(map, chest)) == 1;
    if (eng::Node* c = Claimed.get()) c->SetActive(claimed);
    eng::Node* btn = Btn.get();
    if (!btn) return;
    btn->SetActive(!claimed);
    // With 20 stars needed, 25 arm an unclaimed chest and 19 leave the button grey and inactive.
    bArmed = !claimed && iMapStart >= need;
    if (auto* b = btn->GetComponent<eng::Button>()) b->interactable = bArmed;
    if (auto* img = btn->GetComponent<eng::Image>()) img->sprite = eng::Resources::LoadSprite(bArmed ? "Art/ui/button_green" : "Art/ui/button_grey");
}

void MapRewardPanelSon::Release() { DataManager::Instance().bclicktow = false; }

void MapRewardPanelSon::ClickReward() {
    DataManager& dm = DataManager::Instance();
    if (dm.bclicktow) return;
    dm.bclicktow = true;
    if (!bArmed) return;
    // Disarmed and saved before the prize is paid, so a further click cannot pay it twice.
    bArmed = false;
    DM::SaveUserDate(ClaimKey(iMapID, iIndex), 1);
    ChinaPay::addRewardAll(iReward, iRewardCount, node(), false, "def", "def", "0");
    BaseUIAnimation::ShowProp(node(), iReward, iRewardCount);
    if (eng::Node* b = Btn.get()) b->SetActive(false);
    if (eng::Node* c = Claimed.get()) {
        c->SetActive(true);
        c->SetLocalScale(2);
        eng::DOScale(c, 1, 0.3f)->SetEase(eng::Ease::OutBack);
    }
    if (eng::Image* i = Icon.get()) eng::DOPunchScale(i->node(), {0.5f, 0.5f, 0}, 0.5f, 6, 0.5f);
    if (DM::GetUserDataI("DB_First_Reward") == 0) DM::SaveUserDate("DB_First_Reward", 1);
    if (MapUI* map = MapUI::action.get()) {
        // Reads the saved claim, so it must follow SaveUserDate. It takes a 0-based page, hence
        // the - 1.
        map->MapRewardHondianRes(iMapID - 1);
        map->LoadGold(true);
        map->LoadGB(true);
        map->LoadLove();
    }
}
