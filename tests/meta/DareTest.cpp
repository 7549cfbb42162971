/*
 * Drives the daily challenge run from start to finish through the real map, start window and
 * result windows, and checks the outcome in saved values, window contents and the active scene. A
 * run is drawn and counted when it starts, kept in storage while it lasts, and turned into rewards
 * by a win or loss window. The level manager, data manager and saved preferences are shared by
 * everything here, so tests write the saved state first and open the scene or window afterwards.
 * Simulated time has to be run between a tap and its check, because windows and buttons act only
 * after their animations.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "meta/MapFixture.h"
#include "app/LosePanel.h"
#include "app/PlaySkillSelect.h"
#include "engine/Random.h"
#include "meta/DareLoseUI.h"
#include "meta/DareUI.h"
#include "meta/DareWinUI.h"
#include "scenes/templates/DareTemplates.h"
#include "scenes/templates/StoreTemplates.h"

using maptest::MapFixture;

namespace {

constexpr int kDay = 86400;

class Dare : public MapFixture {
protected:
    // The level manager is a singleton that outlives a test, so a run left in memory by one test
    // is emptied here before the next begins.
    void SetUp() override {
        MapFixture::SetUp();
        RegisterStoreTemplates();
        RegisterDareTemplates();
        LevelManager& lm = LevelManager::Instance();
        lm.dareLevels.clear();
        lm.dareIndex = 0;
    }

    // Builds the key of the day's run count from the current day on each call. After the clock
    // moves to another day the same call names a different entry, and yesterday's count stays
    // under its old key.
    std::string Today() const { return "DB_DareCount" + Util::GetNowTime_Day(); }
    static bool Live(EnumUIType t) { return BaseUI::Live(t) != nullptr; }
    // Gives null both for a missing node and for a node without a text component. Callers read the
    // text straight from the result, so the window that holds the node must already be open.
    static eng::Text* TextOf(const std::string& node) {
        eng::Node* n = Find(node);
        return n ? n->GetComponent<eng::Text>() : nullptr;
    }
    // Opens a window the way the game does and lets it drop in (a result window's prizes too).
    void Open(EnumUIType t) {
        UIManager::Instance().OpenUI(t);
        harness->RunSeconds(t == EnumUIType::DareUI ? 0.4f : 1.2f);
        ASSERT_TRUE(Live(t)) << EnumUITypeName(t);
    }
    void TapButton(const std::string& name) {
        TapNode(Find(name));
        harness->RunSeconds(0.5f);  // the press bounce, then the click
    }
    // Leaves a run in storage only: it is saved through the level manager, then wiped from memory.
    // A test that needs the run in memory as well has to call LoadDareRun afterwards, which also
    // proves that the saved form reads back.
    static void KeepRun(std::vector<int> levels, int won) {
        LevelManager& lm = LevelManager::Instance();
        lm.dareLevels = std::move(levels);
        lm.dareIndex = won;
        lm.SaveDareRun();
        lm.dareLevels.clear();
        lm.dareIndex = 0;
    }
};

// ---- The draw and the start ----------------------------------------------------------------

TEST_F(Dare, EveryDrawIsFourDifferentChallengeLevelsAndTheRunStartsOnTheFirst) {
    // Collects the levels of all eight draws. Each draw is four different numbers from 1 to 14, so
    // a set of more than ten shows that the draws vary with the seed.
    std::set<int> seen;
    for (unsigned seed : {1u, 2u, 7u, 42u, 1000u, 65535u, 123456789u, 4000000000u}) {
        eng::Random::InitState(seed);
        const std::vector<int> levels = DareUI::DrawLevels();
        ASSERT_EQ(levels.size(), 4u) << seed;
        EXPECT_EQ(std::set<int>(levels.begin(), levels.end()).size(), 4u) << "seed " << seed << ": a level came twice";
        for (int n : levels) {
            EXPECT_GE(n, 1) << seed;
            EXPECT_LE(n, 14) << seed;
        }
        seen.insert(levels.begin(), levels.end());
    }
    EXPECT_GT(seen.size(), 10u) << "the draw reaches across the pool";

    DataManager& dm = DataManager::Instance();
    // Leftovers are planted so that the zero score checked below must come from BeginRun itself.
    dm.iDareScore = 9000;  // what the last run ended on
    dm.iDareBushu = 3;
    DareUI::BeginRun();
    const LevelManager& lm = LevelManager::Instance();
    // A challenge level is selected by its number plus 10000, so a draw that begins with 7 selects
    // 10007.
    EXPECT_EQ(lm.iNowSelectLevelIndex, lm.dareLevels[0] + 10000);
    EXPECT_EQ(lm.dareIndex, 0);
    EXPECT_EQ(dm.iDareScore, 0) << "a new run does not start from the last one's score";
    EXPECT_EQ(Stored(Today()), 1);
    EXPECT_EQ(dm.iDareCount, 1);
}

TEST_F(Dare, TheRunsOfADayAreCountedForThatDayAndANewDayStartsAgainAtNone) {
    OpenMap();
    DataManager& dm = DataManager::Instance();
    DataManager::SaveUserDate(Today(), 2);
    // The count in memory is left at 2 while the day changes. The zero expected below therefore
    // has to come from the new day's entry and not from this field.
    dm.iDareCount = 2;  // as the start-up read it
    EXPECT_EQ(DareUI::TriesLeft(), "0/2");

    now += kDay;  // past midnight, without a restart
    EXPECT_EQ(DareUI::RunsToday(), 0);
    EXPECT_EQ(DareUI::TriesLeft(), "2/2");
    Open(EnumUIType::DareUI);
    EXPECT_EQ(TextOf("TriesText")->text, "2/2");
    EXPECT_FALSE(Find("DareUI")->FindDeep("Price")->activeSelf()) << "the day's first run is free again";
    // With no gold at all a paid run could not start, so reaching the game scene shows that this
    // one was free.
    DataManager::SaveUserDate("DB_GOLD", 0);
    TapButton("PlayBtn");
    EXPECT_EQ(Stored(Today()), 1) << "today's count starts from today's runs, not yesterday's";
    EXPECT_EQ(Stored("DB_GOLD"), 0);
    EXPECT_TRUE(RunUntilScene("GameScene"));
}

TEST_F(Dare, TheSecondRunCostsFiftyGoldAndShortOfItTheGoldShopOpensOverTheStartWindow) {
    // Each row gives the runs already made today and the gold held, then whether play starts and
    // what gold remains. With one run made and 120 gold, 50 is taken and 70 is left; 49 is one
    // short, so nothing changes.
    struct Case {
        int runs, gold;
        bool starts;
        int goldAfter;
    };
    const Case cases[] = {
        {0, 0, true, 0},     // the first run is free
        {1, 50, true, 0},    // the second is paid
        {1, 120, true, 70},
        {1, 49, false, 49},  // short: the shop, nothing spent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("runs " + std::to_string(c.runs) + ", gold " + std::to_string(c.gold));
        // Every case gets empty preferences, so the gold and run count saved by the case before
        // cannot leak into it.
        eng::PlayerPrefs::OpenInMemory();
        OpenMap();
        DataManager::SaveUserDate(Today(), c.runs);
        DataManager::SaveUserDate("DB_GOLD", c.gold);
        Open(EnumUIType::DareUI);
        EXPECT_EQ(Find("DareUI")->FindDeep("Price")->activeSelf(), c.runs >= 1);
        TapButton("PlayBtn");
        EXPECT_EQ(Stored("DB_GOLD"), c.goldAfter);
        // The count goes up only when a run really starts; being sent to the shop does not use up
        // one of the day's two runs.
        EXPECT_EQ(Stored(Today()), c.starts ? c.runs + 1 : c.runs);
        if (c.starts) {
            EXPECT_TRUE(RunUntilScene("GameScene"));
            EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, LevelManager::Instance().dareLevels[0] + 10000);
        } else {
            harness->RunSeconds(0.3f);
            EXPECT_TRUE(Live(EnumUIType::ChinaShopUI)) << "the gold shop";
            EXPECT_EQ(ActiveScene(), "MapScene");
            // Closing the shop leaves the start window showing again.
            UIManager::Instance().CloseUI(EnumUIType::ChinaShopUI);
            harness->RunSeconds(1.2f);
            EXPECT_TRUE(Live(EnumUIType::DareUI));
        }
    }
}

TEST_F(Dare, TheStartWindowTicksTheBoostersChosenBeforeAndShowsTheRunsLeft) {
    OpenMap();
    DataManager::SaveUserDate(Today(), 1);
    // All three boosters are unlocked but only the second is owned and chosen, so a window that
    // ticked every unlocked booster would fail the loop below.
    for (int n : {1, 2, 3}) DataManager::SaveUserDate("DB_SkillOpen_" + std::to_string(n), 1);
    DataManager::SaveUserDate("DB_Skill_Count_2", 3);
    DataManager::SaveUserDate("DB_Skill_Select_2", 1);
    Open(EnumUIType::DareUI);
    EXPECT_EQ(TextOf("TriesText")->text, "1/2");
    const DareUI* w = DareUI::action.get();
    ASSERT_EQ(w->skills.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(w->skills[k]->iSkillType, static_cast<int>(k) + 1);
        EXPECT_EQ(w->skills[k]->bSelect, k == 1) << "booster " << k + 1;
    }
}

// ---- The map button ----------------------------------------------------------------------

TEST_F(Dare, TheMapButtonOpensTheStartWindowWaitsOutAForcedStepAndGoesAfterTwoRuns) {
    OpenMap();
    harness->RunSeconds(1);
    eng::Node* button = Find("ttdaypk");
    ASSERT_NE(button, nullptr);

    DataManager::Instance().bForced_guidance = true;
    // The handler is called directly here, so the result depends on its own check of the tutorial
    // flag and not on whether a tap reaches the button.
    DareUI::ClickMapButton(button);
    harness->RunSeconds(0.4f);
    EXPECT_FALSE(Live(EnumUIType::DareUI)) << "a forced tutorial step has the turn";
    DataManager::Instance().bForced_guidance = false;

    TapNode(button);
    harness->RunSeconds(0.4f);
    EXPECT_TRUE(Live(EnumUIType::DareUI));
    BaseUI::Live(EnumUIType::DareUI)->CloseUI();
    harness->RunSeconds(1);

    // The count is raised while the button is still showing. It is the tap that finds no runs
    // left, hides the button and opens nothing.
    DataManager::SaveUserDate(Today(), 2);
    TapNode(button);
    harness->RunSeconds(0.4f);
    EXPECT_FALSE(Live(EnumUIType::DareUI));
    EXPECT_FALSE(button->activeSelf()) << "no runs left today: the button goes";
}

// ---- The end of a run ----------------------------------------------------------------------

TEST_F(Dare, EachRewardRowPaysByTheLevelsWon) {
    // Pairs a result and a number of levels won with the reward kinds expected, in row order. A
    // loss pays nothing below two levels and then one row more for each level, while a win adds a
    // fourth row.
    struct Case {
        bool win;
        int won;
        std::vector<int> kinds;  // 0: a booster from the row's three
    };
    const Case cases[] = {
        {true, 4, {3, 11, 0, 0}},
        {false, 0, {}},
        {false, 1, {}},
        {false, 2, {3}},
        {false, 3, {3, 11}},
        {false, 4, {3, 11, 0}},
    };
    for (const Case& c : cases) {
        // The booster rows are random, so each case is repeated over twelve seeds to check the
        // range and not one lucky pick.
        for (unsigned seed = 1; seed <= 12; ++seed) {
            eng::Random::InitState(seed);
            const std::vector<DareUI::Reward> got = DareUI::Rewards(c.win, c.won);
            ASSERT_EQ(got.size(), c.kinds.size()) << (c.win ? "win " : "loss ") << c.won;
            for (std::size_t k = 0; k < got.size(); ++k) {
                // Kind 3 is the gold row and comes as 15; every other kind comes as a single item.
                EXPECT_EQ(got[k].num, c.kinds[k] == 3 ? 15 : 1);
                if (c.kinds[k] != 0) {
                    EXPECT_EQ(got[k].kind, c.kinds[k]);
                } else {
                    // The third row is booster 2, 3 or 4 (kinds 5 to 7); the win's fourth 4, 5 or 6 (7 to 9).
                    const int lowest = k == 2 ? 5 : 7;
                    EXPECT_GE(got[k].kind, lowest);
                    EXPECT_LE(got[k].kind, lowest + 2);
                }
            }
        }
    }
}

TEST_F(Dare, TheWinWindowGrantsTheWholeRunsRewardsAtOnceAndOffersAPaidReplay) {
    StartAt("GameScene");
    LevelManager& lm = LevelManager::Instance();
    // The run is kept and then loaded, so it exists in storage and in memory. The failed load
    // after the window opens then shows that the window cleared the stored copy.
    KeepRun({3, 9, 1, 12}, 4);
    lm.LoadDareRun();
    DataManager& dm = DataManager::Instance();
    dm.iDareScore = 48210;
    DataManager::SaveUserDate(Today(), 1);
    DataManager::SaveUserDate("DB_GOLD", 100);
    Open(EnumUIType::DareWinUI);
    EXPECT_EQ(Stored("DB_GOLD"), 115);
    EXPECT_GT(DataManager::GetUserDataT("DB_LoveInfinite"), static_cast<long long>(now) + 1700);
    int boosters = 0;
    // Which boosters were won is random, so the counts are added up. The third row gives 2 to 4
    // and the fourth 4 to 6; both may give booster 4, which still makes a total of two.
    for (int n = 2; n <= 6; ++n) boosters += Stored("DB_Skill_Count_" + std::to_string(n));
    EXPECT_EQ(boosters, 2);
    EXPECT_EQ(Find("RewardRow")->ChildCount(), 4) << "shown together";
    EXPECT_EQ(TextOf("ScoreText")->text, "48210");
    EXPECT_EQ(TextOf("LevelsText")->text, "Levels won: 4/4");
    EXPECT_EQ(TextOf("TriesText")->text, "1/2");
    EXPECT_EQ(Find("ReplayBtn")->FindDeep("Label")->GetComponent<eng::Text>()->text, GameUI::Caption("LoseUILevelRestartText"));
    EXPECT_FALSE(lm.LoadDareRun()) << "the run is over: nothing is kept for the next start";

    TapButton("ReplayBtn");
    // 100 gold plus the 15 won makes 115, and the paid replay takes 50.
    EXPECT_EQ(Stored("DB_GOLD"), 65);
    EXPECT_EQ(Stored(Today()), 2);
    EXPECT_TRUE(lm.LoadDareRun()) << "the new run is kept";
    EXPECT_EQ(lm.dareIndex, 0);
}

TEST_F(Dare, AfterTheDaysLastRunTheResultWindowsLeadOnlyBackToTheMap) {
    for (EnumUIType window : {EnumUIType::DareWinUI, EnumUIType::DareLoseUI}) {
        SCOPED_TRACE(std::string(EnumUITypeName(window)));
        eng::PlayerPrefs::OpenInMemory();
        StartAt("GameScene");
        // Four levels won earns the win window's 15 gold, while one level won earns a loss
        // nothing. That is why the gold ends at 515 or 500, with no replay price taken from
        // either.
        KeepRun({2, 4, 6, 8}, window == EnumUIType::DareWinUI ? 4 : 1);
        LevelManager::Instance().LoadDareRun();
        DataManager::SaveUserDate(Today(), 2);
        DataManager::SaveUserDate("DB_GOLD", 500);
        Open(window);
        // The button keeps its node name when no runs are left; only its caption and action
        // change, from replaying to quitting.
        EXPECT_EQ(Find("ReplayBtn")->FindDeep("Label")->GetComponent<eng::Text>()->text, GameUI::Caption("QuitUIQuitbtn"));
        EXPECT_FALSE(Find("ReplayBtn")->FindDeep("Price")->activeSelf());
        TapButton("ReplayBtn");
        EXPECT_TRUE(RunUntilScene("MapScene"));
        EXPECT_EQ(Stored(Today()), 2);
        EXPECT_EQ(Stored("DB_GOLD"), window == EnumUIType::DareWinUI ? 515 : 500);
    }
}

TEST_F(Dare, GivingUpALevelOfTheRunOpensItsLossWindowInsteadOfPlayingTheLevelAgain) {
    StartAt("GameScene");
    LevelManager& lm = LevelManager::Instance();
    KeepRun({5, 11, 2, 7}, 2);
    lm.LoadDareRun();
    // Two levels are won, so the run stands at index 2 of the list, which is level 2, selected as
    // 10002.
    lm.iNowSelectLevelIndex = 10002;
    DataManager::SaveUserDate(Today(), 1);
    DataManager::SaveUserDate("DB_GOLD", 10);
    UI::Instance().OpenPanel(UIPanelType::Lose);
    harness->RunSeconds(1.5f);
    TapNode(Find("RestartBtn"));
    // Waiting stops as soon as the window is live, unlike Open, which lets the prizes settle. The
    // next tap therefore lands while they are still appearing.
    ASSERT_TRUE(harness->RunUntil([] { return Live(EnumUIType::DareLoseUI); }, 3));
    // A tap while the prizes pop in is not taken.
    TapButton("ReplayBtn");
    // With 25 gold an accepted tap would have led to the shop, so its absence shows that the tap
    // was ignored.
    EXPECT_FALSE(Live(EnumUIType::ChinaShopUI));
    harness->RunSeconds(1);
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(Stored("DB_GOLD"), 25) << "two levels won: 15 gold";
    EXPECT_EQ(Find("RewardRow")->ChildCount(), 1);
    EXPECT_EQ(TextOf("TriesText")->text, "1/2");

    // 10 + 15 gold is short of the replay: the gold shop, with the start window behind it.
    TapButton("ReplayBtn");
    harness->RunSeconds(0.5f);
    EXPECT_TRUE(Live(EnumUIType::ChinaShopUI));
    EXPECT_TRUE(Live(EnumUIType::DareUI));
    EXPECT_EQ(Stored(Today()), 1);
}

TEST_F(Dare, ARunLeftHalfWayEndsAsALossOnTheNextStartAndIsCountedOnce) {
    // Three of the four levels are won, which as a loss pays the gold row and the timed row. The
    // run must be stored before the map opens, since opening the map is what ends it.
    KeepRun({4, 13, 8, 1}, 3);
    DataManager::SaveUserDate(Today(), 1);
    DataManager::SaveUserDate("DB_GOLD", 0);
    OpenMap();
    ASSERT_TRUE(harness->RunUntil([] { return Live(EnumUIType::DareLoseUI); }, 2));
    harness->RunSeconds(0.3f);
    EXPECT_EQ(Stored("DB_GOLD"), 15);
    EXPECT_GT(DataManager::GetUserDataT("DB_LoveInfinite"), static_cast<long long>(now));
    EXPECT_EQ(Stored(Today()), 1) << "the run was counted when it started";
    EXPECT_EQ(TextOf("TriesText")->text, "1/2");

    // Once ended it stays ended.
    harness->LoadScene("MapScene");
    harness->RunSeconds(1);
    EXPECT_FALSE(Live(EnumUIType::DareLoseUI));
    EXPECT_EQ(Stored("DB_GOLD"), 15);

    // A kept run that does not read back pays nothing and is dropped.
    for (const char* bad : {"4,99,1,2", "4,x,1,2", "4,13,8,1"}) {
        DataManager::SaveUserDate("DB_DareRun", std::string(bad));
        // The first two lists fail on a level outside 1 to 14 and on a part that is not a number.
        // The third list is readable, its third character being 1, so it gets 7 levels won out of
        // four as its fault.
        DataManager::SaveUserDate("DB_DareWon", bad[2] == '1' ? 7 : 1);
        harness->LoadScene("MapScene");
        harness->RunSeconds(1);
        EXPECT_FALSE(Live(EnumUIType::DareLoseUI)) << bad;
        EXPECT_EQ(DataManager::GetUserDataS("DB_DareRun"), "") << bad;
        EXPECT_EQ(Stored("DB_GOLD"), 15) << bad;
    }
}

}  // namespace
