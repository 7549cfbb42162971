#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// One item offer of the shop: picture, amount, price, discount and the mask of
// a bought offer. A tap asks to buy it.
class ShopDaoju : public eng::Component {
public:
    eng::Ref<eng::Image> icon, priceIcon, mask;
    eng::Ref<eng::Text> amount, price, oldPrice, sale;
    eng::Ref<eng::Node> saleBadge;

    int row() const { return row_; }
    bool bGB() const { return bGB_; }
    void SetType(int iType);
    void ShowBought();
    void ClickBuy();

private:
    int row_ = 0;
    bool bGB_ = false;
};
