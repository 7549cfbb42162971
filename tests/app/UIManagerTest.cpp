/*
 * Checks the window manager from request to close: which requests get through, how batches are
 * built and remembered, how long a closing window stays booked and what opens after it. Tests
 * register templates first, then open windows, step the harness and compare the book in dicOpenUIs
 * with the live windows and the build counts. Opening and closing steer by flags on DataManager,
 * so many tests set these by hand at a chosen moment. The parameterised suites keep one test body
 * and vary a row of conditions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/UIFixture.h"
#include "engine/Node.h"
#include "engine/PlayerPrefs.h"

namespace {

using uitest::TestWindow;
using T = EnumUIType;

// Window types are kept as plain ints in places, such as the path cases below and the NextOpenUI
// and EBuyLiveSale fields. A type inserted in the middle would shift the numbers after it, and
// these checks then stop the build. The values 0 to 80 make 81 types, with None outside the count
// at -1.
static_assert(static_cast<int>(T::None) == -1 && static_cast<int>(T::TestOne) == 0);
static_assert(static_cast<int>(T::PlayUI) == 7 && static_cast<int>(T::QuitUI) == 40 && static_cast<int>(T::LoseUI) == 41);
static_assert(static_cast<int>(T::WinUI) == 46 && static_cast<int>(T::ReadyGoUI) == 48 && static_cast<int>(T::TipWinUI) == 50);
static_assert(static_cast<int>(T::LoadingSceneUI) == 53 && static_cast<int>(T::ChinaShopUI) == 72);
static_assert(static_cast<int>(T::EnSendLives) == 80 && kEnumUITypeCount == 81);

// ---------------------------------------------------------------- paths

struct PathCase {
    int type;
    const char* path;
};

class WindowPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(WindowPaths, FollowTheTable) {
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(static_cast<T>(GetParam().type)), GetParam().path) << GetParam().type;
}

// The first four rows lie outside the range 0 to 80 and must give an empty path, not a failure.
// Rows such as 44 and 71 have a folder of their own and so cannot be derived from the type name.
INSTANTIATE_TEST_SUITE_P(Cases, WindowPaths,
                         ::testing::Values(PathCase{-1, ""}, PathCase{-2, ""}, PathCase{81, ""}, PathCase{1000, ""},
                                           PathCase{0, "Prefabs/UI/TestUIOne"}, PathCase{7, "Prefabs/UI/PlayUI"},
                                           PathCase{12, "Prefabs/UI/cdkeyUI"},
                                           PathCase{44, "Prefabs/UI/BuyGoldSonByDiamonds/BuyGoldUIByDiamonds"},
                                           PathCase{71, "Prefabs/UI/Shop/ShopUI"},
                                           PathCase{74, "Prefabs/UI/FirstPacks/FirstPacks"},
                                           PathCase{80, "Prefabs/UI/SendLives/SendLives"}));

TEST(WindowPathTable, SeventeenWindowsLiveOutsideTheirOwnName) {
    int own = 0;
    for (int i = 0; i < kEnumUITypeCount; ++i) {
        const T t = static_cast<T>(i);
        const std::string path = UIPathDefines::GetPrefabPathByType(t);
        // rfind with position 0 can match only at the start of the text, so this asks whether the
        // path begins with the common prefix.
        EXPECT_EQ(path.rfind(UIPathDefines::UI_PREFAB, 0), 0u) << path;
        // Counts the types whose path is not simply the prefix followed by the type name. Moving a
        // prefab into or out of a subfolder changes the total of 17.
        if (path != UIPathDefines::UI_PREFAB + std::string(EnumUITypeName(t))) ++own;
    }
    EXPECT_EQ(own, 17);
}

// ---------------------------------------------------------------- the gate

class UIManagerTest : public uitest::UIFixture {
protected:
    UIManager& M() { return UIManager::Instance(); }
    DataManager& DM() { return DataManager::Instance(); }
};

TEST_F(UIManagerTest, AnOpenWindowLetsOnlyTheSmallDialogsThrough) {
    const std::vector<T> mayOpen = {T::BuyDaojuUI, T::cdkeyUI, T::MapRewardUI, T::LanguageUI, T::aboutChinaUI};
    const std::vector<T> dropped = {T::ShopUI, T::SettingUI, T::WinUI, T::ChinaShopUI};
    RegisterWindow(T::PlayUI);
    RegisterWindows(mayOpen);
    RegisterWindows(dropped);

    // This first window raises bUiIsOpen, and from here on the gate decides by type which further
    // requests may pass.
    M().OpenUI(T::PlayUI);
    ASSERT_TRUE(IsOpen(T::PlayUI));
    EXPECT_TRUE(DM().bUiIsOpen);
    // The refused types have templates too, so it is the gate that keeps them away and not a
    // missing prefab.
    for (T t : dropped) M().OpenUI(t);
    for (T t : mayOpen) M().OpenUI(t);
    harness->Step();

    for (T t : dropped) EXPECT_FALSE(IsLive(t)) << EnumUITypeName(t);
    for (T t : mayOpen) EXPECT_TRUE(IsLive(t)) << EnumUITypeName(t);
    EXPECT_EQ(built[T::ShopUI], 0) << "a dropped request leaves no trace";
}

TEST_F(UIManagerTest, TheSettingsScreenHoldsBackWindowsLikeAnOpenOne) {
    RegisterWindows({T::ShopUI, T::LanguageUI});
    // No window is open in this test: the hook alone reports the settings screen, and that is
    // enough to hold back the shop while the language dialog passes.
    BaseUIAnimation::hooks.SettingPanelUIOpen = [] { return true; };
    M().OpenUI(T::ShopUI);
    M().OpenUI(T::LanguageUI);
    EXPECT_FALSE(IsOpen(T::ShopUI));
    EXPECT_TRUE(IsOpen(T::LanguageUI));
}

TEST_F(UIManagerTest, NothingOpensWhileTheMapCharacterWalks) {
    RegisterWindow(T::LanguageUI);
    // LanguageUI is one of the dialogs that pass an open window, so its refusal here shows that
    // the walk is the stricter rule. The empty sound list shows that the request ends before its
    // sound is played.
    DM().bGrilMoveing = true;
    M().OpenUI(T::LanguageUI);
    EXPECT_FALSE(IsOpen(T::LanguageUI));
    EXPECT_TRUE(sounds.empty());
}

TEST_F(UIManagerTest, EachOpenPlaysItsSoundAndClearsTheHeldButton) {
    RegisterWindows({T::PlayUI, T::SettingUI, T::ChinaShopUI});
    BaseUIAnimation::bbtnDown = true;
    M().OpenUI(T::PlayUI);
    EXPECT_FALSE(BaseUIAnimation::bbtnDown);
    M().OpenUI(T::ChinaShopUI);
    M().OpenUI(T::SettingUI);  // dropped by the gate, yet it sounds first
    // Three requests leave two sounds: the start window has its own, the shop adds none, and the
    // settings window is heard although it does not open.
    EXPECT_EQ(sounds, (std::vector<std::string>{"ui_popup_start_level_appear", "ui_info_swoop"}));
}

TEST_F(UIManagerTest, ALocustBossLevelPaysItsRewardOnceAndShowsNoWinWindow) {
    RegisterWindows({T::WinUI, T::RateUsUI});
    LevelManager& lm = LevelManager::Instance();
    // Level 20 with three stars also meets the conditions for the rating window, so the test shows
    // that the boss rule comes before that swap.
    lm.bBossHuang = lm.bBossHuangReward = true;
    lm.iNowStar = 3;
    lm.iNowSelectLevelIndex = 20;
    DM().bChinaIos = false;

    M().OpenUI(T::WinUI);
    // The second request must add nothing: the list below still holds one payment of 50 and one
    // reward.
    M().OpenUI(T::WinUI);
    harness->Step();

    EXPECT_FALSE(IsLive(T::WinUI));
    EXPECT_FALSE(IsLive(T::RateUsUI));
    EXPECT_FALSE(DM().bUiIsOpen);
    EXPECT_EQ(calls, (std::vector<std::string>{"AddJianKangDu:50", "BossReward"}));
    EXPECT_EQ(DataManager::GetUserDataI("HuangchongbossFirst"), 1);
}

// One row of conditions for the swap. `opens` is the window that must appear when the win window
// is asked for, and `what` labels the row in a failure.
struct RateUsCase {
    const char* what;
    int level;
    int stars;
    bool chinaIos;
    int googleScore;
    bool asked;
    T opens;
};

class RateUsSwap : public UIManagerTest, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(RateUsSwap, ReplacesTheWinWindowOnlyWhenEverythingHolds) {
    const RateUsCase& c = GetParam();
    RegisterWindows({T::WinUI, T::RateUsUI});
    LevelManager::Instance().iNowSelectLevelIndex = c.level;
    LevelManager::Instance().iNowStar = c.stars;
    DM().bChinaIos = c.chinaIos;
    DM().bRateUsUIOpen = c.asked;
    DataManager::SaveUserDate("DB_Google_Score", c.googleScore);

    M().OpenUI(T::WinUI);
    harness->Step();
    EXPECT_TRUE(IsLive(c.opens)) << c.what;
    // A single booked window means that the rating window takes the place of the win window and is
    // not added to it.
    EXPECT_EQ(M().dicOpenUIs.size(), 1u) << c.what;
}

// The first row meets all the conditions, and each later one changes a single value from it.
// Levels 7 and 40 still give the rating window and 21 does not; fewer stars, the regional build, a
// rating already given or a question already asked each bring back the win window.
INSTANTIATE_TEST_SUITE_P(
    Cases, RateUsSwap,
    ::testing::Values(RateUsCase{"level 20, three stars", 20, 3, false, 0, false, T::RateUsUI},
                      RateUsCase{"level 21", 21, 3, false, 0, false, T::WinUI},
                      RateUsCase{"level 7", 7, 3, false, 0, false, T::RateUsUI},
                      RateUsCase{"level 40", 40, 3, false, 0, false, T::RateUsUI},
                      RateUsCase{"two stars", 20, 2, false, 0, false, T::WinUI},
                      RateUsCase{"regional iOS build", 20, 3, true, 0, false, T::WinUI},
                      RateUsCase{"already rated", 20, 3, false, 1, false, T::WinUI},
                      RateUsCase{"already asked this level", 20, 3, false, 0, true, T::WinUI}));

TEST_F(UIManagerTest, ClosingTheRateUsWindowOpensTheWinWindowASecondLater) {
    RegisterWindows({T::WinUI, T::RateUsUI});
    LevelManager::Instance().iNowSelectLevelIndex = 20;
    LevelManager::Instance().iNowStar = 3;
    DM().bChinaIos = false;
    M().OpenUI(T::WinUI);
    harness->Step();
    ASSERT_TRUE(IsLive(T::RateUsUI));

    Window(T::RateUsUI)->CloseUI();
    // The close animation takes half a second and the win window follows one second after it, so
    // it is due at about 1.5 seconds. The test looks at 1.4 and again at 1.6.
    harness->RunSeconds(1.4f);
    EXPECT_FALSE(IsLive(T::RateUsUI));
    EXPECT_FALSE(IsLive(T::WinUI));
    harness->RunSeconds(0.2f);
    EXPECT_TRUE(IsLive(T::WinUI)) << "asked once: the win window itself follows";
}

// ---------------------------------------------------------------- batches and the return memory

TEST_F(UIManagerTest, ABatchRemembersItsSecondWindowAndClosingTheFirstReopensItOnce) {
    RegisterWindows({T::SettingUI, T::PauseUI});
    M().OpenUI(std::vector<T>{T::SettingUI, T::PauseUI});
    harness->Step();
    ASSERT_TRUE(IsLive(T::SettingUI));
    ASSERT_TRUE(IsLive(T::PauseUI));
    // Slot 0 holds the second entry of the batch, the window that is to come back when another one
    // closes.
    EXPECT_EQ(UIManager::oldUI[0], T::PauseUI);

    M().CloseUI(T::PauseUI);  // the remembered window itself: it does not come back
    harness->Step();
    EXPECT_FALSE(IsLive(T::PauseUI));

    // Closing a window other than the remembered one uses up the memory: PauseUI is built a second
    // time, and its next close finds nothing left to reopen.
    M().CloseUI(T::SettingUI);
    harness->Step();
    EXPECT_FALSE(IsLive(T::SettingUI));
    EXPECT_TRUE(IsLive(T::PauseUI));
    EXPECT_EQ(built[T::PauseUI], 2);

    M().CloseUI(T::PauseUI);
    harness->Step();
    EXPECT_FALSE(IsLive(T::PauseUI));
    EXPECT_EQ(built[T::PauseUI], 2) << "reopened once only";
}

TEST_F(UIManagerTest, ABatchIsBuiltInReverseAndSkipsWhatIsOpenOrMissing) {
    std::vector<T> order;
    // These templates are registered by hand because the order of building matters here, and the
    // fixture only counts builds.
    for (T t : {T::SettingUI, T::PauseUI, T::DayTaskUI}) {
        const std::string path = UIPathDefines::GetPrefabPathByType(t);
        eng::Resources::RegisterTemplate(path, [&order, t](eng::Node* parent) {
            order.push_back(t);
            eng::Node* root = eng::Node::Create(std::string(EnumUITypeName(t)), parent);
            root->AddComponent<TestWindow>(t, false);
            return root;
        });
    }
    M().OpenUI(std::vector<T>{T::PauseUI});
    // PauseUI is already open and ShopUI has no template, so both are skipped. The other two are
    // built from the end of the list, DayTaskUI and then SettingUI. The open PauseUI does not hold
    // the batch back as it would hold back a single request.
    M().OpenUI(std::vector<T>{T::SettingUI, T::PauseUI, T::ShopUI, T::DayTaskUI});
    EXPECT_EQ(order, (std::vector<T>{T::PauseUI, T::DayTaskUI, T::SettingUI}));
    EXPECT_FALSE(IsOpen(T::ShopUI)) << "no template: nothing is registered";
    // PauseUI is remembered as the second entry of the batch even though the batch did not build
    // it.
    EXPECT_EQ(UIManager::oldUI[0], T::PauseUI);
}

TEST_F(UIManagerTest, TheRegionalEditionTurnsAGoldBatchIntoTheShop) {
    RegisterWindows({T::BuyGoldUI, T::ChinaShopUI});
    // No flag is set beforehand: the default values of a fresh DataManager are enough for the shop
    // to take the place of the gold window.
    M().OpenUI(std::vector<T>{T::BuyGoldUI});
    EXPECT_TRUE(IsOpen(T::ChinaShopUI));
    EXPECT_FALSE(IsOpen(T::BuyGoldUI));
}

TEST_F(UIManagerTest, ClosingTheOutroLoadingWindowKeepsTheMemory) {
    RegisterWindows({T::SettingUI, T::PauseUI});
    M().OpenUI(std::vector<T>{T::SettingUI, T::PauseUI});
    M().CloseUI(T::PauseUI);
    harness->Step();
    // LoadingbyOut is not open, and closing it leaves the memory alone. Other types pop the last
    // slot even when they are not open, as the next test shows with LotteryUI.
    M().CloseUI(T::LoadingbyOut);
    harness->Step();
    EXPECT_FALSE(IsLive(T::PauseUI));
    EXPECT_EQ(UIManager::oldUI[0], T::PauseUI);
}

TEST_F(UIManagerTest, MemorySlotsFillFromTheFirstFreeOneAndEmptyFromTheLast) {
    RegisterWindows({T::SettingUI, T::PauseUI, T::DayTaskUI});
    // A slot holding None counts as free, so PauseUI lands in slot 0 and is not added behind it.
    // DayTaskUI then takes slot 1.
    UIManager::oldUI[0] = T::None;  // freed earlier: taken again
    M().OpenUI(std::vector<T>{T::SettingUI, T::PauseUI});
    M().OpenUI(std::vector<T>{T::SettingUI, T::DayTaskUI});
    EXPECT_EQ(UIManager::oldUI[0], T::PauseUI);
    EXPECT_EQ(UIManager::oldUI[1], T::DayTaskUI);

    M().CloseUI(T::DayTaskUI);  // the last slot holds the closing type: nothing reopens
    M().CloseUI(T::LotteryUI);  // not open, yet it pops the last slot
    harness->Step();
    EXPECT_TRUE(IsLive(T::DayTaskUI));
    // The used slot is set back to None, and slot 0 is untouched because the memory empties from
    // its end.
    EXPECT_EQ(UIManager::oldUI[1], T::None);
    EXPECT_EQ(UIManager::oldUI[0], T::PauseUI);
}

TEST_F(UIManagerTest, CloseUIAllForgetsEverythingButLeavesTheLoadingWindowOnScreen) {
    RegisterWindows({T::LoadingSceneUI, T::SettingUI, T::PauseUI});
    M().OpenUI(T::LoadingSceneUI);
    M().OpenUI(std::vector<T>{T::SettingUI, T::PauseUI});
    harness->Step();

    // The book is emptied completely, but the loading window keeps its node. The manager no longer
    // knows that window and would build another.
    M().CloseUIAll();
    harness->Step();
    EXPECT_TRUE(M().dicOpenUIs.empty());
    EXPECT_TRUE(IsLive(T::LoadingSceneUI));
    EXPECT_FALSE(IsLive(T::SettingUI));
    EXPECT_FALSE(IsLive(T::PauseUI));

    // With the flag still up, the gate would refuse the request below and the second build could
    // not be seen.
    DM().bUiIsOpen = false;  // as the scene switch does after closing everything
    M().OpenUI(T::LoadingSceneUI);
    EXPECT_EQ(built[T::LoadingSceneUI], 2) << "forgotten, so a second one loads";
}

TEST_F(UIManagerTest, OpeningWithOthersClosedReplacesWhatIsOpen) {
    RegisterWindows({T::SettingUI, T::PauseUI});
    M().OpenUI(T::SettingUI);
    // One step later the old window is gone and the new one is live, so this path does not wait
    // for a close animation.
    M().OpenUICloseOthers(T::PauseUI);
    harness->Step();
    EXPECT_FALSE(IsLive(T::SettingUI));
    EXPECT_TRUE(IsLive(T::PauseUI));
}

TEST_F(UIManagerTest, GetUIObjectNamesTheMissingType) {
    RegisterWindow(T::SettingUI);
    M().OpenUI(T::SettingUI);
    EXPECT_EQ(M().GetUIObject(T::SettingUI), BaseUI::Live(T::SettingUI)->node());
    try {
        M().GetUIObject(T::ShopUI);
        FAIL() << "no error for a window that is not open";
    } catch (const std::runtime_error& e) {
        // The whole text is compared, so the name of the type has to be part of it, which is what
        // tells a reader of the log which window was missing.
        EXPECT_STREQ(e.what(), "dicOpenUIs TryGetValue Failure! _uiType :ShopUI");
    }
}

TEST_F(UIManagerTest, PreloadTellsWhetherTheTemplatesAreThere) {
    RegisterWindow(T::SettingUI);
    EXPECT_TRUE(M().PreloadUI(T::SettingUI));
    // One missing template makes the answer for the whole list false, although SettingUI alone can
    // be loaded. None has an empty path, so it has nothing to load either.
    EXPECT_FALSE(M().PreloadUI(std::vector<T>{T::SettingUI, T::ShopUI}));
    EXPECT_FALSE(M().PreloadUI(T::None));
}

TEST_F(UIManagerTest, ATemplateWithoutAWindowIsOpenedAndClosedAsAPlainNode) {
    eng::Resources::RegisterTemplate("Prefabs/UI/SettingUI", [](eng::Node* parent) { return eng::Node::Create("Bare", parent); });
    M().OpenUI(T::SettingUI);
    ASSERT_TRUE(IsOpen(T::SettingUI));
    // The node is booked and can be fetched like any window. The Ref then turns empty once CloseUI
    // has destroyed it and a step has passed.
    eng::Ref<eng::Node> bare(M().GetUIObject(T::SettingUI));
    M().CloseUI(T::SettingUI);
    harness->Step();
    EXPECT_FALSE(bare);
    EXPECT_FALSE(IsOpen(T::SettingUI));
}

// ---------------------------------------------------------------- lifecycle and close

TEST_F(UIManagerTest, AWindowGoesThroughItsStatesAndIsUpdatedOnlyWhenReady) {
    // The two windows differ only in whether they load data. The first goes on to Ready and gets
    // updates; the second stays in Loading and gets none.
    RegisterWindow(T::SettingUI, true);
    RegisterWindow(T::PauseUI, false);
    M().OpenUI(std::vector<T>{T::SettingUI, T::PauseUI});
    TestWindow* loading = Window(T::SettingUI);
    TestWindow* idle = Window(T::PauseUI);
    ASSERT_TRUE(loading && idle);
    EXPECT_EQ(loading->states, (std::vector<EnumObjectState>{EnumObjectState::Initial, EnumObjectState::Loading}));

    harness->RunFrames(4);
    EXPECT_EQ(loading->state(), EnumObjectState::Ready);
    EXPECT_EQ(loading->loads, 1);
    EXPECT_GT(loading->updates, 0);
    EXPECT_EQ(idle->state(), EnumObjectState::Loading);
    EXPECT_EQ(idle->updates, 0);

    M().CloseUI(T::SettingUI);
    // The window is still read after CloseUI because its node is removed only with a later step.
    // The list must be compared before the harness moves on.
    EXPECT_EQ(loading->states, (std::vector<EnumObjectState>{EnumObjectState::Initial, EnumObjectState::Loading,
                                                             EnumObjectState::Ready, EnumObjectState::Closing}))
        << "opening sets Loading twice, yet it is raised once";
    EXPECT_FALSE(IsOpen(T::SettingUI));
}

struct CloseTiming {
    T type;
    float closesAfter;
};

class WindowCloseTiming : public UIManagerTest, public ::testing::WithParamInterface<CloseTiming> {};

TEST_P(WindowCloseTiming, TheWindowStaysBookedUntilItsAnimationHasPlayed) {
    const auto [type, closesAfter] = GetParam();
    RegisterWindow(type);
    M().OpenUI(type);
    harness->Step();
    Window(type)->CloseUI();

    // The two looks lie 0.05 seconds on either side of the due time: for SettingUI at 0.45, when
    // it is still booked, and at 0.55, when it is gone.
    harness->RunSeconds(closesAfter - 0.05f);
    EXPECT_TRUE(IsOpen(type));
    EXPECT_TRUE(DM().bUiIsOpen);
    // Lowered by hand so that the gate lets the next request through. The build count staying at 1
    // is then due to the booking alone.
    DM().bUiIsOpen = false;
    M().OpenUI(type);  // still booked: ignored
    EXPECT_EQ(built[type], 1);

    harness->RunSeconds(0.1f);
    EXPECT_FALSE(IsOpen(type));
    EXPECT_FALSE(IsLive(type));
    EXPECT_FALSE(DM().bUiIsOpen);
}

// An ordinary window takes 0.5 seconds to close, while the start, lose and win windows take 0.8.
INSTANTIATE_TEST_SUITE_P(Cases, WindowCloseTiming,
                         ::testing::Values(CloseTiming{T::SettingUI, 0.5f}, CloseTiming{T::PlayUI, 0.8f},
                                           CloseTiming{T::LoseUI, 0.8f}, CloseTiming{T::WinUI, 0.8f}));

TEST_F(UIManagerTest, ADoubleCloseKeepsTheOpenFlag) {
    RegisterWindow(T::SettingUI);
    M().OpenUI(T::SettingUI);
    harness->Step();
    // Passing true closes the window but leaves bUiIsOpen raised, whereas a plain close lowers it.
    // Code that uses it has to lower the flag itself before a window held back by the gate can
    // open.
    Window(T::SettingUI)->CloseUI(true);
    harness->RunSeconds(0.6f);
    EXPECT_FALSE(IsLive(T::SettingUI));
    EXPECT_TRUE(DM().bUiIsOpen);
}

TEST_F(UIManagerTest, TheWindowDropsInAndItsMaskGoesWithItsClose) {
    RegisterWindow(T::SettingUI);
    RegisterWindow(T::DareWinUI);
    M().OpenUI(std::vector<T>{T::SettingUI, T::DareWinUI});
    harness->Step();
    eng::Node* root = M().GetUIObject(T::SettingUI);
    eng::Node* panel = root->Find("Panel");
    EXPECT_TRUE(root->Find("mask")->activeSelf());
    harness->RunSeconds(0.2f);
    // The panel drops past its resting place to about -50 after 0.2 seconds and settles at 0 by
    // 0.3.
    EXPECT_NEAR(panel->localPosition().y, -50, 1);
    harness->RunSeconds(0.1f);
    EXPECT_NEAR(panel->localPosition().y, 0, 1e-3);

    eng::Node* winRoot = M().GetUIObject(T::DareWinUI);
    Window(T::DareWinUI)->CloseUI(true);
    EXPECT_FALSE(winRoot->Find("mask")->activeSelf()) << "a \"Win\" window drops its mask at once";

    Window(T::SettingUI)->CloseUI(true);
    // An ordinary window keeps its mask at first and loses it within the next 0.12 seconds, unlike
    // the "Win" window above.
    EXPECT_TRUE(root->Find("mask")->activeSelf());
    harness->RunSeconds(0.12f);
    EXPECT_FALSE(root->Find("mask")->activeSelf());
    harness->RunSeconds(0.25f);
    // Only 0.37 seconds have passed since the close, less than the 0.5 the window needs to go, so
    // its panel can still be read here.
    EXPECT_NEAR(panel->localPosition().y, 1500, 1e-3) << "the panel leaves upwards";
    EXPECT_EQ(sounds.back(), "ui_Recover_swoop");
}

TEST_F(UIManagerTest, TheShopClosesAtOnceAndMayStartTheLevel) {
    RegisterWindows({T::ChinaShopUI, T::PlayUI});
    M().OpenUI(T::ChinaShopUI);
    harness->Step();
    EXPECT_NEAR(M().GetUIObject(T::ChinaShopUI)->Find("Panel")->localPosition().y, 0, 1e-3) << "no open animation";
    DM().bAutoPlayGame = true;
    DM().bOpenReward7 = true;
    // The shop has no close animation: it leaves the book inside this call, and bAutoPlayGame
    // makes the same call open the start window.
    Window(T::ChinaShopUI)->CloseUI();
    EXPECT_FALSE(IsOpen(T::ChinaShopUI));
    EXPECT_TRUE(IsOpen(T::PlayUI));
    harness->RunSeconds(0.9f);
    EXPECT_TRUE(DM().bOpenReward7);
    harness->RunSeconds(0.2f);
    EXPECT_FALSE(DM().bOpenReward7) << "cleared a second later, though the shop is gone";
}

TEST_F(UIManagerTest, TheSevenDayRewardClosesAtOnceAndReturnsToTheStartWindow) {
    RegisterWindows({T::SignReward7UI, T::PlayUI});
    M().OpenUI(T::SignReward7UI);
    harness->Step();
    // Openplay1 is a one-time request: closing the reward window opens the start window and lowers
    // the flag again.
    DM().Openplay1 = true;
    Window(T::SignReward7UI)->CloseUI();
    harness->Step();
    EXPECT_FALSE(IsLive(T::SignReward7UI));
    EXPECT_TRUE(IsLive(T::PlayUI));
    EXPECT_FALSE(DM().Openplay1);
    EXPECT_EQ(calls, std::vector<std::string>{"ResSev7Login"});
}

TEST_F(UIManagerTest, ClosingAGuideWindowAdvancesTheTutorialWhenAsked) {
    RegisterWindow(T::GuideMaxUI);
    M().OpenUI(T::GuideMaxUI);
    harness->Step();
    // The flag is raised only after the window is open, and closing uses it up, so the tutorial
    // moves on by a single step.
    DM().bopenMaxGuide = true;
    Window(T::GuideMaxUI)->CloseUI();
    EXPECT_EQ(calls, std::vector<std::string>{"nextGuide"});
    EXPECT_FALSE(DM().bopenMaxGuide);
    EXPECT_TRUE(sounds.empty()) << "guide windows close silently";
}

// ---------------------------------------------------------------- what comes after a window

struct NextCase {
    const char* what;
    T closing;
    std::function<void(DataManager&, UIManager&)> arrange;
    std::set<T> windows;  // open once everything has settled
    UIPanelType panel = UIPanelType::NONE;
    std::vector<std::string> calls = {};
    bool openOther = false;
    std::function<void(DataManager&)> check = nullptr;
};

class WhatComesNext : public UIManagerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(WhatComesNext, AfterTheWindowCloses) {
    const NextCase& c = GetParam();
    // The windows that could follow are registered in every row, not just the expected one. A
    // wrong successor would really open and spoil the comparison.
    RegisterWindows({c.closing, T::PlayUI, T::PauseUI, T::ChinaShopUI, T::SigninUI, T::cdKeyRewardUI, T::WinUI});
    for (UIPanelType p : {UIPanelType::BuySkillUI, UIPanelType::BuyLivesChinaUI, UIPanelType::SaleAdUI,
                          UIPanelType::SignReward7UI})
        RegisterPanel(p);
    M().OpenUI(c.closing);
    harness->Step();
    ASSERT_TRUE(IsLive(c.closing));
    // The flags are set once the window is live, so opening it cannot use them up or overwrite
    // them.
    c.arrange(DM(), M());

    Window(c.closing)->CloseUI(false, c.openOther);
    // Two seconds outlast the longest close of 0.8 seconds and leave time for whatever opens after
    // it.
    harness->RunSeconds(2);

    // Book entries whose node is empty are left out, so only windows that really exist are
    // compared.
    std::set<T> open;
    for (const auto& [type, node] : M().dicOpenUIs)
        if (node) open.insert(type);
    EXPECT_EQ(open, c.windows) << c.what;
    EXPECT_EQ(UI::Instance().GetTopPanelType(), c.panel) << c.what;
    // The whole list is compared, so an extra call or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(calls, c.calls) << c.what;
    if (c.check) c.check(DM());
}

// Scene numbers as ChangeSceneType holds them. The ChangeScene hook logs the same numbers, so
// "ChangeScene:3" in a row below is a move to the map.
constexpr int kMap = 3, kGame = 4;

INSTANTIATE_TEST_SUITE_P(
    Rules, WhatComesNext,
    ::testing::Values(
        NextCase{"an ordinary window: nothing follows", T::SettingUI, [](DataManager&, UIManager&) {}, {}},
        NextCase{"the window the closing one asked for", T::SettingUI,
                 [](DataManager&, UIManager& m) { m.OtherOpenUI = T::PauseUI; }, {T::PauseUI}, UIPanelType::NONE, {}, true},
        NextCase{"the lives sale returns to its window before anything else", T::SettingUI,
                 [](DataManager& dm, UIManager& m) {
                     // Both followers are asked for at once. The sale wins: PlayUI opens, PauseUI
                     // does not, and the check sees the sale flag lowered and its type back at -1.
                     dm.bBuyLiveSale = true;
                     dm.EBuyLiveSale = static_cast<int>(T::PlayUI);
                     m.OtherOpenUI = T::PauseUI;
                 },
                 {T::PlayUI}, UIPanelType::NONE, {}, true,
                 [](DataManager& dm) {
                     EXPECT_FALSE(dm.bBuyLiveSale);
                     EXPECT_EQ(dm.EBuyLiveSale, -1);
                 }},
        NextCase{"the booster panel after the start window", T::PlayUI,
                 [](DataManager& dm, UIManager&) { dm.bopenBuySkillUI = true; }, {}, UIPanelType::BuySkillUI, {}, false,
                 [](DataManager& dm) { EXPECT_FALSE(dm.bopenBuySkillUI); }},
        NextCase{"back to the shop after the booster window", T::BuySkillUI,
                 [](DataManager& dm, UIManager&) { dm.bChinaShopUIopen1 = true; }, {T::ChinaShopUI}, UIPanelType::NONE,
                 {}, false, [](DataManager& dm) { EXPECT_TRUE(dm.bopenBuySkillUI1); }},
        NextCase{"the start window after the booster window", T::BuySkillUI,
                 [](DataManager& dm, UIManager&) { dm.bOpenplay1 = true; }, {T::PlayUI}},
        NextCase{"the beginner tasks start the next level", T::NewTaskUI,
                 [](DataManager& dm, UIManager&) {
                     // With 11 levels passed the start window must come up for level 12, the last
                     // passed one plus one.
                     dm.bNewTaskOpenPlay = true;
                     DataManager::SaveUserDate("DB_iNowPassLevelID", 11);
                 },
                 {T::PlayUI}, UIPanelType::NONE, {}, false,
                 [](DataManager&) { EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 12); }},
        NextCase{"the reward button hands over to the next window", T::RewardBtnUI,
                 [](DataManager& dm, UIManager&) { dm.NextOpenUI = static_cast<int>(T::SigninUI); }, {T::SigninUI},
                 UIPanelType::NONE, {}, false, [](DataManager& dm) { EXPECT_EQ(dm.NextOpenUI, -1); }},
        NextCase{"a gift code shows its reward", T::cdkeyUI, [](DataManager& dm, UIManager&) { dm.bcdkeyReward = true; },
                 {T::cdKeyRewardUI}},
        NextCase{"giving up on lives in the level goes to the map", T::BuyLivesChinaUI,
                 [](DataManager& dm, UIManager&) {
                     // With bexitGameScene the close leads to the map, logged as 3. The next row
                     // leaves the flag down and gets 4, the level again.
                     dm.ChangeSceneType = kGame;
                     dm.bexitGameScene = true;
                 },
                 {}, UIPanelType::NONE, {"ChangeScene:3"}},
        NextCase{"or plays the level again", T::BuyLivesChinaUI,
                 [](DataManager& dm, UIManager&) { dm.ChangeSceneType = kGame; }, {}, UIPanelType::NONE,
                 {"ChangeScene:4"}},
        NextCase{"a lost level offers lives on the panel", T::LoseUI,
                 [](DataManager& dm, UIManager& m) {
                     // The window type is asked for, but inside a level the offer appears as the
                     // panel of the same name, so the set of windows stays empty.
                     dm.ChangeSceneType = kGame;
                     m.OtherOpenUI = T::BuyLivesChinaUI;
                 },
                 {}, UIPanelType::BuyLivesChinaUI, {}, true},
        NextCase{"the start window left for the map", T::PlayUI,
                 [](DataManager& dm, UIManager&) {
                     // The closing start window has no follower here: the exit flag turns its
                     // close into a change to the map.
                     dm.ChangeSceneType = kGame;
                     dm.bplayExitMap = true;
                 },
                 {}, UIPanelType::NONE, {"ChangeScene:3"}},
        NextCase{"the win banner drops the board", T::TipWinUI, [](DataManager&, UIManager&) {}, {}, UIPanelType::NONE,
                 {"WinFallBubble"}},
        NextCase{"the ready-go banner starts the level", T::ReadyGoUI, [](DataManager&, UIManager&) {}, {},
                 UIPanelType::NONE, {"UnlockRightPanel", "InitUserSkillAni", "initGuide"}},
        NextCase{"the booster tip leads to the win window", T::SkillTipUI, [](DataManager&, UIManager&) {}, {T::WinUI}},
        NextCase{"a restart from the quit window counts a failure", T::QuitUI,
                 [](DataManager& dm, UIManager&) {
                     // The restart flag lives on LevelManager, and ResetShared lowers it again, so
                     // the failure it counts does not reach the next row.
                     dm.ChangeSceneType = kGame;
                     LevelManager::Instance().bRstart = true;
                 },
                 {T::PlayUI}, UIPanelType::NONE, {"AddFailure"}},
        NextCase{"bought lives in the level lead to the start window", T::BuyLivesUI,
                 [](DataManager& dm, UIManager&) { dm.ChangeSceneType = kGame; }, {T::PlayUI}},
        NextCase{"a sale after the sign-in where gift packs are shown", T::SignRewardUI,
                 [](DataManager& dm, UIManager&) {
                     // Two conditions meet here: the sign-in asked for a follower, and the hook
                     // value says that gift packs are not closed.
                     dm.bSigninUICloseOpen = true;
                     BaseUIAnimation::hooks.bCloseLBForEnIos = false;
                 },
                 {}, UIPanelType::SaleAdUI},
        NextCase{"the seven-day box after the sign-in", T::SignRewardUI,
                 [](DataManager&, UIManager&) {
                     // Both settings are static and are changed only for this row; the fixture
                     // resets them before the next test.
                     BaseUIAnimation::hooks.bEnios = false;
                     Util::bInitDevConfig1 = true;
                 },
                 {}, UIPanelType::SignReward7UI},
        NextCase{"not once it is claimed today", T::SignRewardUI,
                 [](DataManager&, UIManager&) {
                     BaseUIAnimation::hooks.bEnios = false;
                     Util::bInitDevConfig1 = true;
                     // The same setup as the row above plus a claim under today's key, and nothing
                     // opens. The day is part of the key, so a claim from another day would not
                     // count.
                     DataManager::SaveUserDate("DB_SignOK7" + Util::GetNowTime_Day(), 1);
                 },
                 {}},
        NextCase{"the login reward sale opens the start window", T::SaleAdUI,
                 [](DataManager&, UIManager&) { DataManager::sale_adKey = "SaleAdUILoginReward"; }, {T::PlayUI}},
        NextCase{"the lives pack sale offers lives", T::SaleAdUI,
                 [](DataManager&, UIManager&) { DataManager::sale_adKey = "Bubble_LB4"; }, {},
                 UIPanelType::BuyLivesChinaUI}));

}  // namespace
