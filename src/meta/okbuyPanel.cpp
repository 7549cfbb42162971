/*
 * Asks for the price of a paid rotation, then charges it, rotates the offers and raises the day's
 * count. Too little gold closes this panel and opens the currency shop instead, with nothing
 * charged.
 */
#include "meta/okbuyPanel.h"

#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/Util.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaShopPanel.h"

void okbuyPanel::InitUI() {
    Show(GameUI::Caption("shoprefresh1"), "Art/ui/icon_retry", "", GameUI::Caption("shoprefresh2"));
    ShowPrice(ChinaShopPanel::kPaidRotationPrice);
}

void okbuyPanel::OnConfirm() {
    // A closing panel or a refused press ends here, before any gold is touched.
    if (Closing() || !Press(buy_ ? buy_->node() : nullptr)) return;
    PayManager& pay = PayManager::Instance();
    if (PayManager::Gold() < ChinaShopPanel::kPaidRotationPrice) {
        UI::Instance().ClosePanel(true, false);
        ChinaShopPanel::OpenCurrency();
        return;
    }
    // Paid, rotated and counted in one store write.
    pay.BuyDaoju(ChinaShopPanel::kPaidRotationPrice);
    pay.LoadGold(false);
    // An open shop rebuilds its own cells; otherwise only the offers are rotated.
    if (ChinaShopPanel* shop = ChinaShopPanel::instance.get()) shop->Create9Shop(true, false);
    else ChinaShopPanel::RotateOffers(true);
    // The day is part of the key, so each day has its own count.
    const std::string today = "DB_ResDaoju" + Util::GetNowTime_Day();
    DataManager::SaveUserDate(today, DataManager::GetUserDataI(today) + 1);
    UI::Instance().ClosePanel(true, false);
}
