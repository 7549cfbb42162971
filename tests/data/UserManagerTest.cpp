/*
 * Plays wins, losses, task counts and game starts against the progress objects and then compares
 * three places: the stored "DB_" values, the copies held in memory, and the flags left for the map
 * screen. Most wins go through SetLevelStarAndScore, whose effect depends on whether the level is
 * a first pass, a replay or a special level with a number from 10001 up. Several tests write the
 * store directly to put it out of step with memory, as an earlier session would. Time comes from
 * values the tests set, so days pass without waiting.
 */
#include <set>
#include <string>
#include <vector>

#include "data/TestScript.h"
#include "data/ProgressFixture.h"

namespace {

// Adds shorthands for playing levels to the shared fixture; the tests use its store helpers, its
// clock and its user, userLevel and level objects.
class UserProgress : public ProgressFixture {
protected:
    // First passes of levels 1 .. last, as a player going along the map.
    void PassUpTo(int last) {
        // Starts after the level the in-memory copy has as passed, so a second call carries on
        // from there and a call for a level already passed does nothing. The arguments are level,
        // stars and score: two stars and 1000 points each time.
        for (int n = user.iNowPassLevelID + 1; n <= last; ++n) user.SetLevelStarAndScore(n, 2, 1000);
    }
    int Today(const std::string& type) { return user.GetTaskCount(type); }
};

// ---- Recording a win -------------------------------------------------------------

TEST_F(UserProgress, FirstPassOfLevel10MovesToMap1AndALowerReplayChangesNothing) {
    PassUpTo(9);
    // The nine first passes have raised this flag, so it is cleared to show that level 10 raises
    // it by itself. The flag for the next map needs no clearing, since none of levels 1 to 9 ends
    // a map; the ASSERT below confirms it.
    level.bOpenNewLevel = false;
    ASSERT_EQ(I("DB_iNowMapID"), 0);
    ASSERT_FALSE(level.bGoNextMap);

    user.SetLevelStarAndScore(10, 2, 5000);
    EXPECT_EQ(I("DB_LevelStar_10"), 2);
    EXPECT_EQ(I("DB_LevelScore_10"), 5000);
    EXPECT_EQ(I("DB_iNowPassLevelID"), 10);
    EXPECT_EQ(I("DB_iNowMapID"), 1);
    EXPECT_EQ(user.iNowMapID, 1);
    EXPECT_TRUE(level.bGoNextMap);
    EXPECT_TRUE(level.bOpenNewLevel);
    EXPECT_EQ(user.iPassLevelCount, 10);

    // Both flags are lowered again, as the replays that follow must be seen not to raise them.
    level.bGoNextMap = level.bOpenNewLevel = false;
    user.SetLevelStarAndScore(10, 3, 4000);
    EXPECT_EQ(I("DB_LevelStar_10"), 2) << "more stars at a lower score keep the old record";
    EXPECT_EQ(I("DB_LevelScore_10"), 5000);
    EXPECT_EQ(I("DB_iNowPassLevelID"), 10);
    EXPECT_EQ(I("DB_iNowMapID"), 1);
    EXPECT_FALSE(level.bGoNextMap);
    EXPECT_FALSE(level.bOpenNewLevel);
    EXPECT_EQ(user.iPassLevelCount, 0) << "a replay ends the run";

    user.SetLevelStarAndScore(10, 1, 6000);
    EXPECT_EQ(I("DB_LevelStar_10"), 1) << "a higher score replaces stars and score together";
    EXPECT_EQ(I("DB_LevelScore_10"), 6000);
}

TEST_F(UserProgress, EveryMapEndMovesToTheMapOfTheNextLevelAndLevel600DoesNot) {
    // Plays 1 to 599 and leaves the last level for the separate checks below, because there is no
    // level after it from which a page could be derived.
    for (int n = 1; n < DataManager::iMaxLevelID; ++n) {
        // The stored page counts from 0 while GetMapForLevelID counts from 1, hence the minus 1 in
        // the check. After level 35 the next level, 36, lies on map 4, so page 3 is expected.
        // Being an ASSERT, the check stops at the first wrong level and doesn't repeat the failure
        // for all that follow.
        user.SetLevelStarAndScore(n, 1, 500);
        // The same page the start-up fix-up derives from the passed level.
        ASSERT_EQ(I("DB_iNowMapID"), dm.GetMapForLevelID(n + 1) - 1) << "after level " << n;
    }
    EXPECT_EQ(I("DB_iNowMapID"), 25);

    level.bOpenNewLevel = level.bGoNextMap = false;
    user.SetLevelStarAndScore(600, 3, 9000);
    EXPECT_EQ(I("DB_iNowPassLevelID"), 600);
    EXPECT_EQ(I("DB_LevelStar_600"), 3);
    EXPECT_EQ(I("DB_LevelScore_600"), 9000);
    EXPECT_FALSE(level.bOpenNewLevel) << "there is no level after 600 to unlock";
    EXPECT_FALSE(level.bGoNextMap);
    EXPECT_EQ(I("DB_iNowMapID"), 25);
}

TEST_F(UserProgress, AMapEndOnTheLastMapDoesNotAskForAScrollToAMapThatIsNotThere) {
    // A map page out of step with the passed level (a store edited behind the game's back).
    Set("DB_iNowPassLevelID", 574);
    // 25 is already the last page. The win is still a first pass and unlocks level 576, but
    // neither the page nor the request to scroll may go further.
    Set("DB_iNowMapID", 25);
    user.SetLevelStarAndScore(575, 2, 3000);
    EXPECT_EQ(I("DB_iNowPassLevelID"), 575);
    EXPECT_EQ(I("DB_iNowMapID"), 25);
    EXPECT_FALSE(level.bGoNextMap);
    EXPECT_TRUE(level.bOpenNewLevel);
}

TEST_F(UserProgress, DareAndBossWinsStoreNoStarsAndOnlyGrowTheRun) {
    PassUpTo(4);
    for (int n : {10001, 19999, 80001}) {
        // The run stands at 4 after the ordinary levels, so the three special wins must bring it
        // to 5, 6 and 7. The star counters below follow from the same wins: three with 3 stars,
        // and four with 2 stars from PassUpTo.
        const int run = user.iPassLevelCount;
        user.SetLevelStarAndScore(n, 3, 7000);
        EXPECT_FALSE(Has("DB_LevelStar_" + std::to_string(n))) << n;
        EXPECT_FALSE(Has("DB_LevelScore_" + std::to_string(n))) << n;
        EXPECT_EQ(user.iPassLevelCount, run + 1) << n;
        EXPECT_EQ(Today("PassLevelCount"), run + 1) << n;
    }
    EXPECT_EQ(I("DB_iNowPassLevelID"), 4);
    EXPECT_EQ(Today("PassStar3"), 3);
    EXPECT_EQ(Today("starCount3"), 3);
    EXPECT_EQ(Today("starCount2"), 4);
}

// The day's value is a maximum and not a sum. The runs here are 3 and then 2, so it stays at 3,
// where adding up would have given 5.
TEST_F(UserProgress, PassLevelCountKeepsTheDaysLongestRun) {
    std::vector<int> reported;
    for (int n = 1; n <= 3; ++n) {
        user.SetLevelStarAndScore(n, 1, 100);
        reported.push_back(Today("PassLevelCount"));
    }
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));

    user.SetLevelStarAndScore(2, 1, 50);  // a replay
    EXPECT_EQ(user.iPassLevelCount, 0);
    EXPECT_EQ(Today("PassLevelCount"), 3);

    user.SetLevelStarAndScore(4, 1, 100);
    user.SetLevelStarAndScore(5, 1, 100);
    EXPECT_EQ(user.iPassLevelCount, 2);
    EXPECT_EQ(Today("PassLevelCount"), 3) << "a shorter run leaves the day's best";
}

TEST_F(UserProgress, FirstPassOfLevel1Or2MarksTheFirstLoadCloud) {
    user.SetLevelStarAndScore(1, 1, 100);
    EXPECT_EQ(DataManager::iFirstLoginGameLoadCloud, 1);
    EXPECT_EQ(I("DB_FirstLoginGameLoadCloud"), 1);

    // Both the static copy and the stored value are put back to 0, because level 1 has set them;
    // otherwise level 3 could not be shown to leave them alone.
    DataManager::iFirstLoginGameLoadCloud = 0;
    Set("DB_FirstLoginGameLoadCloud", 0);
    user.SetLevelStarAndScore(3, 1, 100);  // level 3 is not one of them
    EXPECT_EQ(DataManager::iFirstLoginGameLoadCloud, 0);
    EXPECT_EQ(I("DB_FirstLoginGameLoadCloud"), 0);
}

TEST_F(UserProgress, AWinNeverWritesProgressBackWhenTheMirrorIsBehindTheStore) {
    // Progress saved by an earlier session; this one went into a level without the map screen.
    Set("DB_iNowPassLevelID", 50);
    Set("DB_iNowMapID", 4);
    // Confirms the starting point: memory says no level is passed while the store says 50.
    // Compared with memory alone, level 12 would look like a first pass and pull the stored
    // progress back from 50 to 12.
    ASSERT_EQ(user.iNowPassLevelID, 0);

    user.SetLevelStarAndScore(12, 3, 4000);
    EXPECT_EQ(I("DB_iNowPassLevelID"), 50);
    EXPECT_EQ(I("DB_iNowMapID"), 4);
    EXPECT_FALSE(level.bOpenNewLevel);
    EXPECT_EQ(user.iPassLevelCount, 0) << "level 12 was a replay";
    EXPECT_EQ(I("DB_LevelScore_12"), 4000);
}

TEST_F(UserProgress, StarsOfLevelsAndMaps) {
    // The pattern n % 3 + 1 gives 1 to 3 stars and never 0, so a 0 returned later can't be a
    // stored value. Level 31 has 2 stars in the store and still has to show 0.
    for (int n = 1; n <= 40; ++n) Set("DB_LevelStar_" + std::to_string(n), n % 3 + 1);
    Set("DB_iNowPassLevelID", 30);
    // Brings the in-memory passed level up to the stored 30, which GetLevelStar is then measured
    // against.
    user.LoadNowPassLevelNumber();

    EXPECT_EQ(user.GetLevelStar(30), 1);
    EXPECT_EQ(user.GetLevelStar(31), 0) << "a level not passed shows no stars";

    // Recomputes the expected sum from the same pattern: levels 1 to 10 give three groups of 6
    // plus 2 for level 10, so 20.
    auto sum = [](int first, int last) {
        int s = 0;
        for (int n = first; n <= last; ++n) s += n % 3 + 1;
        return s;
    };
    EXPECT_EQ(user.GetMapStar(0), sum(1, 10));
    // An index below 0 is treated as the first map.
    EXPECT_EQ(user.GetMapStar(-3), sum(1, 10));
    EXPECT_EQ(user.GetMapStar(1), sum(11, 20));
    EXPECT_EQ(user.GetMapStar(2), sum(21, 35)) << "map sums read the store, passed or not";
    // Levels from 41 on have no stored stars and add nothing, so the sum ends at 40.
    EXPECT_EQ(user.GetMapStar(3), sum(36, 40));

    // Here maps count from 1, while GetMapStar above counts from 0: levels 21 to 35 are index 2
    // there and map 3 here.
    EXPECT_EQ(user.GetMapForLevelID(35), 3);
    EXPECT_EQ(user.GetMapForLevelID(36), 4);
    EXPECT_EQ(user.GetMapForLevelID(80001), 26);
}

// The score limit is strict: 101 passes and 100 does not. The last case is the record that the
// star repair writes, 3 stars and 88888 points, and it has to count as a valid one.
TEST_F(UserProgress, UpdateScoreNeedsAScoreAbove100AndStars) {
    struct Case { int star, score; bool expected; };
    for (const Case c : {Case{1, 101, true}, Case{1, 100, false}, Case{0, 5000, false}, Case{3, 88888, true}}) {
        Set("DB_LevelStar_7", c.star);
        Set("DB_LevelScore_7", c.score);
        EXPECT_EQ(user.UpdateScore(7), c.expected) << c.star << " stars, score " << c.score;
    }
}

// ---- Task counters --------------------------------------------------------------------

TEST_F(UserProgress, DailyCountersLiveUnderTheNetworkDay) {
    // The counter's key is the task name followed by the day stamp, so a new day needs no reset:
    // it reads a key that doesn't exist yet and gets 0. The stamp is year, month and day run
    // together.
    user.SetPassTask("KillBubble", 40);
    user.SetPassTask("KillBubble", 2);
    EXPECT_EQ(I("DB_TaskCountKillBubble0"), 42) << "before the network date the day stamp is 0";

    Util::InitTimeChina(std::to_string(LocalMoment(2027, 3, 9, 8, 0, 0)));
    EXPECT_EQ(user.GetTaskCount("KillBubble"), 0) << "counters of day 0 are not seen under the real date";
    user.SetPassTask("KillBubble", 5);
    EXPECT_EQ(I("DB_TaskCountKillBubble20270309"), 5);

    Util::InitTimeChina(std::to_string(LocalMoment(2027, 3, 10, 8, 0, 0)));
    EXPECT_EQ(user.GetTaskCount("KillBubble"), 0) << "a new day starts at 0";
}

TEST_F(UserProgress, CumulativeCountersAdd) {
    user.SetPassTask1("jingling", 3);
    user.SetPassTask1("jingling", 4);
    EXPECT_EQ(user.GetTaskCount1("jingling"), 7);
    EXPECT_EQ(I("DB_TaskCount1jingling"), 7);
    Util::InitTimeChina(std::to_string(kStart));
    EXPECT_EQ(user.GetTaskCount1("jingling"), 7) << "the cumulative ladder has no day";
}

// ---- Identifier, flower currency ----------------------------------------------------------

TEST_F(UserProgress, PlayerIdentifierIsDrawnOnceAndKept) {
    const std::string id = user.initUserID();
    ASSERT_EQ(id.size(), 32u);
    for (char c : id) EXPECT_NE(UserManager::constant.find(c), std::string::npos) << c;
    EXPECT_EQ(S("sRandomUserID"), id);

    // Clearing the copy in memory forces the next call to go to the store, which is where the
    // identifier has to come from in a new session.
    user.sUserID.clear();  // a new session
    EXPECT_EQ(user.initUserID(), id);

    eng::PlayerPrefs::OpenInMemory();  // another player
    user.sUserID.clear();
    EXPECT_NE(user.initUserID(), id);
}

TEST_F(UserProgress, FlowerCurrencyAddsAndRefreshesTheFlowerDisplays) {
    int refreshed = 0;
    // The hook holds a reference to a local counter, so it must not be called after this test has
    // returned. It has to fire for every change, which is why spending 5 counts as a refresh too.
    user.hooks.RefreshHuaBi = [&] { ++refreshed; };
    user.AddHuaBi(30);
    user.AddHuaBi(-5);
    EXPECT_EQ(user.GetHuaBi(), 25);
    EXPECT_EQ(I("DB_HuaBiCount"), 25);
    EXPECT_EQ(refreshed, 2);
}

// ---- Loss counters and the difficulty score -------------------------------------------------

TEST_F(UserProgress, LossesRaiseTheScoreFromTheThirdOnAndAWinLowersIt) {
    level.iNowSelectLevelIndex = 14;
    EXPECT_EQ(userLevel.GetUserLevelScore(), 100);

    std::vector<int> scores;
    // The third loss gives 0.5 x 0 x 10 = 0, the fourth adds 5 and the fifth adds 10, which takes
    // 100 to 105 and then to 115.
    for (int i = 0; i < 5; ++i) {
        userLevel.Gamelose();
        scores.push_back(userLevel.GetUserLevelScore());
    }
    // S = 3: losses 1 and 2 change nothing; then 0.5 x (n - 3) x 10.
    EXPECT_EQ(scores, (std::vector<int>{100, 100, 100, 105, 115}));
    EXPECT_EQ(I("UserLevelGamelose14"), 5);
    EXPECT_EQ(I("UserLevelGamelose15"), 0) << "losses count per level";

    // A win clears the loss counter of the selected level and takes 10 off the score, from 115 to
    // 105.
    userLevel.GameWin();
    EXPECT_EQ(I("UserLevelGamelose14"), 0);
    EXPECT_EQ(userLevel.GetUserLevelScore(), 105);
}

TEST_F(UserProgress, UserLevelScoreNeverGoesBelow0) {
    // Twelve wins are more than it takes to bring the starting 100 down to 0 at 10 each, so the
    // last two have to be held at 0.
    for (int i = 0; i < 12; ++i) userLevel.GameWin();
    EXPECT_EQ(userLevel.GetUserLevelScore(), 0);
    EXPECT_EQ(I("UserLevelScore"), 0);
    // The argument is a change and not a new value. With an unclamped sum of -20 behind it, adding
    // 7 would give -13.
    userLevel.SetUserLevelScore(7);
    EXPECT_EQ(userLevel.UserLevelScore, 7) << "the change applies to the stored 0, not to a negative sum";
}

TEST_F(UserProgress, UseAddedCounts) {
    userLevel.UseAdded();
    userLevel.UseAdded();
    EXPECT_EQ(userLevel.GetAdded(), 2);
    EXPECT_EQ(I("UseAdded"), 2);
}

TEST_F(UserProgress, LoginGameCountsWholeDaysSinceThePreviousStart) {
    userLevel.LoginGame();
    EXPECT_EQ(userLevel.day, 0) << "a first start";
    EXPECT_EQ(I("LoginGameTime"), kStart);

    // One second short of four days, so the result must be rounded down to 3. The start after that
    // comes 10 seconds later and gives 0, because days are counted from the previous start and not
    // from the first.
    now += 3 * 86400 + 86399;
    userLevel.LoginGame();
    EXPECT_EQ(userLevel.day, 3);
    now += 10;
    userLevel.LoginGame();
    EXPECT_EQ(userLevel.day, 0);
}

// ---- Start-up repairs --------------------------------------------------------------------

TEST_F(UserProgress, StartUpGivesANewPlayerFullLivesAndKeepsAnEmptyCount) {
    user.InitData();
    EXPECT_EQ(I("DB_LoveCount"), 5);

    Set("DB_LoveCount", 0);
    user.InitData();
    EXPECT_EQ(I("DB_LoveCount"), 0) << "0 lives is a count, not a new player";

    Set("DB_LoveCount", -3);
    user.InitData();
    EXPECT_EQ(I("DB_LoveCount"), 5);
}

TEST_F(UserProgress, StartUpResetsAndSeedsItsFlags) {
    Set("DB_HideSettingBtnUI", 1);
    Set("DB_FacebookLogin", 1);
    Set("DB_Sign7State", 1);
    Set("DB_InitFistLoginGameDay", static_cast<int>(kStart));
    user.InitData();
    EXPECT_EQ(I("DB_HideSettingBtnUI"), 0);
    EXPECT_EQ(I("DB_FacebookLogin"), 0);
    EXPECT_EQ(I("DB_24hRewardTime"), kStart);
    EXPECT_EQ(I("DB_newUser1218"), 1);
    EXPECT_EQ(I("DB_Sign7State"), 0);
    EXPECT_EQ(I("DB_NewTask1UIObjState"), 0);
    EXPECT_EQ(I("DB_NewUser50"), 1);
    EXPECT_EQ(I("DB_GOLD"), 0) << "the regional edition gives no new-player gold";

    Set("DB_Sign7", 8);
    // Ten days are 864000 seconds. The clock is first put one second short of that and then moved
    // onto it exactly, so the limit itself already counts as past.
    now += 863999;
    user.InitData();
    EXPECT_EQ(I("DB_24hRewardTime"), kStart) << "seeded once";
    EXPECT_EQ(I("DB_Sign7State"), 1);
    EXPECT_EQ(I("DB_NewTask1UIObjState"), 0) << "ten days less one second is not past";
    now += 1;
    user.InitData();
    EXPECT_EQ(I("DB_NewTask1UIObjState"), 1) << "the new-player tasks retire";
}

TEST_F(UserProgress, StarRepairFillsOnlyLevelsWithoutARecord) {
    // With level 6 passed, the repair looks at levels 1 to 5. Level 2 has stars and a score and
    // level 4 has a score only; both count as records, so only 1, 3 and 5 are filled in.
    Set("DB_iNowPassLevelID", 6);
    Set("DB_LevelStar_2", 1);
    Set("DB_LevelScore_2", 900);
    Set("DB_LevelScore_4", 300);  // won without a star
    user.XiuzhengData();

    for (int n : {1, 3, 5}) {
        EXPECT_EQ(I("DB_LevelStar_" + std::to_string(n)), 3) << n;
        EXPECT_EQ(I("DB_LevelScore_" + std::to_string(n)), 88888) << n;
    }
    EXPECT_EQ(I("DB_LevelStar_2"), 1);
    EXPECT_EQ(I("DB_LevelScore_2"), 900);
    EXPECT_EQ(I("DB_LevelStar_4"), 0) << "a real score keeps its record";
    EXPECT_EQ(I("DB_LevelScore_4"), 300);
    EXPECT_FALSE(Has("DB_LevelStar_6")) << "the passed level itself is left alone";
}

}  // namespace
