/*
 * Checks how lives are spent, given, refilled, bought and made free by an unlimited period, and
 * how Util turns the clock into times and day stamps. Two saved values carry the refill: the
 * number of lives and the moment all five will be back. CutLove and AddLove adjust them at once,
 * while CalcLoveTime measures the moment against the clock, rewrites the count and returns the
 * seconds to the next life. The tests move the fixture's clock between those calls instead of
 * waiting.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ProgressFixture.h"

namespace {

class Lives : public ProgressFixture {
protected:
    // A fullIn of 0 stores 0, which means that no refill is running. Other values are offsets from
    // the present clock, and a negative one gives a moment already past.
    void Hold(int lives, long long fullIn) {
        Set("DB_LoveCount", lives);
        Set("DB_FullLoveTime", fullIn == 0 ? 0 : static_cast<int>(Now() + fullIn));
    }
    long long Now() const { return static_cast<long long>(now); }
    int Count() { return I("DB_LoveCount"); }
    // Yields 0 both when no moment is stored and when the moment is exactly now, so tests that
    // must tell these apart read DB_FullLoveTime itself.
    long long FullIn() { return I("DB_FullLoveTime") == 0 ? 0 : I("DB_FullLoveTime") - Now(); }
};

// ---- Spending and giving ----------------------------------------------------------

TEST_F(Lives, FiveLivesStartAWinGivesTheLifeBackAndTheRefillClearsTheFullMoment) {
    Hold(5, 0);
    level.CutLove();
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(FullIn(), 1800);

    now += 40;  // a quick win
    level.AddLove(1);
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(I("DB_FullLoveTime"), kStart) << "the full moment goes back to the start of the level";

    // AddLove leaves the past moment in the store. CalcLoveTime is the call that finds it over and
    // writes 0.
    EXPECT_EQ(level.CalcLoveTime(), 0);
    EXPECT_EQ(I("DB_FullLoveTime"), 0);
    EXPECT_EQ(Count(), 5);
}

TEST_F(Lives, AWinWithTheFullMomentAheadMovesItBackAndTheNextStartCountsFromNow) {
    Hold(4, 1200);
    level.AddLove(1);
    EXPECT_EQ(FullIn(), -600);
    EXPECT_EQ(Count(), 5);
    // With five lives held, the old moment, 600 seconds past, is not built on. Adding 1800 to it
    // would leave a wait of only 1200.
    level.CutLove();
    EXPECT_EQ(FullIn(), 1800);
    EXPECT_EQ(Count(), 4);
}

TEST_F(Lives, EachLifeSpentBelowTheMaximumAddsOneInterval) {
    Hold(5, 0);
    for (int i = 0; i < 3; ++i) level.CutLove();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(FullIn(), 3 * 1800);

    std::vector<std::pair<int, int>> seen;  // (lives, countdown) as the clock runs
    // The samples sit around the interval edges. At t = 1, 5399 seconds remain, so three intervals
    // are still open: 5 - 3 = 2 lives and 5399 - 3600 = 1799 to the next. At t = 1800, 3600
    // remain, exactly two intervals, which gives 3 lives and a full 1800.
    for (long long t : {1, 1800, 3599, 3600, 5399, 5401}) {
        now = kStart + t;
        const int countdown = level.CalcLoveTime();
        seen.emplace_back(Count(), countdown);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 1799}, {3, 1800}, {3, 1}, {4, 1800}, {4, 1}, {5, 0}}));
    EXPECT_EQ(I("DB_FullLoveTime"), 0);
}

TEST_F(Lives, LivesAboveTheMaximumAreSpentWithoutARefill) {
    Hold(8, 0);
    level.CutLove();
    EXPECT_EQ(Count(), 7);
    EXPECT_EQ(I("DB_FullLoveTime"), 0);
    level.AddLove(3);
    EXPECT_EQ(Count(), 10);
    EXPECT_EQ(I("DB_FullLoveTime"), 0);
    // Amounts of 0 or less change nothing, so AddLove cannot take lives away.
    level.AddLove(0);
    level.AddLove(-2);
    EXPECT_EQ(Count(), 10);
}

TEST_F(Lives, NoLifeHeldMeansNothingToSpend) {
    Hold(0, 5 * 1800);
    level.CutLove();
    EXPECT_EQ(Count(), 0) << "a count below 0 would read as a new player at the next start";
    // The moment must stay as well: one more interval would make six for five missing lives.
    EXPECT_EQ(FullIn(), 5 * 1800);
}

// ---- Refill rule ---------------------------------------------------------------------

TEST_F(Lives, RefillRuleDerivesLivesAndCountdownFromTheFullMoment) {
    // The lives missing are the remaining seconds divided by 1800, rounded up, and the countdown
    // is the part that belongs to the next life. For 3000 seconds that is 2 missing, so 3 lives,
    // and 3000 - 1800 = 1200. In these cases the held count decides the result only when it is
    // already five or more.
    struct Case { int held; long long fullIn; int lives; int countdown; long long fullInAfter; };
    const Case cases[] = {
        {2, 3000, 3, 1200, 3000},
        {4, 1800, 4, 1800, 1800},
        {1, 1801, 3, 1, 1801},
        {0, 9000, 0, 1800, 9000},
        {4, 1, 4, 1, 1},
        {3, -100, 5, 0, 0},  // refilled but not noticed until now
        {5, 4000, 5, 0, 0},  // full: the moment is cleared
        {9, 0, 9, 0, 0},
        {0, 20000, 0, 1800, 9000},  // a clock set back: pulled in to five intervals
    };
    for (const Case& c : cases) {
        Hold(c.held, c.fullIn);
        EXPECT_EQ(level.CalcLoveTime(), c.countdown) << c.held << " lives, full in " << c.fullIn;
        EXPECT_EQ(Count(), c.lives) << c.held << " lives, full in " << c.fullIn;
        EXPECT_EQ(FullIn(), c.fullInAfter) << c.held << " lives, full in " << c.fullIn;
    }
}

TEST_F(Lives, TwoLivesAnHourAndASecondOnHaveFourAndRefillsStopAtFive) {
    Hold(2, 3 * 1800);
    // 5400 - 3601 = 1799 seconds remain, less than one interval, so a single life is missing.
    now += 3601;
    EXPECT_EQ(level.CalcLoveTime(), 1799) << "the third life is 1799 s away";
    EXPECT_EQ(Count(), 4);
    now += 100000;
    EXPECT_EQ(level.CalcLoveTime(), 0);
    EXPECT_EQ(Count(), 5) << "refills stop at the maximum";
    EXPECT_EQ(I("DB_FullLoveTime"), 0);
}

TEST_F(Lives, AClockSetBackNeitherBringsLivesNorTakesThem) {
    Hold(3, 3600);
    EXPECT_EQ(level.CalcLoveTime(), 1800);
    // Against the new clock the moment would be 10800 seconds off. Even pulled in to 9000, that
    // would mean five missing lives and a count of 0, so the step back has to be taken out of the
    // wait.
    now -= 7200;  // turned back two hours
    EXPECT_EQ(level.CalcLoveTime(), 1800);
    EXPECT_EQ(Count(), 3) << "the countdown stands where it stood";
    now += 1800;  // and on from there as before
    EXPECT_EQ(level.CalcLoveTime(), 1800);
    EXPECT_EQ(Count(), 4);

    user.AddLoveInfinite(1);
    now -= 5000;
    EXPECT_EQ(user.getLoveInfinite(), 3600) << "an unlimited period keeps its length too";
}

// ---- Buying -----------------------------------------------------------------------------

TEST_F(Lives, BuyingAddsOnTopOfTheLivesHeld) {
    int refreshed = 0, coins = 0;
    pay.hooks.RefreshMapLove = [&] { ++refreshed; };
    pay.hooks.playNow = [&](const std::string&) { ++coins; };
    Set("DB_GOLD", 1000);
    Hold(3, 3600);

    // Only the two lives missing up to five shorten the wait. Taking off an interval for all five
    // bought would put the moment 5400 seconds into the past.
    pay.BuyLove(150, 5);
    EXPECT_EQ(Count(), 8);
    EXPECT_EQ(I("DB_FullLoveTime"), kStart) << "two intervals come off: the moment is now";
    EXPECT_EQ(I("DB_GOLD"), 850);
    EXPECT_EQ(userLevel.GetAdded(), 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(coins, 0) << "lives are bought without the coin sound";

    // Recalculating clears the moment but does not cut the 8 lives down to five.
    level.CalcLoveTime();
    EXPECT_EQ(Count(), 8);
    EXPECT_EQ(I("DB_FullLoveTime"), 0);

    pay.BuyLove(280, 10);  // the ten-lives offer
    EXPECT_EQ(Count(), 18);
    EXPECT_EQ(I("DB_GOLD"), 570);
}

// ---- Unlimited lives ------------------------------------------------------------------------

TEST_F(Lives, UnlimitedPeriodsStartAndExtendInHalfHours) {
    // Hours are cut down to whole half hours, so 0.4 starts no period at all and 0.9 counts as
    // 0.5.
    user.AddLoveInfinite(0.4f);
    EXPECT_EQ(user.getLoveInfinite(), 0);
    EXPECT_EQ(I("DB_LoveInfinite"), 0);

    user.AddLoveInfinite(0.5f);
    EXPECT_EQ(user.getLoveInfinite(), 1800);

    now += 1200;  // 10 minutes left
    // The new hours join the end of the running period, so the 600 seconds left are not lost.
    user.AddLoveInfinite(2.f);
    EXPECT_EQ(user.getLoveInfinite(), 2 * 3600 + 600);

    struct Case { float hours; int seconds; };
    for (const Case c : {Case{0.9f, 1800}, Case{1.f, 3600}, Case{1.5f, 5400}, Case{4.f, 14400}}) {
        // Each case needs an empty store, or its period would extend the one before.
        eng::PlayerPrefs::OpenInMemory();
        user.AddLoveInfinite(c.hours);
        EXPECT_EQ(user.getLoveInfinite(), c.seconds) << c.hours << " h";
    }
}

TEST_F(Lives, AnUnlimitedPeriodMakesStartsFreeAndItsEndIsClearedAtTheFirstRead) {
    Hold(2, 3 * 1800);
    user.AddLoveInfinite(1.f);
    level.CutLove();
    level.CutLove();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(FullIn(), 3 * 1800);

    // The clock now stands exactly on the end of the period, and that second already counts as
    // over.
    now += 3600;
    EXPECT_EQ(I("DB_LoveInfinite"), kStart + 3600) << "stored until read";
    EXPECT_EQ(user.getLoveInfinite(), 0);
    EXPECT_EQ(I("DB_LoveInfinite"), 0);
    // The hour has also brought the full moment to 1800 seconds ahead, which is worth 4 lives.
    // CutLove still takes from the stored count, 2 - 1 = 1, because CalcLoveTime has not run to
    // credit them.
    level.CutLove();
    EXPECT_EQ(Count(), 1);
}

// ---- Clock -------------------------------------------------------------------------------------

TEST_F(Lives, ClockReadsTheInjectedSource) {
    now = kStart + 0.4;
    EXPECT_EQ(Util::GetNowTime(), kStart);
    EXPECT_EQ(Util::GetTimeStamp(), std::to_string(kStart));
    now = kStart + 0.5;
    EXPECT_EQ(Util::GetNowTime(), kStart + 1) << "rounded to the nearest second";

    now = static_cast<double>(LocalMoment(2027, 5, 6, 9, 12, 34)) + 0.567;
    // The digits are minute 12, second 34 and millisecond 567 run together; the hour is left out.
    EXPECT_EQ(Util::GetNowTime_FF(), 1234567);

    Util::SetClock(nullptr);
    EXPECT_GT(Util::GetNowTime(), 1'700'000'000) << "the system clock again";
}

TEST_F(Lives, LocalDayStamps) {
    now = static_cast<double>(LocalMoment(2026, 12, 31, 23, 59, 30));
    EXPECT_EQ(Util::GetNowTime_Day(), "20261231");
    EXPECT_EQ(Util::GetLast_Day(), "20261230");
    EXPECT_EQ(Util::GetAdd1_Day(), "20270101");
    // The seconds left from 23:59:30 to the next local midnight.
    EXPECT_EQ(Util::getAdd1Time(), 30);
    EXPECT_EQ(Util::StringToIntTime("20270101"), LocalMoment(2027, 1, 1, 0, 0, 0));

    now = static_cast<double>(LocalMoment(2027, 3, 1, 0, 0, 5));
    EXPECT_EQ(Util::GetLast_Day(), "20270228");

    // This stands last because the stamp overrides the clock for the rest of the test. SetUp
    // clears it for the next one.
    Util::sNetTime = "20300101";
    EXPECT_EQ(Util::GetNowTime_Day(), "20300101") << "a trusted day stamp wins once something fills it";
}

TEST_F(Lives, TimeTextsThatAreNotNumbersAreRefused) {
    // The right length is not enough: "2027-1-1" has eight characters and "20271301" eight digits,
    // but the latter names a month 13.
    for (const char* bad : {"", "2027011", "2027-1-1", "20271301", "abcdefgh"})
        EXPECT_THROW(Util::StringToIntTime(bad), std::invalid_argument) << bad;
    for (const char* bad : {"", "12a", "1.5"}) EXPECT_THROW(Util::StampToDateTime(bad), std::invalid_argument) << bad;

    const std::tm tm = Util::StampToDateTime(std::to_string(LocalMoment(2027, 8, 9, 10, 11, 12)));
    EXPECT_EQ(tm.tm_year + 1900, 2027);
    EXPECT_EQ(tm.tm_mon + 1, 8);
    EXPECT_EQ(tm.tm_mday, 9);
    EXPECT_EQ(tm.tm_hour, 10);
    EXPECT_EQ(tm.tm_min, 11);
}

TEST_F(Lives, NetworkDateFromTheReportedTime) {
    EXPECT_EQ(Util::getInterNetTime(), "0") << "nothing reported yet";

    const long long reported = LocalMoment(2027, 2, 14, 15, 0, 0);  // another day than the device clock
    Util::InitTimeChina(std::to_string(reported));
    EXPECT_EQ(Util::getInterNetTime(), "20270214");
    EXPECT_EQ(Util::resultTime, 1);

    // Removes the date of the first report, so that the longer text alone can bring it back.
    Util::netTime = "0";
    Util::InitTimeChina(std::to_string(reported) + "123");  // milliseconds
    EXPECT_EQ(Util::getInterNetTime(), "20270214");

    // A good report came just before, yet a failed one must not leave its date in force.
    for (const char* unusable : {"", "123456789", "12345abcde"}) {
        Util::InitTimeChina(unusable);
        EXPECT_EQ(Util::resultTime, 0) << unusable;
        EXPECT_EQ(Util::getInterNetTime(), Util::GetNowTime_Day()) << "the device date, for " << unusable;
    }
    EXPECT_TRUE(Util::CheckOnline()) << "a desktop build is always online";
}

}  // namespace
