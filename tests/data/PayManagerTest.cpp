/*
 * Checks the booster stock and the two balances as PayManager changes them and UserManager counts
 * and tidies them. A booster type has a plain count and a comma-separated list of end times, saved
 * under two keys that end in the type number. AddSkill fills one or the other, DeleteSkill takes
 * from the list before the count, and ClearBackSkill removes ended entries. The balance tests
 * follow gold through awards, spending and refusals, with hooks that record coin sounds and
 * spending reports.
 */
#include <string>
#include <vector>

#include "data/ProgressFixture.h"

namespace {

class Inventory : public ProgressFixture {
protected:
    static constexpr int kType = 2;
    // Appends the type number, so "DB_Skill_Count_" becomes "DB_Skill_Count_2" unless a test names
    // another type.
    static std::string Key(const std::string& base, int t = kType) { return base + std::to_string(t); }
    std::string List(int t = kType) { return S(Key("DB_Skill_Count_Time_", t)); }
};

// ---- Timed boosters --------------------------------------------------------------

TEST_F(Inventory, ADayBoosterCountsUntil60SecondsBeforeItEndsAndIsClearedAfter) {
    const long long T = kStart;
    // An amount of 100 is a code for one booster that lasts a day, and 200 for one that lasts two
    // hours. Small amounts such as 3 are added to the plain count.
    pay.AddSkill(kType, 100, "QIANDAO");
    EXPECT_EQ(List(), std::to_string(T + 86400));
    EXPECT_EQ(I(Key("DB_Skill_Count_")), 0) << "a timed grant adds no plain booster";

    // Here 61 seconds are left and the booster still counts. One second later, at 86400 - 60 =
    // 86340, it no longer does.
    now = T + 86339;
    EXPECT_EQ(pay.GetSkillTimeCount(kType), 1);
    EXPECT_EQ(pay.GetSkillCount(kType), 1);
    now = T + 86340;
    EXPECT_EQ(pay.GetSkillTimeCount(kType), 0);
    EXPECT_EQ(pay.GetSkillCount(kType), 0);

    pay.DeleteSkill(kType);
    EXPECT_EQ(List(), std::to_string(T + 86400)) << "a booster in its last minute is not consumed";

    // Removal has a later limit than counting: the entry stays in the list through 86399 and goes
    // at 86400, the end itself.
    now = T + 86399;
    user.ClearBackSkill();
    EXPECT_EQ(List(), std::to_string(T + 86400));
    now = T + 86400;
    user.ClearBackSkill();
    EXPECT_EQ(List(), "");
}

TEST_F(Inventory, TwoHourBoosterAndPlainCounts) {
    pay.AddSkill(kType, 200, "x");
    pay.AddSkill(kType, 3, "x");
    pay.AddSkill(kType, 100, "x");
    EXPECT_EQ(List(), std::to_string(kStart + 7200) + "," + std::to_string(kStart + 86400));
    EXPECT_EQ(I(Key("DB_Skill_Count_")), 3);
    // 3 plain boosters and 2 timed ones. At kStart + 7200 the two-hour one is over, which leaves 3
    // + 1 = 4.
    EXPECT_EQ(pay.GetSkillCount(kType), 5);
    now = kStart + 7200;
    EXPECT_EQ(pay.GetSkillCount(kType), 4);
}

TEST_F(Inventory, ATimedBoosterIsUsedBeforePlainOnes) {
    pay.AddSkill(kType, 2, "x");
    pay.AddSkill(kType, 100, "x");
    pay.DeleteSkill(kType);
    EXPECT_EQ(pay.GetSkillTimeCount(kType), 0);
    EXPECT_EQ(I(Key("DB_Skill_Count_")), 2);
    // The list is empty by now, so this use comes off the plain count.
    pay.DeleteSkill(kType);
    EXPECT_EQ(I(Key("DB_Skill_Count_")), 1);
}

TEST_F(Inventory, TheTimedBoosterThatEndsFirstIsUsedFirst) {
    pay.AddSkill(kType, 100, "x");  // ends in 24 h
    now += 60;
    pay.AddSkill(kType, 200, "x");  // ends in 2 h, though granted later
    // The later grant ends at 60 + 7200 = 7260 seconds after kStart, well before 86400, so the day
    // booster is the one that remains.
    pay.DeleteSkill(kType);
    EXPECT_EQ(List(), std::to_string(kStart + 86400));
}

TEST_F(Inventory, AUseWithAnEmptyStockStillCounts) {
    struct Case { int type; const char* task; const char* firstUse; };
    for (const Case c : {Case{1, "Use_gbdj", "FirstUse_gbdj1"}, Case{3, "Use_gbdj", "FirstUse_gbdj3"},
                         Case{4, "Use_zsdj", "FirstUse_zsdj4"}, Case{6, "Use_zsdj", "FirstUse_zsdj6"}}) {
        eng::PlayerPrefs::OpenInMemory();
        // Nothing is in stock, yet both uses are counted. The plain count has to stop at 0, and
        // the first-use value stays 1 after the second use.
        pay.DeleteSkill(c.type);
        pay.DeleteSkill(c.type);
        EXPECT_EQ(I(Key("DB_UseDaoju", c.type)), 2) << c.type;
        EXPECT_EQ(user.GetTaskCount1(c.task), 2) << c.type;
        EXPECT_EQ(I(c.firstUse), 1) << c.type;
        EXPECT_EQ(I(Key("DB_Skill_Count_", c.type)), 0) << c.type;
        EXPECT_EQ(List(c.type), "") << c.type;
    }
}

TEST_F(Inventory, EmptiedSlotsInAStoredListAreIgnoredAndNotWrittenBack) {
    const std::string a = std::to_string(kStart + 500), b = std::to_string(kStart - 5), c = std::to_string(kStart + 900);
    // Three end times stand among empty slots and a stray 12. SkillTimeList drops the empty slots
    // and the 12 but keeps b, which ended 5 seconds ago. GetSkillTimeCount leaves b out too, hence
    // 2 against 3 entries.
    DataManager::SaveUserDate(Key("DB_Skill_Count_Time_"), "," + a + ",,12," + b + ",,," + c + ",");
    EXPECT_EQ(pay.GetSkillTimeCount(kType), 2);
    EXPECT_EQ(PayManager::SkillTimeList(kType), (std::vector<long long>{kStart + 500, kStart - 5, kStart + 900}));

    user.ClearBackSkill();
    EXPECT_EQ(List(), a + "," + c) << "single commas between the entries left";
    // With 500 seconds left, a ends before c and is used first.
    pay.DeleteSkill(kType);
    EXPECT_EQ(List(), c);
}

TEST_F(Inventory, ClearBackSkillDropsOneEndedBoosterPerTypeAndRun) {
    for (int t : {1, 6}) {
        pay.AddSkill(t, 200, "x");
        pay.AddSkill(t, 200, "x");
    }
    pay.AddSkill(3, 100, "x");
    now += 7200;
    // Both entries of types 1 and 6 are over, but a run takes only one from each list, so two
    // ended entries need two runs.
    user.ClearBackSkill();
    EXPECT_EQ(List(1), std::to_string(kStart + 7200));
    EXPECT_EQ(List(6), std::to_string(kStart + 7200));
    EXPECT_EQ(List(3), std::to_string(kStart + 86400));
    user.ClearBackSkill();
    EXPECT_EQ(List(1), "");
    EXPECT_EQ(List(6), "");
}

TEST_F(Inventory, BoostersHeldCountsTypes1To6) {
    for (int t = 0; t <= 6; ++t) pay.AddSkill(t, 2, "x");
    // A negative saved count must not lower the total: added as it stands, it would turn the
    // expected 12 into 9.
    DataManager::SaveUserDate("DB_Skill_Count_4", -3);
    pay.AddSkill(5, 100, "x");
    pay.AddSkill(5, 200, "x");
    // Types 1, 2, 3, 5, 6 hold 2 each, type 4 counts as 0, type 0 is not counted.
    EXPECT_EQ(user.iSKillCount(), 10 + 2);
    now += 7200;
    EXPECT_EQ(user.iSKillCount(), 10 + 1);
}

// ---- Balances ------------------------------------------------------------------------

TEST_F(Inventory, SpendingGoldCountsTheTaskReportsItAndPlaysTheCoinUnlessSilent) {
    std::vector<std::string> sounds;
    std::vector<std::vector<int>> logged;
    pay.hooks.playNow = [&](const std::string& key) { sounds.push_back(key); };
    pay.hooks.LogExpendGDP = [&](int m, int type, int count, int skill) { logged.push_back({m, type, count, skill}); };

    struct Case { int money, type; bool sound; int goldAfter; bool coin; };
    const Case cases[] = {
        {30, 1, true, 70, true},    // a booster
        {30, 2, true, 70, false},   // lives never chime
        {30, 8, false, 70, false},  // asked to be silent
        {0, 1, true, 100, false},   // nothing to pay: nothing at all
        {-5, 1, true, 100, false},
    };
    for (const Case& c : cases) {
        // Gold and the task count start afresh for each case. Otherwise earlier spendings would
        // add up and 100 - goldAfter would not match.
        eng::PlayerPrefs::OpenInMemory();
        sounds.clear();
        logged.clear();
        Set("DB_GOLD", 100);
        pay.ExpendGDP(c.money, c.type, 3, 4, c.sound);
        EXPECT_EQ(I("DB_GOLD"), c.goldAfter) << c.money << "/" << c.type;
        EXPECT_EQ(user.GetTaskCount("Use_diamond"), 100 - c.goldAfter);
        EXPECT_EQ(sounds, c.coin ? std::vector<std::string>{"ui_coin"} : std::vector<std::string>{});
        // The report does not depend on the coin: spending on lives and silent spending are
        // reported as well.
        if (c.money >= 1) {
            EXPECT_EQ(logged, (std::vector<std::vector<int>>{{c.money, c.type, 3, 4}}));
        } else {
            EXPECT_TRUE(logged.empty()) << c.money;
        }
    }
}

TEST_F(Inventory, GoldAndTheSecondBalance) {
    pay.AwardAddGold(500, "QIANDAO");
    EXPECT_EQ(I("DB_GOLD"), 500);

    int coins = 0;
    pay.hooks.playNow = [&](const std::string&) { ++coins; };
    // Pays 200 gold for 3000 of the second balance. The price is treated as a normal spending,
    // with a coin sound and an entry in Use_diamond.
    pay.AddGB(200, 3000);
    EXPECT_EQ(I("DB_GB"), 3000);
    EXPECT_EQ(I("DB_GOLD"), 300);
    EXPECT_EQ(coins, 1);
    pay.AddGB(0, 50);  // a reward: no gold spent, no coin
    EXPECT_EQ(I("DB_GB"), 3050);
    EXPECT_EQ(coins, 1);

    pay.UseGB(1000);
    EXPECT_EQ(I("DB_GB"), 2050);
    EXPECT_EQ(user.GetTaskCount("USE_GB"), 1000);
    // The balance is 2050, so this is 50 too much, and no part of it may be taken.
    EXPECT_FALSE(pay.UseGB(2100));
    EXPECT_EQ(I("DB_GB"), 2050) << "a spending the balance cannot cover is refused whole";
    // One more than the 300 held, the smallest amount that has to be refused.
    EXPECT_FALSE(pay.ExpendGDP(301, 1, 1, 0, true));
    EXPECT_EQ(I("DB_GOLD"), 300);
    // The 200 counted here are the gold paid through AddGB.
    EXPECT_EQ(user.GetTaskCount("Use_diamond"), 200) << "a refused spending is not counted";
}

}  // namespace
