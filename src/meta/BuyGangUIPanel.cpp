/*
 * Sells a full charge of barrel iGangType for gold; InitUI stores the price, so the amount charged
 * is the one shown.
 */
#include "meta/BuyGangUIPanel.h"

#include "data/PayManager.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaShopPanel.h"

void BuyGangUIPanel::InitUI() {
    panel = this;
    const std::string n = std::to_string(iGangType);
    iGangprice = Price("Gang" + n);
    Show(GameUI::Caption("GangName" + n), "Art/barrel/" + n + "/charge", "", GameUI::Caption("BuyGangRemark"));
    ShowPrice(iGangprice);
}

void BuyGangUIPanel::OnPayGangBtn() {
    if (Closing() || !Press(buy_ ? buy_->node() : nullptr)) return;
    PayManager& pay = PayManager::Instance();
    // Too little gold opens the currency shop and leaves this panel open.
    if (iGangprice > PayManager::Gold()) {
        ChinaShopPanel::OpenCurrency();
        return;
    }
    pay.BuyGang(iGangType, iGangprice, 1);
    CloseSoon(0.3f);
}
