#pragma once
#include <string>
#include <vector>

#include "app/panels/GeneratedPanelBase.h"
#include "engine/Object.h"

class ShopDaoju;

// The shop (panel ChinaShop): gift packs, items and currency on three pages.
// The items page shows eleven offers that rotate every eight hours, or at once
// for 25 gold; the other two pages sell real-money products.
class ChinaShopPanel : public GeneratedPanelBase {
public:
    enum class Page { libao, daoju, zuanshi };
    static constexpr int kRotationSeconds = 28800;
    static constexpr int kSlots = 11;
    static constexpr int kMarks = 39;  // offer rows that can carry a bought mark
    static constexpr int kPaidRotationPrice = 25;

    static inline eng::Ref<ChinaShopPanel> instance;

    UIType GetUIType() const override { return UIType::STATIC; }

    // Opens the shop, or turns the open one to `page`.
    static void OpenOnPage(Page page);
    // The shop on its currency page: where every purchase the balance cannot
    // cover leads.
    static void OpenCurrency() { OpenOnPage(Page::zuanshi); }

    // ---- The item offers ----------------------------------------------------------
    // Rotates the stored offers when due (8 hours since the last rotation, no
    // offers stored, or bmoney: a paid rotation) and returns the eleven rows.
    static std::vector<int> RotateOffers(bool bmoney);
    static std::vector<int> StoredOffers();
    static int GBOffer();  // the row paid with the second balance
    // A booster reward kind drawn by the boosters' use; the kinds NoR1 and NoR2 weigh least.
    static int GetRandom(int NoR1, int NoR2);
    static bool Bought(int row);
    static int PaidRotationsToday();
    // Whether an offer row is paid with the second balance.
    static bool PaidWithGB(int row);
    static bool DueByTime();
    // Seconds to the next rotation by time.
    static int SecondsToRotation();

    void Create9Shop(bool bmoney, bool binit);
    void ShowPage(Page page);
    void Clicklibaoobj() { ShowPage(Page::libao); }
    void Clicklidaojuobj() { ShowPage(Page::daoju); }
    void Clickzuanshiobj() { ShowPage(Page::zuanshi); }
    // Redisplays the balances.
    void LoadDataShopUI();
    // The entry of an offer row, or null.
    ShopDaoju* Entry(int row) const;
    Page page() const { return page_; }

    void OnDestroy() override;

protected:
    void SetAllMemberValue() override;
    void InitUI() override;
    void OnUpdate() override;

private:
    void BuildProducts(const std::string& table, eng::Node* list);
    void OnRefresh();

    Page page_ = Page::daoju;
    int balanceView_ = 0;
    int shownSecond_ = -1;
    eng::Ref<eng::Text> goldText_, gbText_, countdown_;
    eng::Ref<eng::Node> pages_[3], tabs_[3], offerList_;
    std::vector<eng::Ref<ShopDaoju>> entries_;
};
