#pragma once
#include "meta/PurchasePanel.h"

// Lives for gold (panel BuyLivesChinaUI): the lives held and the time to the
// next one; Refill tops the lives up to five for 100 gold, Buy gives two hours
// of unlimited lives for 150. Short of gold, the shop's currency page opens.
class BuyLivesChinaUIPanel : public PurchasePanel {
public:
    static inline eng::Ref<BuyLivesChinaUIPanel> panel;
    static constexpr int kRefillPrice = 100;
    static constexpr int kBuyPrice = 150;
    static constexpr int kUnlimitedHours = 2;

    void OnS_Button();  // refill
    void Buy();         // two hours unlimited
    void BuyTiLi(int money, int count);
    // The lives held, the countdown and the buttons' state.
    void Refresh();

protected:
    void InitUI() override;
    void OnUpdate() override;
    // The window the lives offer asked for next (the level start) opens.
    void OnExit() override;
    void OnBuy() override { OnS_Button(); }
    void OnBuy2() override { Buy(); }

private:
    float nextTick_ = 0;
};
