/*
 * Fills one entry of the map list from the player's saved progress and answers its two buttons.
 * SetMap stores the 1-based number that both click handlers check and use, so it has to run first.
 * Running it again redraws the entry.
 */
#include "meta/MapObjChina.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "meta/MapUI.h"

void MapObjChina::SetMap(int map) {
    iMapID = map;
    const DataManager& dm = DataManager::Instance();
    const int stars = UserManager::Instance().GetMapStar(map - 1);
    const int total = map <= static_cast<int>(dm.LMapBtnCount.size()) ? dm.LMapBtnCount[static_cast<size_t>(map - 1)] * 3 : 0;
    if (eng::Text* t = NameText.get()) t->text = GameUI::Caption("MapNameRemark" + std::to_string(map));
    if (eng::Text* t = StarText.get()) t->text = std::to_string(stars) + "/" + std::to_string(total);
    bool due = false;
    // GetRewardFlag is true for a chest whose stars are reached and whose prize is unclaimed; one
    // of the three lights the dot.
    for (int i = 1; i <= 3; ++i) due = due || MapUI::GetRewardFlag(map, i, stars);
    if (eng::Node* d = RedDot.get()) d->SetActive(due);
    // iNowMapID is 0-based: at 2, maps 1 to 3 are open and map 4 shows the lock.
    if (eng::Node* l = Locked.get()) l->SetActive(map - 1 > UserManager::Instance().iNowMapID);
}

void MapObjChina::ClickReward() {
    if (iMapID < 1 || iMapID > DataManager::iMapCount) return;
    DataManager::Instance().iSelectMapRewardID = iMapID;
    UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
}

void MapObjChina::ClickMap() {
    if (!BaseUIAnimation::bClickButton || iMapID < 1 || iMapID > DataManager::iMapCount) return;
    BaseUIAnimation::PlaySound("ButtonClick");
    BaseUIAnimation::ClickButton(node());
    MapUI* map = MapUI::action.get();
    if (!map || map->iMapIndex == iMapID - 1) return;
    const int page = iMapID - 1;
    UI::Instance().ClosePanel(true, false);
    // Captures only the page number and looks MapUI up again, since either object may be gone
    // after the delay.
    eng::Tweens::DelayedCall(0.3f, [page] {
        if (MapUI* m = MapUI::action.get()) m->GoMap(page);
    });
}
