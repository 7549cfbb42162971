/*
 * Shows the pending product and, on confirm, completes it under a locally numbered order. InitUI
 * and OnConfirm both read pendingProduct, so it must be set before the panel opens and stay the
 * same until the confirm.
 */
#include "meta/PayMaskPanel.h"

#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/PurchaseService.h"

void PayMaskPanel::InitUI() {
    const std::optional<Product> p = PurchaseService::Find(DesktopPurchaseService::pendingProduct);
    if (!p) return;
    Show(GameUI::Caption("SandboxPayTitle"), p->icon, p->title, GameUI::Caption("SandboxPayRemark", p->detail.empty() ? p->title : p->detail));
    if (eng::Text* t = price_.get()) t->text = p->price;
}

void PayMaskPanel::OnExit() { PayManager::Instance().OpenPay = false; }

void PayMaskPanel::OnConfirm() {
    if (Closing() || !Press(buy_ ? buy_->node() : nullptr)) return;
    // Orders count up from a saved number: with 4 stored, this one is sandbox-5, and 5 is saved
    // before the purchase completes.
    const std::string order = "sandbox-" + std::to_string(DataManager::GetUserDataI("DB_SandboxOrders") + 1);
    DataManager::SaveUserDate("DB_SandboxOrders", DataManager::GetUserDataI("DB_SandboxOrders") + 1);
    PurchaseService::Complete(DesktopPurchaseService::pendingProduct, order, IconNode());
    CloseSoon();
}
