/*
 * Takes a window through its states and decides how it leaves the screen. Awake enters the window
 * in live_, the list Live searches, and OnDestroy takes it out again. OnUpdate runs only in Ready,
 * a state AsyncOnLoadData reaches after the data is loaded. CloseUI branches on the window type:
 * two types are closed through UIManager at once, while the rest go to ReleaseAnimation, whose
 * routine closes them later. The DataManager flags it reads are requests for what to open next.
 */
#include "app/BaseUI.h"

#include <algorithm>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "engine/Engine.h"

int StateChangedEvent::Add(Handler handler) {
    // The entry stores the current id and the return then advances it: the first handler gets 1,
    // the second 2, and a removed id is not given out again.
    handlers_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void StateChangedEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void StateChangedEvent::Invoke(BaseUI* sender, EnumObjectState newState, EnumObjectState oldState) const {
    // A handler may unsubscribe itself: call a copy.
    const std::vector<Entry> handlers = handlers_;
    // Because of the copy, a handler removed by an earlier one in this round is still called once
    // more.
    for (const Entry& e : handlers) e.handler(sender, newState, oldState);
}

void BaseUI::SetState(EnumObjectState value) {
    if (value == state_) return;
    const EnumObjectState old = state_;
    // Stored before the event goes out, so handlers that read state() see the new value. Setting
    // the current state again raises no event.
    state_ = value;
    StateChanged.Invoke(this, value, old);
}

void BaseUI::OnRelease() {
    OnPlayCloseUIAudio();
    if (BaseUIAnimation::hooks.CameraBlurOff) BaseUIAnimation::hooks.CameraBlurOff();
}

void BaseUI::Release() {
    SetState(EnumObjectState::Closing);
    eng::Destroy(node());
    OnRelease();
}

eng::Routine BaseUI::AsyncOnLoadData() {
    co_await eng::WaitForSeconds(0);
    // The window may have left Loading during the wait, for instance through Release; it must not
    // then be put back to Ready.
    if (state_ == EnumObjectState::Loading) {
        OnLoadData();
        SetState(EnumObjectState::Ready);
    }
}

eng::Routine BaseUI::CLoseSign7() {
    co_await eng::WaitForSeconds(1);
    DataManager::Instance().bOpenReward7 = false;
}

void BaseUI::CloseUI(bool bDouble, bool bOpenOther, bool /*bChangeScenes*/) {
    DataManager& dm = DataManager::Instance();
    const UIHooks& hooks = BaseUIAnimation::hooks;
    UIManager& manager = UIManager::Instance();
    const EnumUIType type = GetUIType();

    if (type == EnumUIType::HuaShopUI && hooks.HuaShopGuide6) hooks.HuaShopGuide6();
    dm.bBuyLi1 = dm.bBuyLi2 = false;

    if (type == EnumUIType::GuideMinUI || type == EnumUIType::GuideMaxUI) {
        if (dm.bopenMaxGuide) {
            // Cleared first, so a guide step that asks again keeps its request.
            dm.bopenMaxGuide = false;
            if (hooks.nextGuide) hooks.nextGuide();
        }
    } else if (type == EnumUIType::PlayUI) {
        BaseUIAnimation::PlaySound("ui_popup_start_level_disappear");
    } else if (type != EnumUIType::ChinaShopUI) {
        // Reached by types other than the guide pair, PlayUI and ChinaShopUI; the last plays no
        // sound here.
        BaseUIAnimation::PlaySound("ui_Recover_swoop");
    }

    // The seven-day reward and the shop leave at once, without their animation.
    // Their guard clears on the persistent host: this window is about to go.
    if (type == EnumUIType::SignReward7UI) {
        if (hooks.ResSev7Login) hooks.ResSev7Login();
        BaseUIAnimation::Instance().StartCoroutine(CLoseSign7());
        // On this path and the shop's, the caller's bDouble and bOpenOther are not used.
        manager.CloseUI(EnumUIType::SignReward7UI, false);
        if (dm.Openplay1) {
            dm.Openplay1 = false;
            manager.OpenUI(EnumUIType::PlayUI);
        }
        if (hooks.bOpenHuaUI && hooks.bOpenHuaUI()) manager.OpenUI(EnumUIType::HuaShowUI);
        return;
    }
    if (type == EnumUIType::ChinaShopUI) {
        BaseUIAnimation::Instance().StartCoroutine(CLoseSign7());
        manager.CloseUI(EnumUIType::ChinaShopUI, false);
        // Returning here leaves the two requests below set, so they wait for a later close.
        if (dm.bAutoPlayGame) {
            manager.OpenUI(EnumUIType::PlayUI);
            return;
        }
        if (dm.bopenBuySkillUI1) {
            dm.bopenBuySkillUI1 = false;
            UI::Instance().OpenPanel(UIPanelType::BuySkillUI);
        }
        if (dm.bBuyLiveSale) {
            // Cleared even when EBuyLiveSale is None, in which case nothing opens.
            dm.bBuyLiveSale = false;
            if (dm.EBuyLiveSale != static_cast<int>(EnumUIType::None)) {
                manager.OpenUI(static_cast<EnumUIType>(dm.EBuyLiveSale));
                dm.EBuyLiveSale = static_cast<int>(EnumUIType::None);
            }
        }
        return;
    }
    BaseUIAnimation::ReleaseAnimation(*this, bDouble, bOpenOther);
}

BaseUI* BaseUI::Live(EnumUIType type) {
    // Searches in Awake order, so the oldest of several windows of one type is returned. Refs that
    // have gone empty are skipped.
    for (const auto& ref : live_)
        if (BaseUI* ui = ref.get(); ui && ui->GetUIType() == type) return ui;
    return nullptr;
}

void BaseUI::Awake() {
    // Registered before the state events, so a handler can already find the window through Live.
    live_.push_back(eng::Ref<BaseUI>(this));
    SetState(EnumObjectState::Initial);
    OnAwake();
}

void BaseUI::Start() {
    const EnumUIType type = GetUIType();
    if (type != EnumUIType::SignReward7UI && type != EnumUIType::ChinaShopUI) BaseUIAnimation::StartAnimation(node());
    OnStart();
}

void BaseUI::Update() {
    if (state_ == EnumObjectState::Ready) OnUpdate(eng::Time::deltaTime);
}

void BaseUI::OnDestroy() {
    // Also sweeps out refs that have already gone empty.
    std::erase_if(live_, [this](const eng::Ref<BaseUI>& r) { return !r || r.get() == this; });
}
