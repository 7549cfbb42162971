/*
 * Plays through pausing, the back key and the windows and panels they open, in a real level and on
 * the map. Two mechanisms are involved: UIManager keeps the open windows, such as the pause
 * window, while UI keeps a stack of panels, such as the quit and exit questions, that lie over
 * them. The tests tap buttons or press back, let the game run until things settle, then read both
 * sets and the pause flags. Further tests compare draw order, ask for windows that have no
 * template, and check that nothing lingers after a change of scene.
 */
#include <string>
#include <utility>

#include "app/ShellFixture.h"
#include "app/PauseUI.h"
#include "app/UIPathDefines.h"
#include "engine/RenderList.h"
#include "level/hud/GameUI.h"
#include "level/hud/SkillView.h"
#include "level/board/BubbleSpawner.h"
#include "scenes/builders/GameScene.h"
#include "scenes/templates/GuideTemplates.h"
#include "scenes/templates/UiKit.h"

namespace shelltest {
namespace {

// Helpers for getting into a playable level and pausing it. Those that use ASSERT end only
// themselves on failure, so the test goes on to its next line.
class PauseAndBack : public ShellFixture {
protected:
    // A real level, started and waiting for the first shot.
    void StartLevel() {
        RegisterGameScene();
        StartGame("GameScene");
        // The level counts as ready when start-up is over, the level has begun, a bubble is loaded
        // and the board has stopped moving. The instances are null until the scene has made them,
        // so each is tested before it is read.
        ASSERT_TRUE(harness->RunUntil(
            [] {
                const PassLevel* pass = PassLevel::instance.get();
                const BubbleSpawner* board = BubbleSpawner::Instance.get();
                return InitGame::bStartFlag && pass && pass->bGameStart && board && board->ready_1 && !board->gameMove;
            },
            20));
        DataManager::Instance().ChangeSceneType = static_cast<int>(EnumSceneType::GameScene);
        harness->RunSeconds(0.5f);
    }
    // The bubble waiting to be shot, or null when there is no board or nothing is loaded.
    static ReadyBubble* Front() {
        const BubbleSpawner* board = BubbleSpawner::Instance.get();
        return board && board->ready_1 ? board->ready_1->GetComponent<ReadyBubble>() : nullptr;
    }
    // Aims straight up from the launcher and lets go.
    void Shoot() { harness->Tap(eng::Screen::width * 0.5f, eng::Screen::height * 0.7f); }
    // Opens the pause window with the HUD button and waits for it to slide into place.
    void Pause() {
        // The window exists before it has finished sliding in, and taps go to where a button is at
        // that moment, hence the extra half second.
        TapNode(Find("PauseBtn"));
        ASSERT_TRUE(harness->RunUntil([] { return static_cast<bool>(PauseUI::action); }, 2)) << "the pause window opens";
        harness->RunSeconds(0.5f);
    }
    // Gives NONE for an empty stack instead of asking for a top that is not there.
    static UIPanelType TopPanelType() { return UI::Instance().GetPanelCount() ? UI::Instance().GetTopPanelType() : UIPanelType::NONE; }
};

TEST_F(PauseAndBack, ThePauseButtonHoldsTheShotAndResumeLetsItGo) {
    StartLevel();
    Pause();
    EXPECT_TRUE(PauseUI::bPause);
    // Taken before the shot, so that a move spent without a bubble flying would be noticed too.
    const int moves = LevelManager::Instance().iBubbleCount;
    Shoot();
    harness->RunFrames(5);
    EXPECT_FALSE(Front()->move) << "no shot while paused";
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, moves);

    TapNode(PauseUI::action->ResumeBtn.get());
    ASSERT_TRUE(harness->RunUntil([] { return !PauseUI::action && !PauseUI::bPause; }, 2));
    EXPECT_FALSE(DataManager::Instance().bUiIsOpen);
    // Kept from before the shot: the check must follow this bubble, while Front() may give another
    // one once it has been fired.
    ReadyBubble* front = Front();
    Shoot();
    harness->RunFrames(2);
    EXPECT_TRUE(front->move) << "the game takes shots again";
}

TEST_F(PauseAndBack, TheBackKeyPausesALevelAndClosesThePauseAndTheQuitPanelInTurn) {
    StartLevel();
    harness->Back();
    ASSERT_TRUE(harness->RunUntil([] { return static_cast<bool>(PauseUI::action); }, 2)) << "nothing open: the level pauses";
    harness->RunSeconds(0.5f);
    TapNode(PauseUI::action->HomeBtn.get());
    harness->RunSeconds(0.5f);
    ASSERT_EQ(TopPanelType(), UIPanelType::QuitUI) << "Home asks first";
    // One press closes one layer. The quit panel lies over the pause window, so it goes first and
    // the game stays paused until the next press.
    harness->Back();
    harness->RunSeconds(0.5f);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "the top panel closes";
    EXPECT_TRUE(PauseUI::action) << "and the pause window stays under it";
    harness->Back();
    EXPECT_TRUE(harness->RunUntil([] { return !PauseUI::action && !PauseUI::bPause; }, 2)) << "then the game resumes";
}

TEST_F(PauseAndBack, HomeAndRestartLeaveThroughTheOverlayAndTheNextLevelTakesWindowsAgain) {
    StartLevel();
    // Restart comes first because it ends in a level again, from which the second pass can pause.
    // Home ends in the menu.
    for (const char* button : {"RestartBtn", "HomeBtn"}) {
        SCOPED_TRACE(button);
        // Used only to compare addresses: a different PassLevel shows that the scene was rebuilt.
        // It must not be read through after the restart.
        const PassLevel* before = PassLevel::instance.get();
        Pause();
        TapNode(PauseUI::action->node()->FindDeep(button));
        harness->RunSeconds(0.5f);
        ASSERT_EQ(TopPanelType(), UIPanelType::QuitUI);
        TapNode(Find("QuitUIPanel")->FindDeep("ConfirmBtn"));
        if (std::string(button) == "RestartBtn") {
            ASSERT_TRUE(harness->RunUntil([&] { return PassLevel::instance && PassLevel::instance.get() != before; }, 10));
            EXPECT_TRUE(LevelManager::Instance().bRstart);
            // Waits for the board to be playable, so that the Home pass can open the pause window.
            StartLevel();
        } else {
            ASSERT_TRUE(RunUntilScene("MenuScene"));
        }
        // A flag or an entry left over from the old scene would make the next level believe that a
        // window is still open.
        EXPECT_FALSE(DataManager::Instance().bUiIsOpen) << "the windows of the level went with it";
        EXPECT_TRUE(UIManager::Instance().dicOpenUIs.empty());
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    }
}

// Where `root`'s pictures fall in the frame's draw order: first and last.
std::pair<int, int> DrawSpan(const eng::Node* root) {
    // Builds the frame's draw list, where a later item is drawn over an earlier one, and finds the
    // first and last item at or below root. If root's pictures are items 5, 6 and 9, the result is
    // {5, 9}. It stays {-1, -1} when nothing of root is drawn, so callers check for that before
    // comparing.
    eng::RenderList list;
    eng::BuildRenderList(list);
    std::pair<int, int> span{-1, -1};
    for (int i = 0; i < static_cast<int>(list.items().size()); ++i) {
        // Climbs from the item to the top of its tree, so pictures at any depth under root are
        // counted.
        for (const eng::Node* n = list.items()[i].node; n; n = n->parent()) {
            if (n != root) continue;
            if (span.first < 0) span.first = i;
            span.second = i;
            break;
        }
    }
    return span;
}

// Level 3's hint stays up while the player pauses: the pause window (and its
// music switch) draws over it, and the quit panel still draws over the window.
TEST_F(PauseAndBack, TheTutorialHintDrawsUnderThePauseWindowAndTheQuitPanelOverIt) {
    RegisterGuideTemplates();
    // The level has to be chosen and the hint's template registered before the start, since the
    // hint comes up as the level begins.
    LevelManager::Instance().iNowSelectLevelIndex = 3;
    StartLevel();
    ASSERT_TRUE(harness->RunUntil([] { return TopPanelType() == UIPanelType::GuideMinPanel; }, 5)) << "level 3 shows its hint";
    Pause();
    const auto hint = DrawSpan(Find("GuideMinUIPanel"));
    const auto pause = DrawSpan(PauseUI::action->node());
    ASSERT_GE(hint.first, 0) << "the hint is drawn";
    ASSERT_GE(pause.first, 0) << "the pause window is drawn";
    // The hint's last picture must come before the window's first, so no part of the hint lies
    // over the window. The message tells what a failure would mean.
    EXPECT_LT(hint.second, pause.first) << "the hint covers the pause window";

    TapNode(PauseUI::action->HomeBtn.get());
    harness->RunSeconds(0.5f);
    ASSERT_EQ(TopPanelType(), UIPanelType::QuitUI);
    EXPECT_GT(DrawSpan(Find("QuitUIPanel")).first, DrawSpan(PauseUI::action->node()).second) << "the quit panel hides behind the window";
}

TEST_F(PauseAndBack, OnTheMapTheBackKeyClosesTheStartPanelThenOffersToLeaveTheGame) {
    StartAt("MapScene");
    harness->RunSeconds(0.5f);
    TapNode(Find("Level1"));
    harness->RunSeconds(0.3f);
    ASSERT_NE(Find("PlayPanel"), nullptr);
    // The start panel is open, so this press only closes it. The one further down finds nothing
    // open and brings up the exit question.
    harness->Back();
    harness->RunSeconds(0.6f);
    EXPECT_EQ(Find("PlayPanel"), nullptr) << "the start panel closes";
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);

    harness->Back();
    harness->RunSeconds(0.5f);
    ASSERT_EQ(TopPanelType(), UIPanelType::ExitUI) << "nothing open: leave the game?";
    TapNode(Find("ExitUIPanel")->FindDeep("StayBtn"));
    harness->RunSeconds(0.5f);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    harness->Back();
    harness->RunSeconds(0.5f);
    TapNode(Find("ExitUIPanel")->FindDeep("QuitBtn"));
    harness->RunSeconds(0.5f);
    EXPECT_TRUE(eng::Application::quitRequested);
    // The flag is static, so it is cleared here to keep the request from reaching later tests.
    eng::Application::quitRequested = false;
}

TEST_F(PauseAndBack, ARequestForAWindowOrPanelThatWasNeverBuiltChangesNothing) {
    StartAt("MapScene");
    UIManager& windows = UIManager::Instance();
    windows.OpenUI(EnumUIType::NowBuyBubbleUI);
    harness->RunSeconds(0.2f);
    EXPECT_FALSE(DataManager::Instance().bUiIsOpen);
    EXPECT_TRUE(windows.dicOpenUIs.empty());
    // The first window of the list cannot be built. The request must pass over it and still open
    // the second, without recording the first as open.
    windows.OpenUI({EnumUIType::BuyGangUI, EnumUIType::LoseUI});
    harness->RunSeconds(0.2f);
    EXPECT_TRUE(windows.dicOpenUIs.contains(EnumUIType::LoseUI)) << "a later window still opens";
    EXPECT_FALSE(windows.dicOpenUIs.contains(EnumUIType::BuyGangUI));

    UI& panels = UI::Instance();
    panels.OpenPanel(UIPanelType::ExitUI);
    // Asked for while another panel is showing, because a failed request must neither join the
    // stack nor disturb the panel on top.
    panels.OpenPanel(UIPanelType::BuyGangUI);
    harness->RunSeconds(0.5f);
    EXPECT_EQ(panels.GetPanelCount(), 1);
    EXPECT_EQ(panels.GetTopPanelType(), UIPanelType::ExitUI) << "the panel on top stays, and stays active";
}

TEST_F(PauseAndBack, APanelThatWentWithItsSceneNoLongerHoldsBackTheNextOne) {
    StartAt("MapScene");
    UI& panels = UI::Instance();
    panels.OpenPanel(UIPanelType::ExitUI);
    harness->RunSeconds(0.3f);
    ASSERT_EQ(panels.GetPanelCount(), 1);
    // Loading the scene directly takes the panel's node away without closing the panel, so the
    // stack has to notice by itself that its entry is gone.
    harness->LoadScene("MapScene");  // straight in, as the loading overlay goes
    harness->Step();
    EXPECT_EQ(panels.GetPanelCount(), 0);
    EXPECT_FALSE(ReadyBubble::PanelOnTop()) << "shots are not held back by a panel nobody sees";
    // The same type is opened again to show that the lost panel does not count as already open.
    panels.OpenPanel(UIPanelType::ExitUI);
    harness->RunSeconds(0.3f);
    EXPECT_EQ(panels.GetTopPanelType(), UIPanelType::ExitUI);
}

// Adds nothing to its base; it only gives these tests a suite name of their own.
class DeadControls : public PauseAndBack {};

TEST_F(DeadControls, EmptyBoosterButtonsAndTheBuyMovesButtonShowOnlyOnceTheirWindowsExist) {
    StartLevel();
    GameUI& hud = *GameUI::instance.get();
    for (const auto& button : hud.LSelectSkillObj) EXPECT_FALSE(button->activeSelf()) << "no boosters held, nothing to buy them with";
    LevelManager::Instance().iBubbleCount = 11;
    LevelManager::Instance().CutBubble();
    EXPECT_FALSE(hud.nowBuyBubble) << "no buy-moves window: no button";

    // Registering a template at a window's path is what makes that window available. Bare nodes
    // are enough here, as the HUD only needs to find that something can be opened.
    eng::Resources::RegisterTemplate(UI::Instance().PanelPaths().at(InitGame::BoosterPurchasePanel()),
                                     [](eng::Node* parent) { return eng::Node::Create("Purchase", parent); });
    eng::Resources::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::NowBuyBubbleUI),
                                     [](eng::Node* parent) { return eng::Node::Create("NowBuyBubbleUI", parent); });
    // The HUD has to refresh its buttons before the new store shows. No booster has been added, so
    // it is the store alone that brings them up.
    hud.ResSkillCount(100);
    for (const auto& button : hud.LSelectSkillObj) EXPECT_TRUE(button->activeSelf()) << "the store can sell them now";
    hud.CreateNowBuyBubble();
    EXPECT_TRUE(hud.nowBuyBubble);
}

}  // namespace
}  // namespace shelltest
