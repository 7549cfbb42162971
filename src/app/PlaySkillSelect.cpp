/*
 * Runs one booster slot of a level start window. SetType fixes the booster number and then redraws
 * picture and count; a tap goes to ClickSelectSkill, which either flips the tick through
 * LoadSelect or asks the window for the purchase panel. Whether a booster is open is read from the
 * stored "DB_SkillOpen_" key at each use, so an unlock shows at the next SetType and counts at the
 * next tap.
 */
#include "app/PlaySkillSelect.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"

namespace {

using DM = DataManager;

constexpr int kCountFontSize = 25;
constexpr std::size_t kLockedPicture = 4;

void Show(const eng::Ref<eng::Node>& n, bool shown) {
    if (eng::Node* node = n.get()) node->SetActive(shown);
}

void Show(const eng::Ref<eng::Text>& t, bool shown) {
    if (eng::Text* text = t.get()) text->node()->SetActive(shown);
}

}  // namespace

void PlaySkillSelect::Start() {
    if (InitGame::bEnios && Sp_bag_icon_timelimit)
        if (eng::Node* marker = bag_icon_timelimit.get())
            if (auto* img = marker->GetComponent<eng::Image>()) img->sprite = Sp_bag_icon_timelimit;
}

void PlaySkillSelect::SetType(std::int32_t iType) {
    iSkillType = iType;
    LoadSKillType();
    LoadSKillCount();
}

void PlaySkillSelect::LoadSKillType() {
    const bool open = DM::GetUserDataI("DB_SkillOpen_" + std::to_string(iSkillType)) == 1;
    eng::Image* picture = SkillSprite.get();
    if (open) {
        // The booster number is the array index, so it must be 0 to 3 here; index 4 holds the
        // locked picture.
        if (picture) picture->sprite = LSkillSprite[static_cast<std::size_t>(iSkillType)];
        Show(UnSkillRemark, false);
        return;
    }
    Show(UnSkillRemark, InitGame::bChinaVersion);
    if (InitGame::bChinaVersion)
        if (eng::Text* remark = UnSkillRemark.get()) remark->text = GameUI::Caption("UnSkillRemark" + std::to_string(iSkillType));
    if (picture) picture->sprite = LSkillSprite[kLockedPicture];
    Show(SkillNumberBg, false);
}

// Two held plus the free one of a tutorial level gives 3; with none held, the free one alone still
// makes the slot tickable.
std::int32_t PlaySkillSelect::OfferedCount() const {
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    return PayManager::Instance().GetSkillCount(iSkillType) + (GameUI::FreeStartSkill(level, iSkillType) ? 1 : 0);
}

void PlaySkillSelect::LoadSKillCount() {
    const std::int32_t c = OfferedCount();
    if (eng::Text* text = SkillCountText.get()) {
        // The font size is set for numbers only; "+" keeps whatever size the text already has.
        text->text = c > 0 ? std::to_string(c) : "+";
        if (c > 0) text->fontSize = kCountFontSize;
    }
    const bool open = DM::GetUserDataI("DB_SkillOpen_" + std::to_string(iSkillType)) == 1;
    if (InitGame::bChinaVersion && open && PayManager::Instance().GetSkillTimeCount(iSkillType) >= 1) Show(bag_icon_timelimit, true);
}

void PlaySkillSelect::ClickSelectSkill() {
    if (hooks.bLoveFly && hooks.bLoveFly()) return;
    if (hooks.ClickGuide) {
        int& guide = hooks.ClickGuide();
        // In the hint 0 means none, so booster 0 goes by 4: tapping booster 0 clears a hint of 4,
        // tapping booster 2 clears a hint of 2. The reference writes straight into the window's
        // own value, and this happens before the lock test, so a locked booster clears its hint
        // too.
        if (guide == iSkillType || (guide == 4 && iSkillType == 0)) guide = 0;
    }
    BaseUIAnimation::PlaySound("ButtonClick");
    if (DM::GetUserDataI("DB_SkillOpen_" + std::to_string(iSkillType)) != 1) return;
    DM::iSkillOpenType = iSkillType;
    if (OfferedCount() != 0) LoadSelect();
    else if (hooks.OpenPanel) hooks.OpenPanel(UIPanelType::BuySkillUI);
}

// The tick takes the place of the count, so just one of the two shows after a tap.
void PlaySkillSelect::LoadSelect() {
    bSelect = !bSelect;
    Show(SkillCountText, !bSelect);
    Show(SkillSelect, bSelect);
    DM::SaveUserDate("DB_Skill_Select_" + std::to_string(iSkillType), bSelect ? 1 : 0);
}
