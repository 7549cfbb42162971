/*
 * Feeds extreme saved numbers to the managers and checks that the results saturate or stay within
 * bounds. A test writes values under the keys the managers read, runs their methods and compares
 * what comes back. Calls with no expectation after them are there for the arithmetic they do.
 */
#include <climits>
#include <string>

#include "data/ProgressFixture.h"
#include "level/flow/PassLevel.h"

namespace {

// Saved values a damaged or hand-edited file can hold. Under the sanitizers a
// signed overflow ends the test run, so every case passes only when no
// arithmetic on a saved value overflows.
class SavedExtremes : public ProgressFixture {};

TEST_F(SavedExtremes, StarRepairStopsAtTheLastMapLevel) {
    // The saved level would send the repair through more than two billion levels if it were taken
    // as it stands.
    Set("DB_iNowPassLevelID", INT_MAX);
    user.XiuzhengData();
    EXPECT_EQ(I("DB_LevelStar_600"), 3);
    EXPECT_FALSE(Has("DB_LevelStar_601")) << "no level of the map lies beyond 600";
}

TEST_F(SavedExtremes, CountersSaturateInsteadOfOverflowing) {
    for (const long long saved : {static_cast<long long>(INT_MAX), static_cast<long long>(INT_MIN)}) {
        const int v = static_cast<int>(saved);
        // INT_MAX + 5 has to stay at INT_MAX, while INT_MIN + 1 is in range and is an ordinary
        // sum.
        const int expect = saved > 0 ? INT_MAX : INT_MIN + 1;
        SCOPED_TRACE(saved);
        Set("DB_TaskCount1KillBubble", v);
        user.SetPassTask1("KillBubble", saved > 0 ? 5 : 1);
        EXPECT_EQ(I("DB_TaskCount1KillBubble"), expect);
        Set("DB_HuaBiCount", v);
        user.AddHuaBi(saved > 0 ? 5 : 1);
        EXPECT_EQ(I("DB_HuaBiCount"), expect);
        Set("DB_GOLD", v);
        pay.AwardAddGold(saved > 0 ? 5 : 1, "test");
        EXPECT_EQ(I("DB_GOLD"), saved > 0 ? INT_MAX : 0) << "no award leaves a balance below 0";
        Set("UseAdded", v);
        userLevel.UseAdded();
        Set("UserLevelScore", v);
        // The low end is pushed further down here: INT_MIN - 5 does not fit an int, and the score
        // has to stop at 0.
        userLevel.SetUserLevelScore(saved > 0 ? 5 : -5);
        EXPECT_EQ(userLevel.UserLevelScore, saved > 0 ? INT_MAX : 0);
        Set("UserLevelGamelose1", v);
        userLevel.Gamelose();
        Set("DB_iKillBubbleCount", v);
        PassLevel tallies;
        tallies.iKillBubbleCount = 3;
        tallies.SaveUserTask();
    }
}

// Found by the saved-data fuzzer: sums over several saved values.
TEST_F(SavedExtremes, SumsOverSavedValuesStayInRange) {
    for (int n = 1; n <= 10; ++n) Set("DB_LevelStar_" + std::to_string(n), INT_MAX);
    // Ten levels at three stars each make 30, however large the saved values are.
    EXPECT_EQ(user.GetMapStar(0), 30) << "a level holds at most three stars";
    for (int t = 1; t <= 6; ++t) Set("DB_Skill_Count_" + std::to_string(t), INT_MAX);
    // Six counts of INT_MAX add up far beyond an int, so the total is held at the largest one.
    EXPECT_EQ(user.iSKillCount(), INT_MAX);
    EXPECT_EQ(pay.GetSkillCount(1), INT_MAX);
}

TEST_F(SavedExtremes, LivesAndTimesHoldAnyStoredValue) {
    struct Case {
        long long count, full, infinite;
    };
    for (const Case c : {Case{INT_MIN, LLONG_MAX, LLONG_MIN}, Case{INT_MIN, LLONG_MIN, LLONG_MAX}, Case{INT_MAX, -1, 1},
                         Case{-1, 4102444800LL, 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.full) + " " + std::to_string(c.infinite));
        // Set takes an int, which cannot carry the LLONG values, so the cases are written with
        // SetLong and the full key.
        eng::PlayerPrefs::SetLong(DataManager::SDBNO + "DB_LoveCount", c.count);
        eng::PlayerPrefs::SetLong(DataManager::SDBNO + "DB_FullLoveTime", c.full);
        eng::PlayerPrefs::SetLong(DataManager::SDBNO + "DB_LoveInfinite", c.infinite);
        eng::PlayerPrefs::SetLong(DataManager::SDBNO + "DB_InitFistLoginGameDay", c.full);
        eng::PlayerPrefs::SetLong(DataManager::SDBNO + "LoginGameTime", c.full);
        const int left = user.getLoveInfinite();
        EXPECT_GE(left, 0);
        level.CutLove();
        level.AddLove(INT_MAX);
        const int countdown = level.CalcLoveTime();
        EXPECT_GE(countdown, 0);
        EXPECT_LE(countdown, 1800);
        // 1e9 hours are 3.6e12 seconds, which is beyond a 32-bit int.
        user.AddLoveInfinite(1e9f);
        user.InitData();
        userLevel.LoginGame();
    }
}

TEST_F(SavedExtremes, TheLivesClockRunsPast2038) {
    now = 4102444800.0;  // 2100-01-01 00:00 UTC
    Set("DB_LoveCount", 5);
    level.CutLove();
    // The moment, 4102446600, is larger than INT_MAX (2147483647), so it is read with GetLong
    // instead of I.
    EXPECT_EQ(eng::PlayerPrefs::GetLong(DataManager::SDBNO + "DB_FullLoveTime"), 4102444800LL + 1800);
    now += 600;
    EXPECT_EQ(level.CalcLoveTime(), 1200);
    EXPECT_EQ(I("DB_LoveCount"), 4);
    user.AddLoveInfinite(2);
    // The result is the time left, not the end moment, so it stays small even in 2100.
    EXPECT_EQ(user.getLoveInfinite(), 7200);
}

}  // namespace
