/*
 * Sells extra moves, with the amount and price read from the config table, and resumes the level
 * once PayManager accepts the purchase. OnBuy closes the panel only after a purchase that went
 * through.
 */
#include "meta/NowBuyBubbleUIPanel.h"

#include "data/PayManager.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "meta/ChinaShopPanel.h"

int NowBuyBubbleUIPanel::Moves() { return Price("NowBuyBubbleMoves"); }
int NowBuyBubbleUIPanel::Cost() { return Price("NowBuyBubbleGold"); }

bool NowBuyBubbleUIPanel::BuyMoves() {
    // Read once, so the moves paid for and the moves given to the level are the same number.
    const int moves = Moves();
    if (!PayManager::Instance().BuyBubble(Cost(), moves)) {
        ChinaShopPanel::OpenCurrency();
        return false;
    }
    LevelManager::Instance().ResumeWithMoves(moves);
    return true;
}

void NowBuyBubbleUIPanel::InitUI() {
    panel = this;
    const std::string n = std::to_string(Moves());
    Show(GameUI::Caption("NowBuyBubbleTitle"), "Img/gameui/extra_moves", "+" + n,
         GameUI::Caption("NowBuyBubbleRemark", n));
    ShowPrice(Cost());
    if (eng::Node* video = node()->Find("bg/BuyBtn2")) video->SetActive(false);
}

void NowBuyBubbleUIPanel::OnBuy() {
    if (Closing() || !Press(buy_ ? buy_->node() : nullptr)) return;
    if (BuyMoves()) CloseSoon(0.2f);
}
