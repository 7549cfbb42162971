/*
 * Shows one booster with its price and sells it for gold. InitUI copies the booster number out of
 * DataManager, and OnButton works from that copy, so the booster charged for and granted is the
 * one on display.
 */
#include "meta/BuySkillUIChinaPanel.h"

#include "data/DataManager.h"
#include "data/PayManager.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/ChinaShopPanel.h"

void BuySkillUIChinaPanel::InitUI() {
    panel = this;
    iSkillType = DataManager::iSkillOpenType;
    const std::string n = std::to_string(iSkillType);
    const int kind = ChinaPay::KindOfBooster(iSkillType);
    Show(GameUI::Caption("SkillName" + n), ChinaPay::IconOf(kind), "x1",
         GameUI::Caption("BuySkillRemark") + "\n" + GameUI::Caption("SkillRemark" + n));
    ShowPrice(Price("GameSkill" + n));
}

void BuySkillUIChinaPanel::OnButton() {
    if (Closing() || !Press(buy_ ? buy_->node() : nullptr)) return;
    const int price = Price("GameSkill" + std::to_string(iSkillType));
    PayManager& pay = PayManager::Instance();
    // The charge comes before the grant: if it fails, nothing is granted and this panel is not
    // told to close.
    if (!pay.ExpendGDP(price, PayManager::kDaojuSpending, 1, 0, true)) {
        ChinaShopPanel::OpenCurrency();
        return;
    }
    // The grant redisplays the booster's counts.
    ChinaPay::addRewardAll(ChinaPay::KindOfBooster(iSkillType), 1, IconNode(), true, "buy", "skill", "def");
    CloseSoon();
}
