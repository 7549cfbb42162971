/*
 * Starts the game in a test harness and checks where the player ends up: a first run in level one,
 * the next run on the map, a damaged table on a failure screen. A test arranges stored values or
 * static flags, starts a scene, then steps frames until the awaited scene is active or a limit
 * runs out. Results are read from singletons and from the store, so a value that start-up must
 * find has to be written before the start call. The later tests step the loading overlay, the
 * level menu and the map in the same way, and there a tap has to end in the right level index.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ShellFixture.h"
#include "app/BasePanel.h"
#include "app/LoadingManager.h"
#include "app/MenuManager.h"
#include "app/SoundController.h"
#include "app/UIPathDefines.h"
#include "app/WaitExtantion.h"
#include "app/RoutineHost.h"
#include "engine/UIControls.h"

using shelltest::ShellFixture;

namespace {

class StartupTest : public ShellFixture {
protected:
    // Valid only while the login scene is alive. Callers fetch it anew for each use and do not
    // keep the reference, because the scene switch takes the object away.
    LoginScene& Login() {
        LoginScene* login = LoginScene::action.get();
        EXPECT_NE(login, nullptr);
        return *login;
    }
    // Steps the harness until start-up raises its flag, with 2 as the limit. Callers assert the
    // result, so a start-up that hangs ends the test before any table is read.
    bool RunUntilStarted() {
        return harness->RunUntil([] { return InitGame::bStartFlag; }, 2);
    }
};

// A panel that only shows, for panel types whose screens come later.
class StandInPanel : public BasePanel {};

TEST_F(StartupTest, AFirstRunPlaysLevelOneAndTheNextRunOpensTheMap) {
    // A value other than 1 is planted first, so the 1 checked below must have been written by the
    // start and cannot be left over.
    LevelManager::Instance().iNowSelectLevelIndex = 9;
    StartGame();
    ASSERT_TRUE(RunUntilScene("GameScene"));
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 1);
    EXPECT_EQ(Stored("DB_FirstLoginGame"), 1);
    EXPECT_EQ(Stored("DB_ThisLoginEnterGame"), 0);
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, static_cast<int>(EnumSceneType::GameScene));
    EXPECT_FALSE(DataManager::Instance().bLoginGame);

    // The stored values of the first run survive the restart, and they are what sends this start
    // to the map instead of level one. bLoginGame shows the same difference: false after the first
    // run, true after the second.
    Restart();
    ASSERT_TRUE(RunUntilScene("MapScene"));
    EXPECT_TRUE(DataManager::Instance().bLoginGame);
    EXPECT_EQ(Stored("DB_FirstLoginMap"), 1);
    EXPECT_EQ(Stored("ToDayAutoSingnin"), 1) << "the first start of the day may open the sign-in";
    // The day is part of the key, so this mark holds for today only and a new day begins without
    // one.
    EXPECT_EQ(Stored("DB_ToDayFirstLogin" + Util::GetNowTime_Day()), 1);
}

TEST_F(StartupTest, TheBarRisesOneStepAFrameAndTheSceneOpensOnlyAfterItShowsAHundred) {
    StartGame();
    int shown = 0;
    std::string lastText;
    bool activated = false;
    // The ceiling of 600 frames ends the loop if the bar gets stuck; activated then stays false
    // and the assertion after the loop reports it.
    for (int frame = 0; frame < 600 && !activated; ++frame) {
        harness->Step();
        // The scene is checked before the label is read, because the label belongs to the login
        // scene. On the frame of the switch lastText therefore still holds what the frame before
        // it showed.
        if (ActiveScene() != "LoginScene") {
            activated = true;
            break;
        }
        const std::string text = Login().loadingNum->text;
        // atoi stops at the percent sign, so "42%" gives 42. A text without leading digits gives
        // 0, which agrees with the starting value of shown.
        const int value = std::atoi(text.c_str());
        ASSERT_LE(value, 100);
        ASSERT_GE(value, shown);
        // Together with the check above, this lets the bar stand still or rise by one: after 41
        // only 41 or 42 passes.
        ASSERT_LE(value - shown, 1) << "frame " << frame;
        // The picture has to agree with the number in the same frame: 42 on the label means a fill
        // of 0.42.
        EXPECT_FLOAT_EQ(Login().loadingimg->fillAmount, value / 100.f);
        shown = value;
        lastText = text;
    }
    ASSERT_TRUE(activated);
    EXPECT_EQ(lastText, "100%") << "the scene opened before the bar showed 100";
}

// Asked whether to leave while the game loads, the player answers before the next screen
// comes: the question is not taken away under the finger.
TEST_F(StartupTest, TheLeaveQuestionOfTheLoadingScreenHoldsTheNextScreenUntilAnswered) {
    StartGame();
    // The first run is played only to get it out of the way, so that the restart below heads for
    // the map.
    ASSERT_TRUE(RunUntilScene("GameScene"));
    Restart();
    // Back is pressed three frames into the restart, while the login scene is still up. The four
    // seconds after it give the load time to finish, so that the open question is what holds the
    // map back.
    harness->RunFrames(3);
    harness->Back();
    harness->RunSeconds(4);
    EXPECT_EQ(ActiveScene(), "LoginScene") << "the map came while the question was open";
    ASSERT_EQ(UI::Instance().GetPanelCount(), 1);
    ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::ExitUI);
    TapNode(Find("ExitUIPanel")->FindDeep("StayBtn"));
    EXPECT_TRUE(RunUntilScene("MapScene")) << "staying lets the game go on";
}

TEST_F(StartupTest, StartUpLoadsTheTablesRepairsTheStoreAndFillsTheRegistry) {
    // Written straight to the store, so the key needs the SDBNO prefix that Stored() is not given.
    // It has to happen before StartGame, since the repair is part of start-up.
    TestScript::Instance().SetInt(DataManager::SDBNO + "DB_GOLD", -40);
    StartGame();
    ASSERT_TRUE(RunUntilStarted());
    const DataManager& dm = DataManager::Instance();
    EXPECT_FALSE(dm.dDataLanguage.empty());
    EXPECT_EQ(dm.iLoveMaxAll, 5);
    EXPECT_EQ(LevelManager::Instance().ResTime, 1800);
    EXPECT_EQ(Stored("DB_GOLD"), 0) << "a negative balance is repaired";
    EXPECT_EQ(Stored("DB_LoveCount"), 5) << "a new player starts with full lives";
    // Seven skill flags, numbered 0 to 6, are opened for a new player; the index is streamed so
    // that a failure tells which one is missing.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Stored("DB_SkillOpen_" + std::to_string(i)), 1) << i;
    EXPECT_EQ(Stored("DB_InitFistLoginGameDay"), static_cast<int>(now));
    EXPECT_FALSE(DataManager::GetUserDataS("DB_MACCODE").empty());
    EXPECT_NE(Util::netTime, "0") << "the bridge reported the clock";

    SceneManagers& scenes = SceneManagers::Instance();
    EXPECT_EQ(scenes.dicSceneInfos.size(), 4u);
    // The first element spells out std::pair, which fixes the type of the list; the bare braces
    // after it convert to that type. value_or turns a missing scene into a failed comparison
    // instead of an exception.
    for (auto [type, name] : {std::pair{EnumSceneType::LoginScene, "LoginScene"}, {EnumSceneType::MapScene, "MapScene"},
                              {EnumSceneType::GameScene, "GameScene"}, {EnumSceneType::InitGame, "InitGame"}})
        EXPECT_EQ(scenes.GetSceneName(type).value_or(""), name);
    // A scene type that was not registered gives an empty optional, not an empty name.
    EXPECT_FALSE(scenes.GetSceneName(EnumSceneType::HuaScene));
    // Start-up leaves a mark for each step it passes; the string must hold 1 to 5 once each and in
    // this order.
    EXPECT_EQ(InitGame::Logstrwww, "-1--2--3--4--5-");
}

TEST_F(StartupTest, WithoutTheSoundPlayerStartUpStopsTheButtonIsDeadAndTheBarStillGoesOn) {
    // Boot and scene load are called separately here, because the sound node has to disappear
    // after boot has made it and before the login scene looks for it.
    Boot::Execute();
    eng::DestroyImmediate(SoundController::action->node());
    harness->LoadScene("LoginScene");
    harness->RunFrames(10);
    EXPECT_FALSE(InitGame::bStartFlag);
    // The empty language table shows that start-up stopped before it loaded the tables, and did
    // not merely fail to raise its flag.
    EXPECT_TRUE(DataManager::Instance().dDataLanguage.empty());
    TapNode(Login().StartBtn.get());
    harness->RunFrames(5);
    EXPECT_EQ(ActiveScene(), "LoginScene") << "the start button waits for start-up";
    // The bar does not depend on bStartFlag: it runs to its end and opens the level even though
    // the button did nothing.
    EXPECT_TRUE(RunUntilScene("GameScene"));
}

// A copy of the shipped tables with one of them broken, as a damaged install has it.
class BrokenInstall : public StartupTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        root = std::filesystem::temp_directory_path() / "bg-broken-install";
        // A copy left by an interrupted run has to go first, because copy_file reports an error
        // when the target already exists.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Data");
        const std::filesystem::path shipped = BG_ASSET_DIR;
        // Only the files directly inside Data are copied. UIPanelType.json lies beside that
        // folder, so it needs the separate copy below.
        for (const auto& e : std::filesystem::directory_iterator(shipped / "Data"))
            if (e.is_regular_file()) std::filesystem::copy_file(e.path(), root / "Data" / e.path().filename());
        std::filesystem::copy_file(shipped / "UIPanelType.json", root / "UIPanelType.json");
        eng::Resources::SetAssetRoot(root.string());
    }
    void TearDown() override {
        eng::Resources::SetAssetRoot("");
        // The quit flag and the exit code are statics, and the test below leaves both set. They
        // are put back here so that the next test does not begin with a quit already requested.
        eng::Application::quitRequested = false;
        eng::Application::exitCode = 0;
        std::filesystem::remove_all(root);
        StartupTest::TearDown();
    }
    std::filesystem::path root;
};

TEST_P(BrokenInstall, ABrokenTableStopsStartUpOnAScreenThatNamesItAndQuits) {
    const std::string table = GetParam();
    const std::filesystem::path file = root / "Data" / (table + ".txt");
    if (table == "Bubble") {
        // The leading line break gives the new row a line of its own even if the table does not
        // end with one. The stream is a temporary, so the file is written and closed before
        // StartGame reads it.
        std::ofstream(file, std::ios::app) << "\nA,1,1,0,1,0,0,\n";  // a second row "A"
    } else {
        std::filesystem::remove(file);
    }
    StartGame();
    ASSERT_TRUE(RunUntilScene(InitGame::kFailureScene, 2)) << "start-up went on: " << ActiveScene();
    EXPECT_EQ(InitGame::startFailure.file, "Data/" + table);
    EXPECT_FALSE(InitGame::startFailure.problem.empty());
    EXPECT_FALSE(InitGame::bStartFlag);
    harness->RunFrames(30);
    EXPECT_EQ(ActiveScene(), InitGame::kFailureScene) << "the login scene's own load does not take the player on";
    const eng::Node* title = Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<eng::Text>()->text, "The game cannot start");
    EXPECT_EQ(Find("File")->GetComponent<eng::Text>()->text, "Data/" + table);

    // Reaching the failure screen does not end the program by itself. Only the button asks for the
    // quit, and the non-zero exit code lets whoever launched the game see that it failed.
    EXPECT_FALSE(eng::Application::quitRequested);
    TapNode(Find("QuitBtn"));
    harness->RunFrames(2);
    EXPECT_TRUE(eng::Application::quitRequested);
    EXPECT_NE(eng::Application::exitCode, 0);
}

// Bubble is broken by a repeated key, the other three by a missing file, so both kinds of damage
// have to lead to the same screen.
INSTANTIATE_TEST_SUITE_P(Tables, BrokenInstall, ::testing::Values("Bubble", "Language", "LanguageLogin", "TaskList"));

TEST_F(StartupTest, TheStartButtonGoesAtOnceAndStillTakesANewPlayerToLevelOne) {
    StartGame();
    ASSERT_TRUE(RunUntilStarted());
    // The bar must still be below half here. Otherwise the switch that follows could come from the
    // bar and not from the tap, and the short limit of 0.5 would prove nothing.
    ASSERT_LT(Login().displayProgress, 50);
    TapNode(Login().StartBtn.get());
    ASSERT_TRUE(RunUntilScene("GameScene", 0.5f));
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 1);
    EXPECT_EQ(Stored("DB_InitFistLoginAd1"), 1);
    // The map was not visited on the way, so its first-visit mark must still be unset.
    EXPECT_EQ(Stored("DB_FirstLoginMap"), 0);
    harness->RunSeconds(3);
    EXPECT_EQ(ActiveScene(), "GameScene") << "the background load does not switch a second time";
}

TEST_F(StartupTest, EveryHundredAndFiftyFirstTouchOpensTheGiftCodeEntry) {
    const std::string path = UI::Instance().PanelPaths().at(UIPanelType::cdkeyUI);
    int built = 0;
    eng::Resources::RegisterTemplate(path, [&built](eng::Node* parent) {
        ++built;
        eng::Node* n = eng::Node::Create("cdkeyUI", parent);
        n->AddComponent<StandInPanel>();
        return n;
    });
    StartGame();
    // A stopped clock holds the bar, and with it the switch, so that the login screen stays.
    eng::Time::timeScale = 0;
    for (int i = 0; i < 150; ++i) harness->Tap(5, 5);
    EXPECT_EQ(built, 0);
    // After 150 touches the counter stands at 150 and nothing has been built. The next one builds
    // the panel and puts the counter back to 0.
    EXPECT_EQ(LoginScene::ICdkey, 150);
    harness->Tap(5, 5);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::cdkeyUI);
    EXPECT_EQ(LoginScene::ICdkey, 0);
}

struct SpecialLevelCase {
    int selected;
    int passed;
    int expectedLevel;
};

class SpecialLevelSwitch : public StartupTest, public ::testing::WithParamInterface<SpecialLevelCase> {};

TEST_P(SpecialLevelSwitch, GoingToTheMapFromASpecialLevelSelectsTheLastPassedOne) {
    const SpecialLevelCase c = GetParam();
    StartGame("GameScene");
    DataManager::SaveUserDate("DB_iNowPassLevelID", c.passed);
    LevelManager::Instance().iNowSelectLevelIndex = c.selected;
    DataManager& dm = DataManager::Instance();
    // The switch has to start from a level, so the current type is set to the game scene. The
    // three flags are raised by hand so that their clearing can be seen.
    dm.ChangeSceneType = static_cast<int>(EnumSceneType::GameScene);
    dm.isUpdateWinData = dm.bUiIsOpen = dm.bPayState = true;
    SceneManagers::Instance().InitSceneInfo();

    SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene);
    // The level choice, the scene type and two of the flags are settled inside ChangeScene, before
    // any frame runs. isUpdateWinData is looked at only two steps later, when the loading scene
    // has given way to the map.
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, c.expectedLevel);
    EXPECT_EQ(dm.ChangeSceneType, static_cast<int>(EnumSceneType::MapScene)) << "no flower scene in this build";
    EXPECT_FALSE(dm.bUiIsOpen);
    EXPECT_FALSE(dm.bPayState);
    harness->Step();
    EXPECT_EQ(ActiveScene(), "LoadingScene");
    harness->Step();
    EXPECT_FALSE(dm.isUpdateWinData);
    EXPECT_EQ(ActiveScene(), "MapScene");
}

// The border lies between 79999 and 80000. Level 80003 with 12 passed selects 12, and 80000 with
// none passed selects 1, because 0 is not a level. 79999 is an ordinary level and stays selected.
INSTANTIATE_TEST_SUITE_P(Levels, SpecialLevelSwitch,
                         ::testing::Values(SpecialLevelCase{80000, 0, 1}, SpecialLevelCase{80003, 12, 12},
                                           SpecialLevelCase{79999, 12, 79999}));

TEST_F(StartupTest, WaitExtantionCountsRealTimeWhateverTheTimeScale) {
    StartGame("GameScene");
    int calls = 0;
    WaitExtantion::Wait(RoutineHost::Instance(), 1, [&calls] { ++calls; });
    // At a quarter of normal speed a scaled wait of one second would last four. The call must be
    // absent after 0.9 seconds, present after 1.1, and still counted once after 3.1.
    eng::Time::timeScale = 0.25f;
    harness->RunSeconds(0.9f);
    EXPECT_EQ(calls, 0);
    harness->RunSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    harness->RunSeconds(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(StartupTest, TheLoadingOverlayCountsToAHundredBeforeItLetsTheSceneOpen) {
    StartAt("MapScene");
    LoadingManager* overlay = LoadingManager::Open("GameScene");
    ASSERT_NE(overlay, nullptr);
    // The Ref turns empty when the overlay is destroyed, which a plain pointer could not show. The
    // last check of this test relies on it.
    const eng::Ref<LoadingManager> ref(overlay);
    float seconds = 0;
    // Time is summed from the harness frame time, which gives the check on the duration below; ten
    // seconds is the ceiling if the scene never opens.
    while (ActiveScene() == "MapScene" && seconds < 10) {
        harness->Step();
        seconds += harness->frameTime();
        ASSERT_TRUE(ref);
        ASSERT_LE(std::atoi(ref->loadingCounter->text.c_str()), 100);
    }
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_GE(seconds, 3.5f) << "the slide-in and the three-second count come first";
    EXPECT_EQ(ref->loadingCounter->text, "100%");
    ASSERT_TRUE(ref) << "the overlay outlives the switch";
    harness->RunSeconds(1.1f);
    EXPECT_FALSE(ref) << "then it fades and goes";
}

TEST_F(StartupTest, TheMenuListOpensTheLevelsUpToTheReachedOneAndPlaysATappedOne) {
    TestScript::Instance().SetInt("ReachLevel", 3);
    StartAt("MenuScene");
    harness->RunSeconds(0.6f);
    auto* menu = eng::Node::FindGlobal("MenuManager")->GetComponent<MenuManager>();
    // With level 3 reached, indexes 0 to 2 can be pressed and read "1" to "3", while index 3 is
    // shut and blank. Button indexes start at 0 and levels at 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->levelsBtn[i]->interactable, i < 3) << i;
        EXPECT_EQ(menu->levelTxt[i]->text, i < 3 ? std::to_string(i + 1) : "") << i;
    }
    // The reached level, index 2, has a sprite of its own and carries the flag; a level already
    // behind it has the plain unlocked sprite and no flag.
    EXPECT_EQ(menu->levelsImg[2]->sprite, menu->Reached);
    EXPECT_EQ(menu->levelsImg[1]->sprite, menu->Unlocked);
    EXPECT_NE(menu->levelsBtn[2]->node()->Find("Flag"), nullptr);
    EXPECT_EQ(menu->levelsBtn[1]->node()->Find("Flag"), nullptr);

    TapNode(menu->levelsBtn[3]->node());
    harness->RunFrames(3);
    EXPECT_EQ(ActiveScene(), "MenuScene") << "a level above the reached one stays shut";
    // Index 1 is level 2, and the same 2 must appear in the window title and in the selected level
    // at the end.
    TapNode(menu->levelsBtn[1]->node());
    harness->RunSeconds(0.6f);  // the start window pops up
    eng::Node* window = Find("PlayWindow");
    ASSERT_TRUE(window && window->activeSelf());
    EXPECT_EQ(window->FindDeep("levelTxt")->GetComponent<eng::Text>()->text, "Level : 2");
    TapNode(window->FindDeep("PlayBtn"));
    ASSERT_TRUE(RunUntilScene("GameScene", 6)) << "through the loading overlay";
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 2);
}

TEST_F(StartupTest, TheMapOffersTheNextLevelAndTheOnesPassed) {
    // Two levels passed make level 3 the next one on offer and leave level 4 shut. The values are
    // stored before the map starts, because it lays out its buttons then.
    DataManager::SaveUserDate("DB_iNowPassLevelID", 2);
    DataManager::SaveUserDate("DB_LevelStar_1", 3);
    DataManager::SaveUserDate("DB_LevelStar_2", 1);
    StartAt("MapScene");
    harness->Step();  // the map lays out its buttons as it starts
    TapNode(Find("Level4"));
    harness->RunSeconds(0.5f);
    EXPECT_EQ(Find("PlayPanel"), nullptr) << "level 4 is out of reach";
    TapNode(Find("Level3"));
    PlayFromStartScreen();
    ASSERT_TRUE(RunUntilScene("GameScene", 5));
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 3);
}

TEST_F(StartupTest, AReplayedLevelIsTheOneTapped) {
    DataManager::SaveUserDate("DB_iNowPassLevelID", 2);
    StartAt("MapScene");
    harness->Step();
    // With two levels passed the next one would be 3, so ending in level 1 shows that the tap
    // decides and not the progress.
    TapNode(Find("Level1"));
    PlayFromStartScreen();
    ASSERT_TRUE(RunUntilScene("GameScene", 5));
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 1);
}

}  // namespace
