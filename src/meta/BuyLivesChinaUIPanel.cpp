/*
 * Sells a refill of lives or a spell of unlimited lives, and keeps the display current while the
 * panel is open. OnUpdate calls Refresh about once a second, and purchases call it again at once.
 * Both purchases take the price through ExpendGDP first and grant the reward only if that
 * succeeds. On closing, the panel hands over to whatever screen EBuyLiveSale names.
 */
#include "meta/BuyLivesChinaUIPanel.h"

#include <cstdio>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "meta/ChinaPay.h"
#include "meta/ChinaShopPanel.h"

namespace {

using DM = DataManager;

int LivesHeld() { return DM::GetUserDataI("DB_LoveCount"); }
int MaxLives() { return DM::Instance().iLoveMaxAll; }

// With hours, 3725 seconds read "01:02:05"; without, minutes run past 59 and the same value reads
// "62:05".
std::string Clock(int seconds, bool hours) {
    char text[24];
    if (hours)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

const eng::Color kSpent(0.6f, 0.6f, 0.6f, 1);  // a button with nothing to do

bool InGameScene() { return static_cast<bool>(GameUI::instance); }

}  // namespace

void BuyLivesChinaUIPanel::InitUI() {
    panel = this;
    BaseUIAnimation::SetPropTarget("lives", node()->Find("bg/Icon"));
    Show(GameUI::Caption("BuyLivesChinaUI1"), "Art/ui/heart", "", "");
    if (eng::Text* t = Control<eng::Text>("bg/RefillTitle").get())
        t->text = GameUI::Caption("ChinaShopUI4") + ": " + GameUI::Caption("Fivelives");
    if (eng::Text* t = Control<eng::Text>("bg/UnlimitedTitle").get()) t->text = GameUI::Caption("TwoHourUnlimitedLives");
    if (eng::Text* t = Control<eng::Text>("bg/BuyBtn2/Label").get()) t->text = std::to_string(kBuyPrice);
    ShowPrice(kRefillPrice);
    Refresh();
}

void BuyLivesChinaUIPanel::OnExit() {
    DataManager& dm = DM::Instance();
    if (dm.EBuyLiveSale == static_cast<int>(EnumUIType::None)) return;
    const auto next = static_cast<EnumUIType>(dm.EBuyLiveSale);
    // Cleared before the next screen opens, so the request is served once and a later close
    // doesn't open it again.
    dm.EBuyLiveSale = static_cast<int>(EnumUIType::None);
    UIManager::Instance().OpenUI(next);
}

void BuyLivesChinaUIPanel::OnUpdate() {
    // Uses unscaled time, so the countdown goes on while game time is paused.
    if (static_cast<float>(eng::Time::unscaledTime) < nextTick_) return;
    nextTick_ = static_cast<float>(eng::Time::unscaledTime) + 1;
    Refresh();
}

void BuyLivesChinaUIPanel::Refresh() {
    LevelManager& level = LevelManager::Instance();
    // Must come before LivesHeld: this call applies the refill rule, and the count read earlier
    // could be out of date.
    const int countdown = level.CalcLoveTime();
    const int unlimited = UserManager::Instance().getLoveInfinite();
    const int lives = LivesHeld();
    if (eng::Text* t = amount_.get()) t->text = unlimited > 0 ? "∞" : std::to_string(lives);
    std::string remark;
    if (unlimited > 0) remark = GameUI::Caption("TwoHourUnlimitedLives") + "  " + Clock(unlimited, true);
    else if (lives >= MaxLives()) remark = GameUI::Caption("buylivefull");
    else remark = GameUI::Caption("BuyLivesChinaUI2") + " " + Clock(std::max(countdown, 0), false);
    if (eng::Text* t = remark_.get()) t->text = remark;
    if (eng::Button* b = buy_.get()) {
        // Depends on the lives held alone, so a refill can be bought during unlimited lives if
        // some are missing.
        b->interactable = lives < MaxLives();
        if (auto* face = b->node()->GetComponent<eng::Image>()) face->color = b->interactable ? eng::Color::White() : kSpent;
    }
    // The map shows the lives the refill rule has just counted.
    if (PayManager::Instance().hooks.RefreshMapLove) PayManager::Instance().hooks.RefreshMapLove();
}

void BuyLivesChinaUIPanel::BuyTiLi(int money, int count) {
    if (!PayManager::Instance().ExpendGDP(money, PayManager::kLivesSpending, count, 0, true)) return;
    ChinaPay::addRewardAll(1, count, IconNode(), true, "buy", "love", "def");
    Refresh();
}

// The price is the same however many lives are missing: with a maximum of 5 and 3 held, it buys 2.
// Gold is checked here because BuyTiLi just returns when the payment fails, without leading to the
// shop.
void BuyLivesChinaUIPanel::OnS_Button() {
    if (LivesHeld() > MaxLives() - 1) return;
    if (!Press(buy_ ? buy_->node() : nullptr)) return;
    if (PayManager::Gold() < kRefillPrice) {
        ChinaShopPanel::OpenCurrency();
        return;
    }
    BuyTiLi(kRefillPrice, MaxLives() - LivesHeld());
}

// Has no check for full lives, unlike the refill, since unlimited time is useful at any count.
void BuyLivesChinaUIPanel::Buy() {
    if (Closing() || !Press(buy2_ ? buy2_->node() : nullptr)) return;
    if (!PayManager::Instance().ExpendGDP(kBuyPrice, PayManager::kLivesSpending, 1, 0, true)) {
        ChinaShopPanel::OpenCurrency();
        return;
    }
    ChinaPay::addRewardAll(12, 1, IconNode(), true, "buy", "love", "def");
    Refresh();
    // In a level the panel closes after the purchase; elsewhere it stays and shows the time
    // running.
    if (InGameScene()) CloseSoon();
}
