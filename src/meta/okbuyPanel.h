#pragma once
#include "meta/PurchasePanel.h"

// Confirms a paid rotation of the shop's offers (panel okbuyPanel): 25 gold.
class okbuyPanel : public PurchasePanel {
public:
    void OnConfirm();

protected:
    void InitUI() override;
    void OnBuy() override { OnConfirm(); }
};
