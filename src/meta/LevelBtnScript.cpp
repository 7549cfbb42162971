/*
 * Dresses one map button and answers taps on the level and on its prize. SelectLevelIndex has to
 * come before SetLook, which compares that level with the highest one passed to choose face,
 * number and stars; Unlocked goes through SetLook too, then adds the effects. OpenPlayUI and
 * ClickLevelReward check stored progress first and leave their choice in LevelManager or in
 * BtnManager's statics, where the window opened next can read it.
 */
#include "meta/LevelBtnScript.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "meta/BtnManager.h"
#include "meta/MapManagerUI.h"

namespace {
constexpr float kTipSeconds = 1.5f;
constexpr float kPinSeconds = 0.8f;
}

void LevelBtnScript::SelectLevelIndex(int level) {
    iNowBtnSelectLevelIndex = level;
    if (eng::Text* t = Number.get()) t->text = std::to_string(level);
}

void LevelBtnScript::SetBtnState(int iStarNumber) {
    istarNb = iStarNumber;
    if (eng::Node* bg = StarBg1.get()) bg->SetActive(iStarNumber > 0);
    // Two stars turn on indexes 0 and 1 and turn off index 2, so a lower count also clears stars
    // shown before.
    for (size_t k = 0; k < StarSprite.size(); ++k)
        if (eng::Image* s = StarSprite[k].get()) s->node()->SetActive(static_cast<int>(k) < iStarNumber);
}

void LevelBtnScript::SetLook(int passed, bool holdNext) {
    const int level = iNowBtnSelectLevelIndex;
    // With 7 levels passed, 7 and below look passed, 8 is next and 9 is locked. holdNext keeps 8
    // locked as well, until Unlocked shows it.
    const bool next = level == passed + 1;
    const bool locked = level > passed + 1 || (next && holdNext);
    if (eng::Image* f = Face.get()) f->sprite = locked ? LockedBtn : next ? NextBtn : PassLevelBtn;
    if (eng::Text* t = Number.get()) t->node()->SetActive(!locked);
    SetBtnState(locked || next ? 0 : UserManager::Instance().GetLevelStar(level));
    if (eng::Node* n = node(); next && !locked) {
        // The pulse below has no end, so the old one is stopped and the size put back first.
        // Otherwise a repeated call would add a second pulse starting from a size in mid-swing.
        eng::Tweens::Kill(n);
        n->SetLocalScale(baseScale);
        eng::DOScale(n, baseScale * 1.08f, 0.7f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    }
}

void LevelBtnScript::Unlocked(bool b) {
    // Passing the level below its own as the highest passed makes this button the next one,
    // whatever the stored progress says.
    SetLook(iNowBtnSelectLevelIndex - 1, false);
    if (eng::Node* pin = PinFx.get()) {
        // Sparks burst out from the button's foot and fade.
        pin->SetActive(true);
        for (int i = 0; i < pin->ChildCount(); ++i) {
            eng::Node* spark = pin->Child(i);
            // Three times its own offset sends each spark outwards along its own direction: one at
            // (10, 5) ends at (30, 15).
            const eng::Vec3 to = spark->localPosition() * 3.f;
            eng::DOLocalMove(spark, to, kPinSeconds)->SetEase(eng::Ease::OutSine);
            if (auto* img = spark->GetComponent<eng::Image>()) eng::DOFade(img, 0, kPinSeconds)->SetEase(eng::Ease::InSine);
        }
        // The short extra time lets the tweens on the sparks finish before their nodes go.
        eng::Destroy(pin, kPinSeconds + 0.05f);
    }
    eng::Node* fx = UnlockFx.get();
    if (!fx) return;
    if (!b) {
        eng::Destroy(fx);
        return;
    }
    // A ring of light that swells and fades, and the button pops.
    fx->SetActive(true);
    fx->SetLocalScale(0.4f);
    eng::DOScale(fx, 1.8f, 0.6f)->SetEase(eng::Ease::OutSine);
    if (auto* img = fx->GetComponent<eng::Image>()) eng::DOFade(img, 0, 0.6f)->SetEase(eng::Ease::InSine);
    eng::Destroy(fx, 0.7f);
    eng::DOPunchScale(node(), {0.35f, 0.35f, 0}, 0.5f, 6, 0.5f);
}

void LevelBtnScript::SetRewardState(int indexLevel) {
    iLevelIndexID = indexLevel;
    eng::Node* icon = LevelRewardObj.get();
    if (!icon) return;
    const DataManager& dm = DataManager::Instance();
    const std::string key = std::to_string(indexLevel);
    // A prize taken leaves the button.
    if (!InitGame::bChinaVersion || !dm.LevelRewardDataCache.count(key) || DataManager::GetUserDataI("DB_LevelReward_" + key) != 0) {
        icon->SetActive(false);
        return;
    }
    icon->SetActive(true);
    icon->name = "RewardObj_" + key;
    // The prize of level 10 counts as reached once level 9 is passed; before that the "unicon"
    // picture is used.
    const bool reached = indexLevel - 1 <= UserManager::Instance().iNowPassLevelID;
    if (auto* img = icon->GetComponent<eng::Image>())
        img->sprite = eng::Resources::LoadSprite("Img/mapicon/" + ::Cell(dm.dDataMapicon, key, reached ? "icon" : "unicon"));
    if (eng::Text* t = MapUnBtnText.get()) t->text = GameUI::Caption("MapUnBtnText");
}

void LevelBtnScript::OpenPlayUI() {
    // The sound comes before the checks, so a refused tap still clicks.
    BaseUIAnimation::PlaySound("ButtonClick");
    const DataManager& dm = DataManager::Instance();
    if (dm.bForced_guidance || dm.bGrilMoveing || !BtnManager::bClickBtn) return;
    if (MapManagerUI* map = MapManagerUI::action.get(); map && map->Dragged()) return;  // that was a drag of the map
    LevelManager& level = LevelManager::Instance();
    level.iNowSelectLevelIndex = iNowBtnSelectLevelIndex;
    // With 12 stored as passed, level 13 still opens and level 14 does not.
    if (iNowBtnSelectLevelIndex >= 2 && iNowBtnSelectLevelIndex > DataManager::GetUserDataI("DB_iNowPassLevelID") + 1) return;
    if (iNowBtnSelectLevelIndex > LevelManager::iMaxLevelID) return;
    BtnManager::OpenPlayOrOffer(false);
}

void LevelBtnScript::ClickLevelReward() {
    const int level = iLevelIndexID;
    // The test is the stored score of the level before: the prize of level 10 needs a score other
    // than 0 on level 9. Without it only the tip appears for a moment.
    if (DataManager::GetUserDataI("DB_LevelScore_" + std::to_string(level - 1)) == 0) {
        if (eng::Node* tip = TipObj.get()) {
            tip->SetActive(true);
            // The tip is held by a Ref because the map may be gone before the delay is over.
            eng::Tweens::DelayedCall(kTipSeconds, [t = eng::Ref<eng::Node>(tip)] {
                if (t) t->SetActive(false);
            });
        }
        return;
    }
    if (DataManager::GetUserDataI("DB_LevelReward_" + std::to_string(level)) != 0) return;
    // LevelRewardUI reads these three statics when it starts, so they must be set before OpenUI.
    BtnManager::iLevelRewardLevelID = level;
    const DataManager& dm = DataManager::Instance();
    BtnManager::iLevelRewardID = ::CellInt(dm.dDataLevelReward, std::to_string(level), "RewardID");
    BtnManager::iLevelRewardCount = ::CellInt(dm.dDataLevelReward, std::to_string(level), "RewardCount");
    UIManager::Instance().OpenUI(EnumUIType::LevelRewardUI);
}
