/*
 * Opens and closes windows by type. A single request passes the gate (boss reward, rate-us swap,
 * window already open); it then takes the same private OpenUI as the list requests, which skip the
 * gate. That method pushes entries onto stackOpenUIs, and the AsyncLoadUI routine pops them,
 * builds the templates and records the roots in dicOpenUIs. Closing removes the entry from the map
 * and then releases the window. The flag bUiIsOpen ties both ways together: opening sets it,
 * CloseUI clears it, and the gate reads it.
 */
#include "app/UIManager.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "app/BaseUIAnimation.h"
#include "app/RoutineHost.h"
#include "app/UIPathDefines.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/flow/LevelManager.h"

namespace {

// Slots of oldUI that were never written read as TestOne, while CloseUI writes None into a slot it
// empties, so both have to count as free.
bool IsFreeSlot(EnumUIType t) { return t == EnumUIType::TestOne || t == EnumUIType::None; }

// The windows that may open over another window.
bool MayOpenOverAnother(EnumUIType t) {
    switch (t) {
        case EnumUIType::BuyDaojuUI:
        case EnumUIType::cdkeyUI:
        case EnumUIType::MapRewardUI:
        case EnumUIType::LanguageUI:
        case EnumUIType::aboutChinaUI: return true;
        default: return false;
    }
}

// Once for each type, so a control tapped again and again does not flood the log.
void NoteMissing(EnumUIType type) {
    static std::set<EnumUIType> noted;
    if (noted.insert(type).second) eng::Log::Warn("no window template for ", EnumUITypeName(type), ": nothing opens");
}

// The rate-us window replaces the win window on level 7 and every twentieth level.
bool IsRateUsLevel(int level) { return level == 7 || level % 20 == 0; }

}  // namespace

void UIManager::OpenUI(EnumUIType uiType, const UIParams& uiObjParams) {
    DataManager& dm = DataManager::Instance();
    LevelManager& lm = LevelManager::Instance();
    const UIHooks& hooks = BaseUIAnimation::hooks;

    // A locust-boss level pays its reward instead of showing the win window.
    if (uiType == EnumUIType::WinUI && lm.bBossHuang) {
        // The flag is cleared before paying, so a second WinUI request pays nothing. The return
        // below applies either way: no window opens on such a level.
        if (lm.bBossHuangReward) {
            lm.bBossHuangReward = false;
            if (hooks.AddJianKangDu) hooks.AddJianKangDu(50);
            if (hooks.BossReward) hooks.BossReward();
            if (DataManager::GetUserDataI("HuangchongbossFirst") == 0) DataManager::SaveUserDate("HuangchongbossFirst", 1);
        }
        return;
    }
    // A request made during this movement is dropped, not kept for later. The boss reward above is
    // paid even then.
    if (dm.bGrilMoveing) return;

    // PreloadUI is part of the test so that a build without the rate-us template keeps its win
    // window. With three stars, level 40 can swap (40 % 20 is 0) and level 41 cannot.
    if (uiType == EnumUIType::WinUI && dm.bGooglePay && !dm.bRateUsUIOpen && PreloadUI(EnumUIType::RateUsUI) &&
        DataManager::GetUserDataI("DB_Google_Score") == 0 && lm.iNowStar == 3 && IsRateUsLevel(lm.iNowSelectLevelIndex) &&
        !dm.bChinaIos) {
        // Asked once: the win window that follows it must not be swapped again.
        dm.bRateUsUIOpen = true;
        uiType = EnumUIType::RateUsUI;
    }

    // A window that was never built changes nothing, or every later window of the scene is refused.
    if (!PreloadUI(uiType)) {
        NoteMissing(uiType);
        return;
    }
    BaseUIAnimation::bbtnDown = false;

    switch (uiType) {
        case EnumUIType::PlayUI: BaseUIAnimation::PlaySound("ui_popup_start_level_appear"); break;
        case EnumUIType::GuideMaxUI:
        case EnumUIType::GuideMinUI:
        case EnumUIType::ChinaShopUI: break;
        default: BaseUIAnimation::PlaySound("ui_info_swoop"); break;
    }

    const bool settingsShowing = hooks.SettingPanelUIOpen && hooks.SettingPanelUIOpen();
    // A refused request is not queued; the caller has to ask again.
    if ((settingsShowing || dm.bUiIsOpen) && !MayOpenOverAnother(uiType)) return;

    dm.bUiIsOpen = true;
    if (hooks.ResInvitationObj) hooks.ResInvitationObj();
    OpenUI(false, {uiType}, uiObjParams);
}

void UIManager::OpenUI(const std::vector<EnumUIType>& uiTypes) {
    std::vector<EnumUIType> types = uiTypes;
    // Only the head of the list is swapped; a gold shop further down opens as given.
    if (!types.empty() && types.front() == EnumUIType::BuyGoldUI && BaseUIAnimation::hooks.bChinaVersion)
        types.front() = EnumUIType::ChinaShopUI;
    OpenUI(false, types, {});
}

void UIManager::OpenUICloseOthers(EnumUIType uiType, const UIParams& uiObjParams) { OpenUI(true, {uiType}, uiObjParams); }

void UIManager::OpenUICloseOthers(const std::vector<EnumUIType>& uiTypes) { OpenUI(true, uiTypes, {}); }

void UIManager::OpenUI(bool isCloseOthers, const std::vector<EnumUIType>& uiTypes, const UIParams& uiParams) {
    if (isCloseOthers) CloseUIAll();
    for (std::size_t i = 0; i < uiTypes.size(); ++i) {
        const EnumUIType type = uiTypes[i];
        if (!PreloadUI(type)) {
            NoteMissing(type);
            continue;
        }
        // Only the second entry of a list is remembered, so a single-window request never fills a
        // slot. It takes the lowest free slot of 0 to 4; with all five taken it is simply not
        // remembered.
        if (i == 1) {
            auto slot = std::find_if(oldUI.begin(), oldUI.begin() + 5, IsFreeSlot);
            if (slot != oldUI.begin() + 5) *slot = type;
        }
        if (!dicOpenUIs.contains(type)) stackOpenUIs.push_back({type, UIPathDefines::GetPrefabPathByType(type), uiParams});
    }
    // With nothing pending, because every type was missing or already open, no routine starts and
    // the flag is not touched here.
    if (stackOpenUIs.empty()) return;

    DataManager::Instance().bUiIsOpen = true;
    const UIHooks& hooks = BaseUIAnimation::hooks;
    if (hooks.ResInvitationObj) hooks.ResInvitationObj();
    if (hooks.ResDoubleClick) hooks.ResDoubleClick();
    RoutineHost::Instance().StartCoroutine(AsyncLoadUI());
}

// Entries come off the back, so the list {A, B} builds B first and A last. The loop never
// suspends, so the whole batch is built in one step.
eng::Routine UIManager::AsyncLoadUI() {
    while (!stackOpenUIs.empty()) {
        // Moved out and popped before anything is built, so a push onto the stack during the
        // window's set-up cannot invalidate this entry.
        UIInfoData info = std::move(stackOpenUIs.back());
        stackOpenUIs.pop_back();
        // No template at the path (the empty path of None included): nothing opens.
        if (!eng::Resources::HasTemplate(info.Path)) continue;
        eng::Node* root = eng::Resources::Instantiate(info.Path);
        if (!root) continue;
        if (auto* ui = root->GetComponent<BaseUI>()) ui->SetUIWhenOpening(info.Params);
        dicOpenUIs[info.UIType] = eng::Ref<eng::Node>(root);
    }
    co_await eng::NextFrame();
}

void UIManager::CloseNode(EnumUIType uiType) {
    auto it = dicOpenUIs.find(uiType);
    if (it == dicOpenUIs.end()) return;
    // Copied first, because the erase below invalidates the iterator.
    eng::Ref<eng::Node> node = it->second;
    dicOpenUIs.erase(it);
    if (!node || node->IsDestroyed()) return;
    BaseUI* ui = node->GetComponent<BaseUI>();
    // A root without a BaseUI has no closing state to go through, so it is destroyed directly.
    if (!ui) {
        eng::Destroy(node.get());
        return;
    }
    // The handler needs its own subscription id to remove itself, but Add returns that id only
    // after the lambda has been made. The shared int is filled in afterwards and read when the
    // window reports Closing.
    auto id = std::make_shared<int>(0);
    *id = ui->StateChanged.Add([this, id](BaseUI* sender, EnumObjectState newState, EnumObjectState) {
        if (newState != EnumObjectState::Closing) return;
        // The entry is normally gone already; erasing an absent key does nothing.
        dicOpenUIs.erase(sender->GetUIType());
        sender->StateChanged.Remove(*id);
    });
    ui->Release();
}

void UIManager::CloseUI(EnumUIType uiType, bool bDouble) {
    if (uiType != EnumUIType::GuideMinUI && !bDouble) {
        // Cleared before the reopening below, because the gate refuses most windows while the flag
        // is set.
        DataManager::Instance().bUiIsOpen = false;
        if (BaseUIAnimation::hooks.ResInvitationObj) BaseUIAnimation::hooks.ResInvitationObj();
    }
    CloseNode(uiType);

    // The most recently remembered window comes back, unless it is the one closing.
    for (int i = 4; i >= 0; --i) {
        // Slots fill from the lowest free one and empty from the highest, so the highest taken
        // slot is the newest. The slot is freed before its window opens: with PlayUI in slot 0,
        // closing BuyGoldUI empties the slot and requests PlayUI, while closing PlayUI leaves it
        // remembered.
        const EnumUIType remembered = oldUI[static_cast<std::size_t>(i)];
        if (IsFreeSlot(remembered)) continue;
        if (uiType != EnumUIType::LoadingbyOut && remembered != uiType) {
            oldUI[static_cast<std::size_t>(i)] = EnumUIType::None;
            OpenUI(remembered);
        }
        break;
    }
}

void UIManager::CloseUI(const std::vector<EnumUIType>& uiTypes) {
    for (EnumUIType t : uiTypes) CloseUI(t, false);
}

void UIManager::CloseUIAll() {
    // The types are collected first, because CloseNode erases from the map this loop walks.
    std::vector<EnumUIType> open;
    for (const auto& [type, node] : dicOpenUIs)
        if (type != EnumUIType::LoadingSceneUI) open.push_back(type);
    for (EnumUIType t : open) CloseNode(t);
    // This also drops the entry of the loading screen, whose node stays alive. The remembered
    // windows and bUiIsOpen are left as they are.
    dicOpenUIs.clear();
}

eng::Node* UIManager::GetUIObject(EnumUIType uiType) const {
    auto it = dicOpenUIs.find(uiType);
    if (it == dicOpenUIs.end())
        throw std::runtime_error("dicOpenUIs TryGetValue Failure! _uiType :" + std::string(EnumUITypeName(uiType)));
    return it->second.get();
}

bool UIManager::PreloadUI(EnumUIType uiType) const {
    return eng::Resources::HasTemplate(UIPathDefines::GetPrefabPathByType(uiType));
}

// An empty list answers true.
bool UIManager::PreloadUI(const std::vector<EnumUIType>& uiTypes) const {
    return std::all_of(uiTypes.begin(), uiTypes.end(), [this](EnumUIType t) { return PreloadUI(t); });
}
