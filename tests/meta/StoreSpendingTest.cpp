/*
 * Buys from the store with exactly enough and with one too little, and checks that gold, goods,
 * task count and side effects agree with the result. The fixture swaps the manager's hooks for
 * recorders, so sounds, gang charges, skill reloads and balance redraws end up in counters and
 * lists. One test runs a table of operations, the other pays from the second balance, DB_GB.
 */
#include <functional>
#include <string>
#include <vector>

#include "data/ProgressFixture.h"

namespace {

class StoreSpending : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        pay.hooks.playNow = [this](const std::string& key) { sounds.push_back(key); };
        pay.hooks.ChargeGang = [this] { ++charged; };
        pay.hooks.LoadSkill = [this](int t) { reloaded.push_back(t); };
        views = pay.AddBalanceView([this] { ++redrawn; });
    }
    void TearDown() override {
        // The view's callback writes to this fixture, so it is withdrawn by its id before the base
        // class takes down the rest.
        pay.RemoveBalanceView(views);
        ProgressFixture::TearDown();
    }

    std::vector<std::string> sounds;
    std::vector<int> reloaded;
    int charged = 0, redrawn = 0, views = 0;
};

// One operation, what it costs, and what it gives once paid.
struct Spend {
    const char* name;
    int price;
    std::function<bool(PayManager&)> buy;
    std::function<int()> goods;  // what the player holds of what is bought
    int goodsAfter;
    bool coin;
};

TEST_F(StoreSpending, EveryOperationPaysWhenTheGoldCoversItAndChangesNothingWhenItDoesNot) {
    const Spend spends[] = {
        {"BuyDaoju", 60, [](PayManager& p) { return p.BuyDaoju(60); }, [] { return 0; }, 0, true},
        {"BuySkill", 90, [](PayManager& p) { return p.BuySkill(4, 90, 0, 2); }, [] { return I("DB_Skill_Count_4"); }, 2, true},
        {"BuyGang", 40, [](PayManager& p) { return p.BuyGang(2, 40, 1); }, [] { return 0; }, 0, true},
        {"BuyBubble", 60, [](PayManager& p) { return p.BuyBubble(60, 5); }, [] { return I("UseAdded"); }, 1, true},
        {"BuyLove", 150, [](PayManager& p) { return p.BuyLove(150, 5); }, [] { return I("DB_LoveCount"); }, 5, false},
        {"BuyBuqian", 30, [](PayManager& p) { return p.BuyBuqian(30); }, [] { return 0; }, 0, true},
        {"DarePay", 50, [](PayManager& p) { return p.DarePay(50); }, [] { return 0; }, 0, true},
        {"PayZhuanpan", 20, [](PayManager& p) { return p.PayZhuanpan(20, 0, 1); }, [] { return 0; }, 0, false},
    };
    for (const Spend& s : spends) {
        // Both sides of the limit: at a price of 60, holding 60 must pay and leave 0, while 59
        // must fail and leave 59.
        for (const int held : {s.price, s.price - 1}) {
            // New stored values for each try: otherwise the 5 in DB_LoveCount from the paid
            // BuyLove would still be there when the refused one expects 0.
            eng::PlayerPrefs::OpenInMemory();
            Set("DB_GOLD", held);
            sounds.clear();
            reloaded.clear();
            charged = redrawn = 0;
            const bool enough = held >= s.price;
            EXPECT_EQ(s.buy(pay), enough) << s.name << " with " << held;
            EXPECT_EQ(I("DB_GOLD"), enough ? 0 : held) << s.name << " with " << held;
            EXPECT_EQ(s.goods(), enough ? s.goodsAfter : 0) << s.name << " with " << held;
            EXPECT_EQ(user.GetTaskCount("Use_diamond"), enough ? s.price : 0) << s.name;
            EXPECT_EQ(sounds.size(), enough && s.coin ? 1u : 0u) << s.name;
            if (enough) {
                EXPECT_GE(redrawn, 1) << s.name << ": the balances are redisplayed after a spending";
            }
            if (std::string(s.name) == "BuyGang") {
                EXPECT_EQ(charged, enough ? 1 : 0);
            }
            if (std::string(s.name) == "BuySkill") {
                EXPECT_EQ(reloaded, enough ? std::vector<int>{4} : std::vector<int>{});
            }
        }
    }
}

TEST_F(StoreSpending, TheSecondBalancePaysForBoostersAndSpinsWhenAsked) {
    Set("DB_GOLD", 100);
    Set("DB_GB", 30);
    // The 100 gold could pay the 90, so the 30 taken from DB_GB shows that a nonzero third
    // argument picks the second balance.
    EXPECT_TRUE(pay.BuySkill(5, 90, 30, 1));
    EXPECT_EQ(I("DB_GB"), 0);
    EXPECT_EQ(I("DB_GOLD"), 100) << "gold is untouched when the second balance pays";
    EXPECT_EQ(I("DB_Skill_Count_5"), 1);
    EXPECT_FALSE(pay.PayZhuanpan(0, 5, 1)) << "the second balance is empty";
    // Gold would still cover 90, yet this fails: an empty second balance does not fall back to
    // gold.
    EXPECT_FALSE(pay.BuySkill(5, 90, 1, 1));
    EXPECT_EQ(I("DB_Skill_Count_5"), 1);
}

}  // namespace
