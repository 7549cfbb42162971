#pragma once
#include <any>
#include <functional>
#include <vector>

#include "app/EnumUIType.h"
#include "engine/Component.h"
#include "engine/Routine.h"

// The parameters a window is opened with.
using UIParams = std::vector<std::any>;

enum class EnumObjectState { None = 0, Initial = 1, Loading = 2, Ready = 3, Disabled = 4, Closing = 5 };

class BaseUI;

// Raised with (sender, new state, old state) whenever a window's state changes.
class StateChangedEvent {
public:
    using Handler = std::function<void(BaseUI* sender, EnumObjectState newState, EnumObjectState oldState)>;
    int Add(Handler handler);
    void Remove(int id);
    void Invoke(BaseUI* sender, EnumObjectState newState, EnumObjectState oldState) const;

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

// A window: the component on the root of a window template. Windows open and
// close through UIManager; a window closes itself with CloseUI.
class BaseUI : public eng::Component {
public:
    StateChangedEvent StateChanged;

    EnumObjectState state() const { return state_; }
    void SetState(EnumObjectState value);

    virtual EnumUIType GetUIType() const = 0;
    virtual void SetDepthToTop() {}
    virtual void OnStart() {}
    virtual void OnAwake() { SetState(EnumObjectState::Loading); }
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnRelease();
    virtual void OnPlayOpenUIAudio() {}
    virtual void OnPlayCloseUIAudio() {}
    virtual void SetUI(const UIParams& /*uiParams*/) { SetState(EnumObjectState::Loading); }
    virtual void SetUIparam(const UIParams& /*uiParams*/) {}
    virtual void OnLoadData() {}

    // Leaves the screen now: Closing, the root node destroyed, then OnRelease.
    void Release();
    void SetUIWhenOpening(const UIParams& uiParams) { SetUI(uiParams); }
    // One step later, a window still Loading loads its data and becomes Ready.
    // Windows that load data start it; the others stay Loading and get no OnUpdate.
    eng::Routine AsyncOnLoadData();
    // The one way a window closes itself. bDouble keeps bUiIsOpen set, bOpenOther
    // opens UIManager's OtherOpenUI afterwards; bChangeScenes has no effect.
    void CloseUI(bool bDouble = false, bool bOpenOther = false, bool bChangeScenes = false);
    // One second on, the seven-day reward may open again.
    static eng::Routine CLoseSign7();

    // The live window of a type, or null: how other code tests whether a window is open.
    static BaseUI* Live(EnumUIType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    EnumObjectState state_ = EnumObjectState::None;
    static inline std::vector<eng::Ref<BaseUI>> live_;
};
