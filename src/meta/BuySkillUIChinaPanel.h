#pragma once
#include "meta/PurchasePanel.h"

// One booster for gold (panel BuySkillUIChina), the booster that
// DataManager::iSkillOpenType names (0 to 6). Short of gold, the shop's
// currency page opens instead.
class BuySkillUIChinaPanel : public PurchasePanel {
public:
    static inline eng::Ref<BuySkillUIChinaPanel> panel;
    int iSkillType = 1;
    void OnButton();

protected:
    void InitUI() override;
    void OnBuy() override { OnButton(); }
};

// The same purchase as opened from the level start panel's slots (panel BuySkillUI).
class BuySkillUIPanel : public BuySkillUIChinaPanel {};
