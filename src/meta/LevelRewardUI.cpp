/*
 * Shows and pays out one level's prize. The level, kind and amount come from three BtnManager
 * statics that LevelBtnScript::ClickLevelReward fills before it opens the window. Claim marks the
 * prize as taken, pays it, brings the map and the level's button up to date, and closes.
 */
#include "meta/LevelRewardUI.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "data/DataManager.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/BtnManager.h"
#include "meta/ChinaPay.h"
#include "meta/LevelBtnScript.h"
#include "meta/MapUI.h"

void LevelRewardUI::OnStart() {
    action = eng::Ref<LevelRewardUI>(this);
    if (eng::Text* t = Title.get()) t->text = GameUI::Caption("PlayUILevelTitle", std::to_string(BtnManager::iLevelRewardLevelID));
    if (eng::Text* t = CountText.get()) t->text = "x" + std::to_string(BtnManager::iLevelRewardCount);
    if (eng::Text* t = ClaimText.get()) t->text = GameUI::Caption("MapRewardUIBtn");
    if (eng::Image* i = Icon.get())
        i->sprite = eng::Resources::LoadSprite("Img/SigninUI/signin_icon_" + std::to_string(BtnManager::iLevelRewardID));
    const eng::Ref<LevelRewardUI> self(this);
    if (eng::Node* b = ClaimBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->Claim(); });
    if (eng::Node* b = CloseBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->Close(); });
}

void LevelRewardUI::Claim() {
    const std::string key = "DB_LevelReward_" + std::to_string(BtnManager::iLevelRewardLevelID);
    // The flag stops a second tap in this window, and the stored mark stops a claim from a window
    // opened later.
    if (bClaimed_ || DataManager::GetUserDataI(key) != 0) return;
    bClaimed_ = true;
    // The mark has to be stored before SetRewardState runs below, since that reads it to decide
    // whether to hide the icon.
    DataManager::SaveUserDate(key, 1);
    ChinaPay::addRewardAll(BtnManager::iLevelRewardID, BtnManager::iLevelRewardCount, node(), true, "def", "def", "0");
    if (MapUI* map = MapUI::action.get()) {
        map->LoadGold(true);
        map->LoadLove();
    }
    // Levels count from 1 and the buttons from 0, so level 10 is found at index 9.
    if (BtnManager* b = BtnManager::action.get())
        if (LevelBtnScript* button = b->LBtnObj[static_cast<size_t>(BtnManager::iLevelRewardLevelID - 1)].get())
            button->SetRewardState(BtnManager::iLevelRewardLevelID);
    Close();
}

void LevelRewardUI::Close() {
    if (state() == EnumObjectState::Closing) return;
    BaseUIAnimation::ReleaseAnimation(*this, false, false);
}
