/*
 * Fills the star-chest panel of the map that iSelectMapRewardID names, so that number must be set
 * before the panel opens. InitUI reads the map's stars once and hands the same count to the rows,
 * the progress text, the bar and the chest picture, which keeps them in agreement. Each row then
 * handles its own claim. On leaving, the panel may pass the player on to the start panel.
 */
#include "meta/MapRewardUIPanel.h"

#include <string>

#include "app/UI.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/MapUI.h"

void MapRewardUIPanelBase::SetAllMemberValue() {
    detail.Title_Text = Control<eng::Text>("bg/Title");
    detail.Remark_Text = Control<eng::Text>("bg/Remark");
    detail.Progress_Text = Control<eng::Text>("bg/Progress/Count");
    detail.ProgressFill_Image = Control<eng::Image>("bg/Progress/Fill");
    detail.Chest_Image = Control<eng::Image>("bg/Chest");
    if (eng::Node* n = node()->Find("bg/Rows")) detail.Rows = eng::Ref<eng::Node>(n);
    detail.CloseButton_Button = BindButton("bg/CloseButton", &MapRewardUIPanelBase::OnCloseButton);
}

void MapRewardUIPanel::InitUI() {
    panel = eng::Ref<MapRewardUIPanel>(this);
    DataManager& dm = DataManager::Instance();
    DataManager::bbeibaoFlay = false;
    const int m = dm.iSelectMapRewardID;
    if (eng::Text* t = detail.Title_Text.get()) t->text = GameUI::Caption("MapNameRemark" + std::to_string(m));
    const std::string remark = MapUI::WithLevels(GameUI::Caption("MapRewardUI1"), m);
    if (eng::Text* t = detail.Remark_Text.get()) t->text = remark;

    const int stars = UserManager::Instance().GetMapStar(m - 1);
    // Three stars for each level button of the map, so 15 buttons give 45. A number outside the
    // table gives 0, which the bar below tests before it divides.
    const int total = m >= 1 && m <= static_cast<int>(dm.LMapBtnCount.size()) ? dm.LMapBtnCount[static_cast<size_t>(m - 1)] * 3 : 0;
    if (eng::Node* rows = detail.Rows.get()) {
        for (int i = 1; i <= 3; ++i) {
            eng::Node* row = eng::Resources::Instantiate(kSonTemplate, rows);
            if (!row) break;
            row->name = "Chest" + std::to_string(i);
            row->SetActive(true);
            // The rows stand 150 apart, at y = 130, -20 and -170 for chests 1 to 3.
            row->SetLocalPosition({0, 130.f - (i - 1) * 150.f, 0});
            row->GetComponent<MapRewardPanelSon>()->SetReward(m, i, stars);
        }
    }
    if (eng::Text* t = detail.Progress_Text.get()) t->text = std::to_string(stars) + "/" + std::to_string(total);
    if (eng::Image* f = detail.ProgressFill_Image.get()) f->fillAmount = total > 0 ? static_cast<float>(stars) / static_cast<float>(total) : 0;
    if (eng::Image* c = detail.Chest_Image.get()) c->sprite = eng::Resources::LoadSprite(MapUI::ChestPicture(stars, total));
}

void MapRewardUIPanel::OnExit() {
    DataManager& dm = DataManager::Instance();
    // The chest guidance of the unlock goes on to the level's start panel.
    if (!dm.bLevel3OpenPlay) return;
    // Cleared before the start panel opens, so one setting of the flag leads to one opening; later
    // exits return above.
    dm.bLevel3OpenPlay = false;
    if (UI* ui = UI::TryInstance()) ui->OpenPanel(UIPanelType::Play);
}
