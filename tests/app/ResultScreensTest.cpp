#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ShellFixture.h"
#include "app/LoadingManager.h"
#include "app/LosePanel.h"
#include "app/LoseUI.h"
#include "app/TipWinPanel.h"
#include "app/WinPanmove.h"
#include "app/WinUI.h"
#include "data/UserLevelManager.h"
#include "engine/Tween.h"
#include "scenes/builders/GameScene.h"

using shelltest::ShellFixture;

namespace {

// A level scene (the stand-in) after start-up, with the level's turn flow in it.
class ResultScreensTest : public ShellFixture {
protected:
    // The base SetUp clears the UI hooks, so the three recorders are installed after it; set
    // earlier, they would be wiped. They append to the same list as the advert and music calls,
    // which lets a test check the order across both. The base TearDown puts the former hooks back.
    void SetUp() override {
        ShellFixture::SetUp();
        StartGame("GameScene");
        ASSERT_TRUE(harness->RunUntil([] { return InitGame::bStartFlag; }, 2));
        pass = eng::Node::Create("PassLevel")->AddComponent<PassLevel>();
        BaseUIAnimation::hooks.WinFallBubble = [this] { calls.push_back("WinFallBubble"); };
        BaseUIAnimation::hooks.InitUserSkillAni = [this] { calls.push_back("InitUserSkillAni"); };
        BaseUIAnimation::hooks.initGuide = [this] { calls.push_back("initGuide"); };
        harness->Step();
    }

    int Count(const std::vector<std::string>& list, const std::string& what) const {
        return static_cast<int>(std::count(list.begin(), list.end(), what));
    }
    static eng::Text* TextOf(const eng::Ref<eng::Text>& t) { return t.get(); }
    // Finds the node that the fixture's "GameScene" builder creates, so a non-null result means a
    // level scene is loaded.
    static eng::Node* StandIn() { return eng::Node::FindGlobal("StandInLevel"); }

    // Plays the level again through the lose panel's way out; true once the level scene is new.
    bool LevelReloaded(const eng::Ref<eng::Node>& before) {
        // Both halves are needed. The old level still answers to the name until it is unloaded, so
        // finding a node proves nothing until the reference to the previous one has gone empty.
        return harness->RunUntil([&] { return !before && StandIn(); }, 6);
    }

    PassLevel* pass = nullptr;
};

struct StarsCase {
    int stars;
};

class WinScreenStars : public ResultScreensTest, public ::testing::WithParamInterface<StarsCase> {};

// Each case starts from a fresh fixture with level 1 selected, which is why the stored keys end in
// 1. With one star, for example, Start1 settles at scale 1 and ui_winstar1 sounds once, while the
// other two nodes stay hidden and their sounds count zero.
TEST_P(WinScreenStars, TheWinScreenShowsTheStarsReachedThenNextAndRecordsTheWin) {
    const int stars = GetParam().stars;
    LevelManager& level = LevelManager::Instance();
    level.iNowStar = stars;
    level.iNowScore = 1500;
    // No frame runs between Open and the checks after it, so the texts, the firework and the
    // hidden Next button must be in place when the call returns.
    WinPanmove::Open();
    WinPanmove* screen = WinPanmove::instance.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(screen->levelTxt)->text, "Level : 1");
    EXPECT_EQ(TextOf(screen->scoreTexten)->text, "Score : 1500");
    EXPECT_TRUE(screen->yanhua1->activeSelf());
    EXPECT_FALSE(screen->ButtonNext->activeSelf());

    // Brackets the moment Next appears: hidden at 1.45 s, shown by 1.55 s. The further 1.5 s below
    // lets the last star finish its animation before the scales are compared.
    harness->RunSeconds(1.45f);
    EXPECT_FALSE(screen->ButtonNext->activeSelf()) << "Next waits for the stars to be scheduled";
    harness->RunSeconds(0.1f);
    EXPECT_TRUE(screen->ButtonNext->activeSelf()) << "Next shows whatever the stars";
    harness->RunSeconds(1.5f);
    const eng::Ref<eng::Node> nodes[] = {screen->Start1, screen->Start2, screen->Start3};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(nodes[k]->activeSelf(), k < stars) << k;
        if (k < stars) {
            EXPECT_NEAR(nodes[k]->localScale().x, 1, 1e-4f) << k;
        }
    }
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Count(sounds, "ui_winstar" + std::to_string(k)), k <= stars ? 1 : 0) << k;
    EXPECT_EQ(Count(sounds, "ui_win"), 1);
    EXPECT_TRUE(level.bLastWin);
    EXPECT_TRUE(DataManager::Instance().isUpdateWinData);
    EXPECT_TRUE(level.outcome.finished && level.outcome.win);
    EXPECT_EQ(Stored("DB_iNowPassLevelID"), 1);
    EXPECT_EQ(Stored("DB_LevelStar_1"), stars);
    EXPECT_EQ(Stored("DB_LevelScore_1"), 1500);
}

INSTANTIATE_TEST_SUITE_P(Stars, WinScreenStars, ::testing::Values(StarsCase{0}, StarsCase{1}, StarsCase{3}));

// Catches the second star in the middle of its animation. Both reached stars become active
// together, and the second stays at scale 0 until its turn, so its active flag alone does not mean
// it can be seen.
TEST_F(ResultScreensTest, AStarIsSetLargeThenSettlesAtItsSize) {
    LevelManager::Instance().iNowStar = 2;
    WinPanmove::Open();
    WinPanmove* screen = WinPanmove::instance.get();
    ASSERT_TRUE(harness->RunUntil([&] { return screen->Start1->activeSelf(); }, 2));
    EXPECT_TRUE(screen->Start2->activeSelf()) << "every star reached shows, at scale 0 until its turn";
    EXPECT_EQ(screen->Start2->localScale().x, 0);
    // Stops on the first frame above scale 5.5, so the alpha is read near the start of the flash,
    // before it has faded in. The 0.6 s afterwards is enough for it to reach scale 1 and full
    // alpha.
    ASSERT_TRUE(harness->RunUntil([&] { return screen->Start2->localScale().x > 5.5f; }, 0.6f));
    EXPECT_LT(screen->Start2->GetComponent<eng::Image>()->color.a, 0.5f) << "it flashes in faint";
    harness->RunSeconds(0.6f);
    EXPECT_NEAR(screen->Start2->localScale().x, 1, 1e-4f);
    EXPECT_FLOAT_EQ(screen->Start2->GetComponent<eng::Image>()->color.a, 1);
}

// Changes the score twice while the screen is open, to cover both speeds of the follower: single
// steps for a small gap and a share of the gap for a large one. In both cases the text must end on
// the exact score.
TEST_F(ResultScreensTest, TheScoreFollowerCountsEveryGapUpToTheExactScore) {
    LevelManager& level = LevelManager::Instance();
    level.iNowScore = 1500;
    WinPanmove::Open();
    WinPanmove* screen = WinPanmove::instance.get();
    harness->RunSeconds(0.5f);
    level.iNowScore += 7;
    harness->RunSeconds(1.2f);
    EXPECT_EQ(TextOf(screen->scoreTexten)->text, "Score : 1507") << "a gap below ten rises one by one to the score";

    level.iNowScore += 1234;
    // Collects the distinct texts in order, so it does not matter how many frames one text stays
    // up. The first entry is the old 1507. The gap to 2741 is 1234, a tenth of it in whole numbers
    // is 123, and so the second entry is 1630.
    std::vector<std::string> shown;
    for (int i = 0; i < 180; ++i) {
        harness->Step();
        const std::string& t = TextOf(screen->scoreTexten)->text;
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Score : 1630") << "it rises by a tenth of the gap";
    EXPECT_EQ(shown.back(), "Score : 2741");
}

// The stored ReachLevel before the win, the level just won, and the ReachLevel expected once Next
// is tapped.
struct ReachCase {
    int reached;
    int level;
    int expected;
};

class WinScreenNext : public ResultScreensTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(WinScreenNext, NextRaisesTheReachedLevelOnlyForItAndGoesToTheMap) {
    const ReachCase c = GetParam();
    TestScript::Instance().SetInt("ReachLevel", c.reached);
    LevelManager::Instance().iNowSelectLevelIndex = c.level;
    WinPanmove::Open();
    harness->RunSeconds(1.6f);
    TapNode(WinPanmove::instance->ButtonNext.get());
    harness->RunSeconds(0.3f);
    EXPECT_EQ(TestScript::Instance().GetInt("ReachLevel", 1), c.expected);
    const auto ad = std::find(calls.begin(), calls.end(), "ShowInt");
    ASSERT_NE(ad, calls.end());
    // Guards the read of ad[1]: if the advert were the last call recorded, that read would run
    // past the end.
    ASSERT_NE(ad + 1, calls.end());
    EXPECT_EQ(ad[1], "BG_menu") << "the menu music follows the advert";
    EXPECT_EQ(Count(calls, "ShowInt"), 1);
    EXPECT_TRUE(RunUntilScene("MapScene", 1));
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, static_cast<int>(EnumSceneType::MapScene));
}

INSTANTIATE_TEST_SUITE_P(Reach, WinScreenNext,
                         ::testing::Values(ReachCase{1, 1, 2}, ReachCase{5, 3, 5}, ReachCase{4, 4, 5}));

struct StreakCase {
    std::vector<int> losses;  // the level of each loss, in order
    int expected;
};

class LossStreak : public ResultScreensTest, public ::testing::WithParamInterface<StreakCase> {};

// The pass count starts at 4 so that its drop to 0 can be seen. The streak lives in iFailure and
// belongs to the last level lost, while the stored counter is kept per level under that level's
// number.
TEST_P(LossStreak, LossesInARowOnOneLevelMakeTheStreak) {
    LevelManager& level = LevelManager::Instance();
    UserManager::Instance().iPassLevelCount = 4;
    for (int n : GetParam().losses) {
        level.iNowSelectLevelIndex = n;
        LosePanel::RecordLoss();
    }
    EXPECT_EQ(level.iFailure, GetParam().expected);
    EXPECT_EQ(level.iLastFailureLevelID, GetParam().losses.back());
    EXPECT_EQ(UserManager::Instance().iPassLevelCount, 0);
    const int last = GetParam().losses.back();
    const auto onLast = std::count(GetParam().losses.begin(), GetParam().losses.end(), last);
    EXPECT_EQ(Stored("UserLevelGamelose" + std::to_string(last)), onLast) << "every loss is stored";
    EXPECT_TRUE(level.bLoseGame);
    EXPECT_TRUE(pass->bOver);
    EXPECT_TRUE(level.outcome.finished && !level.outcome.win);
}

// A loss on another level starts the streak again at 1. In the last case it runs 1, 2 on level 5,
// then 1, 2, 3 on level 6, giving 3 and not 5.
INSTANTIATE_TEST_SUITE_P(Losses, LossStreak,
                         ::testing::Values(StreakCase{{5}, 1}, StreakCase{{5, 5}, 2}, StreakCase{{5, 6}, 1},
                                           StreakCase{{5, 5, 6, 6, 6}, 3}));

// Opening this panel plays the sound and stops the music but records no loss; iFailure moves from
// 0 to 1 when Restart is tapped. Restart also sets bRstart, closes the panel and reloads the level
// without an advert.
TEST_F(ResultScreensTest, TheLosePanelShowsTheStarsReachedAndRestartPlaysTheLevelAgain) {
    LevelManager& level = LevelManager::Instance();
    level.iNowStar = 2;
    level.iNowScore = 820;
    UI::Instance().OpenPanel(UIPanelType::Lose);
    harness->Step();
    LosePanel* panel = LosePanel::panel.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Stars.size(), 3u);
    EXPECT_TRUE(panel->Stars[0]->activeSelf());
    EXPECT_TRUE(panel->Stars[1]->activeSelf());
    EXPECT_FALSE(panel->Stars[2]->activeSelf());
    EXPECT_EQ(eng::Node::FindGlobal("scoretext")->GetComponent<eng::Text>()->text, "Score 820");
    EXPECT_EQ(Count(sounds, "ui_lose"), 1);
    EXPECT_EQ(Count(calls, "StopMusic"), 1);
    EXPECT_EQ(level.iFailure, 0) << "the loss is stored once the player gives up";

    eng::Node* restart = eng::Node::FindGlobal("RestartBtn");
    // Samples the button near the peak of its pop, at about 1.2 times its size, then lets the pop
    // end before the tap.
    harness->RunSeconds(1.2f);
    EXPECT_NEAR(restart->localScale().x, 1.2f, 0.05f) << "the restart button pops a second later";
    harness->RunSeconds(0.5f);

    // Taken before the tap, because it has to refer to the level that the restart will unload.
    const eng::Ref<eng::Node> before(StandIn());
    TapNode(restart);
    harness->RunSeconds(0.5f);
    EXPECT_TRUE(level.bRstart);
    EXPECT_EQ(level.iFailure, 1);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_TRUE(LevelReloaded(before));
    EXPECT_EQ(Count(calls, "ShowInt"), 0);
}

// The close button differs from Restart in two ways: it asks for one advert, and it leaves bRstart
// false.
TEST_F(ResultScreensTest, ClosingTheLosePanelAsksForAnAdvertAndAlsoPlaysTheLevelAgain) {
    UI::Instance().OpenPanel(UIPanelType::Lose);
    harness->RunSeconds(0.5f);
    const eng::Ref<eng::Node> before(StandIn());
    TapNode(eng::Node::FindGlobal("CloseButton"));
    harness->RunSeconds(0.5f);
    EXPECT_EQ(Count(calls, "ShowInt"), 1);
    EXPECT_FALSE(LevelManager::Instance().bRstart);
    EXPECT_TRUE(LevelReloaded(before));
}

// Follows the banner by its own timetable, worked out from the number of letters, so a banner of
// another length still fits. The node is watched through a reference, since the raw pointers are
// dead once it has removed itself.
TEST_F(ResultScreensTest, TheWinBannerDropsItsLettersLetsTheBoardGoAndLeaves) {
    eng::Node* banner = eng::Resources::Instantiate(PassLevel::kPreWin);
    auto* tip = banner->GetComponent<TipWinPanel>();
    const eng::Ref<eng::Node> ref(banner);
    const int letters = static_cast<int>(tip->Characters.size());
    ASSERT_GT(letters, 5);
    // Letters start 0.1 s apart. With eight letters the last starts at 0.7 s, so the board must
    // still be held at 0.65 s and released by 0.75 s.
    const float lastStart = 0.1f * (letters - 1);
    harness->RunSeconds(lastStart - 0.05f);
    EXPECT_EQ(Count(calls, "WinFallBubble"), 0);
    harness->RunSeconds(0.1f);
    EXPECT_EQ(Count(calls, "WinFallBubble"), 1) << "the board goes as the last letter starts";
    harness->RunSeconds(0.3f);
    for (const auto& c : tip->Characters) EXPECT_NEAR(c->position().y, 640, 3);
    // Time from the start of the last letter to the banner's end. With eight letters it is 0.3 +
    // 0.49 + 0.25 = 1.04 s. As 0.35 s have already gone by, the next two runs land 0.05 s before
    // that end and 0.15 s after it.
    const float shrink = 0.3f + 0.07f * (letters - 1) + 0.25f;
    harness->RunSeconds(shrink - 0.4f);
    EXPECT_TRUE(ref);
    harness->RunSeconds(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Count(calls, "WinFallBubble"), 1);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
}

// The same component drives the fail banner, but here it leaves the board alone and opens the lose
// panel as it goes.
TEST_F(ResultScreensTest, TheFailBannerEndsByOpeningTheLosePanel) {
    const eng::Ref<eng::Node> banner(eng::Resources::Instantiate(PassLevel::kPreFail));
    EXPECT_EQ(banner->GetComponent<TipWinPanel>()->fx_completeObj, "");
    ASSERT_TRUE(harness->RunUntil([&] { return !banner; }, 5));
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Lose);
    EXPECT_EQ(Count(calls, "WinFallBubble"), 0);
}

// The start sound comes about two seconds in, yet the level stays closed to play until the intro
// node is gone. Only then do bGameStart and the two hooks that ask about it turn true.
TEST_F(ResultScreensTest, TheIntroStartsTheLevelWhenItHasPlayed) {
    const eng::Ref<eng::Node> intro(eng::Resources::Instantiate("Windows/ReadyGo"));
    harness->Step();
    EXPECT_TRUE(DataManager::Instance().bAutoOpen);
    EXPECT_FALSE(ReadyBubble::hooks.GameStarted()) << "no shot during the intro";
    harness->RunSeconds(1.9f);
    EXPECT_EQ(Count(sounds, "ui_game_start"), 0);
    harness->RunSeconds(0.2f);
    EXPECT_EQ(Count(sounds, "ui_game_start"), 1);
    EXPECT_FALSE(pass->bGameStart);
    ASSERT_TRUE(harness->RunUntil([&] { return !intro; }, 1));
    EXPECT_TRUE(pass->bGameStart);
    EXPECT_TRUE(ReadyBubble::hooks.GameStarted());
    EXPECT_TRUE(MuTong::hooks.bGameStart());
    // Compares the whole list, so the order matters and any other recorded call since start-up
    // would fail it.
    EXPECT_EQ(calls, (std::vector<std::string>{"InitUserSkillAni", "initGuide"}));
}

// The star count is 0 from the fixture's reset, so there is nothing to wait for and Next is up
// within 0.65 s.
TEST_F(ResultScreensTest, TheWinWindowWithoutStarsShowsNextAtOnceAndRecordsTheWin) {
    LevelManager::Instance().iNowScore = 640;
    UIManager::Instance().OpenUI(EnumUIType::WinUI);
    harness->Step();
    WinUI* window = WinUI::action.get();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->NextBtn->activeSelf());
    harness->RunSeconds(0.65f);
    EXPECT_TRUE(window->NextBtn->activeSelf());
    for (const auto& star : window->Stars) EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(Stored("DB_iNowPassLevelID"), 1);
    EXPECT_EQ(Stored("DB_LevelScore_1"), 640);
    EXPECT_TRUE(window->fingerObj->activeSelf()) << "below level 16 the hint shows at once";
    harness->RunSeconds(0.5f);
    TapNode(window->NextBtn.get());
    EXPECT_TRUE(RunUntilScene("MapScene", 1));
}

// Unlike the other win screen, this window activates a star when its turn comes and holds Next
// back until the reached stars are in: the first by 0.65 s, the second by 1.15 s, Next by 1.45 s.
TEST_F(ResultScreensTest, TheWinWindowBringsItsStarsInOneByOne) {
    LevelManager::Instance().iNowStar = 2;
    UIManager::Instance().OpenUI(EnumUIType::WinUI);
    harness->Step();
    WinUI* window = WinUI::action.get();
    harness->RunSeconds(0.65f);
    EXPECT_TRUE(window->Stars[0]->activeSelf());
    EXPECT_FALSE(window->Stars[1]->activeSelf());
    harness->RunSeconds(0.5f);
    EXPECT_TRUE(window->Stars[1]->activeSelf());
    EXPECT_FALSE(window->NextBtn->activeSelf());
    harness->RunSeconds(0.3f);
    EXPECT_TRUE(window->NextBtn->activeSelf());
    EXPECT_FALSE(window->Stars[2]->activeSelf());
    EXPECT_EQ(Count(sounds, "ui_winstar1") + Count(sounds, "ui_winstar2"), 2);
}

// This window records the loss as it opens, without waiting for a tap, and its Restart leads to
// the map instead of straight back into the level.
TEST_F(ResultScreensTest, TheLoseWindowRecordsTheLossAndRestartGoesToTheMap) {
    LevelManager& level = LevelManager::Instance();
    level.iNowSelectLevelIndex = 7;
    // Seeds an earlier loss on the same level, so the new one extends the streak to 2. The seed is
    // in memory only, which is why the stored counter reads 1.
    level.iLastFailureLevelID = 7;
    level.iFailure = 1;
    UIManager::Instance().OpenUI(EnumUIType::LoseUI);
    harness->Step();
    LoseUI* window = LoseUI::action.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(level.iFailure, 2);
    EXPECT_EQ(Stored("UserLevelGamelose7"), 1);
    EXPECT_EQ(window->LoseUILevelTitle->text, "Level 7");
    EXPECT_EQ(window->LivesText->text, "5");
    harness->RunSeconds(0.5f);
    TapNode(window->RestartBtn.get());
    EXPECT_TRUE(RunUntilScene("MapScene", 1));
    EXPECT_TRUE(level.bRstart);
}

}  // namespace

namespace {

// The real level scene: a won level goes through the win banner and the win
// screen to the map, which offers the next level.
class WonLevelFlow : public ShellFixture {};

TEST_F(WonLevelFlow, AWonLevelLeadsThroughTheBannerAndTheWinScreenToTheNextLevel) {
    RegisterGameScene();
    StartGame("GameScene");
    ASSERT_TRUE(harness->RunUntil([] { return InitGame::bStartFlag && PassLevel::instance; }, 3));
    // StartGame loads the scene through the harness, so the scene type is written by hand here.
    DataManager::Instance().ChangeSceneType = static_cast<int>(EnumSceneType::GameScene);
    harness->RunSeconds(1);
    // Set before FlyOver so that the level ends as a win.
    PassLevel::bWin = true;
    PassLevel::instance->FlyOver();
    harness->Step();
    EXPECT_NE(eng::Node::FindGlobal("PreWin")->GetComponent<TipWinPanel>(), nullptr) << "the lettered banner, not a stand-in";
    ASSERT_TRUE(harness->RunUntil([] { return static_cast<bool>(WinPanmove::instance); }, 15));
    harness->RunSeconds(2);
    EXPECT_TRUE(WinPanmove::instance->ButtonNext->activeSelf());
    EXPECT_EQ(Stored("DB_iNowPassLevelID"), 1);
    TapNode(WinPanmove::instance->ButtonNext.get());
    ASSERT_TRUE(RunUntilScene("MapScene", 2));
    harness->Step();
    EXPECT_NE(Find("Level2"), nullptr);
    // Nobody taps the map here: the start panel has to open by itself.
    EXPECT_TRUE(harness->RunUntil([] { return Find("PlayPanel") != nullptr; }, 4)) << "the unlock opens level 2's start panel";
}

}  // namespace
