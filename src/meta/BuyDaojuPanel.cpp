/*
 * Shows one shop offer and sells it for either of two balances. InitUI fixes the row and the
 * balance when the panel opens, and OnPayBubble later reads the price from the same row, so a
 * change of DataManager's selection in between doesn't alter the purchase. A completed purchase
 * also updates the offer's entry in the shop if that is open.
 */
#include "meta/BuyDaojuPanel.h"

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/ChinaShopPanel.h"
#include "meta/ShopDaoju.h"

namespace {
const ConfigTable& Offers() { return DataManager::Instance().dDataBuyDaojuList; }
}  // namespace

void BuyDaojuPanel::InitUI() {
    DataManager& dm = DataManager::Instance();
    // Text that is no number gives row 0, which OnPayBubble refuses.
    row_ = std::atoi(dm.BuyDaojuID.c_str());
    gb_ = dm.ChinaShopbGBBuy;
    const std::string row = std::to_string(row_);
    const int kind = CellInt(Offers(), row, "iconID");
    const int number = CellInt(Offers(), row, "number");
    const int booster = ChinaPay::BoosterOfKind(kind);
    Show(::Cell(Offers(), row, "title"), ChinaPay::IconOf(kind),
         number == 100 ? GameUI::Caption("ChinaShopUI10") : "x" + std::to_string(number),
         booster >= 0 ? GameUI::Caption("SkillRemark" + std::to_string(booster)) : ::Cell(Offers(), row, "remark"));
    // The column names don't match the balances: "gold" prices the second balance, GB(), while
    // "money" prices Gold().
    ShowPrice(CellInt(Offers(), row, gb_ ? "gold" : "money"));
    if (eng::Image* coin = Control<eng::Image>("bg/BuyBtn/Coin").get())
        coin->sprite = eng::Resources::LoadSprite(gb_ ? "Art/ui/gem" : "Art/ui/coin");
}

void BuyDaojuPanel::OnPayBubble() {
    if (Closing() || row_ < 1 || ChinaShopPanel::Bought(row_)) return;
    if (!Press(buy_ ? buy_->node() : nullptr)) return;
    const std::string row = std::to_string(row_);
    const int price = CellInt(Offers(), row, gb_ ? "gold" : "money");
    PayManager& pay = PayManager::Instance();
    // A balance equal to the price is enough. Otherwise this panel closes before the currency shop
    // opens, and nothing has been marked or charged.
    if (price > (gb_ ? PayManager::GB() : PayManager::Gold())) {
        UI::Instance().ClosePanel(true, false);
        ChinaShopPanel::OpenCurrency();
        return;
    }
    // The mark, the price and the goods reach the store together.
    DataManager::SaveUserDate("DB_BuyDaojuRecording" + row, 1);
    if (gb_) {
        BaseUIAnimation::PlaySound("ui_coin");
        pay.UseGB(price);
    } else {
        pay.BuyDaoju(price);
    }
    ChinaPay::addRewardAll(CellInt(Offers(), row, "iconID"), CellInt(Offers(), row, "number"), IconNode(), true, "buy",
                           "daoju", "def");
    if (ChinaShopPanel* shop = ChinaShopPanel::instance.get())
        if (ShopDaoju* entry = shop->Entry(row_)) entry->ShowBought();
    CloseSoon();
}
