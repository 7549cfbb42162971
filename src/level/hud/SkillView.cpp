/*
 * Sets up one booster button, keeps its count and acts on its press. LoadSkillType picks the
 * booster and, if the saved data has it open, passes the store's count to SetSkillCount, which
 * adds a pending free use and redraws badge and number. SkillClick goes through its guards, then
 * spends a use on the BubbleSpawner or asks for the purchase panel.
 */
#include "level/hud/SkillView.h"

#include <string>

#include "data/DataManager.h"
#include "data/PayManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "level/board/BubbleSpawner.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"

using eng::Node;
using eng::Vec3;

namespace {

bool Open(int booster) { return DataManager::GetUserDataI("DB_SkillOpen_" + std::to_string(booster)) != 0; }

}  // namespace

// Type and level must match as a pair: type 2 is true at level 46 but false at 21.
bool SkillView::FreeUseLevel(int type, int level) {
    return (type == 1 && level == 21) || (type == 2 && level == 46) || (type == 3 && level == 56);
}

// Place 2 gives booster 5. A value outside 1 to 3 is still stored in SkillType, but SkillDBID and
// the icon stay as they were.
void SkillView::LoadSkillType(std::int32_t iType) {
    SkillType = iType;
    if (iType >= 1 && iType <= 3) {
        if (eng::Image* icon = IconSp.get()) icon->sprite = LSkillType[static_cast<std::size_t>(iType - 1)];
        SkillDBID = iType + 3;
    }
    if (Open(SkillDBID)) {
        // The flag drops on the first open load, so later reloads do not stack a second effect.
        if (bloadFx) {
            bloadFx = false;
            InitFxObj(iType);
        }
        PayManager& store = PayManager::Instance();
        SetSkillCount(store.GetSkillCount(SkillDBID));
        if (Node* marker = bag_icon_timelimit.get(); marker && bChinaVersion)
            marker->SetActive(store.GetSkillTimeCount(SkillDBID) >= 1);
    } else {
        if (eng::Image* icon = IconSp.get()) icon->sprite = LSkillType[3];
        if (Node* badge = ViewCountObj.get()) badge->SetActive(false);
    }
}

void SkillView::SetSkillCount(std::int32_t iCount) {
    // The free use is granted once per button object. With none held on the matching level the sum
    // is 1 + 0 = 1; after it is spent, the next refresh gives 0.
    if (FreeUseLevel(SkillType, LevelManager::Instance().iNowSelectLevelIndex) && bindexyindaoSkillCount) {
        bindexyindaoSkillCount = false;
        indexyindaoSkillCount = 1;
    }
    iSkillCount = indexyindaoSkillCount + iCount;
    const bool some = iSkillCount > 0;
    // An empty button only offers the purchase panel: until there is one, it is not shown.
    node()->SetActive(some || !hooks.PurchaseOffered || hooks.PurchaseOffered());
    if (Node* badge = ViewCountObj.get())
        if (auto* img = badge->GetComponent<eng::Image>()) img->sprite = some ? SpriteCountBg : NullSpriteBg;
    if (eng::Text* text = SkillCountText.get()) {
        text->SetEnabled(some);
        if (some) text->text = std::to_string(iSkillCount);
    }
}

void SkillView::InitFxObj(std::int32_t iSkillID) {
    if (iSkillID < 1 || iSkillID > 3) return;
    const std::string& path = SkillFxObj[static_cast<std::size_t>(iSkillID - 1)];
    Node* self = node();
    if (self->ChildCount() == 0 || !eng::Resources::HasTemplate(path)) return;
    Node* fx = eng::Resources::Instantiate(path, self->Child(0));
    static constexpr Vec3 kAt[] = {{-2.1f, 10.2f, 0}, {9.4f, 11.7f, 0}, {-2, 4.2f, 0}};
    fx->SetLocalPosition(kAt[iSkillID - 1]);
    if (iSkillID == 3) fx->SetLocalScale(90);
}

void SkillView::SkillClick() {
    if (PassLevel::bWin) return;
    // Runs ahead of the remaining guards, so the tutorial hears of a press even when the booster
    // is then refused.
    if (hooks.usedownSkill) hooks.usedownSkill();
    const PassLevel* pass = PassLevel::instance.get();
    if (pass && !pass->bGameStart) return;
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board || !board->isCanUseSkill()) return;
    if (!Open(SkillDBID)) return;
    if (LevelManager::Instance().iBubbleCount < 1 || PassLevel::bWin) return;

    if (iSkillCount > 0 || indexyindaoSkillCount != 0) {
        if (!board->isCanUseDownSkill()) return;
        if (SkillType == 1) board->useSkill3();
        else if (SkillType == 2) board->useSkill1_in();
        else board->useSkill3_in();
        // The free use goes first: with 2 held and 1 free, this press leaves the store at 2.
        if (indexyindaoSkillCount == 1) indexyindaoSkillCount = 0;
        else PayManager::Instance().DeleteSkill(SkillDBID);
        if (GameUI::hooks.LogSKILL_USE) GameUI::hooks.LogSKILL_USE(SkillDBID + 3);
        if (GameUI* hud = GameUI::instance.get()) hud->ResSkillCount(SkillType);
        return;
    }
    // The purchase offers this button's booster (4 to 6), not its place.
    DataManager::iSkillOpenType = SkillDBID;
    if (hooks.OpenBuySkill) hooks.OpenBuySkill(bChinaVersion);
}
