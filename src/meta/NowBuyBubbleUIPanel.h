#pragma once
#include "meta/PurchasePanel.h"

// Extra moves for gold (panel NowBuyBubbleUI), offered by the HUD's buy-moves
// button and by the lose panel; play resumes with the moves added. Its second
// slot is the rewarded video of five moves, kept hidden until adverts exist.
class NowBuyBubbleUIPanel : public PurchasePanel {
public:
    static inline eng::Ref<NowBuyBubbleUIPanel> panel;
    // The offer: moves and their gold price ("SystemConfig" rows).
    static int Moves();
    static int Cost();
    // Buys the moves and resumes the level; false (and the shop's currency page)
    // when the gold is short.
    static bool BuyMoves();

protected:
    void InitUI() override;
    void OnBuy() override;
};
