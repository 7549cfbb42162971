/*
 * Fills the captions and the lives count once on opening and sends its two buttons to other
 * panels, which open over this one. When this panel is on top again OnResume closes it, so the
 * count is not refreshed on return.
 */
#include "meta/BuyLivesPanel.h"

#include "app/UI.h"
#include "data/DataManager.h"
#include "level/hud/GameUI.h"

void BuyLivesPanel::SetAllMemberValue() {
    BindButton("bg/BuyBtn", &BuyLivesPanel::OnPlay);
    BindButton("bg/BuyBtn2", &BuyLivesPanel::OnLives);
    BindButton("bg/CloseButton", &BuyLivesPanel::OnCloseButton);
}

void BuyLivesPanel::InitUI() {
    if (auto t = Control<eng::Text>("bg/Title")) t->text = GameUI::Caption("BuyLivesChinaUI1");
    if (auto t = Control<eng::Text>("bg/Amount")) t->text = std::to_string(DataManager::GetUserDataI("DB_LoveCount"));
    if (auto t = Control<eng::Text>("bg/BuyBtn/Label")) t->text = GameUI::Caption("PlayUIStarBtnText");
    if (auto t = Control<eng::Text>("bg/BuyBtn2/Label")) t->text = GameUI::Caption("ChinaShopUI4");
}

void BuyLivesPanel::OnPlay() { UI::Instance().OpenPanel(UIPanelType::Play); }

void BuyLivesPanel::OnLives() { UI::Instance().OpenPanel(UIPanelType::BuyLivesChinaUI); }

void BuyLivesPanel::OnResume() { UI::Instance().ClosePanel(true, false); }
