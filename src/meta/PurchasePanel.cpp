/*
 * Holds what the purchase panels share: the controls bound by path, the texts filled through Show,
 * and a gold balance that PayManager can have redrawn. A subclass fills the panel in InitUI and
 * buys in OnBuy, where Press filters the click and CloseSoon closes after a delay.
 * SetAllMemberValue registers the balance view and OnDestroy removes it, so the two have to stay
 * paired.
 */
#include "meta/PurchasePanel.h"

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

int PurchasePanel::Price(const std::string& row) {
    return RequireInt(DataManager::Instance().dDataSystemConfig, row, "V");
}

void PurchasePanel::SetAllMemberValue() {
    title_ = Control<eng::Text>("bg/Title");
    icon_ = Control<eng::Image>("bg/Icon");
    amount_ = Control<eng::Text>("bg/Amount");
    remark_ = Control<eng::Text>("bg/Remark");
    price_ = Control<eng::Text>("bg/BuyBtn/Label");
    balance_ = Control<eng::Text>("bg/Balance/Text");
    buy_ = BindButton("bg/BuyBtn", &PurchasePanel::OnBuy);
    buy2_ = BindButton("bg/BuyBtn2", &PurchasePanel::OnBuy2);
    BindButton("bg/CloseButton", &PurchasePanel::OnCloseButton);
    // The callback holds a Ref in case it is called late, and the value returned is what OnDestroy
    // needs to remove the view.
    balanceView_ = PayManager::Instance().AddBalanceView([self = eng::Ref<PurchasePanel>(this)] {
        if (self) self->ShowBalance();
    });
    if (eng::Node* gold = node()->Find("bg/Balance/Icon")) BaseUIAnimation::SetPropTarget("gold", gold);
    ShowBalance();
}

void PurchasePanel::OnDestroy() {
    PayManager::Instance().RemoveBalanceView(balanceView_);
    GeneratedPanelBase::OnDestroy();
}

void PurchasePanel::ShowBalance() {
    if (eng::Text* t = balance_.get()) t->text = std::to_string(PayManager::Gold());
}

void PurchasePanel::Show(const std::string& title, const std::string& icon, const std::string& amount,
                         const std::string& remark) {
    if (eng::Text* t = title_.get()) t->text = title;
    if (eng::Image* i = icon_.get()) i->sprite = eng::Resources::LoadSprite(icon);
    if (eng::Text* t = amount_.get()) t->text = amount;
    if (eng::Text* t = remark_.get()) t->text = remark;
}

void PurchasePanel::ShowPrice(int price) {
    if (eng::Text* t = price_.get()) t->text = std::to_string(price);
}

// Falls back to the panel's own node, so the caller gets a node even when the template has no
// icon.
eng::Node* PurchasePanel::IconNode() const { return icon_ ? icon_->node() : node(); }

// While bClickButton is down the press is refused before any click feedback, and the caller must
// then do nothing.
bool PurchasePanel::Press(eng::Node* button) {
    if (!BaseUIAnimation::bClickButton) return false;
    BaseUIAnimation::ClickButton(button);
    return true;
}

// The first call decides the delay and later ones are ignored. The buy button is disabled at once,
// so nothing more can be bought while the panel waits to close.
void PurchasePanel::CloseSoon(float seconds) {
    if (closing_) return;
    closing_ = true;
    if (eng::Button* b = buy_.get()) b->interactable = false;
    // When the delay ends, the panel may be gone, replaced by another of its type or covered by a
    // different one. ClosePanel is not told which panel to close, so all three are ruled out
    // first, or the wrong one could be closed.
    eng::Tweens::DelayedCall(seconds, [self = eng::Ref<PurchasePanel>(this)] {
        if (self && UI::Instance().GetLivePanel(self->GetUIPanelType()) == self.get() &&
            UI::Instance().GetTopPanelType() == self->GetUIPanelType())
            UI::Instance().ClosePanel(true, false);
    })->SetTarget(node());
}
