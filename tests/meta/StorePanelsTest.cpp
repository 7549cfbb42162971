/*
 * Drives the store's panels from the map the way a player would, and checks balance, stored goods
 * and the panel on top after each purchase. The fixture starts the map with 500 gold; tests open a
 * panel by tapping a map control, press its buttons, and read the store back. Real-money products
 * go through PurchaseService, which can be replaced by a sandboxed one. Service, hooks and panels
 * are shared state, so the fixture restores the service and hooks after each test.
 */
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "app/ShellFixture.h"
#include "app/UtilUI.h"
#include "app/LosePanel.h"
#include "app/PlaySkillSelect.h"
#include "data/PayManager.h"
#include "engine/Random.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/ChinaShopPanel.h"
#include "meta/PurchaseService.h"
#include "meta/ShopDaoju.h"
#include "scenes/templates/StoreTemplates.h"

using shelltest::ShellFixture;

namespace {

// The map after start-up, with the store's panels.
class StorePanels : public ShellFixture {
protected:
    // The hooks are copied before the templates are registered. The gold is written after the map
    // has started, so 500 is what each test finds whatever start-up stored.
    void SetUp() override {
        ShellFixture::SetUp();
        savedLose = LosePanel::offer;
        savedPay = PayManager::Instance().hooks;
        savedGame = GameUI::hooks;
        savedGrant = ChinaPay::hooks;
        RegisterStoreTemplates();
        StartAt("MapScene");
        harness->RunSeconds(0.5f);
        DataManager::SaveUserDate("DB_GOLD", 500);
    }
    void TearDown() override {
        // Puts back a service without the sandbox, so that a test which switched it on does not
        // let later tests buy products.
        PurchaseService::Set(std::make_unique<DesktopPurchaseService>(false));
        LosePanel::offer = savedLose;
        PayManager::Instance().hooks = savedPay;
        GameUI::hooks = savedGame;
        ChinaPay::hooks = savedGrant;
        ShellFixture::TearDown();
    }

    // The wait lets the opened panel come in before it is tapped or examined.
    void Open(eng::Node* button) {
        TapNode(button);
        harness->RunSeconds(0.6f);
    }
    static int Gold() { return PayManager::Gold(); }
    static int Lives() { return Stored("DB_LoveCount"); }
    // n lives, the missing ones coming back one every half hour.
    void SetLives(int n) {
        // The second key holds the time at which lives are full again: with 3 lives that is now +
        // 2 * 1800, an hour ahead. Five or more lives need no refill, shown by 0.
        DataManager::SaveUserDate("DB_LoveCount", n);
        DataManager::SaveUserDate("DB_FullLoveTime", n >= 5 ? 0 : static_cast<int>(now) + (5 - n) * 1800);
    }
    // Valid only while the shop is open; tests check the instance or the top panel first.
    ChinaShopPanel& Shop() { return *ChinaShopPanel::instance.get(); }

    LosePanel::MovesOffer savedLose;
    PayManager::Hooks savedPay;
    GameUI::Hooks savedGame;
    ChinaPay::Hooks savedGrant;
};

TEST_F(StorePanels, LivesFromTheMapRefillForAHundredGoldOrOpenTheShop) {
    struct Case { int lives, gold, livesAfter, goldAfter; bool shop; };
    // The three cases are a refill that can be paid, one that is a single gold short, and full
    // lives, where the button neither charges nor opens the shop.
    for (const Case c : {Case{3, 120, 5, 20, false}, Case{3, 99, 3, 99, true}, Case{5, 500, 5, 500, false}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.gold) + " gold");
        // Clears the panels and loads the map again, so that a shop left open by one case cannot
        // be on top in the next.
        UI::Instance().ClearUI();
        harness->LoadScene("MapScene");
        harness->RunSeconds(0.3f);
        SetLives(c.lives);
        DataManager::SaveUserDate("DB_GOLD", c.gold);
        Open(Find("TopLeft"));
        ASSERT_EQ(Top(), UIPanelType::BuyLivesChinaUI);
        TapPanel("bg/BuyBtn");
        EXPECT_EQ(Lives(), c.livesAfter);
        EXPECT_EQ(Gold(), c.goldAfter);
        // Comparing with the expected flag also fails when the shop opens in a case that should
        // not open it.
        EXPECT_EQ(Top() == UIPanelType::ChinaShop, c.shop);
        if (c.shop) {
            ASSERT_TRUE(ChinaShopPanel::instance);
            EXPECT_EQ(Shop().page(), ChinaShopPanel::Page::zuanshi);
        }
        EXPECT_EQ(Find("TopLeft")->FindDeep("LoveText")->GetComponent<eng::Text>()->text, std::to_string(c.livesAfter))
            << "the map shows the lives held";
    }
}

TEST_F(StorePanels, OpenedAsAWindowAStoreScreenIsAWindowUntilItsPanelGoes) {
    // Pairs each window with the panel it opens. The second round can open its window only if the
    // first one has released the shared open flag.
    for (const auto& [window, panel] : {std::pair{EnumUIType::BuyLivesChinaUI, UIPanelType::BuyLivesChinaUI},
                                        std::pair{EnumUIType::ChinaShopUI, UIPanelType::ChinaShop}}) {
        SCOPED_TRACE(static_cast<int>(window));
        UIManager::Instance().OpenUI(window);
        harness->RunSeconds(0.6f);
        ASSERT_EQ(Top(), panel);
        EXPECT_TRUE(BaseUI::Live(window));
        EXPECT_TRUE(UtilUI::GetNowOpenUI());
        TapPanel("bg/CloseButton");
        harness->RunSeconds(1);
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
        EXPECT_FALSE(BaseUI::Live(window)) << "the window went with its panel";
        EXPECT_FALSE(DataManager::Instance().bUiIsOpen) << "another window may open";
    }
}

TEST_F(StorePanels, TwoHoursOfUnlimitedLivesForAHundredAndFifty) {
    // Full lives do not stand in the way: unlimited time is sold by a separate button.
    SetLives(5);
    Open(Find("TopLeft"));
    TapPanel("bg/BuyBtn2");
    EXPECT_EQ(Gold(), 350);
    // Two hours in seconds; the 150 gold shows in the balance falling from 500 to 350.
    EXPECT_EQ(UserManager::Instance().getLoveInfinite(), 7200);
}

TEST_F(StorePanels, ABoughtOfferIsMaskedAndASecondTapIsIgnored) {
    // Seeded before the shop opens, because its first opening finds an empty list and draws the
    // offers.
    eng::Random::InitState(5);
    Open(Find("TopCenter"));
    ASSERT_EQ(Top(), UIPanelType::ChinaShop);
    EXPECT_EQ(Shop().page(), ChinaShopPanel::Page::daoju);
    const std::vector<int> rows = ChinaShopPanel::StoredOffers();
    ASSERT_EQ(rows.size(), 11u);
    // The first offer paid in gold.
    int row = 0;
    // Offers paid with the second balance would leave the gold untouched, so they are skipped.
    for (int r : rows)
        if (!ChinaShopPanel::PaidWithGB(r)) {
            row = r;
            break;
        }
    ShopDaoju* entry = Shop().Entry(row);
    ASSERT_NE(entry, nullptr);
    const ConfigTable& offers = DataManager::Instance().dDataBuyDaojuList;
    const std::string key = std::to_string(row);
    // Price, kind and amount come from the offer's own row, so the test follows the shipped table
    // whichever offer was drawn.
    const int price = CellInt(offers, key, "money"), kind = CellInt(offers, key, "iconID"), number = CellInt(offers, key, "number");
    // The chosen offer has to be a booster: kind 7 gives DB_Skill_Count_4, whereas a kind without
    // a booster gives -1 and a key that nothing fills.
    const std::string goods = "DB_Skill_Count_" + std::to_string(ChinaPay::BoosterOfKind(kind));
    const int held = Stored(goods);

    Open(entry->node());
    ASSERT_EQ(Top(), UIPanelType::BuyDaoju);
    TapPanel("bg/BuyBtn");
    EXPECT_EQ(Gold(), 500 - price);
    EXPECT_EQ(Stored(goods), held + number);
    EXPECT_TRUE(ChinaShopPanel::Bought(row));
    // Lets the purchase panel close, so the shop beneath it is on top again.
    harness->RunSeconds(1);
    EXPECT_EQ(Top(), UIPanelType::ChinaShop);
    EXPECT_TRUE(entry->mask->node()->activeSelf());

    // The same entry is tapped again; gold and goods must keep the values from the first purchase.
    Open(entry->node());
    EXPECT_EQ(Top(), UIPanelType::ChinaShop) << "a bought offer opens nothing";
    EXPECT_EQ(Gold(), 500 - price);
    EXPECT_EQ(Stored(goods), held + number);
}

TEST_F(StorePanels, APaidRotationTakesExactlyTwentyFiveGoldAndCountsTheDay) {
    Open(Find("TopCenter"));
    const std::vector<int> before = ChinaShopPanel::StoredOffers();
    // Marks an offer as bought so that the rotation can be recognised by the mark going, as a new
    // draw may well contain the same row.
    DataManager::SaveUserDate("DB_BuyDaojuRecording" + std::to_string(before[0]), 1);
    // Exactly the price, which shows that a balance equal to it is enough and that it ends at 0.
    DataManager::SaveUserDate("DB_GOLD", 25);
    TapPanel("bg/Page1/RefreshBtn");
    ASSERT_EQ(Top(), UIPanelType::okbuyPanel);
    TapPanel("bg/BuyBtn");
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(ChinaShopPanel::PaidRotationsToday(), 1);
    EXPECT_FALSE(ChinaShopPanel::Bought(before[0])) << "the offers rotated";
    EXPECT_EQ(Top(), UIPanelType::ChinaShop);

    // The second try has no gold, so it must lead to the currency page and leave the day's count
    // at 1.
    TapPanel("bg/Page1/RefreshBtn");
    TapPanel("bg/BuyBtn");
    EXPECT_EQ(Top(), UIPanelType::ChinaShop);
    EXPECT_EQ(Shop().page(), ChinaShopPanel::Page::zuanshi) << "no gold: the currency page";
    EXPECT_EQ(ChinaShopPanel::PaidRotationsToday(), 1);
}

TEST_F(StorePanels, TheDesktopSaysItSellsNoRealMoneyProducts) {
    Open(Find("TopRight"));
    ASSERT_EQ(Top(), UIPanelType::ChinaShop);
    EXPECT_EQ(Shop().page(), ChinaShopPanel::Page::zuanshi);
    eng::Node* list = TopPanel()->node()->Find("bg/Page2/List");
    ASSERT_GT(list->ChildCount(), 0);
    EXPECT_FALSE(list->Child(0)->Find("BuyBtn")->GetComponent<eng::Button>()->interactable);
    EXPECT_TRUE(TopPanel()->node()->Find("bg/Page2/Note")->activeSelf());
    // Taps the disabled button all the same, to show that no payment panel opens.
    TapNode(list->Child(0)->Find("BuyBtn"));
    harness->RunSeconds(0.6f);
    EXPECT_EQ(Top(), UIPanelType::ChinaShop);
    EXPECT_EQ(Gold(), 500);
}

TEST_F(StorePanels, ASandboxedPurchaseGrantsItsProductOncePerOrder) {
    // Set before the shop opens, since without the sandbox the buy buttons in its list are
    // disabled.
    PurchaseService::Set(std::make_unique<DesktopPurchaseService>(true));
    Open(Find("TopRight"));
    eng::Node* first = TopPanel()->node()->Find("bg/Page2/List")->Child(0);
    Open(first->Find("BuyBtn"));
    ASSERT_EQ(Top(), UIPanelType::PayMaskPanel);
    EXPECT_TRUE(PayManager::Instance().OpenPay) << "a payment is in progress";
    TapPanel("bg/BuyBtn");
    EXPECT_EQ(Gold(), 600) << "the first gold pack: 100 gold";
    // Purchases are counted per product under PAY followed by the product's name.
    EXPECT_EQ(Stored("PAYPayGold:1"), 1);
    // The payment flag is cleared only after the payment panel has finished.
    harness->RunSeconds(1.5f);
    EXPECT_FALSE(PayManager::Instance().OpenPay);

    // The sandboxed purchase above already used this order number, so completing it again returns
    // false and adds no gold.
    EXPECT_FALSE(PurchaseService::Complete("PayGold:1", "sandbox-1", nullptr)) << "an order is granted once";
    EXPECT_EQ(Gold(), 600);
    EXPECT_TRUE(PurchaseService::Complete("ChinaPay:2", "order-7", nullptr));
    // The product holds several goods: 500 gold on top of 600, one booster 0 and two hours of
    // unlimited lives.
    EXPECT_EQ(Gold(), 1100);
    EXPECT_EQ(Stored("DB_Skill_Count_0"), 1);
    EXPECT_EQ(UserManager::Instance().getLoveInfinite(), 7200);
    EXPECT_FALSE(PurchaseService::Complete("ChinaPay:99", "order-8", nullptr)) << "an unknown product";
}

TEST_F(StorePanels, AStartScreenSlotWithNoneHeldSellsItsBoosterAndShowsTheCount) {
    UI::Instance().OpenPanel(UIPanelType::Play);
    harness->RunSeconds(0.6f);
    std::vector<PlaySkillSelect*> slots;
    // Collects the slots from the panel's whole subtree; the first one is for booster 0.
    Find("PlayPanel")->GetComponentsInChildren(slots);
    ASSERT_EQ(slots.size(), 4u);
    PlaySkillSelect& barrel = *slots[0];
    // A plus sign stands for none held, and tapping such a slot opens the purchase panel.
    ASSERT_EQ(barrel.SkillCountText->text, "+");
    Open(barrel.node());
    ASSERT_EQ(Top(), UIPanelType::BuySkillUI);
    TapPanel("bg/BuyBtn");
    EXPECT_EQ(Gold(), 500 - 80) << "the price of booster 0";
    EXPECT_EQ(Stored("DB_Skill_Count_0"), 1);
    // The slot must refresh by itself after the purchase, as the start screen is not opened again.
    EXPECT_EQ(barrel.SkillCountText->text, "1");
}

}  // namespace
