#pragma once
#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// The prize of a level button (window type LevelRewardUI): what the level
// gives once the level before it is passed, claimed once.
class LevelRewardUI : public BaseUI {
public:
    static inline eng::Ref<LevelRewardUI> action;

    eng::Ref<eng::Text> Title, CountText, ClaimText;
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Node> ClaimBtn, CloseBtn;

    EnumUIType GetUIType() const override { return EnumUIType::LevelRewardUI; }
    void OnStart() override;
    void Claim();
    void Close();

private:
    bool bClaimed_ = false;
};
