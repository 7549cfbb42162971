/*
 * Checks how the shop draws, stores and rotates its list of eleven offers, using the shipped offer
 * table. Tests steer the draw through the fixture's clock, the random seed and stored counters,
 * then compare the returned rows with what the store holds. The draw depends on the number of paid
 * rotations today and on booster use, so these must be set before RotateOffers or GetRandom is
 * called.
 */
#include <string>
#include <vector>

#include "data/ProgressFixture.h"
#include "meta/ShippedText.h"
#include "engine/Random.h"
#include "meta/ChinaShopPanel.h"

namespace {

// The shipped offer table on a fresh store.
class ShopOffers : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        saved = dm.dDataBuyDaojuList;
        dm.dDataBuyDaojuList = DataManager::ParseTable("BuyDaojuList", ShippedText("Data/BuyDaojuList.txt"));
    }
    void TearDown() override {
        dm.dDataBuyDaojuList = saved;
        ProgressFixture::TearDown();
    }
    // The count of paid rotations has its own key for each day, so a new day starts from zero.
    static std::string Today() { return "DB_ResDaoju" + Util::GetNowTime_Day(); }
    ConfigTable saved;
};

// Slot i offers one of its three rows, or its 24-hour booster offer (row i + 31).
void ExpectWellFormed(const std::vector<int>& rows, int boosterSlots) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(rows.size(), 11u);
    int boosters = 0;
    for (int i = 0; i < 11; ++i) {
        const int row = rows[static_cast<std::size_t>(i)];
        // Slot 6 has the ordinary rows 19 to 21 and the booster row 37. The two ranges do not meet
        // for slots 0 to 10, so one comparison tells them apart.
        if (row == i + 31) {
            ++boosters;
            EXPECT_TRUE(i >= 3 && i <= 8) << "slot " << i << " is no booster slot";
        } else {
            EXPECT_TRUE(row >= 3 * i + 1 && row <= 3 * i + 3) << "slot " << i << " row " << row;
        }
    }
    EXPECT_EQ(boosters, boosterSlots);
    const int gb = ChinaShopPanel::GBOffer();
    EXPECT_GE(gb, 1);
    EXPECT_LE(gb, 15) << "the second-balance offer is drawn among the first five slots";
}

TEST_F(ShopOffers, OffersRotateOnlyAfterEightHoursOrWhenPaidFor) {
    const std::vector<int> first = ChinaShopPanel::RotateOffers(false);
    EXPECT_EQ(I("DB_RDaojuList_Time"), kStart) << "an empty list rotates by itself";
    Set("DB_BuyDaojuRecording" + std::to_string(first[0]), 1);

    // The limit is exclusive: at exactly kRotationSeconds the list stays, and one second later it
    // rotates.
    now = kStart + ChinaShopPanel::kRotationSeconds;
    EXPECT_EQ(ChinaShopPanel::RotateOffers(false), first) << "offers listed 8 hours ago stay";
    EXPECT_TRUE(ChinaShopPanel::Bought(first[0]));

    ChinaShopPanel::RotateOffers(true);
    EXPECT_EQ(I("DB_RDaojuList_Time"), kStart) << "a paid rotation leaves the clock of the free one";
    EXPECT_FALSE(ChinaShopPanel::Bought(first[0])) << "a rotation clears the bought marks";

    // Still counted from kStart, since the paid rotation in between did not move the stored time.
    now = kStart + ChinaShopPanel::kRotationSeconds + 1;
    ChinaShopPanel::RotateOffers(false);
    EXPECT_EQ(I("DB_RDaojuList_Time"), kStart + ChinaShopPanel::kRotationSeconds + 1) << "8 hours and 1 second: rotated";
    EXPECT_EQ(ChinaShopPanel::SecondsToRotation(), ChinaShopPanel::kRotationSeconds);
}

// One expected draw: the seed, the paid rotations already made today, the rows in slot order, and
// the row sold for the second balance.
struct SeedCase {
    unsigned seed;
    int paidToday;
    std::vector<int> rows;
    int gb;
};

class ShopDraws : public ShopOffers, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(ShopDraws, ASeedGivesItsOffers) {
    const SeedCase& c = GetParam();
    Set(Today(), c.paidToday);
    // Seeded right before the draw, because any other use of the generator in between would shift
    // the rows.
    eng::Random::InitState(c.seed);
    const std::vector<int> rows = ChinaShopPanel::RotateOffers(true);
    ExpectWellFormed(rows, c.paidToday >= 4 ? 2 : 1);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(ChinaShopPanel::GBOffer(), c.gb);
    std::string list;
    // The stored form ends each row with a comma, the last one included: 1,4,7 and so on up to 32,
    // with a comma after it.
    for (int r : rows) list += std::to_string(r) + ",";
    EXPECT_EQ(S("DB_RDaojuList"), list);
}

// A booster row shows its slot by subtracting 31: in the fourth case 38 and 39 sit in slots 7 and
// 8. Changing the order or number of random draws changes these lists even when the offers stay
// well formed.
INSTANTIATE_TEST_SUITE_P(Seeds, ShopDraws,
                         ::testing::Values(SeedCase{1, 0, {1, 4, 7, 34, 13, 16, 19, 23, 25, 28, 32}, 1},
                                           SeedCase{7, 0, {1, 5, 7, 10, 14, 17, 19, 23, 39, 28, 31}, 10},
                                           SeedCase{42, 0, {2, 4, 8, 10, 13, 16, 37, 22, 25, 28, 32}, 10},
                                           // four paid rotations today: a second booster offer
                                           SeedCase{7, 4, {1, 4, 8, 12, 13, 17, 20, 38, 39, 28, 32}, 12},
                                           // nine: the dearer rows come up more often
                                           SeedCase{42, 9, {1, 6, 7, 11, 14, 17, 37, 38, 26, 29, 32}, 11}));

TEST_F(ShopOffers, BoosterOffersFollowWhatThePlayerUses) {
    for (int n = 1; n <= 6; ++n) Set("DB_UseDaoju" + std::to_string(n), 0);
    Set("DB_UseDaoju3", 10000);
    eng::Random::InitState(3);
    int kind6 = 0;
    // Boosters 1 to 6 are kinds 4 to 9, so booster 3 comes back as kind 6.
    for (int i = 0; i < 200; ++i) kind6 += ChinaShopPanel::GetRandom(0, 0) == 6;
    EXPECT_GE(kind6, 195) << "booster 3, used most, is offered nearly always";
    int again = 0;
    // With six equal weights, kind 6 would come up about 100 times in 600, so 200 leaves a wide
    // margin; with its full weight it would come up nearly every time.
    for (int i = 0; i < 600; ++i) again += ChinaShopPanel::GetRandom(6, 0) == 6;
    EXPECT_LT(again, 200) << "a kind named not to repeat weighs as little as an unused one";
}

TEST_F(ShopOffers, SecondBalanceOffersAreTheDrawnOneAndTheDayLongBoosters) {
    Set("DB_RDaojuGB", 5);
    EXPECT_TRUE(ChinaShopPanel::PaidWithGB(5));
    EXPECT_FALSE(ChinaShopPanel::PaidWithGB(6));
    // Row 36 is the booster row of slot 5 and counts although the stored drawn row is 5.
    EXPECT_TRUE(ChinaShopPanel::PaidWithGB(36)) << "an offer of 100 units is always paid with the second balance";
}

}  // namespace
