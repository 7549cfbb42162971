#pragma once
#include "meta/PurchasePanel.h"

// A full charge of the barrel tapped on the level's HUD (panel BuyGangUI).
class BuyGangUIPanel : public PurchasePanel {
public:
    static inline eng::Ref<BuyGangUIPanel> panel;
    // The barrel the panel offers (1, 2, 4 or 5), set by the HUD.
    static inline int iGangType = 1;
    int iGangprice = 0;
    void OnPayGangBtn();

protected:
    void InitUI() override;
    void OnBuy() override { OnPayGangBtn(); }
};
