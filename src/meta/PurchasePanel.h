#pragma once
#include <string>

#include "app/panels/GeneratedPanelBase.h"
#include "engine/Object.h"

// What the store's purchase panels share: a title, the goods' picture and
// amount, a remark, the price with the balance held, a buy button and a close
// corner. Each panel fills them and says what buying does.
class PurchasePanel : public GeneratedPanelBase {
public:
    // The gold price of a "SystemConfig" row ("GameSkill" + n, "Gang" + n, ...).
    static int Price(const std::string& row);

protected:
    void SetAllMemberValue() override;
    void OnDestroy() override;
    virtual void OnBuy() {}
    // The second button of panels that have one.
    virtual void OnBuy2() {}

    void Show(const std::string& title, const std::string& icon, const std::string& amount, const std::string& remark);
    void ShowPrice(int price);
    // After the reward display has had its moment.
    void CloseSoon(float seconds = 0.9f);
    // The debounce every buy button shares; false while it holds.
    static bool Press(eng::Node* button);
    eng::Node* IconNode() const;
    bool Closing() const { return closing_; }

    eng::Ref<eng::Text> title_, amount_, remark_, price_, balance_;
    eng::Ref<eng::Image> icon_;
    eng::Ref<eng::Button> buy_, buy2_;

private:
    void ShowBalance();
    int balanceView_ = 0;
    bool closing_ = false;
};
