#pragma once
#include "meta/PurchasePanel.h"

// Confirms a shop offer (panel BuyDaoju): DataManager::BuyDaojuID, paid with
// the second balance when ChinaShopbGBBuy is set.
class BuyDaojuPanel : public PurchasePanel {
public:
    void OnPayBubble();

protected:
    void InitUI() override;
    void OnBuy() override { OnPayBubble(); }

private:
    int row_ = 0;
    bool gb_ = false;
};
