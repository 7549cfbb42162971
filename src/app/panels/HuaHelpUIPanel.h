#pragma once
#include "app/panels/HuaHelpUIPanelBase.h"

// The flower mini-game's help page (panel type HuaHelp).
class HuaHelpUIPanel : public HuaHelpUIPanelBase {
public:
    static inline eng::Ref<HuaHelpUIPanel> panel;

protected:
    void InitUI() override { panel = eng::Ref<HuaHelpUIPanel>(this); }
};
