#pragma once
#include "app/BaseUI.h"
#include "app/BasePanel.h"
#include "app/UIPanelType.h"
#include "engine/Object.h"

// The store's screens opened as windows (UIManager, by window type: the map's
// buttons, the level start's lives gate, the regional gold shop). The window
// shows the store panel of the same screen and closes when that panel goes,
// so the window rules (the open registry, the pop-up test, the close
// continuation) hold while the panel does the selling.
class StoreWindow : public BaseUI {
public:
    EnumUIType type = EnumUIType::None;
    UIPanelType panelType = UIPanelType::NONE;

    EnumUIType GetUIType() const override { return type; }
    void OnStart() override;
    void Update() override;

private:
    eng::Ref<BasePanel> panel_;
    bool closing_ = false;
};
