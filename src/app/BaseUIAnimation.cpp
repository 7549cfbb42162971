/*
 * Plays the opening, closing, button and prize animations, and decides what opens after a window
 * closes. ReleaseAnimation slides a window out and starts IEEnd, which waits, closes the window
 * through UIManager and then goes through an ordered chain of rules. The rules read flags in
 * DataManager, some of which are cleared when used so that their follow-up happens once. Other
 * parts of the game are reached through the optional callbacks in `hooks`, each tested before it
 * is called. The routines run on the shared Instance(), not on the closing window.
 */
#include "app/BaseUIAnimation.h"

#include "app/BaseUI.h"
#include "app/BtnAnimationBase.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "engine/Tween.h"
#include "level/flow/LevelManager.h"

namespace {

// Scene type values of the scene switch.
constexpr int kMapScene = 3;
constexpr int kGameScene = 4;

// DataManager keeps pending window types as plain ints, so "none" is needed in that form for
// EBuyLiveSale and NextOpenUI.
constexpr int kNoWindow = static_cast<int>(EnumUIType::None);

void ChangeScene(int sceneType) {
    if (BaseUIAnimation::hooks.ChangeScene) BaseUIAnimation::hooks.ChangeScene(sceneType);
}

void Open(EnumUIType type) { UIManager::Instance().OpenUI(type); }

void OpenPanel(UIPanelType type) { UI::Instance().OpenPanel(type); }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void BaseUIAnimation::PlaySound(const std::string& key) {
    if (hooks.playNow) hooks.playNow(key);
}

// True while less than kLiveSaleRest has passed since the stored time. A stored 0 means that no
// rest is running.
bool BaseUIAnimation::BuyLiveSaleTime() {
    const long long shown = DataManager::GetUserDataT("DB_SetShowLoveTime2");
    return shown > 0 && Util::GetNowTime() - shown < kLiveSaleRest;
}

// True clears the stored time and so ends the rest; false stores the present time and starts one.
void BaseUIAnimation::SetShowTime(bool b) { DataManager::SaveUserDate("DB_SetShowLoveTime2", b ? 0LL : Util::GetNowTime()); }

bool BaseUIAnimation::BuyLiveSale(bool btype) {
    const DataManager& dm = DataManager::Instance();
    const int lives = DataManager::GetUserDataI("DB_LoveCount");
    if (BuyLiveSaleTime() || UserManager::Instance().getLoveInfinite() > 0) return false;
    // No offer with full lives, before level 20 has been passed, or while at least iLoveUse lives
    // are left.
    if (lives == dm.iLoveMaxAll || DataManager::GetUserDataI("DB_iNowPassLevelID") < 20 || lives >= dm.iLoveUse) return false;
    // Whole-number percentage: 1 life of 5 gives 20 and takes the first branch below, 2 of 5 gives
    // 40 and takes the second.
    const int pct = lives * 100 / dm.iLoveMaxAll;
    bool show;
    // With btype set the offer is refused here without drawing a random number.
    if (pct < 21) show = !btype && eng::Random::Range(1, 100) >= 51;
    else show = eng::Random::Range(1, 100) >= 31;
    // Starts the rest period, so further calls return false until it is over.
    if (show) SetShowTime(false);
    return show;
}

void BaseUIAnimation::StartAnimation(eng::Node* root) {
    if (eng::Node* mask = root->Find("mask")) mask->SetActive(true);
    eng::Node* panel = root->Find("Panel");
    if (!panel) return;
    panel->SetLocalPosition({0, 1500, 0});
    eng::DOLocalMoveY(panel, -50, 0.2f)->SetEase(eng::Ease::OutSine);
    // The first tween overshoots to -50 in 0.2 seconds; this one waits exactly that long and then
    // settles at 0. Without the delay both would move y at the same time.
    eng::DOLocalMoveY(panel, 0, 0.1f)->SetDelay(0.2f)->SetEase(eng::Ease::InSine);
}

void BaseUIAnimation::ReleaseAnimation(BaseUI& window, bool bDouble, bool bOpenOther) {
    eng::Node* root = window.node();
    if (eng::Node* panel = root->Find("Panel")) {
        // Ends an opening slide that may still be running, which would otherwise pull against the
        // closing one.
        eng::Tweens::Kill(panel);
        eng::DOLocalMoveY(panel, 1500, 0.3f)->SetEase(eng::Ease::InBack);
    }
    // The window's type is read now and passed by value, so the routine does not need the window
    // after its wait.
    Instance().StartCoroutine(Instance().IEEnd(window.GetUIType(), bDouble, bOpenOther));
    eng::Node* mask = root->Find("mask");
    // Matches part of the name, case-sensitively, so a root called "TipWinUI" counts as "Win".
    // These windows lose their mask at once and leave the camera blur alone.
    if (Contains(root->name, "Guide") || Contains(root->name, "Read") || Contains(root->name, "Win")) {
        if (mask) mask->SetActive(false);
        return;
    }
    if (hooks.CameraBlurOff) hooks.CameraBlurOff();
    // Holds a Ref because the mask may be destroyed within the 0.1 seconds.
    if (mask) eng::Tweens::DelayedCall(0.1f, [m = eng::Ref<eng::Node>(mask)] {
                  if (m) m->SetActive(false);
              })->SetTarget(mask);
}

void BaseUIAnimation::ClickButton(eng::Node* obj) {
    if (obj) {
        // Drops a bounce still running from an earlier click; the new one ends by scaling back to
        // 1.
        eng::Tweens::Kill(obj);
        BtnAnimationBase::PressBounce(obj)->Append(eng::DOScale(obj, 1, 0.2f));
    }
    // Stays false for half a second, until ReleaseClickButton sets it again.
    bClickButton = false;
    Instance().StartCoroutine(Instance().ReleaseClickButton());
}

// Registering a group again replaces its counter.
void BaseUIAnimation::SetPropTarget(const std::string& group, eng::Node* counter) { propTargets_[group] = counter; }

std::string BaseUIAnimation::PropGroup(int kind) {
    switch (kind) {
        case 1:
        case 10:
        case 11:
        case 12: return "lives";
        case 2: return "gb";
        case 3: return "gold";
        // Kinds 4 to 9 and 17 share one group. Unknown kinds get an empty name, and their prize
        // drifts upwards unless a counter was registered under that name.
        default: return kind == 17 || (kind >= 4 && kind <= 9) ? "skill" : "";
    }
}

void BaseUIAnimation::ShowProp(eng::Node* obj, int kind, int num) { ShowPropAt(obj, kind, num, 0); }

void BaseUIAnimation::ShowProps(eng::Node* obj, const std::vector<std::pair<int, int>>& prizes) {
    constexpr float kSpacing = 150;
    // Centres the row on obj: three prizes sit at -150, 0 and 150, two at -75 and 75. With none
    // the subtraction wraps round, but the loop does not run and the value goes unused.
    const float first = -kSpacing * static_cast<float>(prizes.size() - 1) / 2;
    for (std::size_t i = 0; i < prizes.size(); ++i)
        ShowPropAt(obj, prizes[i].first, prizes[i].second, first + kSpacing * static_cast<float>(i));
}

void BaseUIAnimation::ShowPropAt(eng::Node* obj, int kind, int num, float dx) {
    constexpr float kPop = 0.25f, kHold = 0.45f, kFly = 0.6f;
    // On the screen's canvas rather than on obj, so a panel that closes after a
    // purchase does not take the display with it.
    eng::Node* layer = obj;
    // Goes on up to the root without stopping, so the outermost canvas wins; with no canvas at all
    // the layer stays obj.
    for (eng::Node* n = obj; n; n = n->parent())
        if (n->GetComponent<eng::Canvas>()) layer = n;
    eng::Node* prop = eng::Node::Create("ShowProp", layer);
    prop->SetPosition(obj->position());
    // The offset is added after the world position is set, so dx is measured in the layer's own
    // units.
    prop->SetLocalPosition(prop->localPosition() + eng::Vec3{dx, 0, 0});
    prop->AddComponent<eng::RectTransform>()->sizeDelta = {120, 120};
    auto* icon = prop->AddComponent<eng::Image>();
    icon->sprite = eng::Resources::LoadSprite("Img/SigninUI/signin_icon_" + std::to_string(kind));
    // The icon must not catch clicks meant for what lies beneath it.
    icon->raycastTarget = false;
    eng::Node* amount = eng::Node::Create("Amount", prop);
    amount->SetLocalPosition({0, -70, 0});
    amount->AddComponent<eng::RectTransform>()->sizeDelta = {200, 50};
    auto* text = amount->AddComponent<eng::Text>();
    text->text = "x" + std::to_string(num);
    text->fontSize = 40;
    text->outline = true;
    text->outlineWidth = 3;

    prop->SetLocalScale(0);
    eng::Sequence* show = eng::Tweens::NewSequence();
    show->Append(eng::DOScale(prop, 1.2f, kPop)->SetEase(eng::Ease::OutBack));
    show->AppendInterval(kHold);
    const auto target = propTargets_.find(PropGroup(kind));
    // A counter that was registered but has since been destroyed counts as missing, and the prize
    // takes the drifting branch.
    if (target != propTargets_.end() && target->second) {
        // The counter's place is read now, so the flight does not follow it if it moves later.
        show->Append(eng::DOMove(prop, target->second->position(), kFly)->SetEase(eng::Ease::InQuad));
        show->Join(eng::DOScale(prop, 0.4f, kFly)->SetEase(eng::Ease::InQuad));
        // Runs 0.25 + 0.45 + 0.6 = 1.3 seconds in, when the counter may be gone, hence the Ref.
        show->AppendCallback([t = target->second] {
            if (eng::Node* counter = t.get()) {
                // Back to normal size first, so that prizes landing close together do not punch
                // from an already enlarged scale.
                counter->SetLocalScale(1);
                eng::DOPunchScale(counter, {0.3f, 0.3f, 0}, 0.3f, 6, 0.5f);
            }
        });
    } else {
        show->Append(eng::DOLocalMoveY(prop, 160, kFly)->SetEase(eng::Ease::OutSine));
        show->Join(eng::DOFade(icon, 0, kFly));
        show->Join(eng::DOFade(text, 0, kFly));
    }
    show->SetTarget(prop);
    // Comes to 1.65 seconds, which is 0.35 after the sequence ends.
    eng::Destroy(prop, kPop + kHold + kFly + 0.35f);
}

eng::Routine BaseUIAnimation::ReleaseClickButton() {
    co_await eng::WaitForSeconds(0.5f);
    bClickButton = true;
}

eng::Routine BaseUIAnimation::IEEnd(EnumUIType type, bool bDouble, bool bOpenOther) {
    using T = EnumUIType;
    const bool longClose = type == T::PlayUI || type == T::LoseUI || type == T::WinUI;
    // Both waits outlast the 0.3 second closing slide, so the window is off the screen before it
    // is closed.
    co_await eng::WaitForSeconds(longClose ? 0.8f : 0.5f);

    UIManager& manager = UIManager::Instance();
    DataManager& dm = DataManager::Instance();
    LevelManager& lm = LevelManager::Instance();
    // Closed before any rule runs, so a follow-up opens with this window already dealt with. The
    // order of the rules matters from here on: many of them return, which shuts out those below.
    manager.CloseUI(type, bDouble);

    // A pending sale window comes before everything else. If none is named, only the flag is
    // cleared and the chain goes on.
    if (dm.bBuyLiveSale) {
        dm.bBuyLiveSale = false;
        if (dm.EBuyLiveSale != kNoWindow) {
            Open(static_cast<T>(dm.EBuyLiveSale));
            dm.EBuyLiveSale = kNoWindow;
            co_return;
        }
    }

    const bool inGameScene = dm.ChangeSceneType == kGameScene;
    if (inGameScene) {
        // This target opens as a panel, and the return keeps the bOpenOther rule below from
        // opening it as a window as well.
        if (type == T::LoseUI && manager.OtherOpenUI == T::BuyLivesChinaUI) {
            OpenPanel(UIPanelType::BuyLivesChinaUI);
            co_return;
        }
        if (type == T::BuyLivesChinaUI) {
            // Without bexitGameScene the game scene is asked for again from within itself.
            ChangeScene(dm.bexitGameScene ? kMapScene : kGameScene);
            co_return;
        }
    }
    // Does not return, so the rules below are still tried after the scene change is requested.
    if (type == T::PlayUI && dm.bplayExitMap && inGameScene) ChangeScene(kMapScene);
    if (type == T::ChinaShopUI && dm.bAutoPlayGame) {
        Open(T::PlayUI);
        co_return;
    }
    // Leaving the skill window for the shop sets bopenBuySkillUI1 as it clears its own flag.
    if (type == T::BuySkillUI && dm.bChinaShopUIopen1) {
        dm.bChinaShopUIopen1 = false;
        dm.bopenBuySkillUI1 = true;
        Open(T::ChinaShopUI);
        co_return;
    }
    if (type == T::PlayUI && dm.bopenBuySkillUI) {
        dm.bopenBuySkillUI = false;
        OpenPanel(UIPanelType::BuySkillUI);
        co_return;
    }
    if (type == T::BuySkillUI && dm.bOpenplay1) {
        dm.bOpenplay1 = false;
        Open(T::PlayUI);
        co_return;
    }
    if (type == T::NewTaskUI && dm.bNewTaskOpenPlay) {
        // Selects the level after the last one passed, 21 when 20 is stored, and must be set
        // before the play window opens.
        lm.iNowSelectLevelIndex = DataManager::GetUserDataI("DB_iNowPassLevelID") + 1;
        Open(T::PlayUI);
        co_return;
    }
    if (type == T::NewTask1UI && hooks.ResNewTaskBadge) hooks.ResNewTaskBadge();
    if (type == T::MapRewardUI && dm.bLevel3OpenPlay) {
        Open(T::PlayUI);
        co_return;
    }
    // The sale panel goes first; the seven-day panel gets its turn only when that one does not
    // open. Its "DB_SignOK7" key ends in the day, so the check starts afresh with each new day.
    if (type == T::SignRewardUI) {
        if (dm.bSigninUICloseOpen && !hooks.bCloseLBForEnIos) {
            dm.bSigninUICloseOpen = false;
            OpenPanel(UIPanelType::SaleAdUI);
            co_return;
        }
        if (DataManager::GetUserDataI("DB_Sign7State") == 0 && !hooks.bEnios && Util::CheckOnline() &&
            DataManager::GetUserDataI("DB_SignOK7" + Util::GetNowTime_Day()) == 0 && !hooks.bHideSign7Task) {
            OpenPanel(UIPanelType::SignReward7UI);
            co_return;
        }
    }
    // While the flag is set, closing the play window shows the sale panel, and closing that clears
    // the flag and returns to the play window, which ends the round. The "Pay2" detour to the shop
    // leaves the flag set.
    if (dm.bCloseSaleOpenPlayUI) {
        if (type == T::PlayUI && !hooks.bCloseLBForEnIos) {
            OpenPanel(UIPanelType::SaleAdUI);
            co_return;
        }
        if (type == T::SaleAdUI) {
            if (DataManager::sale_adKey == "Pay2" && dm.bSaleAdPay2) {
                Open(T::ChinaShopUI);
                co_return;
            }
            dm.bCloseSaleOpenPlayUI = false;
            Open(T::PlayUI);
            co_return;
        }
    }
    if (dm.bClosePlayUIOpenSale && !hooks.bCloseLBForEnIos) {
        dm.bClosePlayUIOpenSale = false;
        OpenPanel(UIPanelType::SaleAdUI);
        co_return;
    }
    if (bOpenOther) {
        if (manager.OtherOpenUI == T::LoseUI) co_await eng::WaitForSeconds(0.1f);
        // OtherOpenUI is read again after the wait, so a change made in that 0.1 seconds counts.
        Open(manager.OtherOpenUI);
        co_return;
    }
    // From here on the rules no longer return, so several may apply to the same closing.
    if (type == T::RateUsUI) {
        co_await eng::WaitForSeconds(1);
        Open(T::WinUI);
    }

    if (type == T::TipWinUI && hooks.WinFallBubble) hooks.WinFallBubble();
    if (type == T::ReadyGoUI) {
        // The right panel is unlocked before the skill animation and the guide are started.
        if (hooks.UnlockRightPanel) hooks.UnlockRightPanel();
        if (hooks.InitUserSkillAni) hooks.InitUserSkillAni();
        if (hooks.initGuide) hooks.initGuide();
    }
    if (type == T::FaceBookRankOpenUI || type == T::SkillTipUI) Open(T::WinUI);
    if (type == T::BuyLivesUI && inGameScene) {
        co_await eng::WaitForSeconds(0.1f);
        Open(T::PlayUI);
    }
    if (type == T::QuitUI && inGameScene && lm.bRstart) {
        // The failure is counted before the play window opens.
        if (hooks.bChinaVersion && hooks.AddFailure) hooks.AddFailure();
        Open(T::PlayUI);
    }
    if (type == T::RewardBtnUI && dm.NextOpenUI != kNoWindow) {
        Open(static_cast<T>(dm.NextOpenUI));
        dm.NextOpenUI = kNoWindow;
    }
    if (type == T::cdkeyUI && dm.bcdkeyReward) {
        dm.bcdkeyReward = false;
        Open(T::cdKeyRewardUI);
        // A redeemed code also drops any window still queued in NextOpenUI, so that it does not
        // open later.
        dm.NextOpenUI = kNoWindow;
    }
    if (type == T::SaleAdUI && DataManager::sale_adKey == "SaleAdUILoginReward") Open(T::PlayUI);
    if (hooks.bChinaVersion) {
        if (type == T::SaleAdUI && DataManager::sale_adKey == "Bubble_LB4" && !dm.bBuyLB)
            OpenPanel(UIPanelType::BuyLivesChinaUI);
        if (type == T::SaleAdUI && DataManager::sale_adKey == "Bubble_LB2" && hooks.GameUIExists && hooks.GameUIExists())
            Open(T::TipFailUI);
        // Reached only outside the game scene, where the earlier rule for this window has not
        // returned. An open shop holds the play window back.
        if (type == T::BuyLivesChinaUI && dm.OpenPlayForLive == static_cast<int>(T::PlayUI) && !BaseUI::Live(T::ChinaShopUI))
            Open(T::PlayUI);
    }
}
