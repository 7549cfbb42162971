/*
 * Fills one shop offer from its row in the item table and passes a tap on to the buying panel.
 * SetType must come first: it stores the row and the currency that ClickBuy later hands over
 * through DataManager. ChinaShopPanel decides which currency applies and whether the offer is
 * already bought.
 */
#include "meta/ShopDaoju.h"

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/ChinaShopPanel.h"

namespace {
constexpr float kNoSaleShift = 35;  // the price moves over where the discount label would be
}

void ShopDaoju::SetType(int iType) {
    row_ = iType;
    const ConfigTable& t = DataManager::Instance().dDataBuyDaojuList;
    const std::string row = std::to_string(iType);
    const int kind = CellInt(t, row, "iconID");
    const int number = CellInt(t, row, "number");
    // This one flag picks the price column, the old price column and the currency picture, so the
    // three agree.
    bGB_ = ChinaShopPanel::PaidWithGB(iType);
    if (eng::Image* i = icon.get()) i->sprite = eng::Resources::LoadSprite(ChinaPay::IconOf(kind));
    // For kinds 4 to 9 the number 100 shows a caption in place of a count; kind 3 with 100 still
    // reads "x100".
    if (eng::Text* a = amount.get())
        a->text = number == 100 && kind >= 4 && kind <= 9 ? GameUI::Caption("ChinaShopUI10") : "x" + std::to_string(number);
    if (eng::Text* p = price.get()) p->text = ::Cell(t, row, bGB_ ? "gold" : "money");
    if (eng::Text* p = oldPrice.get()) p->text = ::Cell(t, row, bGB_ ? "oldgold" : "oldmoney");
    if (eng::Image* p = priceIcon.get()) p->sprite = eng::Resources::LoadSprite(bGB_ ? "Art/ui/gem" : "Art/ui/coin");
    const std::string discount = ::Cell(t, row, "sale");
    const bool onSale = !discount.empty() && discount != "0";
    if (eng::Node* badge = saleBadge.get()) badge->SetActive(onSale);
    if (eng::Text* s = sale.get()) {
        std::string label = GameUI::Caption("ChinaShopUI9");
        // The caption carries "A1" as a placeholder: "Save A1" with the cell "20" would read "Save
        // 20". A caption without it is shown unchanged.
        if (const auto at = label.find("A1"); at != std::string::npos) label.replace(at, 2, discount);
        s->text = label;
    }
    if (eng::Text* o = oldPrice.get()) o->node()->SetActive(onSale);
    if (!onSale)
        if (eng::Text* p = price.get()) {
            // The price's parent is moved, not the text, so whatever else hangs under that node
            // shifts along with it.
            eng::Node* line = p->node()->parent();
            const eng::Vec3 at = line->localPosition();
            line->SetLocalPosition({at.x - kNoSaleShift, at.y, at.z});
        }
    if (eng::Image* m = mask.get()) m->node()->SetActive(ChinaShopPanel::Bought(iType));
}

void ShopDaoju::ShowBought() {
    if (eng::Image* m = mask.get()) m->node()->SetActive(true);
}

void ShopDaoju::ClickBuy() {
    if (ChinaShopPanel::Bought(row_)) return;
    // bClickButton is a gate shared by buttons; while it is false the tap is dropped before
    // anything is stored.
    if (!BaseUIAnimation::bClickButton) return;
    BaseUIAnimation::ClickButton(node());
    DataManager& dm = DataManager::Instance();
    // The row and currency are written before OpenPanel, so that the BuyDaoju panel finds this
    // offer and not the one tapped before.
    dm.BuyDaojuID = std::to_string(row_);
    dm.ChinaShopbGBBuy = bGB_;
    UI::Instance().OpenPanel(UIPanelType::BuyDaoju);
}
