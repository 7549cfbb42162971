/*
 * Drives the map scene through taps, direct calls and a clock the tests move by hand, and checks
 * adverts, sign-in and daily tasks by the values they leave in the save. A shared fixture
 * registers the panels and installs a house advert service, and the fixtures derived from it group
 * the tests by topic. A typical test writes progress and balances under their DB_ keys, opens the
 * map, runs long enough for panels to settle, taps, and compares gold, lives or a saved mark. The
 * save has to be prepared before the map or panel opens, because what appears is decided from it.
 * Adding a day to `now` moves everything on to keys stamped with the next date.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "meta/MapFixture.h"
#include "app/AdService.h"
#include "app/InitAndroid.h"
#include "data/PayManager.h"
#include "engine/Random.h"
#include "level/bot/AutoPlayer.h"
#include "meta/AdManager.h"
#include "meta/ChinaShopPanel.h"
#include "meta/DayTaskUI.h"
#include "meta/GGqiandaoUI.h"
#include "meta/Qiandao7Panel.h"
#include "meta/SignRewardUIPanel.h"
#include "meta/TaskObj.h"
#include "meta/VideoRewardPanel.h"
#include "scenes/templates/DailyTemplates.h"
#include "scenes/templates/StoreTemplates.h"

using maptest::MapFixture;

namespace {

using DM = DataManager;
// In seconds, the unit of the fixture's clock: `now += kDay` lands at the same time on the next
// day.
constexpr double kDay = 86400;

// The map after start-up with the daily loop's screens, the store and the house adverts.
class Daily : public MapFixture {
protected:
    // The hooks are copied after the base set-up, so TearDown puts back what the base left in
    // place, whatever a test installs in between.
    void SetUp() override {
        MapFixture::SetUp();
        savedPay = PayManager::Instance().hooks;
        savedBridge = InitAndroid::hooks;
        RegisterStoreTemplates();
        RegisterDailyTemplates();
        AdService::Set(std::make_unique<HouseAdService>());
    }
    // `HouseAdvert::shown` and the advert service are static and outlive a test, so an advert
    // still on screen is destroyed and its reference cleared before the next test can see it. The
    // base tears down last, once nothing here needs its scene.
    void TearDown() override {
        if (HouseAdvert* ad = HouseAdvert::shown.get()) eng::Destroy(ad->node());
        HouseAdvert::shown.reset();
        AdService::Set(std::make_unique<HouseAdService>());
        PayManager::Instance().hooks = savedPay;
        InitAndroid::hooks = savedBridge;
        MapFixture::TearDown();
    }

    // The map as a result screen leaves it, on the current clock.
    void EnterMap() {
        // Panels left open are cleared first, so whatever Top() reports afterwards was opened by
        // the map itself.
        UI::Instance().ClearUI();
        harness->LoadScene("MapScene");
        harness->RunSeconds(0.6f);
    }
    void CloseTop() {
        UI::Instance().ClosePanel(false, false);
        harness->RunSeconds(0.3f);
    }
    static int Gold() { return PayManager::Gold(); }
    // Counts nodes in the active and the persistent scene, at any depth. Hidden nodes count too,
    // since only the name is compared. The walker is a std::function because it has to call itself
    // by name.
    static int CountNamed(const std::string& name) {
        std::function<int(const eng::Node*)> count = [&](const eng::Node* n) {
            int k = n->name == name ? 1 : 0;
            for (int i = 0; i < n->ChildCount(); ++i) k += count(n->Child(i));
            return k;
        };
        int total = 0;
        for (eng::Scene* s : {eng::SceneManager::GetActiveScene(), eng::SceneManager::PersistentScene()})
            for (int i = 0; i < s->RootCount(); ++i) total += count(s->Root(i));
        return total;
    }
    // Read straight from the save, so a test sees what was stored and not what a label shows.
    static int Lives() { return DM::GetUserDataI("DB_LoveCount"); }
    static std::string Today() { return Util::GetNowTime_Day(); }

    PayManager::Hooks savedPay;
    InitAndroid::Hooks savedBridge;
};

// ---- Adverts ----------------------------------------------------------------------------------

// Counts what the advert controller asks of the network.
struct CountingAds : AdService {
    int interstitials = 0;
    void Initialise() override {}
    void ShowInterstitial() override { ++interstitials; }
    void ShowBanner() override {}
    void HideBanner() override {}
    // Reports a video watched to the end at once, with no frames in between.
    void ShowRewarded(std::function<void(bool)> done) override { done(true); }
    void RequestVideo() override {}
    bool Showing() const override { return false; }
};

// Adds nothing to the fixture; it only gives the advert tests a suite name of their own.
class Adverts : public Daily {};

TEST_F(Adverts, TheFirstRequestShowsAtOnceThenOnePerRestPeriodAndRequestsInARestAreDropped) {
    StartAt("GameScene");  // the stand-in level: two minutes of frames stay cheap
    auto counting = std::make_unique<CountingAds>();
    // Taken before the move, and still valid after it: moving the unique_ptr hands over ownership
    // and leaves the object where it is. It dangles once another service is set, which TearDown
    // does.
    CountingAds& ads = *counting;
    AdService::Set(std::move(counting));
    eng::Node* n = eng::Node::Create("AdManager");
    auto* manager = n->AddComponent<AdManager>();
    harness->Step();
    manager->ShowInt();
    EXPECT_EQ(ads.interstitials, 1) << "the first request of the run";
    manager->ShowInt();
    EXPECT_EQ(ads.interstitials, 2) << "still in the first second: no rest period has started yet";
    // The length of the rest is not fixed, only bounded to 60 to 119, so the later waits are
    // worked out from the value read here.
    const int rest = manager->runDumbTime;
    EXPECT_GE(rest, 60);
    EXPECT_LT(rest, 120);

    harness->RunSeconds(30);
    manager->ShowInt();
    EXPECT_EQ(ads.interstitials, 2) << "dropped, not queued";
    // With a rest of 90 this runs 59 seconds more, to second 89. The 1.5 seconds further down then
    // reach 90.5, just past the end.
    harness->RunSeconds(static_cast<float>(rest - 30) - 1);
    manager->ShowInt();
    EXPECT_EQ(ads.interstitials, 2) << "a second before the rest ends";
    harness->RunSeconds(1.5f);
    EXPECT_EQ(ads.interstitials, 2) << "nothing shows by itself when the rest ends";
    manager->ShowInt();
    EXPECT_EQ(ads.interstitials, 3) << "the first request after the rest";
}

TEST_F(Adverts, TheHouseInterstitialTakesTheScreenQuietlyAndClosesOnlyAfterItsWait) {
    StartAt("MapScene");
    harness->RunSeconds(0.5f);
    AdService::Get().ShowInterstitial();
    HouseAdvert* ad = HouseAdvert::shown.get();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(AdService::Get().Showing());
    EXPECT_FALSE(ad->CloseBtn->activeSelf()) << "no close in the first seconds";
    // Called directly because the hidden button can't be tapped; the wait has to hold in Close()
    // itself and not only in the button's visibility.
    ad->Close();
    EXPECT_TRUE(HouseAdvert::shown) << "a close before the wait does nothing";
    harness->RunSeconds(HouseAdvert::kClosableAfter + 0.1f);
    ASSERT_TRUE(ad->CloseBtn->activeSelf());
    TapNode(ad->CloseBtn.get());
    harness->RunFrames(2);
    EXPECT_FALSE(HouseAdvert::shown);
    EXPECT_FALSE(AdService::Get().Showing());
}

TEST_F(Adverts, TheBotClosesAHouseInterstitialFirstEvenOverAStartPanelWithABoosterHint) {
    Passed(15);
    OpenMap();
    harness->RunSeconds(0.6f);
    UI::Instance().ClearUI();
    // Set before the panel opens, since the start panel shows the level selected at that moment.
    LevelManager::Instance().iNowSelectLevelIndex = 16;  // its start panel points at a booster slot
    UI::Instance().OpenPanel(UIPanelType::Play);
    harness->RunSeconds(0.6f);
    ASSERT_TRUE(Find("ArrowGuide") && Find("ArrowGuide")->activeInHierarchy());
    AdService::Get().ShowInterstitial();
    ASSERT_TRUE(HouseAdvert::shown);
    AutoPlayer bot;
    // Ends as soon as the advert is gone. The limit of 360 frames makes a stuck bot fail the check
    // below instead of hanging the run.
    for (int frame = 0; frame < 60 * 6 && HouseAdvert::shown; ++frame) {
        // The bot acts before the step, so that the frame being run can pick up its input.
        bot.BeforeFrame();
        harness->Step();
    }
    EXPECT_FALSE(HouseAdvert::shown) << "the bot got past the advert";
    EXPECT_EQ(Top(), UIPanelType::Play) << "and the panel under it is still there";
}

TEST_F(Adverts, TheStartScreenDrawPicksTheFirstRowWhoseRunningWeightReachesIt) {
    StartAt("MapScene");
    // Weights 20, 25, 20, 20, 10, 5, each counted one more: running sums 21, 47, 68, 89, 100, 106.
    EXPECT_EQ(AdManager::PlayVideoWeights(), 106);
    // The cases sit on both sides of the sums: 21 still reaches row 1, while 22 is past it and
    // falls to row 2, whose sum is 47. Likewise 100 is the last draw of row 5, and 105 lies under
    // the final 106.
    const std::pair<int, int> cases[] = {{0, 1}, {21, 1}, {22, 2}, {47, 2}, {48, 3}, {89, 4}, {90, 5}, {100, 5}, {105, 6}};
    for (auto [r, row] : cases) EXPECT_EQ(AdManager::PlayVideoRow(r), row) << "draw " << r;

    // Row 3 gives booster 2, ticked for the coming level; row 5 gives booster 4, which no slot ticks.
    const int two = PayManager::Instance().GetSkillCount(2), four = PayManager::Instance().GetSkillCount(4);
    AdManager::PlayPrize(3, nullptr);
    EXPECT_EQ(PayManager::Instance().GetSkillCount(2), two + 1);
    EXPECT_EQ(DM::GetUserDataI("DB_Skill_Select_2"), 1);
    AdManager::PlayPrize(5, nullptr);
    EXPECT_EQ(PayManager::Instance().GetSkillCount(4), four + 1);
    EXPECT_EQ(DM::GetUserDataI("DB_Skill_Select_4"), 0);
}

// Tests both sides of the border: a draw of 20 takes lives from 1 to 6 and leaves gold alone, a
// draw of 21 adds 10 gold and leaves lives at 6.
TEST_F(Adverts, TheHomeDrawGivesFiveLivesBelowTwentyOneAndTenGoldFromThere) {
    StartAt("MapScene");
    DM::SaveUserDate("DB_LoveCount", 1);
    DM::SaveUserDate("DB_GOLD", 0);
    AdManager::HomePrize(20, nullptr);
    EXPECT_EQ(Lives(), 6);
    EXPECT_EQ(Gold(), 0);
    AdManager::HomePrize(21, nullptr);
    EXPECT_EQ(Lives(), 6);
    EXPECT_EQ(Gold(), 10);
}

TEST_F(Adverts, AHomeVideoWatchedToTheEndGrantsOnceAndMovesTheLadderOn) {
    StartAt("MapScene");
    harness->RunSeconds(0.5f);
    DataManager& dm = DataManager::Instance();
    // Marks a video as ready. Without it, PlayVideoAd leads to the operator display and no advert
    // starts.
    dm.bShowAdisVideo = true;
    DM::SaveUserDate("DB_GOLD", 0);
    DM::SaveUserDate("DB_LoveCount", 5);
    UI::Instance().OpenPanel(UIPanelType::VideoRewardPanel);
    harness->RunSeconds(0.6f);
    ASSERT_EQ(Top(), UIPanelType::VideoRewardPanel);
    EXPECT_TRUE(Find("Step1")->Find("Highlight")->activeSelf()) << "step 1 is on offer";
    // Two taps are needed: the first opens a notice over the ladder panel, and the button with the
    // same path on that notice starts the video.
    TapPanel("bg/WatchBtn");
    ASSERT_EQ(Top(), UIPanelType::NoticePanel);
    TapPanel("bg/WatchBtn");
    ASSERT_TRUE(HouseAdvert::shown) << "the video plays";
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    // Stops one second short of the end; the 1.5 seconds that follow finish half a second after
    // it.
    harness->RunSeconds(HouseAdvert::kVideoLength - 1);
    EXPECT_EQ(Gold(), 0) << "nothing before the end";
    harness->RunSeconds(1.5f);
    EXPECT_FALSE(HouseAdvert::shown);

    EXPECT_EQ(DM::GetUserDataI("DB_OpenADReward_Home" + Util::getInterNetTime()), 1);
    // The home prize is drawn at random, so the lives tell which one came. Lives at 10 mean five
    // were added to the 5 set above, and gold must be 20; lives still at 5 mean ten gold, and gold
    // must be 30.
    const int homeGold = Lives() == 10 ? 0 : 10;  // five lives or ten gold
    EXPECT_EQ(Gold(), homeGold + 20) << "and ladder step 1: 20 gold";
    EXPECT_EQ(DM::GetUserDataI("DB_VideoIndex"), 2);
    EXPECT_EQ(DM::GetUserDataT("DB_VideoNextTime"), Util::GetNowTime() + AdManager::kLadderRest);
    EXPECT_EQ(DM::GetUserDataI("DB_AdCount"), 1);
    EXPECT_FALSE(dm.bAdRewardHome) << "the context is spent";
    harness->RunFrames(1);
    EXPECT_FALSE(MapUI::action->mapVideoRewardHongdain->activeSelf()) << "the ladder rests";
    // Only the clock moves, with no reload of the map: one frame is enough for the red dot to
    // follow it.
    now += AdManager::kLadderRest;
    harness->RunFrames(1);
    EXPECT_TRUE(MapUI::action->mapVideoRewardHongdain->activeSelf());
}

TEST_F(Adverts, AVideoClosedBeforeItsEndGrantsNothingAndNoVideoReadyShowsTheOperatorDisplay) {
    StartAt("MapScene");
    harness->RunSeconds(0.5f);
    DataManager& dm = DataManager::Instance();
    dm.bShowAdisVideo = true;
    // Sets the home context by hand, skipping the panels that would normally lead to the video.
    dm.bAdRewardHome = true;
    const int gold = Gold(), lives = Lives();
    InitAndroid::PlayVideoAd();
    ASSERT_TRUE(HouseAdvert::shown);
    harness->RunSeconds(5);
    TapNode(HouseAdvert::shown->CloseBtn.get());
    // Runs a whole video length after the close, so a grant that merely came late would be caught
    // too.
    harness->RunSeconds(HouseAdvert::kVideoLength);
    EXPECT_FALSE(HouseAdvert::shown);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Lives(), lives);
    EXPECT_EQ(DM::GetUserDataI("DB_OpenADReward_Home" + Util::getInterNetTime()), 0);
    EXPECT_TRUE(dm.bAdRewardHome) << "the context stays as the caller left it";

    // The switch that has the house network report no video.
    AdService::Set(std::make_unique<HouseAdService>(true));
    // The readiness callback belongs to the service object, so the new service needs its own
    // before RequestVideo; this is how the "no video" answer reaches bShowAdisVideo.
    AdService::Get().onVideoReadiness = [](bool ready) { ready ? InitAndroid::CheckPlayVideoTrueVIDEO() : InitAndroid::CheckPlayVideoTrue(); };
    AdService::Get().RequestVideo();
    EXPECT_FALSE(dm.bShowAdisVideo);
    InitAndroid::PlayVideoAd();
    harness->RunSeconds(0.5f);
    EXPECT_EQ(Top(), UIPanelType::TovrikAdShowPanel);
    EXPECT_FALSE(HouseAdvert::shown);
    EXPECT_EQ(Gold(), gold);
}

// ---- Sign-in ----------------------------------------------------------------------------------

class SignIn : public Daily {};

TEST_F(SignIn, TheSevenDayPanelOpensByItselfFromLevelElevenOnceADayUntilClaimed) {
    Passed(10);
    OpenMap();
    harness->RunSeconds(0.6f);
    EXPECT_NE(Top(), UIPanelType::Qiandao7Panel) << "not before level 11 is passed";

    // Written straight to the save after the map is open; it takes effect when EnterMap loads the
    // scene again.
    DM::SaveUserDate("DB_iNowPassLevelID", 11);
    EnterMap();
    EXPECT_EQ(Top(), UIPanelType::Qiandao7Panel) << "day 1 at level 11";
    EXPECT_TRUE(MapUI::action->mapQianDaoHongdian->activeSelf());
    // Closed without claiming, so that the next entry shows the once-a-day limit working without a
    // claim.
    CloseTop();
    EnterMap();
    EXPECT_NE(Top(), UIPanelType::Qiandao7Panel) << "not again the same day, claimed or not";

    now += kDay;
    EnterMap();
    ASSERT_EQ(Top(), UIPanelType::Qiandao7Panel) << "again the next day";
    TapPanel("bg/OpenBtn");
    EXPECT_EQ(PayManager::SignDay7(), 2);
    now += kDay;
    // DB_SignOKDay1 is held at 0 and only DB_SignOK7 is set for the new day, so the claim mark
    // alone has to keep the panel shut.
    DM::SaveUserDate("DB_SignOKDay1" + Today(), 0);
    DM::SaveUserDate("DB_SignOK7" + Today(), 1);
    EnterMap();
    EXPECT_NE(Top(), UIPanelType::Qiandao7Panel) << "a day already claimed does not open it";
}

TEST_F(SignIn, AClaimGrantsEveryPrizeOfItsDayInOneDisplayMarksTheDayAndGreysTheButton) {
    Passed(20);
    DM::SaveUserDate("DB_iqiandao7Count", 3);  // day 3: 30 gold and 2 lives
    // Marks the first close as already spent. Otherwise closing the panel would lead on to level
    // 12's start panel, and the panel count at the end would not be 0.
    DM::SaveUserDate("DB_qiandaoone", 1);
    DM::SaveUserDate("DB_LoveCount", 5);
    OpenMap();
    harness->RunSeconds(0.6f);
    ASSERT_EQ(Top(), UIPanelType::Qiandao7Panel);
    EXPECT_TRUE(Find("Day3")->Find("Highlight")->activeSelf());
    const int gold = Gold();
    TapPanel("bg/OpenBtn");
    EXPECT_EQ(Gold(), gold + 30);
    EXPECT_EQ(Lives(), 7);
    EXPECT_EQ(PayManager::SignDay7(), 4);
    // Two marks with different keys: this one carries the number of the day in the run of seven,
    // the next one the calendar date.
    EXPECT_EQ(DM::GetUserDataI("DB_iqiandao7" + std::to_string(3)), 1);
    EXPECT_EQ(DM::GetUserDataI("DB_SignOK7" + Today()), 1);
    EXPECT_FALSE(MapUI::action->mapQianDaoHongdian->activeSelf());
    EXPECT_EQ(CountNamed("ShowProp"), 2) << "both prizes show together";
    // Tapped straight away, while the panel is still waiting out kCloseAfter and can take the tap.
    TapPanel("bg/OpenBtn");
    EXPECT_EQ(Gold(), gold + 30) << "a second claim the same day is ignored";
    harness->RunSeconds(Qiandao7Panel::kCloseAfter + 0.5f);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "the panel closes itself";

    // Opened again after the claim: the count already stands at 4, yet today still shows day 3 as
    // done and offers no new claim.
    UI::Instance().OpenPanel(UIPanelType::Qiandao7Panel);
    harness->RunSeconds(0.6f);
    EXPECT_FALSE(TopPanel()->node()->Find("bg/OpenBtn")->GetComponent<eng::Button>()->interactable) << "greyed today";
    EXPECT_TRUE(Find("Day3")->Find("Done")->activeSelf());
}

TEST_F(SignIn, TheFirstCloseWithElevenPassedLeadsToLevelTwelvesStartPanelOnce) {
    Passed(11);
    OpenMap();
    harness->RunSeconds(0.6f);
    ASSERT_EQ(Top(), UIPanelType::Qiandao7Panel);
    TapPanel("bg/OpenBtn");
    harness->RunSeconds(Qiandao7Panel::kCloseAfter + 0.5f);
    EXPECT_EQ(Top(), UIPanelType::Play);
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 12);
    EXPECT_EQ(DM::GetUserDataI("DB_qiandaoone"), 1);

    CloseTop();
    // DB_qiandaoone is 1 by now, so this second close has to end on the bare map.
    UI::Instance().OpenPanel(UIPanelType::Qiandao7Panel);
    harness->RunSeconds(0.6f);
    CloseTop();
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "only the first close leads on";
}

TEST_F(SignIn, TheSeventhClaimEndsTheSevenDayFormAndTheCalendarTakesOver) {
    Passed(40);
    // One claim away from the end: it raises the count to 8, and a count above 7 means the
    // seven-day form is finished.
    DM::SaveUserDate("DB_iqiandao7Count", 7);
    DM::SaveUserDate("DB_qiandaoone", 1);
    OpenMap();
    harness->RunSeconds(0.6f);
    ASSERT_EQ(Top(), UIPanelType::Qiandao7Panel);
    const int gold = Gold();
    TapPanel("bg/OpenBtn");
    EXPECT_EQ(Gold(), gold + 100) << "day 7: unlimited lives and 100 gold";
    EXPECT_EQ(PayManager::SignDay7(), 8);
    harness->RunSeconds(Qiandao7Panel::kCloseAfter + 0.5f);

    now += kDay;
    EnterMap();
    EXPECT_FALSE(MapUI::action->mapQianDaoHongdian->activeSelf()) << "the seven days are over";
    ASSERT_EQ(Top(), UIPanelType::SignRewardUI) << "the monthly calendar opens by itself instead";
    ASSERT_TRUE(SignRewardUIPanel::panel);
    const std::string today = Today();
    // The day of the month is the two characters from index 6 of the date stamp, so 20270115 gives
    // 15.
    const int day = std::stoi(today.substr(6, 2));
    const auto prizes = SignRewardUIPanel::Prizes(day);
    ASSERT_FALSE(prizes.empty());
    const int before = Gold();
    EXPECT_TRUE(SignRewardUIPanel::panel->SignToday());
    EXPECT_EQ(DM::GetUserDataI("DB_SignRewardDay31" + today), 1);
    EXPECT_TRUE(SignRewardUIPanel::Signed(today));
    // The prize depends on the date the clock falls on, so only a rise in gold is checked, not an
    // amount.
    EXPECT_GT(Gold(), before);
    EXPECT_FALSE(SignRewardUIPanel::panel->SignToday()) << "once a day";
    harness->RunSeconds(SignRewardUIPanel::kCloseAfter + 0.5f);
    EnterMap();
    EXPECT_NE(Top(), UIPanelType::SignRewardUI) << "once a day by itself";

    // A missed day earlier this month is signed for gold, once.
    if (day > 1) {
        UI::Instance().OpenPanel(UIPanelType::SignRewardUI);
        harness->RunSeconds(0.6f);
        // Enough gold to pay for a missed day, whatever the earlier claims left.
        DM::SaveUserDate("DB_GOLD", 500);
        EXPECT_TRUE(SignRewardUIPanel::panel->BuyBuqian(day - 1));
        EXPECT_TRUE(SignRewardUIPanel::Signed(SignRewardUIPanel::DayOfThisMonth(day - 1)));
        EXPECT_FALSE(SignRewardUIPanel::panel->BuyBuqian(day - 1));
        EXPECT_FALSE(SignRewardUIPanel::panel->BuyBuqian(day)) << "today is signed, not bought";
    }
}

TEST_F(SignIn, TheStoreSignInClaimsTheDayAfterTheLastOnceADayAndTheSeventhStartsANewWeek) {
    StartAt("MapScene");
    harness->RunSeconds(0.5f);
    ASSERT_TRUE(MapUI::action->GGqiandaoBtn);
    EXPECT_TRUE(MapUI::action->GGqiandaoBtn->activeSelf()) << "offered while today's day waits";
    UIManager::Instance().OpenUI(EnumUIType::GGqiandaoUI);
    harness->RunSeconds(0.6f);
    ASSERT_TRUE(GGqiandaoUI::action);
    const int gold = Gold();
    // Day 2 is tapped before day 1 has been claimed, to show that days can't be skipped.
    TapNode(Find("BtnDay2"));
    EXPECT_EQ(Gold(), gold) << "only the day after the last one claimed";
    TapNode(Find("BtnDay1"));
    harness->RunSeconds(0.6f);
    EXPECT_EQ(Gold(), gold + 20);
    EXPECT_TRUE(Find("BtnDay1")->Find("Mask")->activeSelf());
    EXPECT_FALSE(MapUI::action->GGqiandaoBtn->activeSelf()) << "claimed today";
    // RewardID performs the claim and is not a mere lookup. A zero in the second part of its
    // result means nothing was granted, here because day 1 was claimed on the same date.
    EXPECT_EQ(GGqiandaoUI::RewardID(2).second, 0) << "once a day";

    for (int day = 2; day <= 7; ++day) {
        // The clock moves before each claim, since a second claim on one date is refused. Day 7
        // then sets the count back to 0 and moves the week from 1 to 2.
        now += kDay;
        EXPECT_NE(GGqiandaoUI::RewardID(day).second, 0) << "day " << day;
    }
    EXPECT_EQ(DM::GetUserDataI("DB_GGQianDaoCount"), 0) << "a new week";
    EXPECT_EQ(DM::GetUserDataI("DB_GGQianDao"), 2) << "the week counter moves on";
    now += kDay;
    EXPECT_EQ(GGqiandaoUI::RewardID(1).first, 3) << "day 1 again";
}

// ---- Daily tasks ------------------------------------------------------------------------------

class DayTasks : public Daily {
protected:
    // Returns void because gtest's fatal checks can't be used in a function that returns a value.
    void OpenTasks() {
        UIManager::Instance().OpenUI(EnumUIType::DayTaskUI);
        harness->RunSeconds(0.6f);
        ASSERT_TRUE(DayTaskUI::action);
    }
    // Lists the table rows in the order they stand on screen, skipping children that are not
    // tasks. The screen must have been opened first, as `action` is read without a check; a
    // missing item list gives an empty result.
    static std::vector<int> Shown() {
        std::vector<int> rows;
        if (eng::Node* items = DayTaskUI::action->Items.get())
            for (int i = 0; i < items->ChildCount(); ++i)
                if (auto* t = items->Child(i)->GetComponent<TaskObj>()) rows.push_back(t->row);
        return rows;
    }
};

TEST_F(DayTasks, TheDrawTakesOneRowFromEachPoolThenRowsOfNewIdsUpToFive) {
    StartAt("MapScene");
    const ConfigTable& t = DataManager::Instance().dDataTaskList;
    struct Case {
        unsigned seed;
        std::vector<int> rows;
    };
    // These rows follow from the seed, so they change with the random generator, the table or the
    // number and order of draws. The rule checks in the loop hold for any valid draw and help tell
    // a changed sequence from a broken rule.
    const Case cases[] = {
        {1, {1, 4, 5, 11, 6}}, {2, {8, 10, 9, 11, 3}}, {7, {8, 11, 2, 10, 3}}, {42, {8, 9, 2, 10, 7}},
    };
    for (const Case& c : cases) {
        eng::Random::InitState(c.seed);
        const std::vector<int> list = DayTaskUI::DrawList(t);
        ASSERT_EQ(list.size(), 5u) << "seed " << c.seed;
        EXPECT_EQ(CellInt(t, "task" + std::to_string(list[0]), "level"), 10) << "seed " << c.seed;
        EXPECT_EQ(CellInt(t, "task" + std::to_string(list[1]), "level"), 1) << "seed " << c.seed;
        // Holds the IDs of the three filler rows. A size of 3 shows they differ from each other,
        // and the zero counts show that none repeats an ID of the two pool picks. Those two may
        // share an ID between themselves.
        std::set<std::string> ids;
        for (size_t k = 2; k < list.size(); ++k) ids.insert(Cell(t, "task" + std::to_string(list[k]), "ID"));
        for (size_t k = 0; k < 2; ++k) EXPECT_EQ(ids.count(Cell(t, "task" + std::to_string(list[k]), "ID")), 0u) << "seed " << c.seed;
        EXPECT_EQ(ids.size(), 3u) << "seed " << c.seed;
        EXPECT_EQ(list, c.rows) << "seed " << c.seed;
    }
    // Too small a table (and a blank last line, which is no row): only as many as the draw can reach.
    const ConfigTable tiny = DataManager::ParseTable(
        "TaskList", "note\nkey,ID,level,Type,name,taskremark,taskCount,Rid,Rcount,link,\n"
                    "task1,1,10,PassLevel,a,b,1,3,1,,\ntask2,1,1,PassLevel,a,b,2,3,1,,\ntask3,2,1,KillBubble,a,b,3,3,1,,\n");
    for (unsigned seed : {1u, 2u, 3u}) {
        eng::Random::InitState(seed);
        const std::vector<int> list = DayTaskUI::DrawList(tiny);
        // The first pick must be task1, the only row of level 10, with ID 1. If the level-1 pick
        // is task2, also ID 1, then task3 with ID 2 can still be added, which makes 3 rows. If it
        // is task3, both IDs are used up and the list stays at 2.
        EXPECT_EQ(list.size(), list[1] == 2 ? 3u : 2u) << "one ID left to add only when the level-1 pick shares the first one's";
    }
}

TEST_F(DayTasks, AnItemShowsTheDaysProgressAndAClaimedTaskIsGoneUntilANewDayBringsANewList) {
    StartAt("MapScene");
    harness->RunSeconds(0.5f);
    // Today's list, fixed: rows 1 (win 3 levels), 3 (pop 200 bubbles), 6, 8, 10.
    const std::string day = Util::getInterNetTime();
    // Stored under today's key before the screen opens, so the screen shows this list instead of
    // drawing a random one.
    DM::SaveUserDate("DB_TaskList" + day, std::string("1,3,6,8,10,"));
    UserManager& user = UserManager::Instance();
    user.SetPassTask("KillBubble", 137);
    user.SetPassTask("PassLevel", 3);
    OpenTasks();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 6, 8, 10}));
    TaskObj* pop = Find("Task3")->GetComponent<TaskObj>();
    EXPECT_EQ(pop->ProgressText->text, "137/200");
    // 137 / 200 = 0.685, compared with a tolerance because the fill is a float.
    EXPECT_NEAR(pop->Bar->fillAmount, 0.685f, 1e-4f);
    EXPECT_FALSE(pop->finished);
    TaskObj* win = Find("Task1")->GetComponent<TaskObj>();
    ASSERT_TRUE(win->finished);
    EXPECT_EQ(win->BtnText->text, GameUI::Caption("TaskClaim"));
    EXPECT_TRUE(MapUI::action->mapTaskHongdian->activeSelf()) << "a finished task waits";

    const int gold = Gold();
    TapNode(win->node()->Find("TaskBtn"));
    harness->RunSeconds(0.6f);
    EXPECT_EQ(Gold(), gold + 30);
    EXPECT_EQ(DM::GetUserDataI(TaskObj::OverKey(1, day)), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{3, 6, 8, 10}));
    // Calls the claim directly, since the row and its button are gone from the list; the saved
    // mark alone has to refuse it.
    EXPECT_FALSE(TaskObj::Claim(1, day)) << "claimed once";
    EXPECT_EQ(Gold(), gold + 30);
    // The four rows left are unfinished, so the dot goes out although the list is not empty.
    EXPECT_FALSE(MapUI::action->mapTaskHongdian->activeSelf());

    DayTaskUI::action->Close();
    harness->RunSeconds(0.6f);
    OpenTasks();
    EXPECT_EQ(Shown(), (std::vector<int>{3, 6, 8, 10})) << "the same list, the claimed one gone, for the rest of the day";
    DayTaskUI::action->Close();
    harness->RunSeconds(0.6f);

    // Unlike the sign-in tests, the map is not loaded again: the new date has to be noticed by the
    // running scene within a frame.
    now += kDay;  // the game keeps running into the next day
    EXPECT_NE(Util::getInterNetTime(), day);
    harness->RunFrames(1);
    EXPECT_TRUE(MapUI::action->mapTaskHongdian->activeSelf()) << "a new list waits";
    OpenTasks();
    EXPECT_EQ(Shown().size(), 5u) << "a new day, a new list";
    EXPECT_FALSE(DM::GetUserDataS("DB_TaskList" + Util::getInterNetTime()).empty());
    // The 137 bubbles counted yesterday must not carry over into the new day's tasks.
    EXPECT_EQ(user.GetTaskCount("KillBubble"), 0) << "the counters start again";
}

TEST_F(DayTasks, AnUnfinishedTaskLeadsToTheNextLevelOrTheShopsBoosters) {
    Passed(8);
    OpenMap();
    harness->RunSeconds(0.6f);
    DM::SaveUserDate("DB_TaskList" + Util::getInterNetTime(), std::string("2,6,"));  // win 5 levels (OpenUI); use boosters (Shop2)
    OpenTasks();
    TapNode(Find("Task2")->Find("TaskBtn"));
    harness->RunSeconds(0.8f);
    // The screen may be gone already or still be playing its close; both count as having made way
    // for the start panel.
    EXPECT_FALSE(DayTaskUI::action && DayTaskUI::action->state() != EnumObjectState::Closing);
    EXPECT_EQ(Top(), UIPanelType::Play);
    // Levels up to 8 are passed, so the next one to play is 9.
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 9);
    CloseTop();

    // The list saved above still applies, as the date has not changed, so row 6 is there to be
    // tapped.
    OpenTasks();
    TapNode(Find("Task6")->Find("TaskBtn"));
    harness->RunSeconds(0.8f);
    EXPECT_EQ(Top(), UIPanelType::ChinaShop);
}

}  // namespace
