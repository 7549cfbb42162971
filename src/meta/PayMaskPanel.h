#pragma once
#include "meta/PurchasePanel.h"

// The sandbox's stand-in for the platform's payment sheet (panel PayMaskPanel):
// confirming completes the pending product as a paid order would.
class PayMaskPanel : public PurchasePanel {
public:
    UIType GetUIType() const override { return UIType::STATIC; }
    void OnConfirm();

protected:
    void InitUI() override;
    void OnExit() override;  // the payment is over, paid or not
    void OnBuy() override { OnConfirm(); }
};
