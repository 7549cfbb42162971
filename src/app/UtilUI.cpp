/*
 * Answers whether something is showing that should hold back touches, asking in turn the live
 * windows, the top of the panel stack and the flower game's help panel; the first hit ends the
 * search.
 */
#include "app/UtilUI.h"

#include "app/BaseUI.h"
#include "app/UI.h"
#include "app/panels/HuaHelpUIPanel.h"

bool UtilUI::GetNowOpenUI() {
    using T = EnumUIType;
    // A new pop-up type has to be added here, or it does not count as open.
    static constexpr T kPopUps[] = {
        T::BuyBubbleUI,     T::NowBuyBubbleUI, T::BuyGangUI,   T::BuySkillUI,      T::BuyGoldUIByDiamonds,
        T::BuyGoldUI,       T::Reward24UI,     T::ChinaShopUI, T::MapRewardUI,     T::LotteryUI,
        T::DayTaskUI,       T::TipWinUI,       T::QuitUI,      T::BuyLivesUI,      T::WinUI,
        T::PlayUI,          T::LoseUI,         T::LanguageUI,  T::SigninUI,        T::BuySkillUIChina,
        T::BuyLivesChinaUI, T::SaleAdUI,       T::aboutChinaUI, T::SkillTipUI,     T::EnBuyLives,
        T::EnSendLives,     T::EnSuperSale,    T::NewTaskUI,   T::PackSkillIconUI, T::cdkeyUI,
        T::HuaShopUI,
    };
    for (T type : kPopUps)
        if (BaseUI::Live(type)) return true;
    // The store's purchase screens are panels of the same names.
    using P = UIPanelType;
    static constexpr P kStorePanels[] = {P::NowBuyBubbleUI, P::BuyGangUI,      P::BuySkillUI, P::ChinaShop,   P::BuyDaoju,
                                         P::okbuyPanel,     P::BuySkillUIChina, P::BuyLivesChinaUI, P::BuyLives, P::PayMaskPanel};
    // Only the top panel is compared, so a store panel covered by another one does not count. The
    // panel count is checked first, so an empty stack is never asked for its top.
    if (const UI* ui = UI::TryInstance(); ui && ui->GetPanelCount() > 0)
        for (P type : kStorePanels)
            if (ui->GetTopPanelType() == type) return true;
    return static_cast<bool>(HuaHelpUIPanel::panel);
}
